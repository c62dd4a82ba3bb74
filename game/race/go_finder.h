#pragma once
// A registry of scene objects by id without holding references: Search asks every live GoFound
// whether it carries the id, and the one that does (the last asked, if several) answers with its
// object.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class GoFinder {
public:
    GoFinder() = delete;

    static inline bool isFound = false;
    static inline engine::SceneObject* found = nullptr;
    static inline engine::Event<const std::string&> OnFind;

    // The object registered under `id`, or nullptr.
    static engine::SceneObject* Search(const std::string& id);
    // Tests only.
    static void Reset();
};

class GoFound : public engine::Component {
public:
    std::string id;

    void Find(const std::string& wanted);

    void OnEnable() override;
    void OnDisable() override;
};

inline const engine::StaticState::Registrar goFinderReset{"GoFinder", &GoFinder::Reset};

}  // namespace game

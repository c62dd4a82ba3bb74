#pragma once
// One-time story panels: the championship tells its story a panel at a time, each at most once per
// installation (remembered in the save store as "Story_" + id). Asking for a story shows it half a
// second later, so it lands after the screen that asked has opened.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct Story {
    std::string id;
    engine::SceneObject* panel = nullptr;
    engine::Text* labelText = nullptr;
    // Sentence of the story's text; 0 takes the one set on the label's own Sentences component.
    int translationId = 0;

    bool Showed() const;
    void SetShowed(bool showed) const;
};

class StoryManager : public engine::Component {
public:
    static inline constexpr float SHOW_DELAY = 0.5f;
    static inline StoryManager* instance = nullptr;

    std::vector<Story> stories;

    void ShowStory(const std::string& id);
    void Show(const std::string& id);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine ShowLater(std::string id);
};

inline const engine::StaticState::Registrar storyManagerReset("StoryManager",
                                                              [] { StoryManager::instance = nullptr; });

}  // namespace game

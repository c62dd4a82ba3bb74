#pragma once
// The news of this version of the game, shown once per version on this device, two seconds after the
// screen that carries it opens.

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class OnEnableShowVersion : public engine::Component {
public:
    static constexpr float SHOW_DELAY_SECONDS = 2.0f;
    // Followed by the app version; 1 once that version's notes were shown.
    static constexpr const char* SHOWN_KEY_PREFIX = "VersionNotes_";

    engine::SceneObject* versionNotes = nullptr;
    engine::Text* versionTitle = nullptr;
    // The translation-table line of the title, with "{0}" where the version goes; without a table (or
    // with -1) the title is the English "Version <version> News".
    int titleSentence = -1;

    void OnEnable() override;

    static std::string ShownKey();
    std::string Title() const;

private:
    engine::Routine ShowLater();
};

}  // namespace game

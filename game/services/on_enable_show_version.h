#pragma once
// The news of this version of the game, shown once per version on this device, two seconds after the
// screen that carries it opens. A screen with something to say first (the first-run tutorial) defers
// the news and releases it when done, so they never cover each other.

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
    // Held back until Release.
    bool deferred = false;

    void OnEnable() override;
    // The screen that deferred the news is done: they come two seconds on.
    void Release();

    static std::string ShownKey();
    std::string Title() const;

private:
    void ShowIfNew();
    engine::Routine ShowLater();
};

}  // namespace game

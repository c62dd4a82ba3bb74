/*
 * Builds the hidden version notes pop-up and puts the component that shows it on the canvas.
 */
#include "content/version_notes_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/localisation/sentence_id.h"
#include "game/services/on_enable_show_version.h"

namespace content {

using namespace Screen;
namespace Id = game::SentenceId;

engine::SceneObject& BuildVersionNotesScreen(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::SceneObject* root = nullptr;
    engine::SceneObject& panel = PopUp(scene, canvas, "VersionNotes", {760, 420}, &root);
    // On the canvas rather than the pop-up, because a component on a hidden object would not be
    // enabled to open it.
    auto& notes = canvas.AddComponent<game::OnEnableShowVersion>();
    notes.versionNotes = root;
    notes.titleSentence = Id::VERSION_TITLE;
    // No sentence is set here: the component gets both this text and the sentence id.
    notes.versionTitle = &Value(scene, panel, "Title", At(TOP, {0, 28}, {700, 60}), MEDIUM_TEXT,
                                engine::TextAlignment::MiddleCenter, true, Palette::ACCENT);
    Label(scene, panel, "Notes", Id::VERSION_NOTES, At(TOP, {0, 112}, {700, 150}), SMALL_TEXT);
    // Closing acts on the root, the same object the component shows, not on the inner panel.
    CloseOnClick(TextButton(scene, panel, "VersionNotesCloseButton", Id::CLOSE,
                            At(BOTTOM, {0, -30}, {280, 90}), Palette::ACCENT),
                 *root);
    return *root;
}

}  // namespace content

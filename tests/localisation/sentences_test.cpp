/*
 * Checks the two ways text reaches the screen: labels that fill themselves from the translation
 * table, and a panel that shows messages sent through MsgManager. A label waits, frame after
 * frame, until a reader has loaded, then writes its sentence once. The panel depends on no table
 * or frame; it changes as soon as a message is sent, provided its MsgSetter is enabled.
 */
#include "game/localisation/sentences.h"

#include "engine/ui/text.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/msg_setter.h"
#include "game/localisation/sentences_reader.h"
#include "localisation/localisation_fixture.h"

namespace {

using game::Sentences;
using game::SentencesReader;

class SentencesTest : public LocalisationTest {};

// The phrase and the work switch are set after the component is added, so Sentences must not act
// on them while it is being added. The placeholder shows whether the label was ever written.
engine::Text& Label(engine::Scene& scene, const char* name, int phrase, bool work = true) {
    engine::SceneObject& object = scene.CreateObject(name);
    auto& text = object.AddComponent<engine::Text>();
    text.text = "placeholder";
    auto& sentences = object.AddComponent<Sentences>();
    sentences.idPhrase = phrase;
    sentences.work = work;
    return text;
}

TEST_F(SentencesTest, FillsItsTextOnceTheReaderHasLoaded) {
    UseTable("LANGS|English|Spanish\nSTART|Start|Empezar\n");
    // Stored before the reader exists so that the label's one and only write is already in
    // Spanish.
    engine::Prefs::SetInt("LanguageSelected", 2);
    engine::Text* label = nullptr;
    engine::Text* idle = nullptr;
    engine::SceneObject* readerObject = nullptr;
    Run(
        [&](engine::Scene& scene) {
            label = &Label(scene, "Label", 1);
            idle = &Label(scene, "Idle", 1, false);
            // Only the object is made here; its reader is added later, which lets the label run
            // for three frames with nothing to read from.
            readerObject = &scene.CreateObject("ReaderLater");
        },
        3);
    EXPECT_EQ(label->text, "placeholder");  // no reader yet: still waiting

    readerObject->AddComponent<SentencesReader>();
    Frames(3);
    EXPECT_EQ(label->text, "Empezar");
    // With work off the label stays as it was, even though a loaded reader is now there.
    EXPECT_EQ(idle->text, "placeholder");

    // Set once: a later language change does not redraw it.
    SentencesReader::instance->ChangeDefaultLanguage(1);
    // Gives the label frames in which it could redraw, so that the unchanged text below means
    // something.
    Frames(2);
    EXPECT_EQ(label->text, "Empezar");
}

TEST_F(SentencesTest, KeepsWaitingWhenTheTableIsMissing) {
    engine::Resources::SetRoot(resources_.Path());
    engine::Text* label = nullptr;
    Run(
        [&](engine::Scene& scene) {
            scene.CreateObject("Reader").AddComponent<SentencesReader>();
            label = &Label(scene, "Label", 1);
        },
        5);
    // The reader exists but never loads, so its mere presence must not make the label write an
    // empty sentence over the placeholder.
    EXPECT_EQ(label->text, "placeholder");
}

TEST_F(SentencesTest, MessagePanelShowsNoticesAndLevelUpsOnlyWhileEnabled) {
    engine::SceneObject* panel = nullptr;
    engine::Text* text = nullptr;
    game::MsgSetter* setter = nullptr;
    Run([&](engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateObject("Messages");
        panel = &scene.CreateObject("Panel", &root);
        text = &panel->AddComponent<engine::Text>();
        // The setter sits on the root, not on the panel, because the panel starts inactive and the
        // setter has to be listening in order to open it.
        setter = &root.AddComponent<game::MsgSetter>();
        setter->MsgPanel = panel;
        setter->msg = text;
        panel->SetActive(false);
    });
    game::MsgManager::SendLevelUpMsg("Level up!");
    // No frame runs between sending and checking, so the message must be delivered within the call
    // itself.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, "Level up!");
    game::MsgManager::SendMsg("Upgrade complete!");
    EXPECT_EQ(text->text, "Upgrade complete!");

    // Disabling must cut off both kinds of message, so the panel keeps the last text it received
    // while enabled.
    setter->SetEnabled(false);
    game::MsgManager::SendMsg("nobody hears this");
    game::MsgManager::SendLevelUpMsg("nor this");
    EXPECT_EQ(text->text, "Upgrade complete!");
    game::MsgManager::SendCloseMsg();  // nothing listens: no effect, no error
}

}  // namespace

// The version news: once per version of the game on this device, two seconds after the menu opens.

#include "game/services/on_enable_show_version.h"

#include <gtest/gtest.h>

#include "content/screen_builder.h"
#include "content/version_notes_screen.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/localisation/sentences_reader.h"
#include "services/services_fixture.h"

using game::OnEnableShowVersion;

namespace {

// Seconds per simulated frame, small enough to stop just before and just after the two-second
// mark.
constexpr float FRAME = 0.05f;

// Opens the menu and steps time by hand around the delay. The mark that the news was seen is a
// preference named after the app version, so tests set or read that key to play a returning or an
// updated player.
class VersionNotesTest : public testsupport::ServicesTest {
protected:
    void OpenMenu(bool withTranslations = false) {
        engine::SceneManager::Register("Menu", [this, withTranslations](engine::Scene& scene) {
            if (withTranslations) scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
            canvas = &content::Screen::Canvas(scene, "MenuCanvas", 0);
            notes = &content::BuildVersionNotesScreen(scene, *canvas);
        });
        // No frame runs here, so the time a test passes to Run is the whole time since the menu
        // opened.
        engine::SceneManager::LoadSceneNow("Menu");
    }
    static void Run(float seconds) {
        // The half-frame margin keeps rounding in the float sum from adding a frame: 1.9 seconds
        // gives 38 frames and 0.2 gives 4, so the two together reach 2.1.
        for (float t = 0; t < seconds - FRAME / 2; t += FRAME) engine::EngineLoop::Frame(FRAME);
    }
    void Reopen() {
        canvas->SetActive(false);
        canvas->SetActive(true);
    }
    std::string Title() const { return canvas->GetComponent<OnEnableShowVersion>()->versionTitle->text; }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* notes = nullptr;
};

TEST_F(VersionNotesTest, ShownTwoSecondsAfterTheMenuOnceForThisVersion) {
    OpenMenu();
    Run(1.9f);
    EXPECT_FALSE(notes->ActiveSelf());
    // The mark is not set while the player is still waiting, only once the notes are on screen.
    EXPECT_EQ(engine::Prefs::GetInt("VersionNotes_" + engine::Device::AppVersion()), 0);
    Run(0.2f);
    ASSERT_TRUE(notes->ActiveSelf());
    EXPECT_EQ(Title(), "Version " + engine::Device::AppVersion() + " News");
    EXPECT_EQ(engine::Prefs::GetInt("VersionNotes_" + engine::Device::AppVersion()), 1);

    notes->Find("Panel/VersionNotesCloseButton")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(notes->ActiveSelf());
    Reopen();
    Run(3.0f);
    EXPECT_FALSE(notes->ActiveSelf());
}

TEST_F(VersionNotesTest, TheTitleIsInThePlayersLanguage) {
    // The language must be stored before the menu opens, since the reader is created along with
    // that scene.
    engine::Prefs::SetInt(game::SentencesReader::LANGUAGE_KEY, 2);  // Spanish
    OpenMenu(true);
    Run(2.1f);
    EXPECT_EQ(Title(), "Novedades de la versión " + engine::Device::AppVersion());
}

TEST_F(VersionNotesTest, AnUpdateShowsTheNewVersionsNotesEvenAfterTheOldOnes) {
    // Stands for a player who saw the notes of an older version. The test holds only while the
    // app's own version is something other than 0.9.0.
    engine::Prefs::SetInt("VersionNotes_0.9.0", 1);
    OpenMenu();
    Run(2.1f);
    EXPECT_TRUE(notes->ActiveSelf());
}

TEST_F(VersionNotesTest, AMenuLeftWithinTwoSecondsShowsThemNextTime) {
    OpenMenu();
    Run(1.0f);
    canvas->SetActive(false);
    // One second open plus two hidden is past the delay, so a countdown that went on while hidden
    // would have set the mark by now.
    Run(2.0f);
    EXPECT_EQ(engine::Prefs::GetInt(OnEnableShowVersion::ShownKey()), 0);
    canvas->SetActive(true);
    Run(2.1f);
    EXPECT_TRUE(notes->ActiveSelf());
}

}  // namespace

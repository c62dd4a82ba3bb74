// The results pop-up as race scenes build it.

#include "content/results_screen.h"

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/stage_info.h"
#include "game/race/statistics.h"
#include "ui/game_fixture.h"

namespace {

class ResultsScreenTest : public GameTest {
protected:
    // Opens a race scene holding the results screen, in the language of the given locale.
    void Build(const char* locale) {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both are cleared to keep the
        // settings of the machine running the tests from choosing the language.
        test_support::ScopedEnv all("LC_ALL", nullptr);
        test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
        test_support::ScopedEnv lang("LANG", locale);
        Open("Race", [](engine::Scene& scene) {
            scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
            scene.CreateObject("Language").AddComponent<game::LanguageSetter>();
            content::BuildResultsScreen(scene);
        });
        // Still inside the scope of the environment overrides, so the first frames run under the
        // chosen locale as well.
        Frames(2);
    }
    // Paths are relative to the pop-up's background. The result is null when nothing is there, and
    // most tests dereference it directly, so a renamed part has to be renamed here too.
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("ResultsCanvas/PopUp/Panel/Background/" + path);
    }
    // A missing object yields a text such as "<missing Title>", so that the failed comparison
    // names the path instead of crashing. An object that is found must carry a Text.
    static std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "<missing " + path + ">";
    }
    // A pop-up that does not exist also counts as not shown, so a check for hidden proves little
    // unless the same test later sees it shown.
    static bool Shown() {
        engine::SceneObject* popUp = engine::SceneManager::Active().Find("ResultsCanvas/PopUp");
        return popUp != nullptr && popUp->ActiveInHierarchy();
    }
};

TEST_F(ResultsScreenTest, HiddenUntilTheRaceEndsThenShowsTheResult) {
    Build("en_US.UTF-8");
    EXPECT_FALSE(Shown());
    game::StageManager::isQuickRace = true;
    // The arguments are the finishing place and the stars won: second place with two stars here.
    game::GuiManager::NotifyEndGame(2, 2);
    Frames(2);  // labels of a pop-up fill when it is first shown
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextOf("Title"), "Great race!");
    EXPECT_EQ(TextOf("Position"), "POS: 2");
    EXPECT_EQ(TextOf("Coins/Amount"), "+ 350");
    EXPECT_EQ(TextOf("Experience/Amount"), "+ 140");
    EXPECT_EQ(TextOf("Coins/Caption"), "COINS");
    EXPECT_EQ(TextOf("ContinueButton/Caption"), "CONTINUE");
    // The hint is up because one star is still to be won. With all three it stays hidden, as the
    // Spanish test checks.
    EXPECT_TRUE(Find("Advice")->ActiveInHierarchy());
    std::vector<std::string> stars;
    for (int i = 0; i < 3; ++i)
        stars.push_back(Find("Stars/Star" + std::to_string(i))->GetComponent<engine::Image>()->sprite);
    // Stars light up from the first: two won leave only the third off.
    EXPECT_EQ(stars, (std::vector<std::string>{"starOn", "starOn", "starOff"}));
    // Looked up by its full path because the Find helper reaches only the parts below the
    // background.
    EXPECT_EQ(engine::SceneManager::Active()
                  .Find("ResultsCanvas/PopUp/Panel/Background")
                  ->GetComponent<engine::Image>()
                  ->sprite,
              "popupGood");

    ASSERT_TRUE(Find("ContinueButton")->GetComponent<engine::Button>()->Click());
    // The click only asks for the menu; the change of scene needs a frame to take effect.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

// The quick race's reward (140 experience for second place) raises a fresh player to level 2: the
// level-up message shows above the results pop-up, in the player's language.
TEST_F(ResultsScreenTest, ALevelGainedByTheRewardIsAnnouncedOverThePopUp) {
    Build("es_ES.UTF-8");
    game::StageManager::isQuickRace = true;
    game::GuiManager::NotifyEndGame(2, 2);
    Frames(2);
    // Makes sure the level was really gained, so that a missing message below points at the screen
    // and not at the reward.
    ASSERT_EQ(game::GuiManager::GetPlayerLevel(), 2);
    // The messages hang under the canvas beside the pop-up, not inside it.
    engine::SceneObject* panel =
        engine::SceneManager::Active().Find("ResultsCanvas/Messages/MessageCloseButton");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(panel->Find("Text")->GetComponent<engine::Text>()->text.rfind("¡Subes de nivel!", 0), 0u);
    // Set before the rectangle is read, because the position on screen depends on the window size.
    engine::Input::SetScreenSize(1280, 720);
    const engine::Vector2 centre = panel->GetComponent<engine::UiRect>()->ScreenRect().Center();
    // Being active does not prove being on top. The hit test at the panel's centre has to return
    // the message's own button, so the pop-up beneath it does not take the click.
    EXPECT_EQ(engine::UiHitTest::Find(engine::SceneManager::Active(), centre),
              panel->GetComponent<engine::Button>());
}

TEST_F(ResultsScreenTest, SpanishResultTexts) {
    Build("es_ES.UTF-8");
    game::StageManager::isQuickRace = true;
    game::GuiManager::NotifyEndGame(1, 3);
    Frames(2);
    EXPECT_EQ(TextOf("Title"), "¡Victoria perfecta!");
    EXPECT_EQ(TextOf("ContinueButton/Caption"), "CONTINUAR");
    EXPECT_EQ(TextOf("Experience/Caption"), "EXPERIENCIA");
    EXPECT_FALSE(Find("Advice")->ActiveInHierarchy());  // every star won: no hint
}

TEST_F(ResultsScreenTest, PartsOfThePopUpDoNotOverlap) {
    Build("en_US.UTF-8");
    game::StageManager::isQuickRace = true;
    // Fifth place with no stars keeps the hint visible, so all seven parts are laid out at once.
    game::GuiManager::NotifyEndGame(5, 0);
    Frames(2);
    // Two wide 16:9 windows and one 4:3. The rectangles are read again for each size, since they
    // follow the window.
    for (const auto& size : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        engine::Input::SetScreenSize(size.first, size.second);
        std::vector<std::pair<const char*, engine::Rect>> rects;
        for (const char* part :
             {"Title", "Stars", "Position", "Coins", "Experience", "Advice", "ContinueButton"})
            rects.emplace_back(part, Find(part)->GetComponent<engine::UiRect>()->ScreenRect());
        const engine::Rect face = engine::SceneManager::Active()
                                      .Find("ResultsCanvas/PopUp/Panel/Background")
                                      ->GetComponent<engine::UiRect>()
                                      ->ScreenRect();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const engine::Rect& a = rects[i].second;
            // Touching the edge of the background is allowed; only going past it fails.
            EXPECT_TRUE(a.x >= face.x && a.y >= face.y && a.XMax() <= face.XMax() && a.YMax() <= face.YMax())
                << rects[i].first << " leaves the pop-up";
            // Starting at i + 1 checks each pair once and never a part against itself: 21 pairs
            // for the seven parts.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Rect& b = rects[j].second;
                // Strict comparisons let neighbours share an edge. If one part ends at y = 100 and
                // the next begins at 100, they do not overlap.
                EXPECT_FALSE(a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax())
                    << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
    // The screen size is shared by all tests, so it is put back for those that follow.
    engine::Input::SetScreenSize(1280, 720);
}

// The last stages race ten cars: every racer has a row in the finishing order, the rows keep clear of
// each other and of the best lap, inside the list, at the window shapes a player uses.
TEST_F(ResultsScreenTest, TheFinishingOrderListsEveryRacerOfTheBiggestGrid) {
    constexpr int GRID = 10;
    game::GuiManager::StageList stages;
    auto stage = std::make_unique<game::StageInfo>();
    stage->id = "stage12";
    // Nine opponents and the player make the grid of ten.
    stage->opponents = GRID - 1;
    stages.push_back(std::move(stage));
    // Handed over before Build, so that the stage with the biggest grid is known when the rows are
    // made. The list is moved from and must not be used afterwards.
    game::GuiManager::SetStages(std::move(stages));
    Build("en_US.UTF-8");
    {
        engine::Scene& scene = engine::SceneManager::Active();
        engine::Scene::Batch batch(scene);
        for (int i = 1; i <= GRID; ++i) {
            engine::SceneObject& racer = scene.CreateObject("Racer" + std::to_string(i));
            // Results alone are enough for the finishing order, so these racers have no car,
            // controls or model.
            auto& stats = racer.AddComponent<game::Statistics>();
            stats.racerDetails.racerName = "Driver " + std::to_string(i);
            stats.finishedRace = true;
            // Times run from 61 s to 70 s with no ties, so Driver 1 belongs in the first row and
            // Driver 10 in the last.
            stats.totalTimeCounter = 60.0f + static_cast<float>(i);
        }
    }
    game::StageManager::isQuickRace = true;
    game::GuiManager::NotifyEndGame(GRID, 0);
    Frames(2);
    // The finishing order sits beside the panel in the pop-up, out of reach of the Find helper,
    // hence the path of its own.
    const std::string list = "ResultsCanvas/PopUp/FinishingOrder/";
    auto rect = [&list](const std::string& part) {
        return engine::SceneManager::Active().Find(list + part)->GetComponent<engine::UiRect>()->ScreenRect();
    };
    for (int i = 1; i <= GRID; ++i) {
        engine::SceneObject* name = engine::SceneManager::Active().Find(list + "Racer" + std::to_string(i));
        // An assert, because the rect lambda dereferences the same rows further down without a
        // check.
        ASSERT_NE(name, nullptr) << "no row " << i;
        EXPECT_EQ(name->GetComponent<engine::Text>()->text, "Driver " + std::to_string(i));
    }
    for (const auto& size : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        engine::Input::SetScreenSize(size.first, size.second);
        const engine::Rect panel = engine::SceneManager::Active()
                                       .Find("ResultsCanvas/PopUp/FinishingOrder")
                                       ->GetComponent<engine::UiRect>()
                                       ->ScreenRect();
        // The title and the best lap join the ten rows, so the rows are checked against them as
        // well as against each other.
        std::vector<std::pair<std::string, engine::Rect>> rects = {{"OrderTitle", rect("OrderTitle")},
                                                                   {"BestLap", rect("BestLap")}};
        for (int i = 1; i <= GRID; ++i)
            rects.emplace_back("Racer" + std::to_string(i), rect("Racer" + std::to_string(i)));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const engine::Rect& a = rects[i].second;
            // No tolerance here, unlike the overlap check below: each part has to lie fully within
            // the list.
            EXPECT_TRUE(a.x >= panel.x && a.y >= panel.y && a.XMax() <= panel.XMax() &&
                        a.YMax() <= panel.YMax())
                << rects[i].first << " leaves the list at " << size.first << "x" << size.second;
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Rect& b = rects[j].second;
                // Rows abut: a shared edge may round a hair either way.
                constexpr float EDGE = 0.5f;
                // Two parts overlap only if they share more than EDGE on both axes. A row ending
                // at y = 40.3 above one starting at 40 passes, since 40 + 0.5 is not below 40.3.
                EXPECT_FALSE(a.x + EDGE < b.XMax() && b.x + EDGE < a.XMax() && a.y + EDGE < b.YMax() &&
                             b.y + EDGE < a.YMax())
                    << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

}  // namespace

// The survey under the results, as race scenes build it: only after a quick race while switched on, at
// most once per race scene, then a thank-you; and the advice after a race without a star.

#include "game/ui/survey.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/results_screen.h"
#include "engine/file_io.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/progression/serialization_manager.h"
#include "game/race/game_events_manager.h"
#include "platform/analytics.h"
#include "ui/game_fixture.h"

using game::SerializationManager;

namespace {

class SurveyTest : public GameTest {
protected:
    // The results of a race on "Track2" after a quick race or a season stage.
    void OpenResults(bool quickRace, bool surveyOn) {
        engine::Prefs::SetString("TrackName", quickRace ? "Quick Race" : "Harbour Sprint");
        SerializationManager::SaveFile("RemoteSurveyActive", surveyOn);
        Open("Track2", [](engine::Scene& scene) { content::BuildResultsScreen(scene); });
        Frames(1);
        engine::SceneManager::Active().Find("ResultsCanvas/PopUp")->SetActive(true);
    }
    static engine::SceneObject* Find(const std::string& name) {
        return engine::SceneManager::Active().Find("ResultsCanvas/PopUp/" + name);
    }
    static bool Shown(const std::string& name) { return Find(name)->ActiveSelf(); }
    static engine::SceneObject* Continue() {
        return engine::SceneManager::Active().Find("ResultsCanvas/PopUp/Panel/Background/ContinueButton");
    }
    static void Answer(const char* button) {
        ASSERT_TRUE(Find("Survey/" + std::string(button))->GetComponent<engine::Button>()->Click());
    }
};

TEST_F(SurveyTest, AskedOnlyAfterAQuickRaceWhileSwitchedOn) {
    const struct {
        bool quickRace, surveyOn;
        bool asked;
    } cases[] = {
        {true, true, true},
        {false, true, false},  // a season race
        {true, false, false},
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quick race " << c.quickRace << ", survey on " << c.surveyOn);
        OpenResults(c.quickRace, c.surveyOn);
        EXPECT_EQ(Shown("Survey"), c.asked);
        EXPECT_EQ(Continue()->ActiveSelf(), !c.asked) << "the way on waits for the answer";
        EXPECT_FALSE(Shown("SurveyThanks"));
    }
}

TEST_F(SurveyTest, AnAnswerIsSentKeptAndThankedForThreeSeconds) {
    OpenResults(true, true);
    Answer("SurveyYesButton");
    EXPECT_TRUE(Shown("SurveyThanks"));
    EXPECT_FALSE(Shown("Survey"));
    EXPECT_FALSE(Continue()->ActiveSelf());
    EXPECT_TRUE(SerializationManager::ReadFileBool("Survey_Track2", false));
    const std::string events =
        engine::FileIo::Read(engine::DataFolder::File(platform::Analytics::FILE_NAME)).value_or("");
    const nlohmann::json event = nlohmann::json::parse(events.substr(0, events.find('\n')));
    EXPECT_EQ(event["event"], "Survey_Track2");
    EXPECT_EQ(event["params"], (nlohmann::json{{"action", "Yes"}}));

    RunFor(2.9);
    EXPECT_TRUE(Shown("SurveyThanks"));
    RunFor(0.2);
    EXPECT_FALSE(Shown("SurveyThanks"));
    EXPECT_TRUE(Continue()->ActiveSelf());

    // The next race on the same track does not ask again; another track still would.
    OpenResults(true, true);
    EXPECT_FALSE(Shown("Survey"));
    EXPECT_TRUE(Continue()->ActiveSelf());
    EXPECT_FALSE(SerializationManager::ReadFileBool("Survey_Track3", false));
}

TEST_F(SurveyTest, ARaceWithoutAStarBringsTheAdvice) {
    for (int stars : {3, 1, 0}) {
        SCOPED_TRACE(stars);
        OpenResults(false, false);
        game::GameEventsManager::CallRaceEnded(stars);
        EXPECT_EQ(Shown("SurveyAdvice"), stars == 0);
    }
}

}  // namespace

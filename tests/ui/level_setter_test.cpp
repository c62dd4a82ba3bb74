// A stage button of the season screen: open or locked, its best stars, and what pressing it does.

#include "game/ui/level_setter.h"

#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/season_fixture.h"

namespace {

using game::LevelSetter;
using game::SeasonSetter;

bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class LevelSetterTest : public SeasonTest {
protected:
    // A stage button for `stage` with a name, a face and three star toggles in a "Stars" group; built
    // hidden and shown once wired, as the season panel shows its buttons.
    LevelSetter& Build(const game::StageInfo& stage) {
        LevelSetter* built = nullptr;
        Open("Season", [&](engine::Scene& scene) {
            engine::SceneObject& face = scene.CreateObject("StageButton");
            face.SetActive(false);
            face.AddComponent<engine::Button>();
            auto& setter = face.AddComponent<LevelSetter>();
            setter.level = &stage;
            setter.icon = &face.AddComponent<engine::Image>();
            setter.levelName = &scene.CreateObject("Name", &face).AddComponent<engine::Text>();
            stars = &scene.CreateObject("Stars", &face);
            for (int i = 0; i < 3; ++i)
                setter.starsToggle.push_back(
                    &scene.CreateObject("Star", stars).AddComponent<engine::Toggle>());
            face.SetActive(true);
            built = &setter;
        });
        return *built;
    }
    static std::vector<bool> StarsOn(const LevelSetter& button) {
        std::vector<bool> on;
        for (const engine::Toggle* toggle : button.starsToggle) on.push_back(toggle->IsOn());
        return on;
    }

public:
    int opened = 0;
    void CountOpen() { ++opened; }
    engine::SceneObject* stars = nullptr;
};

TEST_F(LevelSetterTest, ALockedStageReadsQuestionMarksHidesItsStarsIsGreyAndDoesNothing) {
    Stage(2).SetStarAmount(2);  // a save that says otherwise does not show through the lock
    LevelSetter& button = Build(Stage(2));
    SeasonSetter::OpenPopup.Add<&LevelSetterTest::CountOpen>(this);

    EXPECT_EQ(button.levelName->text, "????");
    EXPECT_FALSE(stars->ActiveSelf());
    EXPECT_TRUE(SameColor(button.icon->color, button.lockedTint));
    EXPECT_TRUE(button.Object().GetComponent<engine::Button>()->Click());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(SeasonSetter::currentLevel, nullptr);
    SeasonSetter::OpenPopup.Remove<&LevelSetterTest::CountOpen>(this);
}

TEST_F(LevelSetterTest, AnOpenStageShowsItsNameAndBestStarsAndOpensThePopUp) {
    Stage(1).SetStarAmount(2);
    LevelSetter& button = Build(Stage(1));
    SeasonSetter::OpenPopup.Add<&LevelSetterTest::CountOpen>(this);

    EXPECT_EQ(button.levelName->text, "Stage 1");
    EXPECT_TRUE(stars->ActiveSelf());
    EXPECT_EQ(StarsOn(button), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(SameColor(button.icon->color, button.unlockedTint));
    button.Object().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(SeasonSetter::currentLevel, &Stage(1));
    SeasonSetter::OpenPopup.Remove<&LevelSetterTest::CountOpen>(this);
}

TEST_F(LevelSetterTest, ShowingTheButtonAgainDrawsWhatTheLastRaceChanged) {
    LevelSetter& button = Build(Stage(2));
    Stage(1).CompleteLevel(3);  // opens stage 2 with the first stage's three stars
    Stage(2).SetStarAmount(1);
    button.Object().SetActive(false);
    button.Object().SetActive(true);
    EXPECT_EQ(button.levelName->text, "Stage 2");
    EXPECT_TRUE(stars->ActiveSelf());
    EXPECT_EQ(StarsOn(button), (std::vector<bool>{true, false, false}));
}

}  // namespace

// One-time story panels: shown half a second after they are asked for, and never again afterwards.

#include "game/ui/story_manager.h"

#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences.h"
#include "ui/season_fixture.h"

namespace {

using game::StoryManager;

// Each test builds a menu with two hidden stories and asks for one by id, either through
// ShowStory, which waits, or through Show, which acts at once. BuildMenu can be called again
// within a test to stand for a restart of the menu.
class StoryManagerTest : public SeasonTest {
protected:
    // A menu with two stories: "intro" names its sentence, "final" leaves it to its label.
    void BuildMenu() {
        Open("Menu", [this](engine::Scene& scene) {
            stories = &scene.CreateObject("Stories").AddComponent<StoryManager>();
            for (const char* id : {"intro", "final"}) {
                engine::SceneObject& panel = scene.CreateObject(std::string("Story_") + id);
                engine::SceneObject& label = scene.CreateObject("Text", &panel);
                auto& text = label.AddComponent<engine::Text>();
                // The label is hidden separately from its panel, so the tests can tell whether
                // showing a story switches on both.
                label.SetActive(false);
                panel.SetActive(false);
                int sentence = game::SentenceId::STORY_SEASON;
                if (std::string(id) == "final") {
                    label.AddComponent<game::Sentences>().idPhrase = game::SentenceId::STORY_FINAL;
                    // 0 stands for no sentence of its own, which sends the manager to the idPhrase
                    // on the label.
                    sentence = 0;
                }
                // The order matters to Get: intro is index 0 and final is index 1.
                stories->stories.push_back({id, &panel, &text, sentence});
            }
        });
        Frames(1);
    }
    const game::Story& Get(int index) const { return stories->stories[index]; }
    StoryManager* stories = nullptr;
};

TEST_F(StoryManagerTest, AStoryShowsHalfASecondLaterWithItsTextAndIsRemembered) {
    BuildMenu();
    EXPECT_EQ(StoryManager::instance, stories);
    stories->ShowStory("intro");
    RunFor(0.4);
    EXPECT_FALSE(Get(0).panel->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(Get(0).panel->ActiveSelf());
    EXPECT_TRUE(Get(0).labelText->Object().ActiveSelf());
    // rfind with position 0 can match only at the very beginning, so a result of 0 means the text
    // starts with this sentence.
    EXPECT_EQ(Get(0).labelText->text.rfind("Twelve stages stand between you and the title.", 0), 0u);
    EXPECT_TRUE(Get(0).Showed());
    EXPECT_FALSE(Get(1).panel->ActiveSelf());
}

TEST_F(StoryManagerTest, WithoutItsOwnSentenceAStoryTellsTheOneOnItsLabel) {
    BuildMenu();
    stories->Show("final");
    EXPECT_EQ(Get(1).labelText->text.rfind("The Grand Final awaits", 0), 0u);
}

TEST_F(StoryManagerTest, AStoryAlreadyShownStaysHiddenEvenAfterARestartOfTheMenu) {
    BuildMenu();
    stories->Show("intro");
    // Hidden by hand, as if the player had closed it, so that a second showing would be visible.
    Get(0).panel->SetActive(false);
    stories->ShowStory("intro");
    RunFor(1.0);
    EXPECT_FALSE(Get(0).panel->ActiveSelf());

    // This makes a new manager and new panels, so the memory of the story has to come from outside
    // the scene.
    BuildMenu();
    stories->ShowStory("intro");
    RunFor(1.0);
    EXPECT_FALSE(Get(0).panel->ActiveSelf());
    EXPECT_FALSE(Get(0).labelText->Object().ActiveSelf());
}

TEST_F(StoryManagerTest, AnUnknownStoryShowsNothing) {
    BuildMenu();
    stories->Show("nobody");
    EXPECT_FALSE(Get(0).panel->ActiveSelf());
    EXPECT_FALSE(Get(1).panel->ActiveSelf());
}

}  // namespace

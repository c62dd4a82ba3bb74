// The card of the controls before a new player's first race: the text of the device in hand, shown once,
// only for the race the tutorial launched, the race waiting under it until it is closed.

#include "game/ui/controls_card.h"

#include <gtest/gtest.h>

#include "content/controls_card_screen.h"
#include "content/power_boost_offer.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus_navigator.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/serialization_manager.h"
#include "game/ui/tutorial_manager.h"
#include "ui/game_fixture.h"

namespace {

using engine::Input::Device;
using game::ControlsCard;
using game::TutorialManager;

class ControlsCardTest : public GameTest {
protected:
    // The tutorial has launched its race (the state a new player's first race runs in).
    static void TutorialRace() {
        TutorialManager::SetCurrentState(TutorialManager::states::quickRace);
        TutorialManager::SetChangeToGarage(true);
    }
    // A race scene with the race screen's card, started.
    void OpenRace() {
        engine::SceneManager::Register("Race", [this](engine::Scene& scene) {
            // The grid's power-boost offer, which a tutorial race leaves down.
            content::BuildPowerBoostOffer(scene);
            content::BuildControlsCard(scene);
            canvas = scene.Find("ControlsCardCanvas");
        });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Race"));
        Frames(2);
        card = canvas->GetComponent<ControlsCard>();
        ASSERT_NE(card, nullptr);
    }
    bool Shown(const char* part) const {
        engine::SceneObject* object = canvas->Find(std::string("ControlsCard/Panel/") + part);
        return object != nullptr && object->ActiveInHierarchy();
    }
    engine::Button& CloseButton() const {
        return *canvas->Find("ControlsCard/Panel/ControlsCardCloseButton")->GetComponent<engine::Button>();
    }

    engine::SceneObject* canvas = nullptr;
    ControlsCard* card = nullptr;
};

TEST_F(ControlsCardTest, TheFirstRaceShowsTheControlsOfTheDeviceLastUsedOnce) {
    const struct {
        Device device;
        const char* shown;
    } cases[] = {
        {Device::Keyboard, "KeyboardText"}, {Device::Gamepad, "GamepadText"}, {Device::Touch, "TouchText"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::Prefs::DeleteKey(ControlsCard::SHOWN_KEY);
        TutorialRace();
        engine::Input::SetLastDevice(c.device);
        OpenRace();
        ASSERT_TRUE(card->Showing());
        // The tutorial's race offers no power boost: nothing for the card to share the grid with.
        const engine::SceneObject* offer = engine::SceneManager::Active().Find("BoostCanvas/PowerBoost");
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(offer->ActiveSelf());
        for (const char* text : {"KeyboardText", "GamepadText", "TouchText"})
            EXPECT_EQ(Shown(text), std::string(text) == c.shown) << text;
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the countdown waits under the card";
        ASSERT_TRUE(CloseButton().Click());
        EXPECT_FALSE(card->Showing());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

        OpenRace();  // the same first race restarted
        EXPECT_FALSE(card->Showing()) << "shown once";
    }
    engine::Input::Reset();
}

// Only the race the tutorial launched is a first race: not one opened straight into a race scene, nor
// a race of a player past the tutorial.
TEST_F(ControlsCardTest, NoCardForARaceTheTutorialDidNotLaunch) {
    OpenRace();
    EXPECT_FALSE(card->Showing()) << "no tutorial step saved";
    TutorialManager::SetCurrentState(TutorialManager::states::completed);
    TutorialManager::SetChangeToGarage(true);
    OpenRace();
    EXPECT_FALSE(card->Showing()) << "past the tutorial";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Return closes the card at once (the focus is on its only button, not on the power-boost offer under
// it), as does Escape.
TEST_F(ControlsCardTest, ReturnOrEscapeClosesTheCardAtTheFirstPress) {
    for (engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Escape}) {
        engine::Prefs::DeleteKey(ControlsCard::SHOWN_KEY);
        TutorialRace();
        OpenRace();
        ASSERT_TRUE(card->Showing());
        engine::UiFocusNavigator focus;
        focus.Refresh(&engine::SceneManager::Active(), engine::SceneManager::Persistent());
        ASSERT_NE(focus.Focused(), nullptr);
        EXPECT_EQ(focus.Focused()->Object().name, "ControlsCardCloseButton");
        engine::Input::SetKey(key, true);
        focus.HandleKeys();
        engine::Input::SetKey(key, false);
        EXPECT_FALSE(card->Showing()) << static_cast<int>(key);
    }
}

}  // namespace

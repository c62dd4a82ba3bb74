// The screen components of driving: control scheme choice, sensitivity sliders, the tilt read-out and
// the drawn circuit line.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/vehicle/circuit_way.h"
#include "game/vehicle/control_selection.h"
#include "game/vehicle/input_info.h"
#include "game/vehicle/sensitivity_controller.h"
#include "game/vehicle/waypoint_seeker.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {
using engine::Vector3;

// File-scope because onSettingsChanged is given a plain function, which cannot carry a counter of
// its own.
int settingsChanged = 0;
void CountSettings() { ++settingsChanged; }

class DrivingSettingsTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::Prefs::DeleteAll();
        // The fixture object lives for a whole test, so a test that calls SetUp again in its body
        // would otherwise still see the values and events of its previous round.
        settings.values.clear();
        settings.events.clear();
        settingsChanged = 0;
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        VehicleTest::TearDown();
    }

    // Index 0 is tilt, 1 touch and 2 joystick, which the component calls normal. The same numbers
    // are stored under "TypeControl", so a test can compare a panel index with the stored value
    // directly.
    struct Screen {
        game::ControlSelection* selection;
        engine::SceneObject* panels[3];
        engine::Image* buttons[3];
    };
    // The name of the root matters: under "Race Panel" the component shows the right panel but
    // leaves the button sprites alone and reports no event.
    Screen ControlScreen(const std::string& name) {
        // Stays open until the return, so the component's pointers are filled in before it starts
        // up.
        engine::Scene::Batch batch(scene());
        engine::SceneObject& root = scene().CreateObject(name);
        Screen s{};
        const char* names[3] = {"Tilt", "Touch", "Joystick"};
        for (int i = 0; i < 3; ++i) {
            s.panels[i] = &scene().CreateObject(std::string(names[i]) + "Panel", &root);
            engine::SceneObject& b = scene().CreateObject(std::string(names[i]) + "Button", &root);
            s.buttons[i] = &b.AddComponent<engine::Image>();
        }
        auto& c = root.AddComponent<game::ControlSelection>();
        c.tilt = s.panels[0];
        c.touch = s.panels[1];
        c.normal = s.panels[2];
        c.tiltBtn = &s.buttons[0]->Object();
        c.touchBtn = &s.buttons[1]->Object();
        c.normalBtn = &s.buttons[2]->Object();
        c.blue = "BlueButton";
        c.red = "RedButton";
        s.selection = &c;
        return s;
    }
};

TEST_F(DrivingSettingsTest, ControlSchemeOnTheSettingsScreen) {
    struct Case {
        int stored;
        bool set;
        int shown;
        const char* action;
    };
    // A 0 counts as touch, whether it is stored or stands for a missing key: with 0 stored, panel
    // 1 is shown and the preference becomes 1. Values 1 and 2 are kept as they are.
    const Case cases[] = {
        {0, false, 1, "Touch"}, {0, true, 1, "Touch"}, {1, true, 1, "Touch"}, {2, true, 2, "Joystick"}};
    for (const Case& c : cases) {
        // Each round needs a fresh scene and empty preferences. The framework has already run
        // SetUp once, so the first round merely repeats it.
        SetUp();
        if (c.set) engine::Prefs::SetInt("TypeControl", c.stored);
        Screen s = ControlScreen("Controls");
        Step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.panels[i]->ActiveSelf(), i == c.shown) << c.stored << " panel " << i;
            EXPECT_EQ(s.buttons[i]->sprite, i == c.shown ? "RedButton" : "BlueButton");
        }
        // The fallback of -5 matches no scheme, so a key that was never written fails here instead
        // of passing for 0.
        EXPECT_EQ(engine::Prefs::GetInt("TypeControl", -5), c.shown);
        ASSERT_EQ(settings.events.size(), 1u);
        EXPECT_EQ(settings.events[0], std::string("ControlType/") + c.action + "//-1");
        TearDown();
    }
    // The last round ended in TearDown, so the engine is set up again for the explicit choice of
    // tilt, which does store 0.
    SetUp();
    Screen s = ControlScreen("Controls");
    Step();
    s.selection->Tilt();
    EXPECT_TRUE(s.panels[0]->ActiveSelf());
    EXPECT_FALSE(s.panels[1]->ActiveSelf());
    EXPECT_EQ(s.buttons[0]->sprite, "RedButton");
    EXPECT_EQ(engine::Prefs::GetInt("TypeControl", -5), 0);
    EXPECT_EQ(settings.events.back(), "ControlType/Tilt//-1");
}

TEST_F(DrivingSettingsTest, TheRacePanelOnlyShowsTheScheme) {
    engine::Prefs::SetInt("TypeControl", 2);
    Screen s = ControlScreen("Race Panel");
    Step();
    EXPECT_TRUE(s.panels[2]->ActiveSelf());
    EXPECT_FALSE(s.panels[1]->ActiveSelf());
    EXPECT_TRUE(settings.events.empty());
    // Still the empty sprite the image was created with: neither colour was assigned.
    EXPECT_EQ(s.buttons[2]->sprite, "");
}

struct Sliders {
    game::SensitivityController* controller;
    engine::Slider* assist;
    engine::Slider* tilt;
};

Sliders SettingsSliders(engine::Scene& scene) {
    // Loading happens when this batch closes at the return, after both slider pointers are set.
    // The callers can therefore check loaded values without a Step.
    engine::Scene::Batch batch(scene);
    engine::SceneObject& root = scene.CreateObject("Settings");
    auto& assist = scene.CreateObject("Assist", &root).AddComponent<engine::Slider>();
    auto& tilt = scene.CreateObject("Tilt", &root).AddComponent<engine::Slider>();
    // 0.6 and 0.7 differ from the 0.25 default and from the stored values in the tests, so a
    // slider left untouched can be told from a loaded one.
    assist.SetValue(0.6f, false);
    tilt.SetValue(0.7f, false);
    auto& c = root.AddComponent<game::SensitivityController>();
    c.driveHelper = &assist;
    c.tiltSensitivy = &tilt;
    return {&c, &assist, &tilt};
}

TEST_F(DrivingSettingsTest, SensitivityLoadsWithDefaultsAndSavesOnPauseAndSlider) {
    Sliders s = SettingsSliders(scene());
    EXPECT_FLOAT_EQ(s.assist->Value(), 0.25f);  // nothing stored yet
    EXPECT_FLOAT_EQ(s.tilt->Value(), 0.7f);     // the slider's own value
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.25f);
    EXPECT_TRUE(settings.values.empty()) << "loading saves nothing";

    s.assist->SetValue(0.8f);
    // The pause copies the assist slider to helperAmount and stores it; the tilt slider below
    // saves as soon as it moves, with no pause.
    game::RaceLink::onPause.Raise();
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.8f);
    EXPECT_FLOAT_EQ(std::stof(settings.values["NewSensitivity"]), 0.8f);

    // Added after the pause, so the count covers the tilt change alone: one notification although
    // two keys are written.
    game::RaceLink::onSettingsChanged.Add(&CountSettings);
    s.tilt->SetValue(0.4f);
    EXPECT_FLOAT_EQ(std::stof(settings.values["NewTiltSensitivity"]), 0.4f);
    EXPECT_FLOAT_EQ(std::stof(settings.values["NewSteerSensitivity"]), 0.4f);
    EXPECT_EQ(settingsChanged, 1);

    // Disabled: no longer listens to the pause or the slider.
    s.controller->SetEnabled(false);
    // If the controller still listened, the pause would replace the stored 0.8 with 0.1.
    s.assist->SetValue(0.1f);
    game::RaceLink::onPause.Raise();
    EXPECT_FLOAT_EQ(std::stof(settings.values["NewSensitivity"]), 0.8f);
    s.tilt->SetValue(0.9f);
    EXPECT_EQ(settingsChanged, 1);
    game::RaceLink::onSettingsChanged.Remove(&CountSettings);
}

TEST_F(DrivingSettingsTest, StoredValuesAreLoadedAndADamagedOneStopsTheLoading) {
    settings.values["NewSensitivity"] = "0.5";
    settings.values["NewTiltSensitivity"] = "0.3";
    Sliders s = SettingsSliders(scene());
    EXPECT_FLOAT_EQ(s.assist->Value(), 0.5f);
    EXPECT_FLOAT_EQ(s.tilt->Value(), 0.3f);
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.5f);

    // Starts the damaged case afresh; the reset of static state also drops the 0.5 that the first
    // half left in helperAmount.
    SetUp();
    settings.values["NewSensitivity"] = "not a number";
    settings.values["NewTiltSensitivity"] = "0.3";
    Sliders d = SettingsSliders(scene());
    EXPECT_FLOAT_EQ(d.assist->Value(), 0.6f);
    // The stored 0.3 is valid, but the assist value is read first and its failure ends the loading
    // before the tilt value is reached.
    EXPECT_FLOAT_EQ(d.tilt->Value(), 0.7f);
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.0f);
}

// A player car spawned after the sliders were built (a respawned race scene, a setting changed since)
// has the stored values loaded again.
TEST_F(DrivingSettingsTest, TheSlidersLoadAgainWhenThePlayersCarIsSpawned) {
    Sliders s = SettingsSliders(scene());
    // Changing the store alone moves nothing; the sliders read it again when the spawn event is
    // raised.
    settings.values["NewSensitivity"] = "0.45";
    game::RaceLink::onVehicleSpawned.Raise();
    EXPECT_FLOAT_EQ(s.assist->Value(), 0.45f);
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.45f);
}

TEST_F(DrivingSettingsTest, InputInfoIsTheOneOnScreen) {
    engine::SceneObject& o = scene().CreateObject("SteerInfo");
    {
        // The inner scope closes the batch before the checks, so InputInfo starts up with the Text
        // already beside it.
        engine::Scene::Batch batch(scene());
        o.AddComponent<engine::Text>();
        o.AddComponent<game::InputInfo>();
    }
    ASSERT_NE(game::InputInfo::instance, nullptr);
    EXPECT_EQ(game::InputInfo::instance->steerInfo, o.GetComponent<engine::Text>());
    scene().Destroy(o);
    Step();
    // The static pointer must be cleared with its object, or later readers would follow it to a
    // destroyed component.
    EXPECT_EQ(game::InputInfo::instance, nullptr);
}

TEST_F(DrivingSettingsTest, CircuitWayDrawsThroughThePathNodes) {
    engine::SceneObject& path = scene().CreateObject("Path");
    const Vector3 nodes[] = {{0, 0, 0}, {0, 0, 10}, {5, 0, 20}, {15, 0, 22}};
    for (const Vector3& n : nodes) scene().CreateObject("Node", &path).GetTransform().SetPosition(n);
    // Nothing links the line to the path: the component finds the nodes itself when it is added,
    // so the path has to exist first. Points follow the order of the children.
    engine::SceneObject& line = scene().CreateObject("Line");
    auto& way = line.AddComponent<game::CircuitWay>();
    ASSERT_EQ(way.points.size(), std::size(nodes));
    for (std::size_t i = 0; i < std::size(nodes); ++i) EXPECT_EQ(way.points[i], nodes[i]);
    ASSERT_NE(way.ln, nullptr);
    ASSERT_NE(way.ln->mesh, nullptr);
    // Each stretch between neighbouring nodes is a quad of two triangles: 4 nodes give 3 stretches
    // and 6 triangles.
    EXPECT_EQ(way.ln->mesh->TriangleCount(), 2u * (std::size(nodes) - 1));
    // Re-enabled after the path moved: it follows.
    path.Children()[3]->GetTransform().SetPosition({20, 0, 30});
    line.SetActive(false);
    line.SetActive(true);
    EXPECT_EQ(way.points[3], Vector3(20, 0, 30));
}

}  // namespace
}  // namespace vehicle_test

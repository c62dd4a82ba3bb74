/*
 * Builds object trees from JSON and checks that each component's settings arrive in its fields.
 * RegisterUiComponents makes the component types known to Templates, and Templates::Build then
 * creates the objects, whose widgets are looked up by child name. One test uses valid data and
 * also checks the resulting layout and hit-testing; the other feeds malformed settings and expects
 * defaults plus a log line for each.
 */
#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"

namespace {

// Gives each test freshly reset global state and its own scene. Templates, the engine loop and the
// log are shared by the whole process, so whatever SetUp changes there is put back in TearDown.
class UiComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset();
        engine::Templates::Reset();
        engine::RegisterUiComponents();
        // Bad settings are logged on purpose in one of these tests, so the echo to stderr is
        // turned off until TearDown.
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Templates::Reset();
        engine::EngineLoop::Reset();
        engine::Log::SetEchoToStderr(true);
    }
    engine::Scene scene{"Menu"};
};

TEST_F(UiComponentsTest, ScreenDescribedInDataBuildsItsWidgets) {
    const nlohmann::json description = nlohmann::json::parse(R"({
        "name": "PausePanel",
        "components": [{"type": "Canvas", "sortOrder": 3, "referenceResolution": [640, 360]}],
        "children": [
            {"name": "Title", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                 "sizeDelta": [0, 40]},
                {"type": "Text", "text": "PAUSE", "fontSize": 48, "color": "#ff0000",
                 "alignment": "UpperCenter", "bold": true}]},
            {"name": "Gauge", "components": [
                {"type": "UiRect"},
                {"type": "Image", "sprite": "UIReferences/Gas", "fillAmount": 0.3, "fillMethod": "Radial",
                 "raycastTarget": false}]},
            {"name": "Resume", "components": [
                {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -10], "sizeDelta": [200, 50]},
                {"type": "Button", "interactable": true}]},
            {"name": "Sound", "components": [{"type": "Toggle", "isOn": true}]},
            {"name": "Volume", "components": [
                {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 6.6}]}
        ]})");
    engine::SceneObject& panel = engine::Templates::Build(scene, description);

    EXPECT_EQ(panel.GetComponent<engine::Canvas>()->sortOrder, 3);
    // 1280x720 over a 640x360 layout: everything doubles.
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::Canvas>()->ScaleFactor(), 2.0f);
    auto* title = panel.Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "PAUSE");
    EXPECT_EQ(title->fontSize, 48);
    EXPECT_EQ(title->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(title->alignment, engine::TextAlignment::UpperCenter);
    EXPECT_TRUE(title->bold);
    // The anchors span the full 640 units of width and sizeDelta adds nothing to that, while the
    // height is 40. Doubled, that is 1280 by 80 pixels.
    EXPECT_EQ(panel.Find("Title")->GetComponent<engine::UiRect>()->ScreenRect(),
              (engine::Rect{0, 0, 1280, 80}));

    auto* gauge = panel.Find("Gauge")->GetComponent<engine::Image>();
    EXPECT_EQ(gauge->sprite, "UIReferences/Gas");
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.3f);
    EXPECT_EQ(gauge->fillMethod, engine::FillMethod::Radial);
    EXPECT_FALSE(gauge->raycastTarget);

    auto* resume = panel.Find("Resume")->GetComponent<engine::Button>();
    // Resume is 200 by 50 units with its bottom edge 10 above the canvas's, so it covers x 220 to
    // 420 and y 300 to 350. In pixels that is 440 to 840 and 600 to 700, which contains the point.
    EXPECT_EQ(engine::UiHitTest::Find(scene, {640, 680}), resume);
    EXPECT_TRUE(panel.Find("Sound")->GetComponent<engine::Toggle>()->IsOn());
    // 6.6 rounds to 7 only with the limits and wholeNumbers of the same entry in force; a default
    // maximum of 1 would cut it down to 1.
    EXPECT_EQ(panel.Find("Volume")->GetComponent<engine::Slider>()->Value(), 7.0f);
}

TEST_F(UiComponentsTest, BadSettingsKeepDefaultsAndSaySo) {
    engine::LogCapture capture;
    const nlohmann::json description = nlohmann::json::parse(R"({
        "name": "Label", "components": [
            {"type": "UiRect", "pivot": [1, 2, 3]},
            {"type": "Text", "alignment": "Diagonal", "fontSize": "big"}]})");
    engine::SceneObject& label = engine::Templates::Build(scene, description);
    EXPECT_EQ(label.GetComponent<engine::UiRect>()->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(label.GetComponent<engine::Text>()->alignment, engine::TextAlignment::MiddleCenter);
    EXPECT_EQ(label.GetComponent<engine::Text>()->fontSize, 24);
    // One line for each bad setting: a pivot with three numbers, an unknown alignment name and a
    // font size that is not a number.
    EXPECT_EQ(capture.Lines().size(), 3u);
}

}  // namespace

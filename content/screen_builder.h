#pragma once
// Helpers that build screens out of widget objects, laid out on a 1280x720 canvas and anchored to its
// edges so they scale with the window. Every text a player reads comes from the translation table
// (a Sentences component on the label); numbers are drawn by the widgets that own them.

#include <string>

#include "engine/math.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace engine

namespace content::Screen {

// The game's palette (the front end's drawer uses the same one for what it supplies itself).
namespace Palette {
inline constexpr engine::Color BACKGROUND{0.05f, 0.08f, 0.16f, 1.0f};
inline constexpr engine::Color PANEL{0.07f, 0.09f, 0.15f, 0.88f};
inline constexpr engine::Color PANEL_LIGHT{0.15f, 0.20f, 0.34f, 0.96f};
inline constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr engine::Color ACCENT{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr engine::Color COIN{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color HARD_COIN{0.28f, 0.86f, 0.98f, 1.0f};
inline constexpr engine::Color GOOD{0.26f, 0.85f, 0.47f, 1.0f};
inline constexpr engine::Color BAD{1.0f, 0.32f, 0.36f, 1.0f};
inline constexpr engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color TEXT_DIM{0.72f, 0.76f, 0.84f, 1.0f};
inline constexpr engine::Color TRACK{1.0f, 1.0f, 1.0f, 0.18f};
}  // namespace Palette

// The three text sizes of the game, in canvas units.
inline constexpr int SMALL_TEXT = 24;
inline constexpr int MEDIUM_TEXT = 44;
inline constexpr int LARGE_TEXT = 80;

// The advert banner's strip along the bottom of the screen, and the room the screens' bottom rows leave
// above it, so no button is half under an advert.
inline constexpr float BANNER_HEIGHT = 48.0f;
inline constexpr float BANNER_ROOM = BANNER_HEIGHT + 8.0f;

// Where a widget sits in its parent: the anchor point and the widget's own pivot (fractions, y down),
// the offset of the pivot from the anchor and the size, in canvas units.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{100, 100};
};
inline constexpr engine::Vector2 TOP_LEFT{0, 0}, TOP{0.5f, 0}, TOP_RIGHT{1, 0}, LEFT{0, 0.5f},
    CENTRE{0.5f, 0.5f}, RIGHT{1, 0.5f}, BOTTOM_LEFT{0, 1}, BOTTOM{0.5f, 1}, BOTTOM_RIGHT{1, 1};
// Anchor and pivot at the same point: the usual way to pin a widget to a corner or an edge.
inline Place At(engine::Vector2 point, engine::Vector2 position, engine::Vector2 size) {
    return {point, point, position, size};
}

// A screen root: a canvas covering the window, drawn above canvases of lower `sortOrder`.
engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder);
// A plain object with a rect (a group of widgets).
engine::SceneObject& Group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           const Place& place);
// A flat panel or a picture (sprite under UIReferences/) filling its rect.
engine::Image& Panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                     const Place& place, engine::Color color, const std::string& sprite = "");
// A panel stretched over the whole parent with `margin` on every side.
engine::Image& StretchedPanel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              engine::Color color, float margin = 0.0f);
// A label showing sentence `sentence` of the translation table.
engine::Text& Label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, int sentence,
                    const Place& place, int fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter, bool bold = false,
                    engine::Color color = Palette::TEXT);
// A text filled by code (numbers, positions); starts empty.
engine::Text& Value(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    const Place& place, int fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter, bool bold = true,
                    engine::Color color = Palette::TEXT);
// A big button with a coloured face and a translated caption.
engine::Button& TextButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           int sentence, const Place& place, engine::Color face, int fontSize = MEDIUM_TEXT);
// The click every button of the game makes when pressed (TextButton adds it by itself).
inline constexpr const char* CLICK_SOUND = "ButtonClick";
void ClickSound(engine::Button& button);
// A big button whose caption is filled by code (names, answers); `caption` receives it.
engine::Button& ValueButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                            const Place& place, engine::Color face, engine::Text** caption,
                            int fontSize = MEDIUM_TEXT);
// A full-screen pop-up: a dimmed backdrop that stops clicks to what is behind it, and a centred panel
// of `size` (returned). The pop-up starts hidden; `root` is its top object.
engine::SceneObject& PopUp(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 size, engine::SceneObject** root);
// The panel that shows MsgManager's notices (upgrades, level-ups) at `place`; hidden until one comes, a
// tap hides it again. Returns its holder, named "Messages".
engine::SceneObject& MessagePanel(engine::Scene& scene, engine::SceneObject& parent, const Place& place);
// A button that hides `target` when pressed.
void CloseOnClick(engine::Button& button, engine::SceneObject& target);

}  // namespace content::Screen

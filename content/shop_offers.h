#pragma once
// The shop pop-ups and what the menu's three offer: coins for a video and the free-coins panel (coins
// for a video again, and the hourly free gift), gems for coins, and a full tank for a video. Each fills
// the panel of a pop-up the menu has made.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The height each pop-up needs for its offers.
inline constexpr float COINS_POP_UP_HEIGHT = 600.0f;
inline constexpr float GEMS_POP_UP_HEIGHT = 540.0f;
inline constexpr float GAS_POP_UP_HEIGHT = 470.0f;

// A shop pop-up: an icon, a message (sentence `shortOf` when the player was short, `plain` when they
// opened it themselves), room for its offers (`height`) and a close button. Returns its root, hidden by
// the caller until asked for.
engine::SceneObject& ShopPopUp(engine::Scene& scene, engine::SceneObject& canvas, const char* name,
                               const char* icon, int shortOf, int plain, float height);

// The free-coins panel, opened from the coins pop-up, and its result pop-up above it; the menu keeps
// both above the rest, in that order.
struct FreeCoinsPopUps {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* result = nullptr;
};

// `popUp` is the pop-up's root (as made by Screen::PopUp), `canvas` the screen it is on.
FreeCoinsPopUps CoinsOffers(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& popUp);
void GemsOffers(engine::Scene& scene, engine::SceneObject& popUp);
void GasOffers(engine::Scene& scene, engine::SceneObject& popUp);

}  // namespace content

#pragma once
// What the menu's three shop pop-ups offer: coins for a video and the hourly free gift, gems for coins,
// and a full tank for a video. Each fills the panel of a pop-up the menu has made.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The height each pop-up needs for its offers.
inline constexpr float COINS_POP_UP_HEIGHT = 600.0f;
inline constexpr float GEMS_POP_UP_HEIGHT = 540.0f;
inline constexpr float GAS_POP_UP_HEIGHT = 470.0f;

// `popUp` is the pop-up's root (as made by Screen::PopUp), `canvas` the screen it is on. The coins
// offers return the free gift's own result pop-up, which the menu keeps above the rest.
engine::SceneObject& CoinsOffers(engine::Scene& scene, engine::SceneObject& canvas,
                                 engine::SceneObject& popUp);
void GemsOffers(engine::Scene& scene, engine::SceneObject& popUp);
void GasOffers(engine::Scene& scene, engine::SceneObject& popUp);

}  // namespace content

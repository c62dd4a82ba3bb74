#pragma once
// The main menu screen: title, quick race with its pole-position offer, the wallet, level and gas
// widgets, the garage and season buttons (not open yet: they say so), the options screen, the shop
// pop-ups and the loading overlay.

namespace engine {
class Scene;
}

namespace content {
void BuildMenuScreen(engine::Scene& scene);
}  // namespace content

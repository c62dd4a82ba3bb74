#pragma once
// The privacy-consent screen of the boot scene: the game's title while the services start, and the
// consent question on top of it when the player has never answered (the ad manager opens it).
// Script names: ConsentAgeToggle (the answer), ConsentLanguageButton, ConsentDoneButton.

namespace engine {
class Scene;
}

namespace content {
void BuildConsentScreen(engine::Scene& scene);
}  // namespace content

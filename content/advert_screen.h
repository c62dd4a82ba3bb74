#pragma once
// The phone's own layers over the game, on the topmost canvas, kept for the whole run: the full-screen
// advert (AdSkipButton for rewarded videos, AdCloseButton for interstitials), the banner at the bottom
// the package's consent dialog (ConsentDialogToggle, ConsentDialogButton) and the native alert
// (AlertOkButton).

namespace engine {
class Scene;
}

namespace content {
void BuildAdvertScreen(engine::Scene& scene);
}  // namespace content

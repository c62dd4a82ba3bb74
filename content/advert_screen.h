#pragma once
// The phone's own layers over the game, on the topmost canvas, kept for the whole run: the full-screen
// advert (AdSkipButton for rewarded videos, AdCloseButton for interstitials), the banner at the bottom
// the package's consent dialog (ConsentDialogToggle, ConsentDialogButton), the native alert
// (AlertOkButton) and the "Loading Ad" wait for a rewarded video. A developer run adds the advert test
// panel (AdmanButtonsPanel, opened with F9: DevShowBannerButton, DevHideBannerButton,
// DevInterstitialButton, DevRewardedButton, DevCloseButton).

namespace engine {
class Scene;
}

namespace content {
void BuildAdvertScreen(engine::Scene& scene, bool developerPanel = false);
}  // namespace content

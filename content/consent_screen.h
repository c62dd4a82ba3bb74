#pragma once
// The privacy-consent screen of the boot scene: the game's title while the services start, and the
// consent question on top of it when the player has never answered (the ad manager opens it).
// The screen also offers the same question in the package's own consent dialog.
// Script names: ConsentAgeToggle (the answer), ConsentLanguageButton, ConsentDoneButton,
// ConsentPackageDialogButton (opens the package dialog: ConsentDialogToggle, ConsentDialogButton).

namespace engine {
class Scene;
}

namespace content {
void BuildConsentScreen(engine::Scene& scene);
}  // namespace content

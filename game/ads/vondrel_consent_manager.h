#pragma once
// A second way to ask for advertising consent, through the package's ready-made consent dialog, opened
// by a scene control. Its answer sets the package's global consent (for all its modules); it is shown in
// Spanish when the game's language is Spanish and cannot be dismissed without pressing its button.

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/static_state.h"

namespace platform {
class ConsentDialog;
struct ConsentDialogResults;
}  // namespace platform

namespace game {

class VondrelConsentManager : public engine::Component {
public:
    static inline VondrelConsentManager* Instance = nullptr;

    // The dialog last built.
    std::shared_ptr<platform::ConsentDialog> vondrelDialog;
    // The check box state the dialog last reported.
    bool isGranted = false;

    void ShowConsentDialog();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reset() { Instance = nullptr; }

private:
    void ToggleStateUpdated(platform::ConsentDialog& dialog, const std::string& toggleId, bool isOn);
    void ConsentCompleted(platform::ConsentDialog& dialog, const platform::ConsentDialogResults& results);
    void Listen(bool listen);
};

inline const engine::StaticState::Registrar vondrelConsentManagerReset{"VondrelConsentManager",
                                                                       &VondrelConsentManager::Reset};

}  // namespace game

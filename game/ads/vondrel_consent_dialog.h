#pragma once
// Builds the package consent dialog that asks for personalised advertising: the title, the consent
// sentence, one check box (initially clear), the explanation and the Done button, in English.

#include <memory>

namespace platform {
class ConsentDialog;
}

namespace game::VondrelConsentDialog {

inline constexpr const char* ADS_TOGGLE_ID = "ADS_TOGGLE_ID";
inline constexpr const char* OK_BUTTON_ID = "OK_BUTTON_ID";

std::shared_ptr<platform::ConsentDialog> ConstructConsentDialog();

}  // namespace game::VondrelConsentDialog

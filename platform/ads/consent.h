#pragma once
// The player's privacy answers, as the mobile services package keeps them: the advertising module's
// data-privacy consent (passed on to every ad network) and the package's global consent (for all its
// modules). Both are stored in "consent.json" in the data folder and read back at every access, so an
// answer given in one run is there in the next. A damaged file is logged and reads as "not answered".

namespace platform {

enum class ConsentStatus { Unknown = 0, Granted = 1, Revoked = 2 };

class Consent {
public:
    Consent() = delete;

    static ConsentStatus DataPrivacyConsent();
    static void GrantDataPrivacyConsent();
    static void RevokeDataPrivacyConsent();

    static ConsentStatus GlobalConsent();
    static void GrantGlobalConsent();
    static void RevokeGlobalConsent();

    static const char* StatusName(ConsentStatus status);

    static constexpr const char* FILE_NAME = "consent.json";
};

}  // namespace platform

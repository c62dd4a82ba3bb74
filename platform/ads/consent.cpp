#include "platform/ads/consent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace platform {

namespace {

constexpr const char* ADS_KEY = "dataPrivacy";
constexpr const char* GLOBAL_KEY = "global";

std::string StorePath() { return engine::DataFolder::File(Consent::FILE_NAME); }

// Through the bounded reader: a damaged file (not a JSON object, too large, too deep) is set aside and the
// player's answer reads as not given, so the consent screen asks again.
nlohmann::json Load() { return engine::JsonFile::Load(StorePath(), "Consent file").document; }

ConsentStatus FromName(const nlohmann::json& store, const char* key) {
    auto found = store.find(key);
    // No answer yet is the normal state of a first run, so it is not logged.
    if (found == store.end()) return ConsentStatus::Unknown;
    // The match is exact: "Granted" with a capital, or a plain true, is logged below and reads as
    // Unknown.
    if (*found == Consent::StatusName(ConsentStatus::Granted)) return ConsentStatus::Granted;
    if (*found == Consent::StatusName(ConsentStatus::Revoked)) return ConsentStatus::Revoked;
    engine::Log::Error("Consent file {}: \"{}\" holds an unknown answer; read as not given", StorePath(),
                       key);
    return ConsentStatus::Unknown;
}

void Store(const char* key, ConsentStatus status) {
    // A damaged file is replaced: the answer just given is the one that counts.
    nlohmann::json store = Load();
    store[key] = Consent::StatusName(status);
    // The getters read the file, so an answer that could not be saved is not reported by them
    // later.
    if (!engine::FileIo::WriteAtomic(StorePath(), store.dump(2)))
        engine::Log::Error("Could not save the consent answer to {}", StorePath());
}

}  // namespace

ConsentStatus Consent::DataPrivacyConsent() { return FromName(Load(), ADS_KEY); }
void Consent::GrantDataPrivacyConsent() { Store(ADS_KEY, ConsentStatus::Granted); }
void Consent::RevokeDataPrivacyConsent() { Store(ADS_KEY, ConsentStatus::Revoked); }

ConsentStatus Consent::GlobalConsent() { return FromName(Load(), GLOBAL_KEY); }
void Consent::GrantGlobalConsent() { Store(GLOBAL_KEY, ConsentStatus::Granted); }
void Consent::RevokeGlobalConsent() { Store(GLOBAL_KEY, ConsentStatus::Revoked); }

// These words are also the file format: FromName compares against them, so changing one makes
// answers already stored unreadable.
const char* Consent::StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Granted:
            return "granted";
        case ConsentStatus::Revoked:
            return "revoked";
        case ConsentStatus::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace platform

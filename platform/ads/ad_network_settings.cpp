/*
 * Turns a JSON document into the settings of the simulated ad networks, field by field. Load
 * fetches the resource and hands it to FromJson, which starts from default settings and lets
 * FieldReader overwrite those fields for which it finds a usable value. A bad value therefore
 * costs no more than what it would have set. Keys that are not asked for are ignored without a
 * warning.
 */
#include "platform/ads/ad_network_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// One field of the settings: taken when present and of the expected kind, else logged and left alone.
class FieldReader {
public:
    // The section and the origin are held by reference, not copied, so both must outlive the
    // reader.
    FieldReader(const Json& section, std::string_view origin) : section_(section), origin_(origin) {}

    void Seconds(const char* key, float& out) const {
        const Json* value = Find(key);
        if (value == nullptr) return;
        // Whole numbers pass as well as fractions: 5 is read as 5.0, while -1 or the text "5" is
        // logged and refused.
        if (value->is_number() && value->get<double>() >= 0.0) {
            out = value->get<float>();
        } else {
            Complain(key, "a number of seconds, 0 or more");
        }
    }
    void Flag(const char* key, bool& out) const {
        const Json* value = Find(key);
        if (value == nullptr) return;
        // JSON booleans pass here; a 1 or the text "true" does not.
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            Complain(key, "true or false");
        }
    }
    void Word(const char* key, std::string& out) const {
        const Json* value = Find(key);
        if (value == nullptr) return;
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            Complain(key, "a text");
        }
    }
    void Words(const char* key, std::vector<std::string>& out) const {
        const Json* value = Find(key);
        if (value == nullptr) return;
        // The items are checked first because the conversion below throws on one that is not a
        // text. A single bad item refuses the whole list, while an empty list passes and replaces
        // the default.
        bool allText = value->is_array() && std::all_of(value->begin(), value->end(),
                                                        [](const Json& item) { return item.is_string(); });
        if (allText) {
            out = value->get<std::vector<std::string>>();
        } else {
            Complain(key, "a list of texts");
        }
    }
    void Mode(const char* key, AutoAdLoadingMode& out) const {
        std::string word;
        Word(key, word);
        // Word leaves this empty when the key is missing or not a text, and in the second case has
        // already logged it, so no second warning is given.
        if (word.empty()) return;
        if (word == "off") {
            out = AutoAdLoadingMode::None;
        } else if (word == "default") {
            out = AutoAdLoadingMode::LoadDefaultAds;
        } else if (word == "all") {
            out = AutoAdLoadingMode::LoadAllDefinedPlacements;
        } else {
            Complain(key, "\"off\", \"default\" or \"all\"");
        }
    }
    FieldReader Section(const char* key) const {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_object()) Complain(key, "an object");
        // A missing or wrong section is read as an empty object, so lookups in it find nothing and
        // its fields keep their defaults.
        return FieldReader(value != nullptr && value->is_object() ? *value : Empty(), origin_);
    }

private:
    const Json* Find(const char* key) const {
        // The section is an object by now: FromJson turns other documents away and Section swaps
        // in an empty object. The pointer returned leads into the document itself.
        auto found = section_.find(key);
        return found == section_.end() ? nullptr : &*found;
    }
    void Complain(const char* key, const char* expected) const {
        engine::Log::Warning("Ad network settings {}: \"{}\" should be {}; keeping the default", origin_, key,
                             expected);
    }
    static const Json& Empty() {
        // Static because a FieldReader keeps a reference to its section, which would dangle if
        // this were a local value.
        static const Json empty = Json::object();
        return empty;
    }

    const Json& section_;
    std::string_view origin_;
};

}  // namespace

AdNetworkSettings AdNetworkSettings::Load() {
    std::optional<Json> document = engine::Resources::LoadJson(RESOURCE);
    if (!document) {
        engine::Log::Warning("Ad network settings {} unavailable; using the defaults", RESOURCE);
        return {};
    }
    return FromJson(*document, RESOURCE);
}

AdNetworkSettings AdNetworkSettings::FromJson(const Json& document, std::string_view origin) {
    AdNetworkSettings settings;
    if (!document.is_object()) {
        engine::Log::Warning("Ad network settings {} are not an object; using the defaults", origin);
        return settings;
    }
    FieldReader root(document, origin);
    root.Seconds("fillDelaySeconds", settings.fillDelaySeconds);
    root.Flag("fill", settings.fill);
    root.Seconds("interstitialSeconds", settings.interstitialSeconds);
    root.Seconds("rewardedSeconds", settings.rewardedSeconds);
    root.Mode("autoLoading", settings.autoLoading);
    root.Words("placements", settings.placements);

    // Warnings from a section carry the same origin and the bare key, so a bad id in here is
    // reported as "appId", without the word "admob".
    FieldReader admob = root.Section("admob");
    admob.Word("appId", settings.admobAppId);
    admob.Word("bannerUnitId", settings.admobBannerUnitId);
    admob.Word("interstitialUnitId", settings.admobInterstitialUnitId);
    admob.Word("rewardedUnitId", settings.admobRewardedUnitId);

    FieldReader engineAds = root.Section("engineAds");
    engineAds.Word("gameId", settings.engineAdsGameId);
    engineAds.Word("interstitialPlacement", settings.engineAdsInterstitialPlacement);
    engineAds.Words("rewardedPlacements", settings.engineAdsRewardedPlacements);
    return settings;
}

bool AdNetworkSettings::IsEngineAdsRewarded(std::string_view placement) const {
    // The match is exact and case-sensitive; with the default list just "rewardedVideo" counts as
    // rewarded.
    return std::find(engineAdsRewardedPlacements.begin(), engineAdsRewardedPlacements.end(), placement) !=
           engineAdsRewardedPlacements.end();
}

}  // namespace platform

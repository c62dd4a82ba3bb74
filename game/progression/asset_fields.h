#pragma once
// Reading catalogue assets: a field the asset leaves out keeps its default; a field of the wrong type
// keeps it too and is logged with the asset's name, so one typo never takes a whole car or stage away. A
// value of the right type but outside what the game can use (a negative price, a table of a million
// entries) refuses the asset instead: the game plays on without that one car or stage.

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace game::AssetFields {

template <class T>
bool Matches(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // Wider than the field would wrap into an unrelated value.
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<T>::max();
    } else if constexpr (std::is_floating_point_v<T>) {
        return value.is_number() && std::isfinite(value.get<T>());
    } else {
        return value.is_string();
    }
}

template <class T>
void Read(const nlohmann::json& asset, const char* field, T& out, std::string_view assetName) {
    auto found = asset.find(field);
    if (found == asset.end()) return;
    if (!Matches<T>(*found)) {
        engine::Log::Error("Asset {}: field \"{}\" has the wrong type; using the default", assetName, field);
        return;
    }
    out = found->get<T>();
}

template <class T>
void ReadList(const nlohmann::json& asset, const char* field, std::vector<T>& out,
              std::string_view assetName) {
    auto found = asset.find(field);
    if (found == asset.end()) return;
    bool ok = found->is_array();
    if (ok)
        for (const auto& v : *found) ok = ok && Matches<T>(v);
    if (!ok) {
        engine::Log::Error("Asset {}: field \"{}\" is not a list of the right type; using the default",
                           assetName, field);
        return;
    }
    out = found->get<std::vector<T>>();
}

// An enumeration value written by member name (or by number) in the asset.
template <class E, std::size_t N>
bool EnumFromJson(const nlohmann::json& value, E& out, const char* const (&names)[N]) {
    if (value.is_string()) {
        for (std::size_t i = 0; i < N; ++i)
            if (value.get<std::string>() == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
    } else if (value.is_number_integer()) {
        auto i = value.get<long long>();
        if (i >= 0 && i < static_cast<long long>(N)) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& asset, const char* field, E& out, const char* const (&names)[N],
              std::string_view assetName) {
    auto found = asset.find(field);
    if (found == asset.end()) return;
    if (!EnumFromJson(*found, out, names))
        engine::Log::Error("Asset {}: field \"{}\" is not a known value; using the default", assetName,
                           field);
}

template <class E, std::size_t N>
void ReadEnumList(const nlohmann::json& asset, const char* field, std::vector<E>& out,
                  const char* const (&names)[N], std::string_view assetName) {
    auto found = asset.find(field);
    if (found == asset.end()) return;
    if (!found->is_array()) {
        engine::Log::Error("Asset {}: field \"{}\" is not a list; using the default", assetName, field);
        return;
    }
    std::vector<E> values;
    for (const auto& v : *found) {
        E e{};
        if (EnumFromJson(v, e, names)) {
            values.push_back(e);
        } else {
            engine::Log::Error("Asset {}: field \"{}\" holds an unknown value; it is left out", assetName,
                               field);
        }
    }
    out = std::move(values);
}

// False, with a log line naming the asset and the field, when `value` is outside [lo, hi].
template <class T>
bool InRange(std::string_view assetName, const char* field, T value, T lo, T hi) {
    if (value >= lo && value <= hi) return true;
    engine::Log::Error("Asset {}: field \"{}\" is {}, outside {} to {}; the asset is left out", assetName,
                       field, value, lo, hi);
    return false;
}

// The same for every entry of a list, which may hold at most `most` entries.
template <class T>
bool ListInRange(std::string_view assetName, const char* field, const std::vector<T>& values,
                 std::size_t most, T lo, T hi) {
    if (values.size() > most) {
        engine::Log::Error("Asset {}: field \"{}\" has {} entries, at most {} fit; the asset is left out",
                           assetName, field, values.size(), most);
        return false;
    }
    for (const T& value : values)
        if (!InRange(assetName, field, value, lo, hi)) return false;
    return true;
}

}  // namespace game::AssetFields

// The reading helpers of templates, kept apart from the building so that the file parsers built on them
// stand alone (their fuzzers link only this, the log and the maths).

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/object_template.h"

namespace engine::Templates {
namespace {

// Shared path of the scalar and string readers. A missing key, or a `j` that is not an object,
// gives the fallback silently, since settings are optional; only a value that is present but
// refused is logged.
template <class T, class Check>
T Read(const nlohmann::json& j, std::string_view key, T fallback, Check isRightType) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Must come before the get below, which throws when the JSON type does not match.
    if (!isRightType(*it)) {
        Log::Warning("Setting '{}' has the wrong type; keeping its default", key);
        return fallback;
    }
    return it->template get<T>();
}

}  // namespace

float ReadFloat(const nlohmann::json& j, std::string_view key, float fallback) {
    // A number beyond a float's range would come out infinite and poison every sum it enters.
    const float value = Read<float>(j, key, fallback, [](const nlohmann::json& v) { return v.is_number(); });
    // Whole numbers pass the type check as well, so 3 reads as 3.0. A value such as 1e39 is a
    // valid JSON double but lies above the float limit of about 3.4e38, and is caught here.
    if (std::isfinite(value)) return value;
    Log::Warning("Setting '{}' is too large for a number of the game; keeping its default", key);
    return fallback;
}
int ReadInt(const nlohmann::json& j, std::string_view key, int fallback) {
    return Read<int>(j, key, fallback, [key](const nlohmann::json& v) {
        // Refuses 3.0 as well, which JSON stores as a floating-point number. The library keeps
        // signed and unsigned integers apart, so each is compared in its own type:
        // 18446744073709551615 read as signed would become -1 and pass the range test.
        if (!v.is_number_integer()) return false;
        // Wider than an int would wrap into some unrelated value.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= INT_MAX
                              : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
        // Returning false also sends Read down its wrong-type path, so an oversized number logs
        // both warnings and yields the fallback.
        if (!fits) Log::Warning("Setting '{}' is beyond a whole number of the game", key);
        return fits;
    });
}
bool ReadBool(const nlohmann::json& j, std::string_view key, bool fallback) {
    return Read<bool>(j, key, fallback, [](const nlohmann::json& v) { return v.is_boolean(); });
}
std::string ReadString(const nlohmann::json& j, std::string_view key, std::string_view fallback) {
    return Read<std::string>(j, key, std::string(fallback),
                             [](const nlohmann::json& v) { return v.is_string(); });
}

// All or nothing: one bad component gives the whole fallback, never a mix of read and default
// values.
Vector2 ReadVector2(const nlohmann::json& j, std::string_view key, Vector2 fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The size is tested before the elements are indexed, because indexing past the end of a const
    // JSON array is undefined.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Log::Warning("Setting '{}' is not a 2-vector; keeping its default", key);
        return fallback;
    }
    const Vector2 value{(*it)[0].get<float>(), (*it)[1].get<float>()};
    // The same range rule as ReadFloat, applied per component: [1e39, 0] is refused although both
    // entries are numbers.
    if (std::isfinite(value.x) && std::isfinite(value.y)) return value;
    Log::Warning("Setting '{}' is too large for a vector of the game; keeping its default", key);
    return fallback;
}

Vector3 ReadVector3(const nlohmann::json& j, std::string_view key, Vector3 fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Exactly three entries are needed, so a 2-vector is refused and not padded with a zero.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Log::Warning("Setting '{}' is not a 3-vector; keeping its default", key);
        return fallback;
    }
    const Vector3 value{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return value;
    Log::Warning("Setting '{}' is too large for a vector of the game; keeping its default", key);
    return fallback;
}

// Takes either a string or an array of three or four numbers.
Color ReadColor(const nlohmann::json& j, std::string_view key, Color fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The fallback goes along to the parser, and nothing is logged here for a string.
    if (it->is_string()) return Color::FromHex(it->get<std::string>().c_str(), fallback);
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool numbers = true;
        // Every entry is checked before any is converted, since get would throw on a non-number.
        // With three entries alpha becomes 1, so [1, 0.5, 0] is opaque.
        for (const auto& v : *it) numbers = numbers && v.is_number();
        if (numbers)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    // Reached by arrays of another length, arrays holding a non-number, and values that are
    // neither string nor array.
    Log::Warning("Setting '{}' is not a colour; keeping its default", key);
    return fallback;
}

}  // namespace engine::Templates

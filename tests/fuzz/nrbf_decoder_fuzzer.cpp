// libFuzzer target for the saved-object decoder: whatever the bytes, decoding must not crash, read out
// of bounds or allocate without bound, and anything it accepts must survive a re-encode unchanged.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/progression/base64.h"
#include "game/progression/nrbf_codec.h"

namespace {

bool SameValue(const game::SavedObject& a, const game::SavedObject& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

void CheckBytes(std::span<const std::uint8_t> bytes) {
    auto decoded = game::NrbfCodec::Decode(bytes);
    if (!decoded) return;
    auto again = game::NrbfCodec::Decode(game::NrbfCodec::Encode(*decoded));
    if (!again || !SameValue(*decoded, *again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    CheckBytes(bytes);
    // The same bytes as the text of a save file.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto fromText = game::Base64::Decode(text)) {
        if (game::Base64::Decode(game::Base64::Encode(*fromText)) != fromText) std::abort();
        CheckBytes(*fromText);
    }
    return 0;
}

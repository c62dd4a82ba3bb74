#include "game/progression/base64.h"

#include <openssl/evp.h>

#include "engine/ascii_text.h"

namespace game::Base64 {

namespace {

using engine::Ascii::Trim;

// OpenSSL reads "=" as zero bits wherever it stands, so where padding may appear is checked here: at
// most two "=" closing the text, none anywhere else. Answers the number of padding characters, or -1.
int PaddingOf(std::string_view text) {
    int pad = 0;
    while (pad < 2 && text.size() > static_cast<std::size_t>(pad) && text[text.size() - 1 - pad] == '=')
        ++pad;
    if (text.substr(0, text.size() - static_cast<std::size_t>(pad)).find('=') != std::string_view::npos)
        return -1;
    return pad;
}

}  // namespace

std::string Encode(const std::vector<std::uint8_t>& bytes) {
    // EVP_EncodeBlock writes a closing NUL after the text.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    text = Trim(text);
    if (text.size() % 4 != 0) return std::nullopt;
    const int pad = PaddingOf(text);
    if (pad < 0) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    // Characters outside the alphabet (inner white space included) make OpenSSL refuse the block. It
    // also drops trailing '-' and line ends on its own, which shortens the output: refused too.
    const int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != out.size()) return std::nullopt;
    // The padding characters came out as zero bytes.
    out.resize(static_cast<std::size_t>(decoded - pad));
    return out;
}

}  // namespace game::Base64

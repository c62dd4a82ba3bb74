/*
 * Writes and reads two fixed object layouts of the .NET binary serialization format: a single
 * float and a list of strings that may be null. Encode picks the layout from the value held and
 * emits its records in order through Writer. Decode checks the header, reads the type name and
 * passes the same Reader to the matching body function, which accepts only the expected members.
 * The first mismatch ends the decoding and its reason is kept in the Reader. Both directions share
 * the object ids: 1 for the root, 2 for the string array, higher ones for strings.
 */
#include "game/progression/nrbf_codec.h"

#include <bit>
#include <map>
#include <string_view>

namespace game::NrbfCodec {

namespace {

// Record types of the format that these two shapes use.
enum Record : std::uint8_t {
    // These values are the bytes stored in the saves, so changing one makes existing files
    // unreadable.
    SERIALIZED_STREAM_HEADER = 0x00,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 0x04,
    BINARY_OBJECT_STRING = 0x06,
    MEMBER_REFERENCE = 0x09,
    OBJECT_NULL = 0x0A,
    MESSAGE_END = 0x0B,
    OBJECT_NULL_MULTIPLE_256 = 0x0D,
    OBJECT_NULL_MULTIPLE = 0x0E,
    ARRAY_SINGLE_STRING = 0x11,
};

// Binary type of a class member.
enum BinaryType : std::uint8_t { PRIMITIVE = 0, STRING_ARRAY = 6 };
// Primitive types.
enum PrimitiveType : std::uint8_t { INT32 = 8, SINGLE = 11 };

constexpr std::int32_t ROOT_ID = 1;
// Strings must take ids above this one: the writer starts at 3 and the reader refuses anything
// lower.
constexpr std::int32_t ARRAY_ID = 2;
constexpr const char* SINGLE_TYPE = "System.Single";

// ---- writing ----

class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // Little-endian whatever the machine: 258 becomes 02 01 00 00. The shifts work on the unsigned
    // copy so that negative numbers keep their bit pattern.
    void Int32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Stores the bits, not a converted number: 1.0f is 0x3F800000, written as 00 00 80 3F.
    void Single(float v) { Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }
    // Length-prefixed string: the byte length as a 7-bit variable-length integer, then UTF-8 bytes.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // Low seven bits go first, with the high bit set while more follow: 300 becomes AC 02. The
        // test at the end makes a zero length still write its one byte.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            bytes.push_back(b);
        } while (n != 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Header() {
        Byte(SERIALIZED_STREAM_HEADER);
        Int32(ROOT_ID);
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
    }
    // Writes a run of nulls in its shortest form: one byte for a single null, two bytes up to 255,
    // five beyond that. The count must be at least 1, which callers check, since the reader
    // refuses a run of zero.
    void Nulls(std::int32_t count) {
        if (count == 1) {
            Byte(OBJECT_NULL);
        } else if (count <= 255) {
            Byte(OBJECT_NULL_MULTIPLE_256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Byte(OBJECT_NULL_MULTIPLE);
            Int32(count);
        }
    }

    std::vector<std::uint8_t> bytes;
};

// ---- reading ----

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Cannot wrap below zero, because pos_ moves only after a check that the bytes are there.
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Keeps only the first reason, as later ones would be consequences of it. The position is
    // where reading stopped, after the bytes already taken: a wrong first record byte is reported
    // at byte 1. The constant false lets a caller fail and return in one statement.
    bool Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason) + " at byte " + std::to_string(pos_);
        return false;
    }

    bool Byte(std::uint8_t& out) {
        if (Left() < 1) return Fail("truncated");
        out = bytes_[pos_++];
        return true;
    }
    bool Int32(std::int32_t& out) {
        // Checked for all four bytes at once, so a truncated number leaves the position where it
        // was.
        if (Left() < 4) return Fail("truncated");
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
        pos_ += 4;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    bool Single(float& out) {
        std::int32_t bits = 0;
        if (!Int32(bits)) return false;
        out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return true;
    }
    // Reads the length groups written by Writer::String, then copies the bytes as they are,
    // without checking that they form valid UTF-8.
    bool String(std::string& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // Five groups of seven bits at most, and the length must fit a signed 32-bit int.
            if (i == 4 && b > 0x07) return Fail("string length too long");
            // The fifth group lands at bit 28, where a value up to 7 fills bits 28 to 30; that
            // limit also rules out a continuation bit, so the loop ends there at the latest.
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Must come before the copy: a forged or damaged length is refused before any memory is
        // reserved for it.
        if (length > Left()) return Fail("string length past the end");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool Expect(std::uint8_t record, const char* what) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        if (b != record) return Fail(std::string("expected ") + what);
        return true;
    }
    bool ExpectInt32(std::int32_t value, const char* what) {
        std::int32_t v = 0;
        if (!Int32(v)) return false;
        if (v != value) return Fail(std::string("unexpected ") + what);
        return true;
    }
    bool ExpectString(std::string_view value, const char* what) {
        std::string s;
        if (!String(s)) return false;
        if (s != value) return Fail(std::string("unexpected ") + what);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

struct MemberShape {
    const char* name;
    std::uint8_t binaryType;
    std::uint8_t primitiveType;  // for PRIMITIVE members only
};

// The header id is read only to step over it, so its value is not checked; the writer puts -1
// there.
bool ReadHeader(Reader& in) {
    std::int32_t headerId = 0;
    return in.Expect(SERIALIZED_STREAM_HEADER, "stream header") && in.ExpectInt32(ROOT_ID, "root id") &&
           in.Int32(headerId) && in.ExpectInt32(1, "major version") && in.ExpectInt32(0, "minor version");
}

// The class record up to its member values: its name must be one we know, its members exactly these.
template <std::size_t N>
bool ReadClassInfo(Reader& in, const MemberShape (&members)[N]) {
    // The format groups its description: first the names, then the binary types, then the extra
    // type bytes. Three loops are needed because one loop per member would read them in the wrong
    // order.
    for (const MemberShape& m : members)
        if (!in.ExpectString(m.name, "member name")) return false;
    for (const MemberShape& m : members)
        if (!in.Expect(m.binaryType, "member type")) return false;
    // A string array has no extra type byte, so reading one for it would shift everything that
    // follows.
    for (const MemberShape& m : members)
        if (m.binaryType == PRIMITIVE && !in.Expect(m.primitiveType, "primitive type")) return false;
    return true;
}

bool ReadEnd(Reader& in) {
    if (!in.Expect(MESSAGE_END, "message end")) return false;
    if (in.Left() != 0) return in.Fail("trailing bytes");
    return true;
}

std::optional<SavedObject> ReadSingleBody(Reader& in) {
    static const MemberShape members[] = {{"m_value", PRIMITIVE, SINGLE}};
    float value = 0.0f;
    // The short-circuit chain is also the reading order; swapping two conditions would read the
    // wrong bytes.
    if (!in.ExpectInt32(1, "member count") || !ReadClassInfo(in, members) || !in.Single(value) ||
        !ReadEnd(in)) {
        return std::nullopt;
    }
    return SavedObject{value};
}

// The string array's elements; only the first `size` are kept (the tail is spare capacity).
bool ReadStringArray(Reader& in, std::int32_t size, StringList& out) {
    std::int32_t arrayId = 0, length = 0;
    if (!in.Expect(ARRAY_SINGLE_STRING, "string array") || !in.Int32(arrayId)) return false;
    if (arrayId != ARRAY_ID) return in.Fail("unexpected array id");
    if (!in.Int32(length)) return false;
    // Bounds the work before the loop: a run of nulls takes few bytes in the file but could
    // otherwise ask for billions of entries.
    if (length < 0 || length > MAX_LIST_ENTRIES) return in.Fail("bad array length");
    if (size > length) return in.Fail("list size larger than its array");

    // Filled from the spare tail as well, so that ids stay unique over the whole array. A
    // reference can only point back to a string already read.
    std::map<std::int32_t, std::string> strings;  // object id -> text, for references
    auto keep = [&](std::int32_t index, std::optional<std::string> value) {
        if (index < size) out.push_back(std::move(value));
    };
    std::int32_t filled = 0;
    while (filled < length) {
        std::uint8_t record = 0;
        if (!in.Byte(record)) return false;
        switch (record) {
            case BINARY_OBJECT_STRING: {
                std::int32_t id = 0;
                std::string text;
                if (!in.Int32(id) || !in.String(text)) return false;
                if (id <= ARRAY_ID || strings.count(id) != 0) return in.Fail("bad string id");
                // Passes a copy, because the text is moved into the map on the next line.
                keep(filled++, text);
                strings.emplace(id, std::move(text));
                break;
            }
            case MEMBER_REFERENCE: {
                std::int32_t id = 0;
                if (!in.Int32(id)) return false;
                auto found = strings.find(id);
                if (found == strings.end()) return in.Fail("reference to an unknown string");
                keep(filled++, found->second);
                break;
            }
            case OBJECT_NULL:
                keep(filled++, std::nullopt);
                break;
            case OBJECT_NULL_MULTIPLE_256:
            case OBJECT_NULL_MULTIPLE: {
                std::int32_t count = 0;
                if (record == OBJECT_NULL_MULTIPLE_256) {
                    std::uint8_t small = 0;
                    if (!in.Byte(small)) return false;
                    count = small;
                } else if (!in.Int32(count)) {
                    return false;
                }
                // Compared with the room left rather than added to `filled`, which could overflow.
                // With length 4 and one element read, a run of 3 fits and a run of 4 is refused.
                if (count <= 0 || count > length - filled) return in.Fail("bad null count");
                for (std::int32_t k = 0; k < count; ++k) keep(filled++, std::nullopt);
                break;
            }
            default:
                return in.Fail("unexpected array element");
        }
    }
    return true;
}

// The list record holds only a reference to its array; the array follows as a record of its own.
// The version is read to move past it and then ignored.
std::optional<SavedObject> ReadStringListBody(Reader& in) {
    static const MemberShape members[] = {
        {"_items", STRING_ARRAY, 0}, {"_size", PRIMITIVE, INT32}, {"_version", PRIMITIVE, INT32}};
    std::int32_t itemsRef = 0, size = 0, version = 0;
    if (!in.ExpectInt32(3, "member count") || !ReadClassInfo(in, members) ||
        !in.Expect(MEMBER_REFERENCE, "items reference") || !in.Int32(itemsRef) || !in.Int32(size) ||
        !in.Int32(version)) {
        return std::nullopt;
    }
    if (itemsRef != ARRAY_ID) {
        in.Fail("items reference is not the array");
        return std::nullopt;
    }
    // Only the lower bound is checked here; ReadStringArray compares the size with the array
    // length.
    if (size < 0) {
        in.Fail("negative list size");
        return std::nullopt;
    }
    StringList list;
    if (!ReadStringArray(in, size, list) || !ReadEnd(in)) return std::nullopt;
    return SavedObject{std::move(list)};
}

}  // namespace

std::vector<std::uint8_t> EncodeSingle(float value) {
    Writer out;
    out.Header();
    out.Byte(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES);
    out.Int32(ROOT_ID);
    out.String(SINGLE_TYPE);
    out.Int32(1);
    out.String("m_value");
    out.Byte(PRIMITIVE);
    out.Byte(SINGLE);
    out.Single(value);
    out.Byte(MESSAGE_END);
    return out.bytes;
}

// A capacity below the list size is ignored, otherwise the extra places are written as nulls. For
// "a", null, "a" with capacity 4, the elements are string 3, a null, a reference to 3 and one more
// null.
std::vector<std::uint8_t> EncodeStringList(const StringList& list, int capacity) {
    auto size = static_cast<std::int32_t>(list.size());
    std::int32_t length = capacity > size ? capacity : size;
    Writer out;
    out.Header();
    out.Byte(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES);
    out.Int32(ROOT_ID);
    out.String(STRING_LIST_TYPE);
    out.Int32(3);
    out.String("_items");
    out.String("_size");
    out.String("_version");
    // Three binary types followed by the two INT32 bytes of _size and _version, the grouping that
    // ReadClassInfo expects.
    out.Byte(STRING_ARRAY);
    out.Byte(PRIMITIVE);
    out.Byte(PRIMITIVE);
    out.Byte(INT32);
    out.Byte(INT32);
    out.Byte(MEMBER_REFERENCE);
    out.Int32(ARRAY_ID);
    out.Int32(size);
    out.Int32(size);  // _version: one change per entry added

    out.Byte(ARRAY_SINGLE_STRING);
    out.Int32(ARRAY_ID);
    out.Int32(length);
    // Maps text to id, so a repeated string is written once and referred to afterwards.
    std::map<std::string, std::int32_t> written;
    std::int32_t nextId = ARRAY_ID + 1;
    std::int32_t pendingNulls = 0;
    for (const auto& entry : list) {
        if (!entry) {
            ++pendingNulls;
            continue;
        }
        // The waiting nulls must go out before the string, or it would take an earlier place in
        // the list.
        if (pendingNulls > 0) out.Nulls(pendingNulls);
        pendingNulls = 0;
        if (auto found = written.find(*entry); found != written.end()) {
            out.Byte(MEMBER_REFERENCE);
            out.Int32(found->second);
        } else {
            out.Byte(BINARY_OBJECT_STRING);
            out.Int32(nextId);
            out.String(*entry);
            written.emplace(*entry, nextId++);
        }
    }
    // Nulls at the end of the list join the spare places in one run: "a", null with capacity 4
    // ends in a single run of 3.
    pendingNulls += length - size;
    if (pendingNulls > 0) out.Nulls(pendingNulls);
    out.Byte(MESSAGE_END);
    return out.bytes;
}

// A value holding neither a float nor a list gives no bytes at all, which Decode refuses as
// truncated.
std::vector<std::uint8_t> Encode(const SavedObject& value) {
    if (const float* f = std::get_if<float>(&value)) return EncodeSingle(*f);
    if (const StringList* list = std::get_if<StringList>(&value)) return EncodeStringList(*list);
    return {};
}

// The error text is written only on failure and only if a string was passed; after a success it
// keeps its old content.
std::optional<SavedObject> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    Reader in(bytes);
    std::optional<SavedObject> result;
    std::string typeName;
    if (ReadHeader(in) && in.Expect(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES, "system class record") &&
        in.ExpectInt32(ROOT_ID, "object id") && in.String(typeName)) {
        // Compared as plain texts: the name picks one of two fixed layouts and is never looked up.
        if (typeName == SINGLE_TYPE) {
            result = ReadSingleBody(in);
        } else if (typeName == STRING_LIST_TYPE) {
            result = ReadStringListBody(in);
        } else {
            in.Fail("unsupported type");
        }
    }
    if (!result && error != nullptr) *error = in.Failed() ? in.Error() : "not a saved object";
    return result;
}

}  // namespace game::NrbfCodec

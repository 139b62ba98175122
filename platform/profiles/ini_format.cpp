/*
 * Converts between a profile's binary image and a list of applications with their keys. Parsing
 * follows linked lists of file offsets, an outer one of applications and an inner one of keys, and
 * rejects the whole image at the first inconsistency. Writing appends records and strings to one
 * growing buffer and fills in each link once the next record's position is known. Both directions
 * copy names and values, so the results do not refer to the input.
 */
#include "profiles/ini_format.h"

#include <set>

namespace os2::profiles {
namespace {

constexpr uint32_t kSignature = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 20;
constexpr size_t kApplicationSize = 20;
constexpr size_t kKeySize = 24;

// Little-endian access to a borrowed buffer, which has to outlive the reader. The integer and byte
// accessors do not check bounds, so fits has to be called first.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}
    // Subtracting after the first test avoids the overflow that offset + size could cause. In a
    // 100-byte file, offset 90 with size 10 fits and size 11 does not; offset 100 fits only with
    // size 0.
    bool fits(uint64_t offset, uint64_t size) const { return offset <= data_.size() && size <= data_.size() - offset; }
    uint32_t u32(size_t at) const {
        return uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 | uint32_t(data_[at + 3]) << 24;
    }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(data_[at] | data_[at + 1] << 8); }

    // A name of `length` bytes whose last is its only NUL.
    std::optional<std::string> name(uint32_t offset, uint16_t length) const {
        if (length == 0 || !fits(offset, length) || data_[offset + length - 1] != 0) return std::nullopt;
        std::string text(reinterpret_cast<const char *>(data_.data() + offset), length - 1);
        if (text.find('\0') != std::string::npos) return std::nullopt;
        return text;
    }

    std::span<const uint8_t> bytes(size_t offset, size_t length) const { return data_.subspan(offset, length); }
    size_t size() const { return data_.size(); }

private:
    std::span<const uint8_t> data_;
};

// This overwrites bytes that must already exist, so the buffer is resized before a record is
// filled in.
void put32(std::vector<uint8_t> &out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void put16(std::vector<uint8_t> &out, size_t at, size_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Returns the offset where the string starts, for the record that refers to it.
size_t appendString(std::vector<uint8_t> &out, const std::string &s) {
    size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    return at;
}

}  // namespace

std::optional<IniContents> parseIni(std::span<const uint8_t> file) {
    Reader r(file);
    // The stored file size has to equal the actual one, so a truncated or extended file is
    // refused.
    if (!r.fits(0, kHeaderSize) || r.u32(0) != kSignature || r.u32(8) != file.size()) return std::nullopt;
    IniContents contents;
    std::set<uint32_t> seen;  // every record offset, so no list can loop
    for (uint32_t app = r.u32(4); app != 0; app = r.u32(app)) {
        // Applications and keys share one set, so a record reached twice is refused even when two
        // different lists lead to it.
        if (!r.fits(app, kApplicationSize) || app < kHeaderSize || !seen.insert(app).second) return std::nullopt;
        uint16_t length = r.u16(app + 12);
        if (length != r.u16(app + 14)) return std::nullopt;
        auto name = r.name(r.u32(app + 16), length);
        if (!name) return std::nullopt;
        IniApplication application{*name, {}};
        for (uint32_t key = r.u32(app + 4); key != 0; key = r.u32(key)) {
            if (!r.fits(key, kKeySize) || key < kHeaderSize || !seen.insert(key).second) return std::nullopt;
            uint16_t nameLength = r.u16(key + 8);
            uint16_t valueLength = r.u16(key + 16);
            // Each length is stored twice, and the copies have to agree.
            if (nameLength != r.u16(key + 10) || valueLength != r.u16(key + 18)) return std::nullopt;
            auto keyName = r.name(r.u32(key + 12), nameLength);
            uint32_t valueOffset = r.u32(key + 20);
            // A value may be empty, but its offset still has to lie within the file or at its end.
            if (!keyName || !r.fits(valueOffset, valueLength)) return std::nullopt;
            auto value = r.bytes(valueOffset, valueLength);
            application.keys.push_back(IniKey{*keyName, std::vector<uint8_t>(value.begin(), value.end())});
        }
        contents.push_back(std::move(application));
    }
    return contents;
}

std::vector<uint8_t> serialiseIni(const IniContents &contents) {
    std::vector<uint8_t> out(kHeaderSize, 0);
    put32(out, 0, kSignature);
    // Zero can mean "no record yet" because the header occupies offset 0.
    size_t previousApp = 0;
    for (const IniApplication &app : contents) {
        size_t at = out.size();
        // The first application is linked from the header, later ones from their predecessor. The
        // last record's link keeps the zero it was created with, which ends the list.
        if (previousApp) put32(out, previousApp, static_cast<uint32_t>(at));
        else put32(out, 4, static_cast<uint32_t>(at));
        out.resize(at + kApplicationSize, 0);
        put16(out, at + 12, app.name.size() + 1);
        put16(out, at + 14, app.name.size() + 1);
        // Records are addressed by offset because appending may reallocate the buffer and
        // invalidate pointers into it.
        put32(out, at + 16, static_cast<uint32_t>(appendString(out, app.name)));
        size_t previousKey = 0;
        for (const IniKey &key : app.keys) {
            size_t k = out.size();
            put32(out, previousKey ? previousKey : at + 4, static_cast<uint32_t>(k));
            out.resize(k + kKeySize, 0);
            put16(out, k + 8, key.name.size() + 1);
            put16(out, k + 10, key.name.size() + 1);
            put32(out, k + 12, static_cast<uint32_t>(appendString(out, key.name)));
            put16(out, k + 16, key.value.size());
            put16(out, k + 18, key.value.size());
            // For application "A" with key "K" and a 2-byte value, the application is at 20, its
            // name at 40, the key at 42, its name at 66 and the value at 68, for a file size of
            // 70.
            put32(out, k + 20, static_cast<uint32_t>(out.size()));
            out.insert(out.end(), key.value.begin(), key.value.end());
            previousKey = k;
        }
        previousApp = at;
    }
    put32(out, 8, static_cast<uint32_t>(out.size()));
    return out;
}

}  // namespace os2::profiles

#include "dos/dos_attrib.h"

#include <cstring>

namespace os2::dos {
namespace {

constexpr uint32_t kValidAttrib = 0x01;
constexpr uint32_t kValidCreateTime = 0x10;
constexpr uint32_t kValidItime = 0x40;

class Reader {
public:
    Reader(std::span<const uint8_t> data, size_t pos) : data_(data), pos_(pos) {}
    bool has(size_t n) const { return pos_ <= data_.size() && data_.size() - pos_ >= n; }
    uint64_t take(size_t n) {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }
    void skip(size_t n) { pos_ += n; }

private:
    std::span<const uint8_t> data_;
    size_t pos_;
};

std::optional<uint32_t> parseHex(std::span<const uint8_t> text) {
    // Ten characters leave eight digits, which is what 32 bits hold, so the shift below loses
    // nothing. "0x21" gives 2, then 0x21.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') || text.size() > 10) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        uint8_t c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        v = v << 4 | static_cast<uint32_t>(digit);
    }
    return v;
}

void put(std::vector<uint8_t> &out, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The blob after the hex string, as its version lays it out; nullopt when it
// is cut short or of a version not known here.
std::optional<DosAttrib> decodeBlob(Reader r) {
    if (!r.has(6)) return std::nullopt;
    uint64_t version16 = r.take(2);
    uint64_t version32 = r.take(4);
    if (version16 != version32) return std::nullopt;

    DosAttrib out;
    switch (version16) {
    case 1: {
        // attributes, EA size, size, allocation size, creation, change
        if (!r.has(4 + 4 + 8 + 8 + 8 + 8)) return std::nullopt;
        out.attributes = static_cast<uint32_t>(r.take(4));
        r.skip(4 + 8 + 8);
        if (uint64_t create = r.take(8)) out.createTime = create;
        return out;
    }
    case 2: {
        // flags, attributes, EA size, size, allocation size, creation,
        // change, write, name; its creation time was never reliable.
        if (!r.has(4 + 4)) return std::nullopt;
        r.skip(4);
        out.attributes = static_cast<uint32_t>(r.take(4));
        return out;
    }
    case 3: {
        if (!r.has(4 + 4 + 4 + 8 + 8 + 8 + 8)) return std::nullopt;
        uint32_t valid = static_cast<uint32_t>(r.take(4));
        uint32_t attributes = static_cast<uint32_t>(r.take(4));
        r.skip(4 + 8 + 8);  // EA size, size, allocation size
        uint64_t create = r.take(8);
        if (valid & kValidAttrib) out.attributes = attributes;
        if (valid & kValidCreateTime) out.createTime = create;
        return out;
    }
    case 4: {
        if (!r.has(4 + 4 + 8 + 8)) return std::nullopt;
        uint32_t valid = static_cast<uint32_t>(r.take(4));
        uint32_t attributes = static_cast<uint32_t>(r.take(4));
        uint64_t itime = r.take(8);
        uint64_t create = r.take(8);
        if (valid & kValidAttrib) out.attributes = attributes;
        if (valid & kValidCreateTime) out.createTime = create;
        if (valid & kValidItime) out.itime = itime;
        return out;
    }
    case 5: {
        if (!r.has(4 + 4 + 8)) return std::nullopt;
        uint32_t valid = static_cast<uint32_t>(r.take(4));
        uint32_t attributes = static_cast<uint32_t>(r.take(4));
        uint64_t create = r.take(8);
        if (valid & kValidAttrib) out.attributes = attributes;
        if (valid & kValidCreateTime) out.createTime = create;
        return out;
    }
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<DosAttrib> decodeDosAttrib(std::span<const uint8_t> value) {
    if (value.empty()) return std::nullopt;
    const uint8_t *nul = static_cast<const uint8_t *>(std::memchr(value.data(), 0, value.size()));
    size_t textLen = nul ? static_cast<size_t>(nul - value.data()) : value.size();
    size_t blobStart = (textLen + 2) & ~size_t{1};  // the string, its NUL, padded to even
    std::optional<uint32_t> hex = parseHex(value.first(textLen));

    if (blobStart < value.size())
        if (std::optional<DosAttrib> decoded = decodeBlob(Reader(value, blobStart))) return decoded;
    // The old form holds nothing but the hex string; a blob this code cannot
    // read still has its attributes there, and they must survive a rewrite.
    if (!hex) return std::nullopt;
    return DosAttrib{hex, std::nullopt, std::nullopt};
}

std::vector<uint8_t> encodeDosAttrib(const DosAttrib &attrib) {
    uint32_t valid = 0;
    if (attrib.attributes) valid |= kValidAttrib;
    if (attrib.createTime) valid |= kValidCreateTime;
    if (attrib.itime) valid |= kValidItime;
    std::vector<uint8_t> out;
    out.reserve(32);
    put(out, 0, 2);  // empty hex string and its padding
    put(out, 4, 2);
    put(out, 4, 4);
    put(out, valid, 4);
    // An absent field is written as zero with its valid bit clear, so decoding returns it as
    // absent; attributes and creation time alone give valid 0x11.
    put(out, attrib.attributes.value_or(0), 4);
    put(out, attrib.itime.value_or(0), 8);
    put(out, attrib.createTime.value_or(0), 8);
    return out;
}

}  // namespace os2::dos

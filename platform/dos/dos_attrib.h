// The user.DOSATTRIB xattr in which Samba and ksmbd keep DOS attributes and
// the creation time. Reads the hex-string-only form and versions 1 to 5
// (older Samba wrote 1 and 2), falling back on the hex string for a blob it
// cannot read; writes version 4, which Samba 4.11 and later and ksmbd read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace os2::dos {

inline constexpr const char *kDosAttribXattr = "user.DOSATTRIB";

// Windows attribute bits as stored; OS/2 uses the low ones unchanged.
inline constexpr uint32_t kAttribReadOnly = 0x01;
inline constexpr uint32_t kAttribHidden = 0x02;
inline constexpr uint32_t kAttribSystem = 0x04;
inline constexpr uint32_t kAttribDirectory = 0x10;
inline constexpr uint32_t kAttribArchive = 0x20;

struct DosAttrib {
    std::optional<uint32_t> attributes;
    std::optional<uint64_t> createTime;  // NTTIME
    std::optional<uint64_t> itime;       // NTTIME, Samba's file-id birth stamp
};

// nullopt for a value in none of the known forms.
std::optional<DosAttrib> decodeDosAttrib(std::span<const uint8_t> value);

// Version 4: "" padded to 2 bytes, version 4 as 16 and 32 bits, valid flags,
// attributes, itime, creation time; 32 bytes little-endian.
std::vector<uint8_t> encodeDosAttrib(const DosAttrib &attrib);

}  // namespace os2::dos

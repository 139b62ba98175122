// PrfOpenProfile, PrfCloseProfile and the profile queries and writes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "dos/drive_paths.h"
#include "pmshl.h"
#include "profiles/profile_store.h"

namespace os2::profiles {
namespace {

// Each handle holds its own share of the profile, so closing one leaves the others' profile alive.
struct ProfileHandle {
    std::shared_ptr<Profile> profile;
};

HandleTable<ProfileHandle> &handles() {
    static HandleTable<ProfileHandle> table(HandleKind::Profile);
    return table;
}

// The profile a handle writes to; HINI_PROFILE names two and so none.
Profile *writer(HINI hini) {
    // The two fixed handles stand for profiles that are not in the table, so they are answered
    // before the table is asked.
    if (hini == HINI_USERPROFILE) return &userProfile();
    if (hini == HINI_SYSTEMPROFILE) return &systemProfile();
    ProfileHandle *h = handles().get(hini);
    return h ? h->profile.get() : nullptr;
}

// The profiles a query searches, in order.
std::vector<const Profile *> readers(HINI hini) {
    // The user profile comes first, so its value wins when both hold the same key.
    if (hini == HINI_PROFILE) return {&userProfile(), &systemProfile()};
    const Profile *p = writer(hini);
    return p ? std::vector<const Profile *>{p} : std::vector<const Profile *>{};
}

// Names each followed by a NUL, the list ended by one more.
std::vector<uint8_t> nameList(const std::vector<std::string> &names) {
    // The names AB and C give the six bytes A, B, NUL, C, NUL, NUL; no names give a single NUL.
    std::vector<uint8_t> out;
    for (const std::string &n : names) {
        out.insert(out.end(), n.begin(), n.end());
        out.push_back(0);
    }
    out.push_back(0);
    return out;
}

// What a query finds: a value, a list of names (null key or application),
// or nothing.
std::optional<std::vector<uint8_t>> lookUp(HINI hini, PCSZ app, PCSZ key) {
    std::vector<const Profile *> profiles = readers(hini);
    if (!app) {
        std::vector<std::string> names;
        // An application present in both profiles is listed once, at the place where it was first
        // met.
        for (const Profile *p : profiles)
            for (const IniApplication &a : p->contents)
                if (std::find(names.begin(), names.end(), a.name) == names.end()) names.push_back(a.name);
        return nameList(names);
    }
    if (!key) {
        for (const Profile *p : profiles) {
            // The first profile that has the application supplies the whole key list; keys of the
            // same application in a later profile are not merged in.
            if (const IniApplication *a = p->application(app)) {
                std::vector<std::string> names;
                for (const IniKey &k : a->keys) names.push_back(k.name);
                return nameList(names);
            }
        }
        return std::nullopt;
    }
    for (const Profile *p : profiles)
        if (const IniKey *k = p->key(app, key)) return k->value;
    return std::nullopt;
}

// Null arguments select the operation: no key removes the whole application, no data removes the
// key, and otherwise the value is stored. Without an application nothing is touched.
BOOL write(HINI hini, PCSZ app, PCSZ key, const void *data, size_t length) {
    Profile *p = writer(hini);
    if (!p || !app) return FALSE;
    if (!key) return p->removeApplication(app);
    if (!data) return p->removeKey(app, key);
    return p->put(app, key, std::span(static_cast<const uint8_t *>(data), length));
}

}  // namespace
}  // namespace os2::profiles

using namespace os2::profiles;

extern "C" HINI APIENTRY PrfOpenProfile(HAB hab, PCSZ pszFileName) {
    if (!pszFileName || !*pszFileName) return NULLHANDLE;
    std::string host = os2::dos::hostPathFor(pszFileName);
    if (host.empty()) return NULLHANDLE;
    auto profile = openProfile(host);
    if (!profile) return NULLHANDLE;
    // The handle takes over this reference, which keeps the profile open until PrfCloseProfile
    // removes the handle.
    return handles().add(std::make_unique<ProfileHandle>(ProfileHandle{std::move(profile)}));
}

// The handle is gone even if the flush fails. The local h still holds the profile while it is
// written, and the flush happens at each close, also when other handles share the file.
extern "C" BOOL APIENTRY PrfCloseProfile(HINI hini) {
    std::unique_ptr<ProfileHandle> h = handles().remove(hini);
    if (!h) return FALSE;
    return h->profile->flush();
}

// Reads the value as text up to its first NUL: leading blanks, one sign, then digits up to the
// first other character, so " -12ab" gives -12. A missing value, no digits or a number outside 32
// bits gives sDefault.
extern "C" LONG APIENTRY PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault) {
    if (!pszApp || !pszKey) return sDefault;
    auto value = lookUp(hini, pszApp, pszKey);
    if (!value) return sDefault;
    std::string text(value->begin(), value->end());
    text = text.substr(0, text.find('\0'));
    size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string::npos) return sDefault;
    bool negative = text[pos] == '-';
    if (negative || text[pos] == '+') ++pos;
    int64_t number = 0;
    size_t digits = 0;
    // Stopping after 12 digits keeps the 64-bit sum from overflowing, whatever the length of the
    // text.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 12; ++pos, ++digits)
        number = number * 10 + (text[pos] - '0');
    if (digits == 0) return sDefault;
    number = negative ? -number : number;
    // The sign is applied in 64 bits before this test, so -2147483648 is accepted while 2147483648
    // gives the default.
    if (number < INT32_MIN || number > INT32_MAX) return sDefault;
    return static_cast<LONG>(number);
}

// Returns the number of bytes stored, terminators included. The default replaces a missing value
// only; an empty value that exists is returned as an empty string.
extern "C" ULONG APIENTRY PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                                                ULONG cchBufferMax) {
    if (!pBuffer || cchBufferMax == 0) return 0;
    auto value = lookUp(hini, pszApp, pszKey);
    bool isList = !pszApp || !pszKey;
    std::vector<uint8_t> text;
    if (value) {
        text = *value;
        if (isList) {
            // The list carries its own terminators; a cut one ends in two NULs.
            size_t n = std::min<size_t>(text.size(), cchBufferMax);
            // With a 4-byte buffer the list A, B, NUL, C, NUL, NUL is cut to A, B, NUL, C, and the
            // two writes below turn it into A, B, NUL, NUL. An uncut list already ends that way
            // and is unchanged.
            std::memcpy(pBuffer, text.data(), n);
            static_cast<char *>(pBuffer)[n - 1] = '\0';
            if (n >= 2) static_cast<char *>(pBuffer)[n - 2] = '\0';
            return static_cast<ULONG>(n);
        }
        // The stored NUL is dropped because one is added again below; a value written without one
        // ends up terminated as well.
        if (!text.empty() && text.back() == 0) text.pop_back();
    } else if (pszDefault) {
        text.assign(pszDefault, pszDefault + std::strlen(pszDefault));
    } else {
        return 0;
    }
    // One byte is reserved for the NUL: "abc" in a 3-byte buffer becomes "ab" and the result is 3.
    size_t n = std::min<size_t>(text.size(), cchBufferMax - 1);
    if (n) std::memcpy(pBuffer, text.data(), n);  // an empty vector's data() may be null
    static_cast<char *>(pBuffer)[n] = '\0';
    return static_cast<ULONG>(n + 1);
}

// The length is the buffer's capacity on entry and the value's size on success. A value that does
// not fit is not cut: the call fails with buffer and length untouched.
extern "C" BOOL APIENTRY PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer, PULONG pulBufferLength) {
    if (!pulBufferLength) return FALSE;
    auto value = lookUp(hini, pszApp, pszKey);
    if (!value || value->size() > *pulBufferLength || (!pBuffer && !value->empty())) return FALSE;
    if (!value->empty()) std::memcpy(pBuffer, value->data(), value->size());
    *pulBufferLength = static_cast<ULONG>(value->size());
    return TRUE;
}

// The size counts stored terminators: "abc" written by PrfWriteProfileString needs 4 bytes.
extern "C" BOOL APIENTRY PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen) {
    if (!pulReqLen) return FALSE;
    auto value = lookUp(hini, pszApp, pszKey);
    if (!value) return FALSE;
    *pulReqLen = static_cast<ULONG>(value->size());
    return TRUE;
}

// The NUL is stored as part of the value; a null pszData removes the key instead.
extern "C" BOOL APIENTRY PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
    return write(hini, pszApp, pszKey, pszData, pszData ? std::strlen(pszData) + 1 : 0);
}

extern "C" BOOL APIENTRY PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData, ULONG cchDataLen) {
    return write(hini, pszApp, pszKey, pData, cchDataLen);
}

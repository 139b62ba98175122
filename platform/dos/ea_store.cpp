/*
 * Maps OS/2 extended attributes onto the user xattrs of a host file. Size query, lookup and change
 * all start from one listing that pairs each EA name with the xattr name it is really stored
 * under, so names written in lower case by a host tool are still found. An xattr that vanishes
 * after the listing counts as absent. A change first copies the old values it may touch, then
 * writes, and puts the copies back when a step fails.
 */
#include "dos/ea_store.h"

#include <cerrno>
#include <map>
#include <optional>

#include "bseerr.h"
#include "dos/host_errors.h"
#include "dos/wildcard.h"

namespace os2::dos {
namespace {

constexpr std::string_view kUserPrefix = "user.";
constexpr size_t kMaxEaValue = 65535;

// Changes only the ASCII letters a to z, whatever the locale; other bytes stay as they are.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The EA names among the file's xattrs, with their xattr names.
APIRET eaXattrs(const HostFile &file, std::vector<std::pair<std::string, std::string>> &out) {
    std::vector<std::string> names;
    // Without xattr support the list stays empty and the call succeeds, so callers see a file with
    // no EAs.
    if (int err = listXattrs(file, names)) return err == ENOTSUP ? NO_ERROR : errorFromErrno(err);
    for (std::string &x : names) {
        if (!x.starts_with(kUserPrefix)) continue;
        std::string ea = x.substr(kUserPrefix.size());
        if (!isValidEaName(ea)) continue;
        out.emplace_back(std::move(ea), std::move(x));
    }
    return NO_ERROR;
}

}  // namespace

APIRET queryEaListSize(const HostFile &file, ULONG &cbList) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas)) return rc;
    std::vector<std::pair<size_t, size_t>> lengths;
    for (auto &[ea, x] : eas) {
        size_t size = 0;
        int err = xattrSize(file, x, size);
        if (err == ENODATA) continue;  // removed meanwhile
        if (err) return eaErrorFromErrno(err);
        lengths.emplace_back(ea.size(), size);
    }
    // With no EAs this gives 4. One EA with an 8-byte name and a 10-byte value gives 4 + 5 + 8 +
    // 10 = 27.
    cbList = fealistSize(lengths);
    return NO_ERROR;
}

APIRET queryEas(const HostFile &file, const std::vector<EaRequest> &names, std::vector<EaOutput> &values) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas)) return rc;
    values.clear();
    for (const EaRequest &request : names) {
        EaOutput out{upper(request.name), {}};
        for (auto &[ea, x] : eas) {
            if (!equalsIgnoringCase(ea, request.name)) continue;
            int err = getXattr(file, x, out.value);
            // Another xattr whose name differs only in case may still hold the value, so the
            // search goes on.
            if (err == ENODATA) continue;
            if (err) return eaErrorFromErrno(err);
            // A value beyond 64 KB, set by a host tool, is no OS/2 EA value.
            if (out.value.size() > kMaxEaValue) return ERROR_EAS_DIDNT_FIT;
            break;
        }
        values.push_back(std::move(out));
    }
    return NO_ERROR;
}

APIRET setEas(const HostFile &file, const std::vector<EaInput> &values) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas)) return rc;

    // Everything each change may touch, as it is now, for the way back.
    std::map<std::string, std::optional<std::vector<uint8_t>>> before;
    auto remember = [&](const std::string &x) -> APIRET {
        if (before.count(x)) return NO_ERROR;
        std::vector<uint8_t> value;
        int err = getXattr(file, x, value);
        if (err && err != ENODATA && err != ENOTSUP) return eaErrorFromErrno(err);
        // An empty optional records that the xattr was absent, which tells rollBack to remove it,
        // not write it.
        before[x] = err ? std::nullopt : std::optional(std::move(value));
        return NO_ERROR;
    };
    for (const EaInput &v : values) {
        if (APIRET rc = remember(std::string(kUserPrefix) + upper(v.name))) return rc;
        for (auto &[ea, x] : eas)
            if (equalsIgnoringCase(ea, v.name))
                if (APIRET rc = remember(x)) return rc;
    }
    auto rollBack = [&](APIRET code) {
        for (auto &[x, value] : before) {
            if (value) setXattr(file, x, *value);
            else removeXattr(file, x);
        }
        return code;
    };

    for (const EaInput &v : values) {
        std::string target = std::string(kUserPrefix) + upper(v.name);
        if (!v.value.empty()) {
            // The new value is written before other spellings are removed, so the EA is not
            // missing in between.
            if (int err = setXattr(file, target, std::vector<uint8_t>(v.value.begin(), v.value.end())))
                return rollBack(eaErrorFromErrno(err));
        }
        for (auto &[ea, x] : eas) {
            // Drops spellings such as "user..Subject" but spares the upper-case target just
            // written.
            if (!equalsIgnoringCase(ea, v.name) || (x == target && !v.value.empty())) continue;
            int err = removeXattr(file, x);
            if (err && err != ENODATA && err != ENOTSUP) return rollBack(eaErrorFromErrno(err));
        }
        if (v.value.empty()) {
            // An earlier entry of the same list may have created the target after the listing was
            // taken, so the loop above can miss it. ENODATA is the usual answer here.
            int err = removeXattr(file, target);
            if (err && err != ENODATA && err != ENOTSUP) return rollBack(eaErrorFromErrno(err));
        }
    }
    return NO_ERROR;
}

}  // namespace os2::dos

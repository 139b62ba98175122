/*
 * Finds, reads and writes a file's extended attributes through its host xattrs. The three public
 * calls first collect the xattrs that count as EAs, from the caller's list of names or from a
 * fresh listing, and then match names without regard to case. Reading and sizing go straight to
 * the values found. Setting first plans its writes and removals, then saves the old values, then
 * applies the plan, and restores what it saved if one of them fails.
 */
#include "dos/ea_store.h"

#include <algorithm>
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

// Only ASCII letters change; other bytes stay as they are, whatever the locale.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The EA names among the file's xattrs, with their xattr names.
APIRET eaXattrs(const HostFile &file, std::vector<std::pair<std::string, std::string>> &out,
                const std::vector<std::string> *known) {
    std::vector<std::string> listed;
    if (!known) {
        // A file system without xattrs counts as a file with no EAs, so the result is an empty
        // list and no error.
        if (int err = listXattrs(file, listed)) return err == ENOTSUP ? NO_ERROR : errorFromErrno(err);
        known = &listed;
    }
    for (const std::string &x : *known) {
        if (!x.starts_with(kUserPrefix)) continue;
        std::string ea = x.substr(kUserPrefix.size());
        // Bookkeeping xattrs share the "user." prefix and drop out here; without this test
        // user.DOSATTRIB would show up as an EA.
        if (!isValidEaName(ea)) continue;
        out.emplace_back(std::move(ea), x);
    }
    return NO_ERROR;
}

}  // namespace

// Asks only for the length of each value. A file whose one EA has an 8-byte name and a 10-byte
// value gives 4 + 5 + 8 + 10 = 27. cbList is written only on success.
APIRET queryEaListSize(const HostFile &file, ULONG &cbList, const std::vector<std::string> *xattrs) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas, xattrs)) return rc;
    std::vector<std::pair<size_t, size_t>> lengths;
    for (auto &[ea, x] : eas) {
        size_t size = 0;
        int err = xattrSize(file, x, size);
        if (err == ENODATA) continue;  // removed meanwhile
        if (err) return eaErrorFromErrno(err);
        lengths.emplace_back(ea.size(), size);
    }
    cbList = fealistSize(lengths);
    return NO_ERROR;
}

APIRET queryEas(const HostFile &file, const std::vector<EaRequest> &names, std::vector<EaOutput> &values,
                const std::vector<std::string> *xattrs) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas, xattrs)) return rc;
    values.clear();
    for (const EaRequest &request : names) {
        // Each request gets its own entry in the order asked, a repeated name included. The value
        // stays empty unless a matching xattr is read below.
        EaOutput out{upper(request.name), {}};
        for (auto &[ea, x] : eas) {
            if (!equalsIgnoringCase(ea, request.name)) continue;
            int err = getXattr(file, x, out.value);
            // The xattr went away after the listing; another spelling of the same name may still
            // hold a value, so the search goes on.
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

APIRET setEas(const HostFile &file, const std::vector<EaInput> &values, std::vector<std::string> *xattrs) {
    std::vector<std::pair<std::string, std::string>> eas;
    if (APIRET rc = eaXattrs(file, eas, xattrs)) return rc;

    // Each value is written under its upper-case name, and every spelling of
    // it in another case goes; an empty value removes them all.
    struct Step {
        std::string xattr;
        std::optional<std::vector<uint8_t>> value;  // none: remove
    };
    std::vector<Step> steps;
    for (const EaInput &v : values) {
        std::string target = std::string(kUserPrefix) + upper(v.name);
        if (!v.value.empty()) steps.push_back({target, std::vector<uint8_t>(v.value.begin(), v.value.end())});
        // With user.Color and user.COLOR on the file, setting "color" writes user.COLOR and
        // removes user.Color; an empty value removes both. The target itself is left out when a
        // value is written, or the removal would delete what was just stored.
        for (auto &[ea, x] : eas)
            if (equalsIgnoringCase(ea, v.name) && !(x == target && !v.value.empty())) steps.push_back({x, std::nullopt});
    }

    // Everything the steps touch, as it is now, for the way back: needed only
    // when a later step can fail after an earlier one changed something, and
    // read only for xattrs the file has.
    std::map<std::string, std::optional<std::vector<uint8_t>>> before;
    if (steps.size() > 1)
        for (const Step &step : steps) {
            if (before.count(step.xattr)) continue;
            // The lookup creates an entry without a value, which tells rollBack that the xattr was
            // absent and has to be removed. It gets a value only if the file holds one now.
            std::optional<std::vector<uint8_t>> &old = before[step.xattr];
            if (std::none_of(eas.begin(), eas.end(), [&](const auto &e) { return e.second == step.xattr; })) continue;
            std::vector<uint8_t> value;
            int err = getXattr(file, step.xattr, value);
            if (err && err != ENODATA && err != ENOTSUP) return eaErrorFromErrno(err);
            if (!err) old = std::move(value);
        }
    // Restores all saved xattrs, including those whose step was not reached, and ignores errors on
    // the way so that the caller sees the first failure. With a single step nothing was saved and
    // only the code is passed on.
    auto rollBack = [&](APIRET code) {
        for (auto &[x, value] : before) {
            if (value) setXattr(file, x, *value);
            else removeXattr(file, x);
        }
        return code;
    };

    for (const Step &step : steps) {
        int err = step.value ? setXattr(file, step.xattr, *step.value) : removeXattr(file, step.xattr);
        // Removing an xattr that is already gone has reached its goal and counts as success.
        if (err && !(err == ENODATA && !step.value)) return rollBack(eaErrorFromErrno(err));
    }
    // The caller's names change only after all steps succeeded, so after a failure the list still
    // matches the restored file.
    if (xattrs)
        for (const Step &step : steps) {
            auto listed = std::find(xattrs->begin(), xattrs->end(), step.xattr);
            if (step.value && listed == xattrs->end()) xattrs->push_back(step.xattr);
            if (!step.value && listed != xattrs->end()) xattrs->erase(listed);
        }
    return NO_ERROR;
}

}  // namespace os2::dos

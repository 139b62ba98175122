/*
 * Splits a path into parts, folds them on a list and joins them again, so the work is on text and
 * symbolic links are not resolved. Only a relative path asks the host for its current folder.
 */
#include "dos/host_path.h"

#include <climits>
#include <unistd.h>

namespace os2::dos {

std::string normaliseHostPath(std::string_view path) {
    std::string full;
    if (!path.starts_with('/')) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) full = cwd;
        full += '/';
    }
    full += path;
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < full.size()) {
        size_t end = full.find('/', pos);
        if (end == std::string::npos) end = full.size();
        std::string_view part = std::string_view(full).substr(pos, end - pos);
        // At the root ".." has nothing to drop and is ignored. "/a/./b//../c" becomes "/a/c".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        pos = end + 1;
    }
    return joinHostPath("/", parts);
}

std::string joinHostPath(const std::string &root, const std::vector<std::string> &components) {
    std::string out = root;
    for (const std::string &c : components) {
        // A root that already ends in a slash, such as "/", gets no second one.
        if (out.empty() || out.back() != '/') out += '/';
        out += c;
    }
    return out.empty() ? "/" : out;
}

}  // namespace os2::dos

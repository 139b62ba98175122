/*
 * Parses the text lists that describe dragged items. parseRmf cuts the string at its outer commas,
 * then reads each part as a single pair or as a cross product and appends the results in order.
 * Intermediate steps use views into the caller's text; the returned names are copies.
 */
#include "drag/rmf.h"

#include <string_view>

namespace os2::drag {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits at commas outside brackets.
std::vector<std::string_view> splitTop(std::string_view s) {
    std::vector<std::string_view> parts;
    // Both bracket kinds share one counter, so the comma in "<A,B>" does not split.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The tail is added even when empty; parseRmf skips empty parts.
    parts.push_back(trim(s.substr(start)));
    return parts;
}

// Empty entries are dropped: "A,,B" gives A and B.
std::vector<std::string> names(std::string_view list) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        std::string_view name = trim(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!name.empty()) out.emplace_back(name);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// "(a,b)" → the names inside; false when not bracketed.
bool bracketed(std::string_view s, std::vector<std::string> &out) {
    s = trim(s);
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
    out = names(s.substr(1, s.size() - 2));
    return true;
}

}  // namespace

std::vector<MechanismFormat> parseRmf(std::string_view rmf) {
    std::vector<MechanismFormat> pairs;
    for (std::string_view part : splitTop(rmf)) {
        if (part.empty()) continue;
        if (part.front() == '<') {
            // Stops the whole parse, keeping the pairs already found.
            if (part.back() != '>') break;
            std::string_view inner = part.substr(1, part.size() - 2);
            size_t comma = inner.find(',');
            if (comma == std::string_view::npos) break;
            pairs.emplace_back(std::string(trim(inner.substr(0, comma))), std::string(trim(inner.substr(comma + 1))));
            continue;
        }
        // For "(A,B)x(C)" close is 4 and x is 5, so the lists are A,B and C, and the pairs (A,C)
        // and (B,C). Blanks before and after the x are accepted.
        size_t close = part.find(')');
        size_t x = close == std::string_view::npos ? close : part.find_first_not_of(' ', close + 1);
        std::vector<std::string> mechs, formats;
        if (x == std::string_view::npos || (part[x] != 'x' && part[x] != 'X') ||
            !bracketed(part.substr(0, close + 1), mechs) || !bracketed(part.substr(x + 1), formats))
            break;
        for (const std::string &m : mechs)
            for (const std::string &f : formats) pairs.emplace_back(m, f);
    }
    return pairs;
}

std::vector<std::string> parseTypes(std::string_view types) { return names(types); }

}  // namespace os2::drag

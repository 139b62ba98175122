#include "import/description_file.h"

#include <iconv.h>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Names of code page 850 in UTF-8, through one converter per search,
// opened only when a line needs it.
class CodePage850 {
public:
    CodePage850() = default;
    CodePage850(const CodePage850 &) = delete;
    CodePage850 &operator=(const CodePage850 &) = delete;
    ~CodePage850() {
        if (open_) iconv_close(cd_);
    }

    // Empty when the name cannot be converted.
    std::string toUtf8(std::string_view name) {
        if (!open_) {
            cd_ = iconv_open("UTF-8", "IBM850");
            if (cd_ == reinterpret_cast<iconv_t>(-1)) return {};
            open_ = true;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each name
        std::string in(name), out(name.size() * 4, '\0');
        char *from = in.data(), *to = out.data();
        size_t fromLeft = in.size(), toLeft = out.size();
        if (iconv(cd_, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1)) return {};
        out.resize(out.size() - toLeft);
        return out;
    }

private:
    iconv_t cd_{};
    bool open_ = false;
};

// The end of the line starting at `start`: its line feed, or the end.
size_t lineEnd(std::string_view data, size_t start) {
    const size_t feed = data.find('\n', start);
    return feed == std::string_view::npos ? data.size() : feed;
}

// The name a line starts with: the bytes up to its first blank or tab.
std::string_view lineName(std::string_view line) {
    size_t end = 0;
    while (end < line.size() && !isBlank(line[end]) && line[end] != '\r') ++end;
    return line.substr(0, end);
}

bool lineNames(std::string_view line, std::string_view name, CodePage850 &codePage) {
    const std::string_view written = lineName(line);
    if (sameName(written, name)) return true;
    return !isValidUtf8(written) && sameName(codePage.toUtf8(written), name);
}

std::string descriptionOf(std::string_view line) {
    size_t from = lineName(line).size();
    while (from < line.size() && isBlank(line[from])) ++from;
    size_t to = line.size();
    while (to > from && (isBlank(line[to - 1]) || line[to - 1] == '\r')) --to;
    return std::string(line.substr(from, to - from));
}

// Searches the lines starting in [from, until); found, `position` moves on.
bool searchLines(std::string_view data, std::string_view name, size_t from, size_t until, CodePage850 &codePage,
                 size_t &position, std::string &description) {
    for (size_t start = from; start < until && start < data.size();) {
        const size_t end = lineEnd(data, start);
        const std::string_view line = data.substr(start, end - start);
        if (lineNames(line, name, codePage)) {
            description = descriptionOf(line);
            position = end < data.size() ? end + 1 : end;
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string findDescription(std::string_view data, std::string_view name, size_t &position) {
    if (name.empty()) return {};
    std::string description;
    CodePage850 codePage;
    const size_t start = position < data.size() ? position : data.size();
    if (searchLines(data, name, start, data.size(), codePage, position, description)) return description;
    if (start > 0 && searchLines(data, name, 0, start, codePage, position, description)) return description;
    return {};
}

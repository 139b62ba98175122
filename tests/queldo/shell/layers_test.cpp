// The program's folders depend one way. From the bottom: the record, its
// settings, heap, messages and host services of shell/, with res/; then
// controls/; then browse/, attrs/ and import/ (later prefs/), which never
// include each other; then mainwin/, which routes between them; on top the
// start-up and the message loop. A file includes files of its own folder
// and layer or of layers below; the platform only through its public
// headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kOutside = -1;

// The layer of a file of the program, by its path below queldo/.
int layerOf(const std::string &path) {
    static const std::map<std::string, int> kTopOfShell = {
        {"shell/queldo_main", 4}, {"shell/startup", 4}, {"shell/message_loop", 4}};
    const std::string stem = path.substr(0, path.rfind('.'));
    if (auto top = kTopOfShell.find(stem); top != kTopOfShell.end()) return top->second;
    const std::string folder = path.substr(0, path.find('/'));
    static const std::map<std::string, int> kFolders = {
        {"shell", 0}, {"res", 0},    {"controls", 1}, {"browse", 2},
        {"attrs", 2}, {"import", 2}, {"prefs", 2},    {"mainwin", 3}};
    if (path.find('/') == std::string::npos) return 5;  // main.cpp, above everything
    auto found = kFolders.find(folder);
    return found == kFolders.end() ? kOutside : found->second;
}

std::string folderOf(const std::string &path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Whether `from` (a file of the program) may include `target` (an include
// written as "folder/name.h").
bool mayInclude(const std::string &from, const std::string &target) {
    const int own = layerOf(from), theirs = layerOf(target);
    if (theirs == kOutside) return false;
    return theirs < own || (theirs == own && folderOf(from) == folderOf(target));
}

// Each quoted include of the program's sources that breaks the rule, or
// that names neither a file of the program, a public header of the
// platform (no folder) nor ORVELD's.
std::vector<std::string> wrongIncludes() {
    const std::filesystem::path root = QUELDO_SOURCES;
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<std::string> wrong;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string from = std::filesystem::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target.find('/') == std::string::npos || target.rfind("orveld/", 0) == 0) continue;
            if (!std::filesystem::exists(root / target) || !mayInclude(from, target))
                wrong.push_back(from + " includes " + target);
        }
    }
    return wrong;
}

}  // namespace

TEST(Layers, TheRuleKnowsUpFromDown) {
    const struct {
        const char *from, *target;
        bool allowed;
    } cases[] = {
        {"mainwin/commands.cpp", "attrs/file_status.h", true},
        {"attrs/file_status.cpp", "mainwin/main_dialog.h", false},
        {"browse/selection.cpp", "attrs/leave_file.h", false},
        {"attrs/multiple_save.cpp", "browse/file_lists.h", false},
        {"attrs/date_dialog.cpp", "controls/title_font.h", true},
        {"controls/bubble_help.cpp", "browse/selection.h", false},
        {"shell/settings.cpp", "browse/path_services.h", false},
        {"shell/settings.cpp", "shell/startup.h", false},
        {"shell/startup.cpp", "browse/path_services.h", true},
        {"shell/queldo_main.cpp", "mainwin/main_dialog.h", true},
        {"res/main_dialog.cpp", "controls/enhanced_classes.h", false},
        {"shell/host_paths.cpp", "dos/drive_paths.h", false},
    };
    for (const auto &c : cases) EXPECT_EQ(mayInclude(c.from, c.target), c.allowed) << c.from << " -> " << c.target;
}

TEST(Layers, NoFileOfTheProgramIncludesUpwardsOrThePlatformsInside) {
    const std::vector<std::string> wrong = wrongIncludes();
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

#include "browse/window_title.h"

#include <cstdio>
#include <cstring>

#include "controls/list_items.h"
#include "res/resource_ids.h"
#include "shell/mask_match.h"

namespace {

bool isRoot(PCSZ dir) { return dir[3] == '\0'; }

}  // namespace

void updateTitle(HWND hwndMain, AppData *app) {
    CHAR first[kTextSize] = ".";
    if (app->browsing.selArray[1] >= 0)
        listItemText(WinWindowFromID(hwndMain, ID_FILE_LIST), app->browsing.selArray[1], first);
    const SelectionSettings &sel = app->settings.selection;
    CHAR title[kTextSize];
    composeTitle(&app->shown.curPath, first, app->browsing.selArray[0], sel.extendedSel && sel.selectAllFiles, title,
                 sizeof title);
    WinSetWindowText(hwndMain, title);
}

void composeTitle(CurPath *cur, PCSZ first, SHORT count, BOOL allFiles, PCHAR title, size_t cb) {
    PCSZ dir = cur->dir;
    PCSZ sep = isRoot(dir) ? "" : "\\";
    CHAR chosen[kTextSize];
    std::strcpy(chosen, cur->name);
    std::snprintf(cur->name, sizeof cur->name, "%s", first);
    if (chosen[0] == '\\') {
        if (allFiles) {
            std::snprintf(title, cb, "%s%s%s & *.*", dir, sep, first);
        } else {
            std::strcpy(cur->name, ".");
            std::snprintf(title, cb, "%s%s.", dir, sep);
        }
    } else if (hasWildcards(chosen)) {
        if (count > 1)
            std::snprintf(title, cb, "%s%s%s & %s", dir, sep, first, chosen);
        else  // a mask that matched nothing shows itself
            std::snprintf(title, cb, "%s%s%s", dir, sep, matchMask(chosen, first) ? first : chosen);
    } else {
        std::snprintf(title, cb, count > 1 ? "%s%s%s & ..." : "%s%s%s", dir, sep, first);
    }
}

/*
 * Finds the application record through the main window and gives a new record its start values.
 */
#include "shell/app_data.h"

#include <cstring>

AppData *appDataOf(HWND hwndMain) { return static_cast<AppData *>(WinQueryWindowPtr(hwndMain, QWL_USER)); }

void prepareAppData(AppData *app) {
    std::memset(app, 0, sizeof *app);
    app->cb = sizeof *app;
    initSettingsLengths(&app->settings);
    // Needed because the zero fill alone would read as kBrowseOpen.
    app->shape.browseState = kBrowseUnshaped;
}

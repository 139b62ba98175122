/*
 * Readies a new application record, zeroing it before any nonzero field is set.
 */
#include "shell/app_data.h"

#include <cstring>

void prepareAppData(AppData *app) {
    std::memset(app, 0, sizeof *app);
    app->cb = sizeof *app;
    initSettingsLengths(&app->settings);
    app->browseState = -2;
}

// Pictures for the docs, kept by the tests that draw them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "os2.h"
#include "os2test.h"

namespace queldotest {

// With OS2_SCREENSHOTS naming a folder, the desktop as it is now goes there.
inline void keepScreenshot(const char *name) {
    const char *dir = std::getenv("OS2_SCREENSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    PmtRunUntilIdle();
    EXPECT_TRUE(PmtSavePng((std::filesystem::path(dir) / name).string().c_str()));
}

}  // namespace queldotest

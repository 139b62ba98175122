// Whole runs in D:\sub, which holds a.txt, b.txt, c.txt and the folder
// deeper; D:\other holds o.txt. The lists are shown, and the desktop has
// room for the whole window and its title bar, where drops go.
#pragma once

#include "queldo/browse/main_lists.h"

namespace queldotest {

class ShownFiles : public ProgramRun {
protected:
    SIZEL desktopSize() const override { return {1024, 768}; }
    void SetUp() override {
        ProgramRun::SetUp();
        for (const char *name : {"sub/a.txt", "sub/b.txt", "sub/c.txt", "sub/deeper/d.txt", "other/o.txt"})
            writeFile(name);
        writeProfile({{"gen", "nologo", "1"}, {"sel", "browse", "1"}});
    }
};

}  // namespace queldotest

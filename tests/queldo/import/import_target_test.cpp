// Where an imported text goes: each Import to setting, Auto select at the
// subject limit's border, and the field of a context menu overriding.
#include "import/import_target.h"

#include <gtest/gtest.h>

#include "res/resource_ids.h"

namespace {

TEST(ImportTarget, TheSettingTheLimitAndTheContextMenusFieldDecide) {
    constexpr auto S = ImportTarget::Subject, C = ImportTarget::Comment;
    const struct {
        const char *what;
        LONG importTo, subjectLength;
        SHORT sourceId;
        ULONG length;
        ImportTarget target;
    } cases[] = {
        {"Subject", ID_IMPORT_TO_SUBJECT, -40, 0, 500, S},
        {"Comment", ID_IMPORT_TO_COMMENT, -40, 0, 3, C},
        {"Auto, 40 of the standard 40", ID_IMPORT_TO_AUTO, -40, 0, 40, S},
        {"Auto, 41 of the standard 40", ID_IMPORT_TO_AUTO, -40, 0, 41, C},
        {"Auto, 60 of a set 60", ID_IMPORT_TO_AUTO, 60, 0, 60, S},
        {"Auto, 61 of a set 60", ID_IMPORT_TO_AUTO, 60, 0, 61, C},
        {"the subject's menu over Comment", ID_IMPORT_TO_COMMENT, -40, ID_SUBJECT, 200, S},
        {"the comment's menu over Subject", ID_IMPORT_TO_SUBJECT, -40, ID_COMMENT, 3, C},
        {"another control leaves the setting", ID_IMPORT_TO_SUBJECT, -40, ID_KEYPHRASES, 3, S},
    };
    for (const auto &c : cases)
        EXPECT_EQ(importTarget(c.importTo, c.subjectLength, c.sourceId, c.length), c.target) << c.what;
}

}  // namespace

// The save's plan, for one file: which status it hands over, whether the
// status goes before the extended attributes, and which of those are
// written. Computed without the program's windows.
#include "attrs/save_plan.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

FDATE date(USHORT day) {
    FDATE d{};
    d.day = day, d.month = 6, d.year = 20;
    return d;
}

FTIME time(USHORT hours) {
    FTIME t{};
    t.hours = hours;
    return t;
}

USHORT word(FDATE d) {
    USHORT w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

USHORT word(FTIME t) {
    USHORT w;
    std::memcpy(&w, &t, sizeof w);
    return w;
}

// The file: archived, written on day 1 at 1 o'clock, created on day 2 at
// 2, accessed on day 3 at 3; the edits: day 11 at 11, 12 at 12, 13 at 13.
FILESTATUS3 status(ULONG attributes, USHORT first) {
    FILESTATUS3 s{};
    s.fdateLastWrite = date(first), s.ftimeLastWrite = time(first);
    s.fdateCreation = date(first + 1), s.ftimeCreation = time(first + 1);
    s.fdateLastAccess = date(first + 2), s.ftimeLastAccess = time(first + 2);
    s.cbFile = 5, s.cbFileAlloc = 4096;
    s.attrFile = attributes;
    return s;
}

struct PlanCase {
    const char *what;
    ULONG fileAttributes, editAttributes, items;
    ULONG statusItems;
    bool statusFirst;
    ULONG writtenAttributes;
    USHORT writeDate, writeTime, creationDate, accessTime;  // the words handed over; 0 leaves a stamp
    ULONG eaItems;
};

TEST(SavePlan, EachCaseWritesWhatWasChosenInItsOrder) {
    constexpr ULONG A = FILE_ARCHIVED, R = FILE_READONLY, H = FILE_HIDDEN;
    const USHORT d1 = word(date(1)), t1 = word(time(1)), d11 = word(date(11)), t11 = word(time(11)),
                 d12 = word(date(12)), t13 = word(time(13));
    const PlanCase cases[] = {
        {"nothing", A, A | H, 0, 0, false, A, 0, 0, 0, 0, 0},
        {"hidden alone", A, A | H, kHidden, kHidden, false, A | H, 0, 0, 0, 0, 0},
        {"an attribute not chosen stays the file's", A | R, A | H, kHidden, kHidden, false, A | R | H, 0, 0, 0, 0, 0},
        {"read-only cleared goes first", A | R, A, kReadOnly | kComments, kReadOnly, true, A, 0, 0, 0, 0, kComments},
        {"read-only set goes last", A, A | R, kReadOnly | kComments, kReadOnly, false, A | R, 0, 0, 0, 0, kComments},
        {"the write date alone keeps the file's time", A, A, kWriteDate, kWriteDate, false, A, d11, t1, 0, 0, 0},
        {"the write time alone keeps the file's date", A, A, kWriteTime, kWriteTime, false, A, d1, t11, 0, 0, 0},
        {"creation date and access time", A, A, kCreationDate | kAccessTime, kCreationDate | kAccessTime, false, A,
         0, 0, d12, t13, 0},
        {"the text fields alone", A | R, A, kSubject | kKeyphrases | kComments, 0, false, A | R, 0, 0, 0, 0,
         kSubject | kKeyphrases | kComments},
    };
    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.what);
        const SavePlan plan = planSave(status(c.fileAttributes, 1), status(c.editAttributes, 11), c.items);
        EXPECT_EQ(plan.statusItems, c.statusItems);
        EXPECT_EQ(plan.statusFirst, c.statusFirst);
        // FILESTATUS3 is packed: its words are read by value.
        EXPECT_EQ(ULONG{plan.status.attrFile}, c.writtenAttributes);
        EXPECT_EQ(word(plan.status.fdateLastWrite), c.writeDate);
        EXPECT_EQ(word(plan.status.ftimeLastWrite), c.writeTime);
        EXPECT_EQ(word(plan.status.fdateCreation), c.creationDate);
        EXPECT_EQ(word(plan.status.ftimeLastAccess), c.accessTime);
        EXPECT_EQ(ULONG{plan.status.cbFile}, 0u);  // sizes are never written
        EXPECT_EQ(plan.eaItems, c.eaItems);
    }
}

}  // namespace

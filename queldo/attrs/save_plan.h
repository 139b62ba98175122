// The one way a save writes a file, single or multiple: a plan of what to
// write and in which order, computed from the file's status, the edited one
// and the items to write, and the walk through it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "attrs/save_items.h"

// A read-only flag being cleared goes first, then the extended attributes
// (subject, key phrases, comments), then the rest of the status: a
// read-only file refuses its extended attributes, and one made read-only in
// the same save must get them.
struct SavePlan {
    ULONG statusItems = 0;  // the attribute and stamp items the status write carries
    bool statusFirst = false;
    FILESTATUS3 status{};  // the chosen bits and stamps over the file's own
    ULONG eaItems = 0;     // kSubject, kKeyphrases, kComments
};

// `items` are SaveItem bits. Of the status, the chosen attribute bits and
// stamp words of `edit` go over the file's own; a stamp pair with nothing
// chosen is zero, so the system leaves that stamp as it is.
SavePlan planSave(const FILESTATUS3 &file, const FILESTATUS3 &edit, ULONG items);

// What one file could not take: the items and, in the order met, each
// part's name and reason (NO_ERROR where the name says it all).
struct SaveFailures {
    ULONG items = 0;
    std::vector<std::pair<PCSZ, APIRET>> parts;
    void add(ULONG failed, PCSZ what, APIRET rc) {
        items |= failed;
        parts.emplace_back(what, rc);
    }
};

// Carries the plan out on the file `name`; the extended attributes take the
// main window's fields, through the work buffer of the save.
SaveFailures writePlan(HWND hwndMain, PCSZ name, const SavePlan &plan, PBYTE work);

// "what, reason" of one part.
std::string failureText(PCSZ what, APIRET rc);

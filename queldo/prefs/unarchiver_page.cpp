/*
 * Lets the user edit the unarchiver database on a working block of its own, apart from the
 * settings copy. Loading checks the copy's block and duplicates it; Update, Add, Remove and
 * Default each build a complete new block that replaces the working one. Undo loads from the copy
 * again, and the commit message at the notebook's close moves a changed block into the copy. The
 * list box shows the entries in index order, so a list position is also an entry's index.
 */
#include "prefs/unarchiver_page.h"

#include <cstring>
#include <string>
#include <vector>

#include "prefs/page_form.h"
#include "prefs/unarc_editor.h"
#include "res/resource_ids.h"
#include "shell/heap.h"
#include "shell/messages.h"
#include "shell/unarc_data.h"

namespace {

// Limits the entry field and also cuts the mask when it is read, so lookups and stored entries use
// the same text.
constexpr LONG kMaskLimit = 31;
constexpr USHORT kEntryFields[] = {ID_ARCHIVE_MASK, ID_FILE_TO_IMPORT, ID_PROGRAM, ID_PARAMETERS};

Preferences *prefsOf(HWND page) { return static_cast<Preferences *>(WinQueryWindowPtr(page, QWL_USER)); }

HWND listOf(HWND page) { return WinWindowFromID(page, ID_ARCHIVE_TYPES); }

SHORT selectedEntry(HWND page) {
    return SHORT1FROMMR(WinSendMsg(listOf(page), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
}

std::string fieldText(HWND page, USHORT id) {
    // One byte more than the text for the NUL, which the resize then drops: a text of 5 gets a
    // buffer of 6 and ends at size 5.
    std::string text(static_cast<size_t>(WinQueryDlgItemTextLength(page, id)) + 1, '\0');
    text.resize(WinQueryDlgItemText(page, id, static_cast<LONG>(text.size()), text.data()));
    return text;
}

UnarcEntryTexts fieldsEntry(HWND page) {
    return {fieldText(page, ID_ARCHIVE_MASK).substr(0, kMaskLimit), fieldText(page, ID_PROGRAM),
            fieldText(page, ID_FILE_TO_IMPORT), fieldText(page, ID_PARAMETERS)};
}

std::vector<UnarcEntryTexts> workEntries(const UnarchiverWork &work) {
    // Without a block there are no entries, so callers need no check of their own.
    return work.data ? decodeDatabase(work.data, work.count) : std::vector<UnarcEntryTexts>{};
}

// The change notices this causes run fieldChanged, which disables Update and Add once fields are
// empty.
void emptyFields(HWND page) {
    for (USHORT id : kEntryFields) WinSetDlgItemText(page, id, "");
}

// The list shows the working database's masks in index order, none
// selected.
void showList(HWND page, const UnarchiverWork &work) {
    HWND list = listOf(page);
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    for (const UnarcEntryTexts &entry : workEntries(work))
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(entry.mask.c_str()));
    // Refilling the list dropped the selection, and Remove needs one.
    enableItem(page, ID_ARCHIVE_REMOVE, FALSE);
}

// The working database from the copy's: at the opening and by Undo.
void loadWork(HWND page, Preferences &prefs) {
    // Does not free an earlier working block: undo does so before it calls this.
    UnarchiverWork &work = prefs.unarchiver;
    const ImportSettings &import = prefs.copy.import;
    work.count = import.unarcCount;
    work.size = import.unarcSize;
    // The check comes before the copying and decoding, which rely on the size, count and offsets.
    const bool sound = import.unarcData && unarcDataIsSound(import.unarcData, import.unarcSize, import.unarcCount);
    work.data = sound ? static_cast<PBYTE>(queldoAlloc(work.size)) : nullptr;
    // Covers both a missing or damaged block and a failed allocation; from then on the page
    // ignores commands and control notices.
    work.loadFailed = !work.data;
    if (work.loadFailed) {
        showError(page, sound ? "Allocation for the unarchivers data base failed!"
                              : "The unarchiver database of the settings is damaged: it cannot be edited!");
        // Relies on the ids from the label to the parameters field being consecutive.
        for (USHORT id = ID_NEW_TYPE_LABEL; id <= ID_PARAMETERS; ++id) enableItem(page, id, FALSE);
        enableItem(page, ID_PAGE_UNDO, FALSE);
        enableItem(page, ID_PAGE_DEFAULT, FALSE);
        WinSendMsg(listOf(page), LM_DELETEALL, 0, 0);
        return;
    }
    // Undo comes through here again, but the limits need setting just once for each opening.
    if (!work.limitsSet) {
        WinSendDlgItemMsg(page, ID_ARCHIVE_MASK, EM_SETTEXTLIMIT, MPFROMSHORT(kMaskLimit), 0);
        for (USHORT id : {ID_FILE_TO_IMPORT, ID_PROGRAM, ID_PARAMETERS})
            WinSendDlgItemMsg(page, id, EM_SETTEXTLIMIT, MPFROMSHORT(kTextSize - 1), 0);
        work.limitsSet = TRUE;
    }
    // A block of its own, so edits leave the copy's intact for Undo.
    std::memcpy(work.data, import.unarcData, work.size);
    showList(page, work);
}

// The working database becomes `entries`; false, with the message and the
// old database kept, when no block could be had.
bool replaceWork(HWND page, UnarchiverWork &work, const std::vector<UnarcEntryTexts> &entries) {
    ULONG size = 0;
    // Built before the old block is freed, which is what keeps the old database on failure.
    PBYTE block = encodeDatabase(entries, &size);
    if (!block) {
        showError(page, "Allocation failure! Can't update the unarchiver database");
        emptyFields(page);
        return false;
    }
    queldoFree(work.data);
    // The new block must be in place before the fields are emptied, since the notices from that
    // make fieldChanged decode the working database.
    work.data = block;
    work.size = size;
    work.count = static_cast<ULONG>(entries.size());
    work.changed = TRUE;
    emptyFields(page);
    showList(page, work);
    return true;
}

void selectEntry(HWND page, UnarchiverWork &work) {
    const SHORT index = selectedEntry(page);
    // A selection notice can also come when nothing is selected.
    if (index == LIT_NONE) return;
    const std::vector<UnarcEntryTexts> entries = workEntries(work);
    if (static_cast<size_t>(index) >= entries.size()) return;
    enableItem(page, ID_ARCHIVE_REMOVE, TRUE);
    const UnarcEntryTexts &entry = entries[static_cast<size_t>(index)];
    WinSetDlgItemText(page, ID_ARCHIVE_MASK, entry.mask.c_str());
    WinSetDlgItemText(page, ID_FILE_TO_IMPORT, entry.fileToExtract.c_str());
    WinSetDlgItemText(page, ID_PROGRAM, entry.program.c_str());
    // Set just before the last field is filled, so that fieldChanged skips the notice from it and
    // leaves Update and Add as they are.
    work.ignoreChange = TRUE;
    WinSetDlgItemText(page, ID_PARAMETERS, entry.parameters.c_str());
}

void fieldChanged(HWND page, UnarchiverWork &work) {
    if (work.ignoreChange) {
        work.ignoreChange = FALSE;
        return;
    }
    bool complete = true;
    // Update and Add both need all four fields filled.
    for (USHORT id : kEntryFields) complete = complete && hasText(page, id);
    enableItem(page, ID_ARCHIVE_UPDATE, complete && selectedEntry(page) != LIT_NONE);
    bool found = false;
    // Case is ignored, so typing "*.ZIP" keeps Add disabled while "*.zip" is listed. Update does
    // not depend on this; updateEntry makes its own check.
    placeOfMask(workEntries(work), fieldText(page, ID_ARCHIVE_MASK).substr(0, kMaskLimit), &found);
    enableItem(page, ID_ARCHIVE_ADD, complete && !found);
}

// Update keeps the masks in order: a renamed entry moves to its place, and
// a name another entry has is refused.
void updateEntry(HWND page, UnarchiverWork &work) {
    const SHORT index = selectedEntry(page);
    std::vector<UnarcEntryTexts> entries = workEntries(work);
    if (index == LIT_NONE || static_cast<size_t>(index) >= entries.size()) return;
    const UnarcEntryTexts edited = fieldsEntry(page);
    // The edited entry goes first, so its own mask does not count as taken. Renaming "*.arj" to
    // "*.rar" in arj, lzh, zip leaves lzh, zip; the place is 1 and the order becomes lzh, rar,
    // zip.
    entries.erase(entries.begin() + index);
    bool found = false;
    const size_t place = placeOfMask(entries, edited.mask, &found);
    // Only the local vector was changed so far, so returning here leaves the database as it was.
    if (found) {
        showError(page, "This archive type is in the list already!");
        return;
    }
    entries.insert(entries.begin() + static_cast<long>(place), edited);
    replaceWork(page, work, entries);
}

void addEntry(HWND page, UnarchiverWork &work) {
    std::vector<UnarcEntryTexts> entries = workEntries(work);
    const UnarcEntryTexts added = fieldsEntry(page);
    bool found = false;
    const size_t place = placeOfMask(entries, added.mask, &found);
    if (found) return;
    // Inserting at the place found keeps the order that placeOfMask needs.
    entries.insert(entries.begin() + static_cast<long>(place), added);
    replaceWork(page, work, entries);
}

void removeEntry(HWND page, UnarchiverWork &work) {
    const SHORT index = selectedEntry(page);
    std::vector<UnarcEntryTexts> entries = workEntries(work);
    if (index == LIT_NONE || static_cast<size_t>(index) >= entries.size()) return;
    entries.erase(entries.begin() + index);
    // The entry is still there after a failure, but replaceWork has emptied the fields, so the
    // list is deselected to match.
    if (!replaceWork(page, work, entries))
        WinSendMsg(listOf(page), LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(FALSE));
}

void defaultDatabase(HWND page, UnarchiverWork &work) {
    BYTE standard[kDefaultUnarcSize];
    buildDefaultUnarcData(standard);
    // Decoding copies the texts into strings, so the local buffer may go at the return. The result
    // counts as a change, which Undo can take back.
    replaceWork(page, work, decodeDatabase(standard, 1));
}

void undo(HWND page, Preferences &prefs) {
    UnarchiverWork &work = prefs.unarchiver;
    // Unchanged means that the working block still equals the copy's; text typed but not applied
    // stays in the fields.
    if (!work.changed) return;
    work.changed = FALSE;
    WinSendMsg(listOf(page), LM_DELETEALL, 0, 0);
    // Done while the old block still exists, because the change notices decode it.
    emptyFields(page);
    queldoFree(work.data);
    work.data = nullptr;
    enableItem(page, ID_ARCHIVE_REMOVE, FALSE);
    loadWork(page, prefs);
}

// A changed database replaces the copy's (whose block the running settings
// share, so it goes); an unchanged one goes itself.
void commit(Preferences &prefs) {
    UnarchiverWork &work = prefs.unarchiver;
    ImportSettings &import = prefs.copy.import;
    // After a failed load the copy keeps the database it had.
    if (work.changed && !work.loadFailed) {
        queldoFree(import.unarcData);
        import.unarcData = work.data;
        import.unarcCount = work.count;
        import.unarcSize = work.size;
    } else {
        queldoFree(work.data);
    }
    // Either the copy owns the block now or it was freed, so the pointer is cleared without
    // another free.
    work.data = nullptr;
    work.changed = FALSE;
}

}  // namespace

MRESULT EXPENTRY unarchiverPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        auto *prefs = static_cast<Preferences *>(PVOIDFROMMP(mp2));
        WinSetWindowPtr(page, QWL_USER, prefs);
        // Clears what an earlier opening left, such as the flag for the text limits, since the
        // fields are new windows.
        prefs->unarchiver = UnarchiverWork{};
        loadWork(page, *prefs);
        return 0;
    }
    Preferences *prefs = prefsOf(page);
    if (!prefs) return WinDefDlgProc(page, msg, mp1, mp2);
    UnarchiverWork &work = prefs->unarchiver;
    // The commit message is not caught here, so closing the notebook still works after a failed
    // load.
    if (work.loadFailed && (msg == WM_COMMAND || msg == WM_CONTROL)) return 0;  // nothing to edit
    switch (msg) {
    case WM_CONTROL: {
        const USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
        if (id == ID_ARCHIVE_TYPES && code == LN_SELECT) selectEntry(page, work);
        // Takes the four entry fields to have ids within this range; the list box is told apart by
        // its own id.
        if (id >= ID_ARCHIVE_MASK && id <= ID_PARAMETERS && code == EN_CHANGE) fieldChanged(page, work);
        return 0;
    }
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ID_ARCHIVE_UPDATE: updateEntry(page, work); break;
        case ID_ARCHIVE_ADD: addEntry(page, work); break;
        case ID_ARCHIVE_REMOVE: removeEntry(page, work); break;
        case ID_PAGE_DEFAULT: defaultDatabase(page, work); break;
        case ID_PAGE_UNDO: undo(page, *prefs); break;
        default: break;
        }
        return 0;
    // Sent by closeNotebook after the import page was read, as both write to the same import
    // settings.
    case WMU_COMMITPAGE:
        commit(*prefs);
        return 0;
    default: break;
    }
    return WinDefDlgProc(page, msg, mp1, mp2);
}

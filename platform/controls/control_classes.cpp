/*
 * Fills in the desktop's set of standard control classes from one table that pairs each class name
 * with its window procedure, class style and window-data size. The routine walks the table in
 * order, asks PM about each name and registers the ones PM does not know, so calling it again adds
 * nothing. The procedures come from other sources and meet here only as table entries; a new
 * public control needs its row in this table.
 */
#include "controls/control_classes.h"

#include "controls/control_window.h"
#include "controls/frame.h"

namespace os2::controls {

void registerPublicClasses() {
    struct Entry {
        PSZ name;
        PFNWP proc;
        ULONG style;
        ULONG bytes;
    };
    // Every row carries CS_PUBLIC. Rows with kControlDataBytes get 8 bytes: word 0 for programs
    // and the control's record at kRecordWord, offset 4.
    static const Entry kClasses[] = {
        {WC_FRAME, frameProc, CS_FRAME | CS_MOVENOTIFY | CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_SAVEBITS | CS_SYNCPAINT | CS_PUBLIC,
         kFrameDataBytes},
        {WC_TITLEBAR, titleBarProc, CS_CLIPSIBLINGS | CS_PARENTCLIP | CS_SIZEREDRAW | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_MENU, menuProc, CS_CLIPSIBLINGS | CS_SYNCPAINT | CS_SAVEBITS | CS_PUBLIC, kControlDataBytes},
        {WC_BUTTON, buttonProc, CS_PARENTCLIP | CS_SIZEREDRAW | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_STATIC, staticProc, CS_HITTEST | CS_PARENTCLIP | CS_SIZEREDRAW | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_ENTRYFIELD, entryFieldProc, CS_SIZEREDRAW | CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_MLE, mleProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC, kControlDataBytes},
        {WC_LISTBOX, listBoxProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC, kControlDataBytes},
        {WC_SCROLLBAR, scrollBarProc, CS_SIZEREDRAW | CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_COMBOBOX, comboBoxProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC, kControlDataBytes},
        {WC_NOTEBOOK, notebookProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC, kControlDataBytes},
        {WC_SPINBUTTON, spinButtonProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC, kControlDataBytes},
    };
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    for (const Entry &e : kClasses) {
        // Only the query's yes or no matters; the details it fills in are not read.
        CLASSINFO info;
        if (!WinQueryClassInfo(hab, e.name, &info)) WinRegisterClass(hab, e.name, e.proc, e.style, e.bytes);
    }
}

}  // namespace os2::controls

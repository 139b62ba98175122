#include "controls/control_classes.h"

#include "controls/compound_controls.h"
#include "controls/control_paint.h"

namespace os2::controls {

void registerControlClasses() {
    struct Entry {
        PSZ name;
        PFNWP proc;
        ULONG style;
    };
    static const Entry kClasses[] = {
        {WC_ENTRYFIELD, entryFieldProc, CS_SIZEREDRAW | CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC},
        {WC_MLE, mleProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC},
        {WC_LISTBOX, listBoxProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC},
        {WC_SCROLLBAR, scrollBarProc, CS_SIZEREDRAW | CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC},
        {WC_COMBOBOX, comboBoxProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC},
        {WC_NOTEBOOK, notebookProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC},
        {WC_SPINBUTTON, spinButtonProc, CS_SIZEREDRAW | CS_CLIPCHILDREN | CS_PARENTCLIP | CS_PUBLIC},
    };
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    for (const Entry &e : kClasses) {
        CLASSINFO info;
        if (!WinQueryClassInfo(hab, e.name, &info)) WinRegisterClass(hab, e.name, e.proc, e.style, kStateBytes);
    }
}

}  // namespace os2::controls

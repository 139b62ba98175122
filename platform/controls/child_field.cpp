/*
 * Creates and releases the entry field embedded in a compound control and answers messages for it,
 * keeping the field's own procedure in a variable the caller supplies.
 */
#include "controls/child_field.h"

namespace os2::controls {

HWND createChildField(HWND parent, USHORT id, ULONG style, PFNWP subclass, PFNWP &ownProc) {
    HWND field = WinCreateWindow(parent, WC_ENTRYFIELD, "", style, 0, 0, 0, 0, parent, HWND_TOP, id, nullptr, nullptr);
    if (field) ownProc = WinSubclassWindow(field, subclass);
    return field;
}

void releaseChildField(HWND field, PFNWP &ownProc) {
    WinSubclassWindow(field, ownProc);
    ownProc = nullptr;
}

std::optional<MRESULT> childFieldMessage(HWND field, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_SETFOCUS:
            // A nonzero mp2 means the focus is arriving; forwarding a loss as well would pull the
            // focus back.
            if (SHORT1FROMMP(mp2)) WinSetFocus(HWND_DESKTOP, field);
            return nullptr;
        case WM_QUERYWINDOWPARAMS:
        case WM_SETWINDOWPARAMS: return WinSendMsg(field, msg, mp1, mp2);
        case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_ENTRYFIELD);
        default: return std::nullopt;
    }
}

}  // namespace os2::controls

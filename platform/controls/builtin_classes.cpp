/*
 * Enters the platform's standard window classes in the class table: five from a local table, each
 * tied to its window procedure, style and window-data size, then the others through
 * registerControlClasses.
 */
#include "controls/builtin_classes.h"

#include "controls/control_classes.h"

namespace os2::controls {

void registerBuiltinClasses() {
    struct Entry {
        PSZ name;
        PFNWP proc;
        ULONG style;
        ULONG bytes;
    };
    static const Entry kClasses[] = {
        {WC_FRAME, frameProc, CS_FRAME | CS_MOVENOTIFY | CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_SAVEBITS | CS_SYNCPAINT | CS_PUBLIC,
         kFrameDataBytes},
        {WC_TITLEBAR, titleBarProc, CS_CLIPSIBLINGS | CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_MENU, menuProc, CS_CLIPSIBLINGS | CS_SYNCPAINT | CS_SAVEBITS | CS_PUBLIC, kControlDataBytes},
        {WC_BUTTON, buttonProc, CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
        {WC_STATIC, staticProc, CS_PARENTCLIP | CS_SYNCPAINT | CS_PUBLIC, kControlDataBytes},
    };
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    // The query comes first so that a class already present keeps its procedure and style; a
    // second call therefore registers none of these five again.
    for (const Entry &e : kClasses) {
        CLASSINFO info;
        if (!WinQueryClassInfo(hab, e.name, &info)) WinRegisterClass(hab, e.name, e.proc, e.style, e.bytes);
    }
    // Dialog templates use the other standard controls as well.
    registerControlClasses();
}

}  // namespace os2::controls

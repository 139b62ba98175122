/*
 * Keeps the registered window classes in one map under the string classKey makes of a name, so an
 * integer atom and its "#n" text meet in one entry. Registering a class and querying its data go
 * through that key. Querying a window's class name and subclassing work on the single window and
 * leave the map alone.
 */
#include "kernel/window_class.h"

#include <cstring>
#include <map>

#include "kernel/anchor.h"
#include "kernel/errors.h"
#include "kernel/window_tree.h"

namespace os2::kernel {

namespace {
std::map<std::string, WindowClass> &classes() {
    static std::map<std::string, WindowClass> table;
    return table;
}
}  // namespace

// The pointer 0xFFFF0003 gives the key "#3". The atom test must stay ahead of the read of *name.
std::optional<std::string> classKey(PCSZ name) {
    auto bits = reinterpret_cast<uintptr_t>(name);
    // An integer atom is 0xFFFFnnnn in a pointer; never dereference it.
    if ((bits >> 16) == 0xFFFF) return "#" + std::to_string(bits & 0xFFFF);
    if (!name || !*name) return std::nullopt;
    return std::string(name);
}

// The pointer leads into the map: it holds until clearClasses, and registering the same name again
// changes what it shows.
const WindowClass *findClass(const std::string &key) {
    auto it = classes().find(key);
    return it == classes().end() ? nullptr : &it->second;
}

void registerClass(WindowClass cls) {
    // The key is copied out first, because cls is moved from on the next line.
    std::string key = cls.name;
    classes()[key] = std::move(cls);
}

void clearClasses() { classes().clear(); }

}  // namespace os2::kernel

using namespace os2;
using namespace os2::kernel;

extern "C" {

BOOL APIENTRY WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    if (!isAnchorBlock(hab)) {
        setError(PMERR_INVALID_HAB);
        return FALSE;
    }
    auto key = classKey(pszClassName);
    if (!key) {
        setError(PMERR_INVALID_STRING_PARM);
        return FALSE;
    }
    // Re-registering a name replaces the class for windows made from now on.
    registerClass(WindowClass{*key, pfnWndProc, flStyle, cbWindowData});
    return TRUE;
}

BOOL APIENTRY WinQueryClassInfo(HAB, PCSZ pszClassName, PCLASSINFO pClassInfo) {
    auto key = classKey(pszClassName);
    const WindowClass *cls = key ? findClass(*key) : nullptr;
    if (!cls || !pClassInfo) {
        setError(PMERR_INVALID_PARAMETERS);
        return FALSE;
    }
    *pClassInfo = CLASSINFO{cls->style, cls->procedure, cls->windowDataBytes};
    return TRUE;
}

LONG APIENTRY WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
    Window *w = windowOrError(hwnd);
    if (!w || !pch || cchMax <= 0) return 0;
    // One byte is kept for the closing zero: a 12-character name in a buffer of 8 is cut to 7, and
    // the answer is 7.
    LONG n = std::min<LONG>(cchMax - 1, static_cast<LONG>(w->className.size()));
    std::memcpy(pch, w->className.data(), n);
    pch[n] = 0;
    return n;
}

PFNWP APIENTRY WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    Window *w = windowOrError(hwnd);
    if (!w || !pfnwp) return nullptr;
    PFNWP old = w->procedure;
    w->procedure = pfnwp;
    return old;
}

}  // extern "C"

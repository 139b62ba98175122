// Creating dialogs from templates: a frame with FF_DIALOGBOX whose
// controls are its children in template order (the tab order), placed in
// dialog units and given the dialog font.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/control_window.h"
#include "controls/frame.h"
#include "dialogs/dialog.h"
#include "kernel/errors.h"
#include "os2res.h"

namespace os2::dialogs {

namespace {

// Builds a dialog from a template: WinLoadDlg finds the resource, WinCreateDlg checks the
// arguments, and createFromTemplate makes a hidden frame, its record, its controls and then the
// dialog procedure before sending WM_INITDLG. Showing comes last, so initialisation works on a
// hidden window. The frame's window word owns the DialogRecord, which the failure path must free
// itself until the procedure is installed. Positions and sizes pass through dialogUnitPixels,
// whose measured unit is shared by all dialogs.
constexpr char kDialogFont[] = "9.WarpSans";

// A PRESPARAMS block built from a template's list.
std::vector<ULONG> presParamBlock(std::span<const os2res::PresParam> list) {
    std::vector<BYTE> bytes;
    for (const os2res::PresParam &p : list) {
        std::vector<BYTE> value;
        if (p.text)
            value.assign(p.text, p.text + std::strlen(p.text) + 1);
        else
            value.assign(reinterpret_cast<const BYTE *>(&p.value), reinterpret_cast<const BYTE *>(&p.value) + 4);
        ULONG head[2] = {p.id, static_cast<ULONG>(value.size())};
        bytes.insert(bytes.end(), reinterpret_cast<BYTE *>(head), reinterpret_cast<BYTE *>(head) + 8);
        bytes.insert(bytes.end(), value.begin(), value.end());
        while (bytes.size() % 4) bytes.push_back(0);
    }
    // Held as ULONGs so that the block is aligned for its readers. An empty list gives the single
    // word 0.
    std::vector<ULONG> block(1 + bytes.size() / 4, 0);
    block[0] = static_cast<ULONG>(bytes.size());
    if (!bytes.empty()) std::memcpy(block.data() + 1, bytes.data(), bytes.size());
    return block;
}

bool hasFont(std::span<const os2res::PresParam> list) {
    for (const os2res::PresParam &p : list)
        if (p.id == PP_FONTNAMESIZE) return true;
    return false;
}

PSZ className(const char *name) {
    // "#3" and the integer atom 0xFFFF0003 name the same class.
    if (name && name[0] == '#') return reinterpret_cast<PSZ>(static_cast<uintptr_t>(0xFFFF0000u | std::strtoul(name + 1, nullptr, 10)));
    return const_cast<PSZ>(name);
}

// HWND_BOTTOM puts a new control behind its earlier siblings, which makes the enumeration follow
// the template; HWND_TOP would reverse the tab order. Nested children get their containing control
// as parent but keep the same owner. On failure the controls already made are left for the caller,
// who destroys the frame.
bool createControls(HWND parent, HWND owner, std::span<const os2res::Control> controls) {
    for (const os2res::Control &c : controls) {
        POINTL pos = dialogUnitPixels(c.x, c.y);
        POINTL size = dialogUnitPixels(std::max<LONG>(c.cx, 0), std::max<LONG>(c.cy, 0));
        std::vector<ULONG> pp = presParamBlock(c.presParams);
        HWND hwnd = WinCreateWindow(parent, className(c.className), c.text, c.style, pos.x, pos.y, size.x, size.y,
                                    owner, HWND_BOTTOM, c.id, c.ctlData.empty() ? nullptr : const_cast<uint8_t *>(c.ctlData.data()),
                                    c.presParams.empty() ? nullptr : pp.data());
        if (!hwnd) return false;
        if (!c.children.empty() && !createControls(hwnd, owner, c.children)) return false;
    }
    return true;
}

HWND createFromTemplate(HWND parent, HWND owner, PFNWP proc, const os2res::DialogTemplate &t, PVOID params) {
    ULONG style = (t.style & ~WS_VISIBLE) | controls::frameStyleFromFlags(t.frameFlags);
    POINTL pos = dialogUnitPixels(t.x, t.y), size = dialogUnitPixels(t.cx, t.cy);
    if (style & FS_MOUSEALIGN) {
        POINTL p;
        WinQueryPointerPos(HWND_DESKTOP, &p);
        // The pointer position is in desktop coordinates, so it is mapped to the parent before the
        // template's offset is added.
        WinMapWindowPoints(HWND_DESKTOP, parent, &p, 1);
        pos.x += p.x, pos.y += p.y;
    } else if (!(style & FS_SCREENALIGN) && owner && owner != HWND_DESKTOP && WinIsWindow(0, owner)) {
        // Template positions are relative to the owner unless screen-aligned.
        POINTL o{0, 0};
        WinMapWindowPoints(owner, parent, &o, 1);
        pos.x += o.x, pos.y += o.y;
    }
    std::vector<os2res::PresParam> framePP(t.presParams.begin(), t.presParams.end());
    if (!hasFont(t.presParams)) framePP.push_back({PP_FONTNAMESIZE, 0, kDialogFont});
    std::vector<ULONG> pp = presParamBlock(framePP);
    FRAMECDATA data{sizeof(FRAMECDATA), static_cast<ULONG>(t.frameFlags & ~FCF_MENU), 0, static_cast<USHORT>(t.id)};
    HWND frame = WinCreateWindow(parent, WC_FRAME, t.title, style, pos.x, pos.y, size.x, size.y, owner, HWND_TOP,
                                 t.id, &data, pp.data());
    if (!frame) return 0;
    markDialogFrame(frame);
    if (!createControls(frame, frame, t.controls)) {
        // WinDefDlgProc, which frees the record at WM_DESTROY, is not installed yet, so destroying
        // the frame alone would leak it.
        releaseDialogRecord(frame);
        WinDestroyWindow(frame);
        return 0;
    }
    attachDialog(frame, proc);
    // False means that WM_INITDLG destroyed the frame, so nothing is left to clean up.
    if (!initDialog(frame, WinEnumDlgItem(frame, 0, EDI_FIRSTTABITEM), params)) return 0;
    if ((t.style & WS_VISIBLE) && WinIsWindow(0, frame))
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return WinIsWindow(0, frame) ? frame : 0;
}

}  // namespace

DialogRecord *dialogRecord(HWND dialog) { return controls::recordOf<DialogRecord>(dialog, controls::kDialogRecordWord); }

POINTL dialogUnitPixels(LONG x, LONG y) {
    static POINTL unit{0, 0};
    // Measured on the first call and kept. The floor of 1 marks the unit as measured and keeps
    // WinMapDlgPoints from dividing by zero. With a unit of 6 by 16 pixels, the point (10, 20)
    // becomes 10 * 6 / 4 = 15 and 20 * 16 / 8 = 40.
    if (!unit.x) {
        HPS hps = WinGetPS(HWND_DESKTOP);
        FONTMETRICS fm{};
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        WinReleasePS(hps);
        unit = POINTL{std::max<LONG>(fm.lAveCharWidth, 1), std::max<LONG>(fm.lMaxBaselineExt, 1)};
    }
    return POINTL{x * unit.x / 4, y * unit.y / 8};
}

HWND topLevelWindowOf(HWND hwnd) {
    while (hwnd && WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP && WinQueryWindow(hwnd, QW_PARENT) != HWND_OBJECT)
        hwnd = WinQueryWindow(hwnd, QW_PARENT);
    return hwnd;
}

void markDialogFrame(HWND frame) {
    // The frame owns the record through this word until releaseDialogRecord deletes it.
    WinSetWindowPtr(frame, controls::kDialogRecordWord, new DialogRecord);
    WinSetWindowUShort(frame, QWS_FLAGS, WinQueryWindowUShort(frame, QWS_FLAGS) | FF_DIALOGBOX);
}

void releaseDialogRecord(HWND frame) {
    DialogRecord *rec = dialogRecord(frame);
    // The word is cleared before the delete, so a later dialogRecord finds null and a second
    // release does nothing.
    WinSetWindowPtr(frame, controls::kDialogRecordWord, nullptr);
    delete rec;
}

// Needs the record from markDialogFrame, which it uses without a test. The first control that
// answers DLGC_DEFAULT wins; with none, the default stays 0.
void attachDialog(HWND frame, PFNWP proc) {
    DialogRecord *rec = dialogRecord(frame);
    HENUM e = WinBeginEnumWindows(frame);
    while (HWND h = WinGetNextWindow(e))
        if (!rec->templateDefault && (LONGFROMMR(WinSendMsg(h, WM_QUERYDLGCODE, nullptr, nullptr)) & DLGC_DEFAULT))
            rec->templateDefault = h;
    WinEndEnumWindows(e);
    WinSetWindowULong(frame, QWL_DEFBUTTON, rec->templateDefault);
    WinSubclassWindow(frame, proc ? proc : WinDefDlgProc);
}

bool initDialog(HWND frame, HWND focus, PVOID createParams) {
    // A nonzero answer means the dialog procedure placed the focus itself, so the proposed control
    // is not used.
    const bool focusSet = WinSendMsg(frame, WM_INITDLG, MPFROMHWND(focus), createParams) != nullptr;
    if (!WinIsWindow(0, frame)) return false;
    if (!focusSet && focus) {
        // createFromTemplate calls this while the frame is normally hidden, so the focus is noted
        // in the frame's word and set at once only if the frame is already visible.
        WinSetWindowULong(frame, QWL_HWNDFOCUSSAVE, focus);
        if (WinIsWindowVisible(frame)) WinSetFocus(HWND_DESKTOP, focus);
    }
    return true;
}

}  // namespace os2::dialogs

using namespace os2;
using namespace os2::dialogs;

extern "C" {

HWND APIENTRY WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                           PVOID pCreateParams) {
    if (!pdlgt) {
        kernel::setError(PMERR_INVALID_PARAMETERS);
        return 0;
    }
    if (!hwndParent) hwndParent = HWND_DESKTOP;
    // `pdlgt` must point to an os2res::DialogTemplate; the cast takes this on trust, also for the
    // resource data WinLoadDlg passes on.
    return createFromTemplate(hwndParent, hwndOwner, pfnDlgProc, *static_cast<const os2res::DialogTemplate *>(pdlgt),
                              pCreateParams);
}

HWND APIENTRY WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                         PVOID pCreateParams) {
    const RESOURCEDEF *res = PmrFindResource(hmod, RT_DIALOG, idDlg);
    if (!res) {
        kernel::setError(PMERR_RESOURCE_NOT_FOUND);
        return 0;
    }
    return WinCreateDlg(hwndParent, hwndOwner, pfnDlgProc, const_cast<void *>(res->pData), pCreateParams);
}

// The window is ignored because the unit is the same for all dialogs, and the points are converted
// in place. Division drops fractions, so a round trip can lose a unit: at 6 pixels per cell, 1
// unit becomes 1 pixel, and 1 * 4 / 6 gives 0 back.
BOOL APIENTRY WinMapDlgPoints(HWND, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
    if (!prgwptl) return FALSE;
    POINTL unit = dialogUnitPixels(4, 8);  // one character cell
    for (ULONG i = 0; i < cwpt; ++i) {
        if (fCalcWindowCoords)
            prgwptl[i] = dialogUnitPixels(prgwptl[i].x, prgwptl[i].y);
        else
            prgwptl[i] = POINTL{prgwptl[i].x * 4 / unit.x, prgwptl[i].y * 8 / unit.y};
    }
    return TRUE;
}

}  // extern "C"

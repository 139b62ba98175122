// WinMessageBox: a modal dialog built in pixels from the text, the icon
// and the button set, centred on its owner or on the screen.
#include "dialogs/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/dialog.h"

namespace os2::dialogs {

namespace {

constexpr char kDefaultCaption[] = "Error";
constexpr char kFont[] = "9.WarpSans";
constexpr ULONG kTextId = 100, kIconId = 101;
constexpr LONG kMargin = 12, kGap = 8;

struct Button {
    USHORT id;
    const char *text;
};

std::vector<Button> buttonsOf(ULONG style) {
    switch (style & 0x000F) {
        case MB_OKCANCEL: return {{MBID_OK, "~OK"}, {MBID_CANCEL, "~Cancel"}};
        case MB_RETRYCANCEL: return {{MBID_RETRY, "~Retry"}, {MBID_CANCEL, "~Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{MBID_ABORT, "~Abort"}, {MBID_RETRY, "~Retry"}, {MBID_IGNORE, "~Ignore"}};
        case MB_YESNO: return {{MBID_YES, "~Yes"}, {MBID_NO, "~No"}};
        case MB_YESNOCANCEL: return {{MBID_YES, "~Yes"}, {MBID_NO, "~No"}, {MBID_CANCEL, "~Cancel"}};
        case MB_CANCEL: return {{MBID_CANCEL, "~Cancel"}};
        case MB_ENTER: return {{MBID_ENTER, "~Enter"}};
        case MB_ENTERCANCEL: return {{MBID_ENTER, "~Enter"}, {MBID_CANCEL, "~Cancel"}};
        default: return {{MBID_OK, "~OK"}};
    }
}

LONG iconOf(ULONG style) {
    switch (style & 0x00F0) {
        case MB_ICONQUESTION: return SPTR_ICONQUESTION;
        case MB_ICONEXCLAMATION: return SPTR_ICONWARNING;
        case MB_ICONASTERISK: return SPTR_ICONINFORMATION;
        case MB_ICONHAND: return SPTR_ICONERROR;
        default: return 0;
    }
}

struct Box {
    HWND hwnd;
    std::string text;
    bool hasCancel;
};
std::vector<Box> openBoxes;

Box *boxOf(HWND hwnd) {
    for (Box &b : openBoxes)
        if (b.hwnd == hwnd) return &b;
    return nullptr;
}

MRESULT EXPENTRY messageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        const USHORT id = SHORT1FROMMP(mp1);
        Box *box = boxOf(hwnd);
        // Esc (and closing) answers Cancel only where there is a Cancel button.
        if (id == DID_CANCEL && box && !box->hasCancel) return nullptr;
        WinDismissDlg(hwnd, id);
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

struct TextLayout {
    LONG width = 0, lines = 0, lineHeight = 0;
};

// Lines of `text` at most `maxWidth` wide, broken at words and at line ends.
TextLayout measure(HWND hwnd, const std::string &text, LONG maxWidth) {
    HPS hps = WinGetPS(hwnd);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    TextLayout out{0, 0, fm.lMaxBaselineExt};
    std::string copy = text;
    LONG done = 0, total = static_cast<LONG>(copy.size());
    while (done < total) {
        RECTL r{0, 0, maxWidth, 1000};
        LONG used = WinDrawText(hps, total - done, copy.data() + done, &r, 0, 0, DT_QUERYEXTENT | DT_WORDBREAK | DT_LEFT | DT_TOP);
        if (used <= 0) break;
        out.width = std::max(out.width, r.xRight - r.xLeft);
        ++out.lines;
        done += used;
    }
    WinReleasePS(hps);
    out.lines = std::max<LONG>(out.lines, 1);
    return out;
}

HWND build(HWND parent, HWND owner, const std::string &text, PCSZ caption, ULONG id, ULONG style) {
    ULONG flags = FCF_TITLEBAR | FCF_DLGBORDER | ((style & MB_MOVEABLE) ? FCF_SYSMENU : 0);
    FRAMECDATA data{sizeof(FRAMECDATA), flags, 0, 0};
    struct {
        ULONG cb;
        ULONG id, len;
        char value[sizeof kFont];
    } font{8 + sizeof kFont, PP_FONTNAMESIZE, sizeof kFont, {}};
    std::copy(kFont, kFont + sizeof kFont, font.value);
    HWND frame = WinCreateWindow(parent, WC_FRAME, caption ? caption : kDefaultCaption, FS_DLGBORDER, 0, 0, 0, 0,
                                 owner, HWND_TOP, id, &data, &font);
    if (!frame) return 0;

    const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    HWND textWindow = WinCreateWindow(frame, WC_STATIC, text.c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK,
                                      0, 0, 0, 0, frame, HWND_BOTTOM, kTextId, nullptr, nullptr);
    const TextLayout t = measure(textWindow, text, std::min<LONG>(screenCx / 2, 420));
    const LONG icon = iconOf(style);
    const LONG iconSize = icon ? WinQuerySysValue(HWND_DESKTOP, SV_CXICON) : 0;

    std::vector<Button> buttons = buttonsOf(style);
    if (style & MB_HELP) buttons.push_back({MBID_HELP, "Help"});
    const LONG buttonCy = t.lineHeight + 12;
    LONG buttonCx = 72;
    {
        HPS hps = WinGetPS(textWindow);
        for (const Button &b : buttons) {
            RECTL r{0, 0, 1000, 100};
            std::string label = b.text;
            WinDrawText(hps, -1, label.data(), &r, 0, 0, DT_QUERYEXTENT | DT_MNEMONIC);
            buttonCx = std::max<LONG>(buttonCx, r.xRight - r.xLeft + 24);
        }
        WinReleasePS(hps);
    }
    const LONG rowCx = static_cast<LONG>(buttons.size()) * buttonCx + (static_cast<LONG>(buttons.size()) - 1) * kGap;
    const LONG textCy = t.lines * t.lineHeight;
    const LONG bodyCx = (icon ? iconSize + kMargin : 0) + t.width;
    const LONG clientCx = std::max(bodyCx, rowCx) + 2 * kMargin;
    const LONG clientCy = kMargin + std::max(iconSize, textCy) + kMargin + buttonCy + kMargin;

    RECTL rect{0, 0, clientCx, clientCy};
    WinCalcFrameRect(frame, &rect, FALSE);
    const LONG cx = rect.xRight - rect.xLeft, cy = rect.yTop - rect.yBottom;
    // Centred on the owner's window, or on the screen.
    RECTL around{0, 0, screenCx, screenCy};
    HWND top = owner;
    while (top && WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP && WinQueryWindow(top, QW_PARENT) != HWND_OBJECT)
        top = WinQueryWindow(top, QW_PARENT);
    if (top && top != HWND_DESKTOP && WinIsWindowVisible(top)) {
        SWP s;
        WinQueryWindowPos(top, &s);
        around = RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
    }
    const LONG x = std::clamp<LONG>((around.xLeft + around.xRight - cx) / 2, 0, std::max<LONG>(0, screenCx - cx));
    const LONG y = std::clamp<LONG>((around.yBottom + around.yTop - cy) / 2, 0, std::max<LONG>(0, screenCy - cy));
    WinSetWindowPos(frame, 0, x, y, cx, cy, SWP_MOVE | SWP_SIZE);

    const LONG left = -rect.xLeft, bottom = -rect.yBottom;  // client origin inside the frame
    const LONG bodyTop = bottom + clientCy - kMargin;
    if (icon) {
        char name[16];
        std::snprintf(name, sizeof name, "#%ld", static_cast<long>(icon));
        WinCreateWindow(frame, WC_STATIC, name, WS_VISIBLE | SS_SYSICON, left + kMargin, bodyTop - iconSize, iconSize,
                        iconSize, frame, HWND_BOTTOM, kIconId, nullptr, nullptr);
    }
    const LONG textX = left + kMargin + (icon ? iconSize + kMargin : 0);
    WinSetWindowPos(textWindow, 0, textX, bodyTop - textCy, t.width + 2, textCy, SWP_MOVE | SWP_SIZE);

    const ULONG defIndex = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    LONG bx = left + (clientCx - rowCx) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ULONG bs = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? WS_GROUP : 0) |
                   (i == std::min<size_t>(defIndex, buttons.size() - 1) ? BS_DEFAULT : 0) |
                   (buttons[i].id == MBID_HELP ? BS_HELP : 0);
        WinCreateWindow(frame, WC_BUTTON, buttons[i].text, bs, bx, bottom + kMargin, buttonCx, buttonCy, frame,
                        HWND_BOTTOM, buttons[i].id, nullptr, nullptr);
        bx += buttonCx + kGap;
    }
    const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const Button &b) { return b.id == MBID_CANCEL; });
    openBoxes.push_back(Box{frame, text, hasCancel});
    attachDialog(frame, messageBoxProc);
    HWND focus = WinWindowFromID(frame, buttons[std::min<size_t>(defIndex, buttons.size() - 1)].id);
    initDialog(frame, focus, nullptr);
    return frame;
}

}  // namespace

HWND newestMessageBox() {
    for (auto it = openBoxes.rbegin(); it != openBoxes.rend(); ++it)
        if (WinIsWindowVisible(it->hwnd)) return it->hwnd;
    return 0;
}

const std::string *messageBoxText(HWND box) {
    Box *b = boxOf(box);
    return b ? &b->text : nullptr;
}

}  // namespace os2::dialogs

using namespace os2;
using namespace os2::dialogs;

extern "C" ULONG APIENTRY WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                                        ULONG flStyle) {
    if (!hwndParent || !WinIsWindow(0, hwndParent)) hwndParent = HWND_DESKTOP;
    if (hwndOwner && !WinIsWindow(0, hwndOwner)) hwndOwner = 0;
    HWND box = build(hwndParent, hwndOwner, pszText ? pszText : "", pszCaption, idWindow, flStyle);
    if (!box) return MBID_ERROR;
    ULONG result = WinProcessDlg(box);
    std::erase_if(openBoxes, [&](const Box &b) { return b.hwnd == box; });
    WinDestroyWindow(box);
    return result == DID_ERROR ? MBID_ERROR : result;
}

// WinMessageBox: a modal dialog built in pixels from the text, the icon
// and the button set, centred on its owner or on the screen.
#include "dialogs/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The open boxes, newest last, for the test interface.
std::vector<HWND> openBoxes;

MRESULT EXPENTRY messageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        // Esc (and closing) answers Cancel only where there is a Cancel button.
        if (SHORT1FROMMP(mp1) == DID_CANCEL && !WinWindowFromID(hwnd, MBID_CANCEL)) return nullptr;
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A frame with a title bar and the box's font, not yet placed.
HWND createFrame(HWND parent, HWND owner, PCSZ caption, ULONG id, ULONG style) {
    ULONG flags = FCF_TITLEBAR | FCF_DLGBORDER | ((style & MB_MOVEABLE) ? FCF_SYSMENU : 0);
    FRAMECDATA data{sizeof(FRAMECDATA), flags, 0, 0};
    struct {
        ULONG cb;
        ULONG id, len;
        char value[sizeof kFont];
    } font{8 + sizeof kFont, PP_FONTNAMESIZE, sizeof kFont, {}};
    std::copy(kFont, kFont + sizeof kFont, font.value);
    return WinCreateWindow(parent, WC_FRAME, caption ? caption : kDefaultCaption, FS_DLGBORDER, 0, 0, 0, 0, owner,
                           HWND_TOP, id, &data, &font);
}

struct TextLayout {
    LONG width = 0, lines = 0, lineHeight = 0;

    LONG height() const { return lines * lineHeight; }
};

// Lines of `text` at most `maxWidth` wide, broken at words and at line ends.
TextLayout measureText(HWND hwnd, const std::string &text, LONG maxWidth) {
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

// The icon and the text beside it, at the top of the box.
struct Body {
    LONG icon = 0, iconSize = 0;  // no icon: 0
    TextLayout text;

    LONG width() const { return (icon ? iconSize + kMargin : 0) + text.width; }
    LONG height() const { return std::max(iconSize, text.height()); }
};

Body measureBody(HWND textWindow, const std::string &text, ULONG style) {
    Body body;
    body.icon = iconOf(style);
    body.iconSize = body.icon ? WinQuerySysValue(HWND_DESKTOP, SV_CXICON) : 0;
    const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    body.text = measureText(textWindow, text, std::min<LONG>(screenCx / 2, 420));
    return body;
}

// The row of push buttons under the body, all as wide as the widest label needs.
struct ButtonRow {
    std::vector<Button> buttons;
    size_t defaultIndex = 0;
    LONG buttonCx = 72, buttonCy = 0;

    LONG width() const {
        const LONG n = static_cast<LONG>(buttons.size());
        return n * buttonCx + (n - 1) * kGap;
    }
};

ButtonRow chooseButtons(HWND measureIn, ULONG style, LONG lineHeight) {
    ButtonRow row;
    row.buttons = buttonsOf(style);
    if (style & MB_HELP) row.buttons.push_back({MBID_HELP, "Help"});
    const size_t asked = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    row.defaultIndex = std::min(asked, row.buttons.size() - 1);
    row.buttonCy = lineHeight + 12;
    HPS hps = WinGetPS(measureIn);
    for (const Button &b : row.buttons) {
        RECTL r{0, 0, 1000, 100};
        std::string label = b.text;
        WinDrawText(hps, -1, label.data(), &r, 0, 0, DT_QUERYEXTENT | DT_MNEMONIC);
        row.buttonCx = std::max<LONG>(row.buttonCx, r.xRight - r.xLeft + 24);
    }
    WinReleasePS(hps);
    return row;
}

// Sizes the frame around a client area of `clientCx` by `clientCy` and
// centres it on the owner's top-level window, or on the screen, keeping it
// on the screen. Answers the client area's origin inside the frame.
POINTL placeFrame(HWND frame, HWND owner, LONG clientCx, LONG clientCy) {
    RECTL rect{0, 0, clientCx, clientCy};
    WinCalcFrameRect(frame, &rect, FALSE);
    const LONG cx = rect.xRight - rect.xLeft, cy = rect.yTop - rect.yBottom;
    const LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    RECTL around{0, 0, screenCx, screenCy};
    HWND top = topLevelWindowOf(owner);
    if (top && WinIsWindowVisible(top)) {
        SWP s;
        WinQueryWindowPos(top, &s);
        around = RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
    }
    const LONG x = std::clamp<LONG>((around.xLeft + around.xRight - cx) / 2, 0, std::max<LONG>(0, screenCx - cx));
    const LONG y = std::clamp<LONG>((around.yBottom + around.yTop - cy) / 2, 0, std::max<LONG>(0, screenCy - cy));
    WinSetWindowPos(frame, 0, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
    return POINTL{-rect.xLeft, -rect.yBottom};
}

// The icon (if any) at the body's top left corner, the text to its right.
void placeBody(HWND frame, HWND textWindow, const Body &body, LONG left, LONG top) {
    if (body.icon) {
        char name[16];
        std::snprintf(name, sizeof name, "#%ld", static_cast<long>(body.icon));
        WinCreateWindow(frame, WC_STATIC, name, WS_VISIBLE | SS_SYSICON, left, top - body.iconSize, body.iconSize,
                        body.iconSize, frame, HWND_BOTTOM, kIconId, nullptr, nullptr);
    }
    const LONG textX = left + (body.icon ? body.iconSize + kMargin : 0);
    WinSetWindowPos(textWindow, 0, textX, top - body.text.height(), body.text.width + 2, body.text.height(),
                    SWP_MOVE | SWP_SIZE);
}

// The buttons left to right from (left, bottom), the first starting the tab group.
void createButtons(HWND frame, const ButtonRow &row, LONG left, LONG bottom) {
    LONG x = left;
    for (size_t i = 0; i < row.buttons.size(); ++i) {
        const Button &b = row.buttons[i];
        const ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? WS_GROUP : 0) |
                            (i == row.defaultIndex ? BS_DEFAULT : 0) | (b.id == MBID_HELP ? BS_HELP : 0);
        WinCreateWindow(frame, WC_BUTTON, b.text, style, x, bottom, row.buttonCx, row.buttonCy, frame, HWND_BOTTOM, b.id,
                        nullptr, nullptr);
        x += row.buttonCx + kGap;
    }
}

// The box as a dialog: the body above the button row, margins around both,
// the focus on the default button.
HWND build(HWND parent, HWND owner, const std::string &text, PCSZ caption, ULONG id, ULONG style) {
    HWND frame = createFrame(parent, owner, caption, id, style);
    if (!frame) return 0;
    markDialogFrame(frame);
    HWND textWindow = WinCreateWindow(frame, WC_STATIC, text.c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_WORDBREAK,
                                      0, 0, 0, 0, frame, HWND_BOTTOM, kTextId, nullptr, nullptr);
    const Body body = measureBody(textWindow, text, style);
    const ButtonRow row = chooseButtons(textWindow, style, body.text.lineHeight);
    const LONG clientCx = std::max(body.width(), row.width()) + 2 * kMargin;
    const LONG clientCy = kMargin + body.height() + kMargin + row.buttonCy + kMargin;
    const POINTL origin = placeFrame(frame, owner, clientCx, clientCy);
    placeBody(frame, textWindow, body, origin.x + kMargin, origin.y + clientCy - kMargin);
    createButtons(frame, row, origin.x + (clientCx - row.width()) / 2, origin.y + kMargin);
    attachDialog(frame, messageBoxProc);
    initDialog(frame, WinWindowFromID(frame, row.buttons[row.defaultIndex].id), nullptr);
    return frame;
}

}  // namespace

HWND newestMessageBox() {
    for (auto it = openBoxes.rbegin(); it != openBoxes.rend(); ++it)
        if (WinIsWindowVisible(*it)) return *it;
    return 0;
}

std::string messageBoxText(HWND box) {
    HWND textWindow = WinWindowFromID(box, kTextId);
    std::string text(static_cast<size_t>(std::max<LONG>(WinQueryWindowTextLength(textWindow), 0)) + 1, '\0');
    WinQueryWindowText(textWindow, static_cast<LONG>(text.size()), text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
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
    openBoxes.push_back(box);
    ULONG result = WinProcessDlg(box);
    std::erase(openBoxes, box);
    WinDestroyWindow(box);
    return result == DID_ERROR ? MBID_ERROR : result;
}

// The record and the functions both ORVELD classes are built on: the
// per-window ControlData, its colours, the text layout and drawing, focus
// refusal and the invalidation that lets a control paint as if transparent.
#pragma once

#define INCL_WIN
#define INCL_GPI
#define INCL_DOS
#include <os2.h>

#include "orveld/orveld.h"

namespace orveld {

// Window words of both classes: 0 is the application's, 4 the record's.
constexpr ULONG kWindowDataBytes = 8;
constexpr LONG kRecordWord = 4;

enum ControlKind : ULONG { kindStatusBar = 0, kindGroupBox3D = 1 };

// mouseState bits (StatusBar button tracking).
constexpr ULONG kPointerInside = 1;
constexpr ULONG kButtonDown = 2;
constexpr ULONG kCaptured = 4;

// Style bits the text routines read.
constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_MNEMONIC | DT_WORDBREAK;

struct TextLine {
    LONG length;  // bytes of text the line covers, the marker included
    LONG width;   // pixels, the marker's width excluded
    PCH start;    // into ControlData::text
};

struct ControlData {
    ULONG textCx;
    ULONG textCy;
    PSZ text;
    LONG lineCount;
    LONG lineHeight;
    LONG descender;
    PCH mnemonic;
    LONG mnemonicLine;
    LONG mnemonicOffset;
    LONG mnemonicWidth;
    LONG x, y;
    RECTL rect;
    TextLine *lines;
    USHORT id;
    ULONG kind;
    ULONG style;
    HWND hwndOwner;
    HWND hwndParent;
    ULONG mouseState;
    ULONG inDialog;
    HPS hps;
    BOOL dirty;
    LONG clrLight;
    LONG clrDark;
    LONG clrBack;
    LONG clrText;
    LONG clrTitleBack;
    LONG clrTitleText;
};

// Memory: each block its own committed, read-write DosAllocMem block.
PVOID allocBlock(ULONG cb);
void freeBlock(PVOID p);

ControlData *controlData(HWND hwnd);
// The window text, never null ("" when the copy could not be had).
PCSZ textOf(const ControlData *cd);
LONG windowCx(const ControlData *cd);
LONG windowCy(const ControlData *cd);

void initControlData(HWND hwnd, ControlData *cd, const CREATESTRUCT *cs);
void loadColors(HWND hwnd, ControlData *cd);
BOOL presParamChanged(HWND hwnd, ControlData *cd, ULONG attribute);
LONG queryColor(HWND hwnd, ULONG rgbId, ULONG indexId, LONG sysColor);
void queryFontMetrics(ControlData *cd);
BOOL setText(HWND hwnd, ControlData *cd, const WNDPARAMS *wp);
BOOL queryParams(const ControlData *cd, WNDPARAMS *wp);
void layoutText(ControlData *cd, BOOL wordBreak, BOOL adjustSize);
void drawText(ControlData *cd, ULONG flags, const RECTL *rcl);
void drawDisabledOverlay(ControlData *cd);
MRESULT refuseFocus(HWND hwnd, ControlData *cd, BOOL gaining);
void invalidateControl(HWND hwnd, ControlData *cd, BOOL innerOnly);
void invalidateAll(HWND hwnd, ControlData *cd);
BOOL matchMnemonic(const ControlData *cd, ULONG ch);

// Fills (0, 0) to (cx, cy) with an RGB colour; the PS is in RGB mode.
void fillWindow(ControlData *cd, LONG color);
// Switches the PS of the operation under way to RGB colours.
void useRgbColors(ControlData *cd);
// The transparent repaint: asks the parent to repaint the area under the
// control, children included, and ends this paint without drawing.
void repaintThroughParent(HWND hwnd, ControlData *cd);

// The messages both classes handle alike. createControl gives the record, or
// null when the record could not be had: the window must not be created.
ControlData *createControl(HWND hwnd, ControlKind kind, const CREATESTRUCT *cs);
MRESULT destroyControl(HWND hwnd, ControlData *cd);
MRESULT sysColorChanged(HWND hwnd, ControlData *cd);
MRESULT enableChanged(HWND hwnd, ControlData *cd);
MRESULT queryWindowParams(ControlData *cd, MPARAM mp1);

}  // namespace orveld

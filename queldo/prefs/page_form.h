// The six form pages of the preferences notebook share one window
// procedure: each fills its controls from its block of the settings copy,
// shows its defaults, keeps its enabling rules and is read back at the
// close. What differs is a page's PageForm.
#pragma once

#include <initializer_list>

#include "shell/app_data.h"

struct PageForm {
    void (*fill)(HWND page, PageState &state);
    void (*defaults)(HWND page, PageState &state);
    void (*control)(HWND page, PageState &state, USHORT id, USHORT code);  // may be null
    void (*command)(HWND page, USHORT id);                                 // may be null
    void (*read)(HWND page, const PageState &state);
};

// The form pages' window procedure; WM_INITDLG's creation data is the
// page's PageState, its block and form set.
MRESULT EXPENTRY formPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// Reads the page's controls into its block.
void readFormPage(HWND page);

// The controls of a page.
BOOL isChecked(HWND page, USHORT id);
// A radio button checked becomes the only checked one of its group.
void setChecked(HWND page, USHORT id, BOOL checked);
void enableItem(HWND page, USHORT id, BOOL enabled);
// The controls `governed` enabled exactly while check box `box` is checked.
void enableWhileChecked(HWND page, USHORT box, std::initializer_list<USHORT> governed);
BOOL hasText(HWND page, USHORT id);
// Reads a text of at most 255 characters into a setting.
void readText(HWND page, USHORT id, CHAR (&text)[kTextSize]);
// The id of the first checked button of `ids`, else the last one.
LONG checkedOf(HWND page, std::initializer_list<USHORT> ids);

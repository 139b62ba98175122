// The main window's font as a presentation-parameter string ("size.face",
// then emphasis words: "10.Courier Bold Italic"), and its choice in the
// system's font dialog, offering fixed-width fonts only.
#pragma once

#include "shell/settings.h"

inline constexpr ULONG kFamilySize = 32;  // a face name of 31 characters and a NUL

struct FontChoice {
    CHAR family[kFamilySize];
    ULONG style;      // FATTR_SEL_* bits of the emphasis words
    USHORT points;
};

// Reads a font string: the digits before the first dot are the size, then
// each word is an emphasis (Italic, Bold, Underscore, Outline, Strikeout:
// exact case, as a prefix) or part of the family name.
FontChoice parseFontString(PCSZ font);

// The font string of a face, its emphasis bits and its size (a FIXED of
// points), cut to a setting's 255 characters.
void buildFontString(CHAR (&font)[kTextSize], PCSZ face, ULONG selection, FIXED pointSize);

// Shows the font dialog, owned by `owner`, starting from `font`. TRUE and
// the chosen font in `font` when the user confirmed; FALSE and `font` as it
// was otherwise.
BOOL chooseFont(HWND owner, CHAR (&font)[kTextSize]);

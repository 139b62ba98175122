// The values of the text extended attributes as bytes: the display text a
// stored value shows as (whatever tool wrote it), and the multi-value the
// program writes from a field's text. Pure: no window, no file.
#pragma once

#define INCL_DOS
#include "os2.h"

inline constexpr ULONG kEaWorkBufferSize = 65536;
inline constexpr ULONG kMaxValueLength = 65535;  // cbValue is 16 bits

// Little-endian words and longs of the EA layouts.
inline USHORT readEaWord(const BYTE *at) { return static_cast<USHORT>(at[0] | at[1] << 8); }

inline void putEaWord(PBYTE at, ULONG value) {
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

inline void putEaLong(PBYTE at, ULONG value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

inline ULONG readEaLong(const BYTE *at) { return ULONG{at[0]} | ULONG{at[1]} << 8 | ULONG{at[2]} << 16 | ULONG{at[3]} << 24; }

// Where the exported text of a multi-line field lies in the work buffer,
// and its longest length.
inline constexpr ULONG kEaTextOffset = 32768;
inline constexpr ULONG kEaTextLimit = 32767;

// Where the value of attribute nameLength characters long lies in the
// FEA2LIST the writers build at the start of the work buffer.
inline constexpr ULONG feaValueOffset(ULONG nameLength) { return 13 + nameLength; }

// The line a value, or an entry of one, that is not text shows as.
inline constexpr char kEaPlaceholderLine[] = "[...]\r\n";

// A load reads each value into the first kEaWorkBufferSize bytes and builds
// its display text in the second: placeholder lines can make the text
// longer than the value.
inline constexpr ULONG kEaLoadBufferSize = 2 * kEaWorkBufferSize;

// Turns the value of valueLength bytes into display text of at most
// kEaWorkBufferSize bytes, one line ended by CR LF per entry; returns the
// text's length. *plain says whether the value is text only and well
// formed. Entries beyond the data, nested multi-values and values of 1 to
// 3 bytes give placeholder lines; a text that would not fit ends at a whole
// line and a placeholder line.
ULONG flattenEAValue(const BYTE *value, ULONG valueLength, PCHAR text, BOOL *plain);

// Builds the EAT_MVMT value of the *length bytes of text at kEaTextOffset
// (one EAT_ASCII entry per CR LF separated line) at valueOffset; *length
// becomes the value's length (0 for no text). ERROR_EAS_DIDNT_FIT, with
// nothing built, when the value would not fit the buffer or 65535 bytes.
APIRET buildMultiValue(PBYTE buffer, ULONG valueOffset, PULONG length);

// A text cut to length bytes, shortened so it ends at a whole UTF-8
// character.
ULONG wholeCharacters(const CHAR *text, ULONG length);

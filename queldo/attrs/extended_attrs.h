// The three text extended attributes of a file, .SUBJECT, .KEYPHRASES and
// .COMMENTS, read into and written from the main window's fields 118, 120
// and 130 through one work buffer per load or save.
#pragma once

#include <string>

#include "attrs/ea_values.h"
#include "shell/app_data.h"

// Reads the file's status (readFileStatus) and its three attributes into
// the fields. The sum of the stored lengths of .COMMENTS and .SUBJECT, or
// -1 when the load failed (reported; the fields are then empty).
LONG loadFileEAs(HWND hwndMain, AppData *app);

// Write one attribute of fileName from its field; an empty field deletes
// the attribute. NO_ERROR or why it failed (eaErrorText explains it). The
// shown file's attribute is left alone while its field is unedited and
// shows a value that is not the program's plain text.
APIRET writeSubjectEA(HWND hwndMain, PCSZ fileName, PBYTE work);
APIRET writeKeyphrasesEA(HWND hwndMain, PCSZ fileName, PBYTE work);
APIRET writeCommentsEA(HWND hwndMain, PCSZ fileName, PBYTE work);

// The same from a text of `length` bytes, whatever the fields show: the
// subject as one EAT_ASCII value (the subject's text may already stand at
// subjectTextPlace(work)), the comments as a multi-value of its CR LF
// lines (at most kEaTextLimit bytes). An empty text deletes the attribute.
PCHAR subjectTextPlace(PBYTE work);
APIRET writeSubjectText(PCSZ fileName, PCSZ text, ULONG length, PBYTE work);
APIRET writeCommentsText(PCSZ fileName, PCSZ text, ULONG length, PBYTE work);

// Why a read or write of an attribute failed, in words for a message.
std::string eaErrorText(APIRET rc);

// Whether the user changed multi-line field id (120 or 130) since its text
// was last set or saved.
BOOL isMleChanged(HWND hwndMain, ULONG id);

// The EN_CHANGE handling of the subject field.
void trackSubjectChange(HWND hwndMain, AppData *app);

// The three text fields read-only in read-only mode, and each one whose
// stored value could not be read.
void applyFieldsReadOnly(HWND hwndMain, const AppData *app);

// The building blocks of the above.

// The room of the attribute list a query asks for: one value of the
// largest size with the longest name.
inline constexpr ULONG kEaQueryListRoom = 4 + 4 + 1 + 1 + 2 + 256 + 65535;
static_assert(kEaQueryListRoom <= kEaLoadBufferSize);

// Reads attribute name of fileName into work (kEaQueryListRoom bytes): its
// value is moved to the start of work and its length stored in
// *valueLength (0 when the file has none, or the query failed, whose error
// is returned).
APIRET queryPathEA(PCSZ fileName, PCSZ name, PBYTE work, PULONG valueLength);

// Writes attribute name of fileName from the valueLength bytes at
// feaValueOffset(strlen(name)) of work; 0 bytes delete it.
APIRET setPathEA(PCSZ fileName, PCSZ name, PBYTE work, ULONG valueLength);

// Puts a subject in the subject field, unedited. Its limit is at least the
// subject's length, so the user can shorten it knowingly but never loses
// it unseen. false when the subject is longer than any limit.
bool showSubject(HWND hwndMain, AppData *app, PCSZ text, ULONG length);

// Replaces the whole text of multi-line field id and marks it unchanged.
void setMleText(HWND hwndMain, ULONG id, PCSZ text, ULONG length);

// Copies the text of multi-line field id, lines ended by CR LF, to dest
// (kEaTextLimit bytes; a longer text is cut after the message "Data will
// be truncated to 32 KB length!"); returns its length.
ULONG exportMleText(HWND hwndMain, ULONG id, PCHAR dest);

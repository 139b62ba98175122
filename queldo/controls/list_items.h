// Small readers of a list box: an item's text, the count of items and the
// next selected one. Every part of the program that reads a list uses them.
#pragma once

#include "shell/settings.h"

// The text of item index, cut to kTextSize bytes; empty when there is none.
void listItemText(HWND list, SHORT index, CHAR (&text)[kTextSize]);

// The number of items of a list.
SHORT listItemCount(HWND list);

// The first selected item after index `after` (LIT_FIRST: the first of
// all), or LIT_NONE.
SHORT selectedAfter(HWND list, SHORT after);

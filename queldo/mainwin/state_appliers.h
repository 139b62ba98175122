// Small appliers that put one setting into effect on the main dialog; the
// initialisation and the taking over of edited settings call them.
#pragma once

#include "shell/app_data.h"

// The subject field's text limit: subjectLength when it is positive (at
// most the 255 characters a subject buffer holds), else the standard 40.
void setSubjectLimit(HWND hwndMain, LONG subjectLength);

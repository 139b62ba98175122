// The program's bitmaps (the tool bar's 100 to 108, the logo 600) and
// pointers (the program's icon 1, the folder icons 100 and 101), drawn by
// tools/make_images from the sources in res/images.
#pragma once

#include <os2.h>

// Registers them as resources of the program's own module (NULLHANDLE).
BOOL registerImageResources(void);

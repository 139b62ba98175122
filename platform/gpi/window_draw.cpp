// Drawing helpers of the window manager that work on a presentation space.
#include "gpi/presentation_space.h"
#include "os2.h"

using namespace os2;

extern "C" BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    gpi::PresentationSpace *ps = gpi::lookupPS(hps);
    if (!ps || !prcl) return FALSE;
    gpi::fillRect(*ps, Rect::fromRectl(*prcl), gpi::resolveColor(*ps, lColor));
    return TRUE;
}

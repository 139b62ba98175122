// The 3DGroupBox window procedure and the frame geometry it paints from.
#pragma once

#include "frame_shapes.h"

namespace orveld {

struct GroupBoxLayout {
    CaptionLayout caption;
    TabPosition tab;
    FrameGeometry q;
    LONG gap;  // G
    RECTL captionRect;
};

// The frame geometry of a window of cx by cy pixels with this (painting)
// style and a caption of textCx by textCy pixels.
GroupBoxLayout groupBoxGeometry(ULONG style, LONG cx, LONG cy, LONG textCx, LONG textCy);

MRESULT EXPENTRY groupBox3DProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace orveld

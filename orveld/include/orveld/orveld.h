/* ORVELD: the window classes "StatusBar" and "3DGroupBox".

   The library exports exactly two functions. On OS/2 they are imported by
   ordinal; ELF has no ordinals, so the numbers are kept here for the record:
     ordinal 1  RegisterStatusBarClass
     ordinal 2  RegisterGroupBox3DClass
   Call both once, after WinInitialize, before creating the controls. */
#ifndef ORVELD_ORVELD_H
#define ORVELD_ORVELD_H

#include <os2.h>

OS2_EXTERN_C_BEGIN

#define WC_STATUSBAR "StatusBar"
#define WC_3DGROUPBOX "3DGroupBox"

/* ---- StatusBar styles (low 16 bits of the window style) ----
   The DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM, DT_MNEMONIC and
   DT_WORDBREAK bits place the text; WS_DISABLED covers the picture with a
   halftone of the background. */
#define SBS_DEPTH 0x0007L       /* bevel width 0-7 pixels; 0: no bevel */
#define SBS_GAP 0x0038L         /* G 0-7: second bevel G x depth inside */
#define SBS_RAISED 0x0040L      /* raised bevel; else sunken */
#define SBS_BUTTON 0x0080L      /* flat tool button: tracking, WM_COMMAND */
#define SBS_FLAT 0x1000L        /* no bevel; the text uses the whole window */
/* The scroll bar's SBS_AUTOSIZE (0x2000) shares the name; in a StatusBar
   style the name means this bit. */
#ifdef SBS_AUTOSIZE
#undef SBS_AUTOSIZE
#endif
#define SBS_AUTOSIZE 0x0001L    /* with SBS_FLAT: the window takes its text's size */
#define SBS_TRANSPARENT 0x8000L /* the background is not filled */
#define SBS_DEPTHSHIFT 0
#define SBS_GAPSHIFT 3

/* ---- 3DGroupBox styles ----
   DT_CENTER and DT_RIGHT place the caption or its tab (with GBS_LINE,
   DT_CENTER makes the line vertical); DT_MNEMONIC marks the caption's
   mnemonic. Without GBS_BOXEDCAPTION and GBS_INNERCAPTION the caption
   sits above the frame. */
#define GBS_DEPTH 0x0007L          /* bevel width; 0 counts as 1 */
#define GBS_GAP 0x0038L            /* G: inner band G x depth inside */
#define GBS_RAISED 0x0040L         /* raised bevels; else sunken */
#define GBS_BOXEDCAPTION 0x0080L   /* the caption in a box of its own */
#define GBS_INNERCAPTION 0x0400L   /* the caption inside the frame */
#define GBS_TAB 0x0800L            /* the caption only as wide as its text */
#define GBS_LINE 0x1000L           /* a separator line instead of a frame */
#define GBS_HILITECAPTION 0x4000L  /* caption in the active title colours */
#define GBS_NOFILL 0x8000L         /* the frame's bands are not underlaid */
#define GBS_DEPTHSHIFT 0
#define GBS_GAPSHIFT 3

/* TRUE when the class is registered. */
BOOL APIENTRY RegisterStatusBarClass(HAB hab);   /* ordinal 1 */
BOOL APIENTRY RegisterGroupBox3DClass(HAB hab);  /* ordinal 2 */

OS2_EXTERN_C_END

#endif

/* Window manager: anchor blocks, message queues, window classes, windows,
   messages, positions, painting, focus, input, pointers, timers,
   presentation parameters, system values and colours. */
#ifndef OS2PLATFORM_PMWIN_H
#define OS2PLATFORM_PMWIN_H

#include "os2def.h"

/* Declares the window manager interface for C and C++ callers with C linkage: handles, message
   numbers, styles and window words, then the functions that take them. A program gets an anchor
   block, creates a message queue, registers a class with its window procedure and creates windows;
   WinGetMsg and WinDispatchMsg then carry queued messages to that procedure, and WinDefWindowProc
   takes what it leaves. State kept per window is reached through window words, by index. Message
   parameters travel packed in mp1 and mp2, and the CHARMSG, MOUSEMSG and COMMANDMSG macros unpack
   them into records. */
OS2_EXTERN_C_BEGIN

typedef LHANDLE HENUM;

/* These small values stand in for window handles in calls that accept them, so a real window must
   not get one of them as its handle. HWND_TOP and HWND_BOTTOM are places in the z-order for
   hwndInsertBehind, not windows to send messages to. */
#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)
#define HWND_THREADCAPTURE ((HWND)5)

/* ---- Errors (WinGetLastError) ---- */
#ifndef SEVERITY_NOERROR
#define SEVERITY_NOERROR 0x0000
/* The guard tests SEVERITY_NOERROR alone, so a header that defines that name earlier must supply
   the other severities too. The same holds for MAKEERRORID and the two macros that take an error
   id apart. */
#define SEVERITY_WARNING 0x0004
#define SEVERITY_ERROR 0x0008
#define SEVERITY_SEVERE 0x000C
#define SEVERITY_UNRECOVERABLE 0x0010
#endif
#ifndef MAKEERRORID
/* The severity comes first in the macro but lands in the high word. MAKEERRORID(SEVERITY_ERROR,
   PMERR_INVALID_HWND) gives 0x00081001, from which ERRORIDERROR takes 0x1001 and ERRORIDSEV
   0x0008. Compare a WinGetLastError result with a PMERR_ code after ERRORIDERROR, since the whole
   value also carries the severity. */
#define MAKEERRORID(sev, error) ((ERRORID)MAKEULONG((error), (sev)))
#define ERRORIDERROR(errid) (LOUSHORT(errid))
#define ERRORIDSEV(errid) (HIUSHORT(errid))
#endif
#define PMERR_INVALID_HWND 0x1001
#define PMERR_INVALID_HMQ 0x1002
#define PMERR_PARAMETER_OUT_OF_RANGE 0x1003
#define PMERR_INVALID_STRING_PARM 0x100B
#define PMERR_INVALID_FLAG 0x1019
#define PMERR_INVALID_HPTR 0x101B
#define PMERR_INVALID_HENUM 0x101C
#define PMERR_NO_MSG_QUEUE 0x1036
#define PMERR_INVALID_PARAMETERS 0x1208
#define PMERR_INVALID_HAB 0x1207
#define PMERR_MSG_QUEUE_ALREADY_EXISTS 0x1203
#define PMERR_INVALID_PARAMETER_TYPE 0x1215
#define PMERR_RESOURCE_NOT_FOUND 0x100A
#define PMERR_INVALID_INTEGER_ATOM 0x1016

/* ---- Messages ---- */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_OTHERWINDOWDESTROYED 0x0003
#define WM_ENABLE 0x0004
#define WM_SHOW 0x0005
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007
#define WM_ADJUSTWINDOWPOS 0x0008
#define WM_CALCVALIDRECTS 0x0009
#define WM_SETWINDOWPARAMS 0x000A
#define WM_QUERYWINDOWPARAMS 0x000B
#define WM_HITTEST 0x000C
#define WM_ACTIVATE 0x000D
#define WM_SETFOCUS 0x000F
#define WM_SETSELECTION 0x0010
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_HELP 0x0022
#define WM_PAINT 0x0023
#define WM_TIMER 0x0024
#define WM_SEM1 0x0025
#define WM_SEM2 0x0026
#define WM_SEM3 0x0027
#define WM_SEM4 0x0028
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002A
#define WM_SYSCOLORCHANGE 0x002B
#define WM_SYSVALUECHANGED 0x002D
/* pmshl.h defines this name as well, behind an #ifndef. When that header comes first, this line is
   a second definition, which the preprocessor accepts only while both spell the same value; change
   the two together. */
#define WM_APPTERMINATENOTIFY 0x002E
#define WM_PRESPARAMCHANGED 0x002F
#define WM_CONTROL 0x0030
#define WM_VSCROLL 0x0031
#define WM_HSCROLL 0x0032
#define WM_INITMENU 0x0033
#define WM_MENUSELECT 0x0034
#define WM_MENUEND 0x0035
#define WM_DRAWITEM 0x0036
#define WM_MEASUREITEM 0x0037
#define WM_CONTROLPOINTER 0x0038
#define WM_QUERYDLGCODE 0x003A
#define WM_INITDLG 0x003B
#define WM_SUBSTITUTESTRING 0x003C
#define WM_MATCHMNEMONIC 0x003D
#define WM_SAVEAPPLICATION 0x003E
#define WM_FLASHWINDOW 0x0040
#define WM_FORMATFRAME 0x0041
#define WM_UPDATEFRAME 0x0042
#define WM_FOCUSCHANGE 0x0043
#define WM_SETBORDERSIZE 0x0044
#define WM_TRACKFRAME 0x0045
#define WM_MINMAXFRAME 0x0046
#define WM_SETICON 0x0047
#define WM_QUERYICON 0x0048
#define WM_SETACCELTABLE 0x0049
#define WM_QUERYACCELTABLE 0x004A
#define WM_TRANSLATEACCEL 0x004B
#define WM_QUERYTRACKINFO 0x004C
#define WM_QUERYBORDERSIZE 0x004D
#define WM_NEXTMENU 0x004E
#define WM_ERASEBACKGROUND 0x004F
#define WM_QUERYFRAMEINFO 0x0050
#define WM_QUERYFOCUSCHAIN 0x0051
#define WM_OWNERPOSCHANGE 0x0052
#define WM_CALCFRAMERECT 0x0053
#define WM_WINDOWPOSCHANGED 0x0055
#define WM_ADJUSTFRAMEPOS 0x0056
#define WM_QUERYFRAMECTLCOUNT 0x0059
#define WM_QUERYHELPINFO 0x005B
#define WM_SETHELPINFO 0x005C
#define WM_ERROR 0x005D
#define WM_REALIZEPALETTE 0x005E
/* The FIRST and LAST names repeat the numbers of real messages and serve as inclusive bounds, for
   example for the filter arguments of WinGetMsg and WinPeekMsg. Each button takes three
   consecutive numbers, down, up and double click, so button n goes down with 0x0071 + 3 * (n - 1):
   0x0077 for button 3. A switch cannot hold both WM_MOUSEFIRST and WM_MOUSEMOVE as cases. */
#define WM_MOUSEFIRST 0x0070
#define WM_MOUSEMOVE 0x0070
#define WM_BUTTONCLICKFIRST 0x0071
#define WM_BUTTON1DOWN 0x0071
#define WM_BUTTON1UP 0x0072
#define WM_BUTTON1DBLCLK 0x0073
#define WM_BUTTON2DOWN 0x0074
#define WM_BUTTON2UP 0x0075
#define WM_BUTTON2DBLCLK 0x0076
#define WM_BUTTON3DOWN 0x0077
#define WM_BUTTON3UP 0x0078
#define WM_BUTTON3DBLCLK 0x0079
#define WM_BUTTONCLICKLAST 0x0079
#define WM_MOUSELAST 0x0079
#define WM_CHAR 0x007A
#define WM_VIOCHAR 0x007B
#define WM_JOURNALNOTIFY 0x007C
#define WM_MOUSEMAP 0x007D
#define WM_QUERYCONVERTPOS 0x00B0
/* Answers of WM_QUERYCONVERTPOS */
#define QCP_CONVERT 0x0001
#define QCP_NOCONVERT 0x0000
#define WM_MSGBOXINIT 0x010E
#define WM_MSGBOXDISMISS 0x010F
/* Clicks and motion events lie outside the WM_MOUSEFIRST to WM_MOUSELAST range, so a filter for
   mouse input that uses that range alone does not let them through. They need this second range,
   0x0410 to 0x0419. */
#define WM_EXTMOUSEFIRST 0x0410
#define WM_CHORD 0x0410
#define WM_BUTTON1MOTIONSTART 0x0411
#define WM_BUTTON1MOTIONEND 0x0412
#define WM_BUTTON1CLICK 0x0413
#define WM_BUTTON2MOTIONSTART 0x0414
#define WM_BUTTON2MOTIONEND 0x0415
#define WM_BUTTON2CLICK 0x0416
#define WM_BUTTON3MOTIONSTART 0x0417
#define WM_BUTTON3MOTIONEND 0x0418
#define WM_BUTTON3CLICK 0x0419
#define WM_EXTMOUSELAST 0x0419
#define WM_MOUSETRANSLATEFIRST 0x0420
#define WM_BEGINDRAG 0x0420
#define WM_ENDDRAG 0x0421
#define WM_SINGLESELECT 0x0422
#define WM_OPEN 0x0423
#define WM_CONTEXTMENU 0x0424
#define WM_CONTEXTHELP 0x0425
#define WM_TEXTEDIT 0x0426
#define WM_BEGINSELECT 0x0427
#define WM_ENDSELECT 0x0428
#define WM_PICKUP 0x0429
#define WM_MOUSETRANSLATELAST 0x0429
#define WM_HELPBASE 0x0F00
#define WM_HELPTOP 0x0FFF
/* Private messages are numbered upwards from here. The font dialog does so itself:
   FNTM_FACENAMECHANGED is WM_USER + 50, or 0x1032, so a procedure that also handles those messages
   must keep its own numbers apart from them. */
#define WM_USER 0x1000

/* WinPeekMsg options */
#define PM_REMOVE 0x0001
/* Zero is the absence of PM_REMOVE, not a bit of its own, so test for PM_REMOVE instead of masking
   with PM_NOREMOVE. */
#define PM_NOREMOVE 0x0000

/* ---- Window styles ---- */
#define WS_VISIBLE 0x80000000L
/* The WS_ bits occupy the high word of the style. The low word is left to the window's class,
   which is where menu styles such as MS_CONDITIONALCASCADE (0x0040) sit, so a low bit has a
   meaning only together with the class. */
#define WS_DISABLED 0x40000000L
#define WS_CLIPCHILDREN 0x20000000L
#define WS_CLIPSIBLINGS 0x10000000L
#define WS_PARENTCLIP 0x08000000L
#define WS_SAVEBITS 0x04000000L
#define WS_SYNCPAINT 0x02000000L
#define WS_MINIMIZED 0x01000000L
#define WS_MAXIMIZED 0x00800000L
#define WS_ANIMATE 0x00400000L
#define WS_GROUP 0x00010000L
#define WS_TABSTOP 0x00020000L
#define WS_MULTISELECT 0x00040000L

/* ---- Class styles ---- */
#define CS_MOVENOTIFY 0x00000001L
#define CS_SIZEREDRAW 0x00000004L
#define CS_HITTEST 0x00000008L
#define CS_PUBLIC 0x00000010L
#define CS_FRAME 0x00000020L
/* From here on the values equal those of the WS_ styles with the same endings, so these class bits
   can be merged into a window's flStyle unchanged. The lower CS_ bits cannot: CS_HITTEST (0x0008),
   for one, falls in the word that belongs to class-specific styles. */
#define CS_CLIPCHILDREN 0x20000000L
#define CS_CLIPSIBLINGS 0x10000000L
#define CS_PARENTCLIP 0x08000000L
#define CS_SAVEBITS 0x04000000L
#define CS_SYNCPAINT 0x02000000L

/* Predefined public classes. The names are integer atoms, "#1" etc. */
#define WC_FRAME ((PSZ)0xFFFF0001L)
/* These are numbers cast to a string pointer, with 0xFFFF above the atom number: WC_COMBOBOX is
   atom 2. There is no text behind them, so code that receives a class name must recognise this
   form before it reads, copies or compares characters. */
#define WC_COMBOBOX ((PSZ)0xFFFF0002L)
#define WC_BUTTON ((PSZ)0xFFFF0003L)
#define WC_MENU ((PSZ)0xFFFF0004L)
#define WC_STATIC ((PSZ)0xFFFF0005L)
#define WC_ENTRYFIELD ((PSZ)0xFFFF0006L)
#define WC_LISTBOX ((PSZ)0xFFFF0007L)
#define WC_SCROLLBAR ((PSZ)0xFFFF0008L)
#define WC_TITLEBAR ((PSZ)0xFFFF0009L)
#define WC_MLE ((PSZ)0xFFFF000AL)
#define WC_APPSTAT ((PSZ)0xFFFF0010L)
#define WC_KBDSTAT ((PSZ)0xFFFF0011L)
#define WC_PECIC ((PSZ)0xFFFF0012L)
#define WC_DBE_KKPOPUP ((PSZ)0xFFFF0013L)
#define WC_SPINBUTTON ((PSZ)0xFFFF0020L)
#define WC_CONTAINER ((PSZ)0xFFFF0025L)
#define WC_SLIDER ((PSZ)0xFFFF0026L)
#define WC_VALUESET ((PSZ)0xFFFF0027L)
#define WC_NOTEBOOK ((PSZ)0xFFFF0028L)
#define WC_CIRCULARSLIDER ((PSZ)0xFFFF0041L)

/* WinQueryClassInfo fills this in. A class built on an existing one needs cbWindowData from here:
   it registers with that size plus its own bytes, and its own window words start at the old size.
   If the base uses 32 bytes, the first added word has index 32; a lower index would overwrite the
   base class's data. */
typedef struct _CLASSINFO {
    ULONG flClassStyle;
    PFNWP pfnWindowProc;
    ULONG cbWindowData;
} CLASSINFO, *PCLASSINFO;

/* WM_CREATE's second parameter: the arguments of WinCreateWindow. */
typedef struct _CREATESTRUCT {
    /* The fields run in exactly the reverse order of WinCreateWindow's parameters, from
       pPresParams back to hwndParent, so cy comes before cx and y before x. Fill or read them by
       name, not by position. */
    PVOID pPresParams;
    PVOID pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    PSZ pszText;
    /* May be one of the WC_ atoms instead of a readable string. */
    PSZ pszClass;
    HWND hwndParent;
} CREATESTRUCT, *PCREATESTRUCT;

/* WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS */
typedef struct _WNDPARAMS {
    /* Holds the WPM_ bits that say which of the other fields take part, so the fields without
       their bit carry no meaning. WPM_CCHTEXT, WPM_CBCTLDATA and WPM_CBPRESPARAMS concern the
       lengths, which lets a caller ask for a size first and then supply a buffer for the data
       itself. */
    ULONG fsStatus;
    ULONG cchText;
    PSZ pszText;
    ULONG cbPresParams;
    PVOID pPresParams;
    ULONG cbCtlData;
    PVOID pCtlData;
} WNDPARAMS, *PWNDPARAMS;
#define WPM_TEXT 0x0001
#define WPM_CTLDATA 0x0002
#define WPM_PRESPARAMS 0x0004
#define WPM_CCHTEXT 0x0008
#define WPM_CBCTLDATA 0x0010
#define WPM_CBPRESPARAMS 0x0020

/* ---- Window words ---- */
#define QWS_USER 0
/* Negative indexes name words the window manager keeps for every window, while indexes from 0 up
   are byte offsets into the cbWindowData bytes reserved by the class. The prefix tells the width
   and so the accessor: QWS_ for the UShort calls, QWL_ for the ULong calls and QWP_ for the Ptr
   calls. */
#define QWS_ID (-1)
#define QWS_MIN (-1)
#define QWL_USER 0
#define QWL_STYLE (-2)
#define QWP_PFNWP (-3)
#define QWL_HMQ (-4)
#define QWL_RESERVED (-5)
#define QWL_MIN (-6)
/* Frame window words: offsets into the frame class's window data. */
#define QWL_HHEAP 0x0004
/* The QWS_ words are two bytes wide, which is why these offsets advance by 2 from 0x0008 to
   0x0016. Writing one with WinSetWindowULong would also overwrite its neighbour, such as
   QWS_RESULT behind QWS_FLAGS. */
#define QWS_FLAGS 0x0008
#define QWS_RESULT 0x000A
#define QWS_XRESTORE 0x000C
#define QWS_YRESTORE 0x000E
#define QWS_CXRESTORE 0x0010
#define QWS_CYRESTORE 0x0012
#define QWS_XMINIMIZE 0x0014
#define QWS_YMINIMIZE 0x0016
#define QWL_HWNDFOCUSSAVE 0x0018
#define QWL_DEFBUTTON 0x0040

/* Frame flags kept in QWS_FLAGS */
#define FF_FLASHWINDOW 0x0001
/* The flags share one 16-bit word. To change one, read QWS_FLAGS with WinQueryWindowUShort, alter
   the bit and write the word back, or the other states of the frame are lost. */
#define FF_ACTIVE 0x0002
#define FF_FLASHHILITE 0x0004
#define FF_OWNERHIDDEN 0x0008
#define FF_DLGDISMISSED 0x0010
#define FF_OWNERDISABLED 0x0020
#define FF_SELECTED 0x0040
#define FF_NOACTIVATESWP 0x0080
#define FF_DIALOGBOX 0x0100

/* WinQueryWindow */
#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5
#define QW_NEXTTOP 6
#define QW_PREVTOP 7
#define QW_FRAMEOWNER 8

/* ---- Positions ---- */
#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_NOREDRAW 0x0020
#define SWP_NOADJUST 0x0040
#define SWP_ACTIVATE 0x0080
#define SWP_DEACTIVATE 0x0100
#define SWP_EXTSTATECHANGE 0x0200
#define SWP_MINIMIZE 0x0400
#define SWP_MAXIMIZE 0x0800
#define SWP_RESTORE 0x1000
#define SWP_FOCUSACTIVATE 0x2000
#define SWP_FOCUSDEACTIVATE 0x4000
#define SWP_NOAUTOCLOSE 0x8000

/* Flags answered by WM_ADJUSTWINDOWPOS; they reach WM_WINDOWPOSCHANGED's mp2. */
#define AWP_MINIMIZED 0x00010000L
/* The AWP_ bits begin above 0xFFFF, while the SWP_ bits end at 0x8000, so both sets fit in one
   ULONG without overlapping. */
#define AWP_MAXIMIZED 0x00020000L
#define AWP_RESTORED 0x00040000L
#define AWP_ACTIVATE 0x00080000L
#define AWP_DEACTIVATE 0x00100000L

/* ---- Hit testing ---- */
#define HT_NORMAL 0
/* These answers are negative, whereas codeHitTest in the mouse record is a USHORT. HT_ERROR (-3)
   stored there reads as 65533, so cast it to SHORT before comparing. */
#define HT_TRANSPARENT (-1)
#define HT_DISCARD (-2)
#define HT_ERROR (-3)

/* ---- Focus changes (WM_FOCUSCHANGE, WinFocusChange) ---- */
#define FC_NOSETFOCUS 0x0001
/* An alias with the same bit as FC_NOSETFOCUS: code that tests the flag cannot tell which name the
   caller used. FC_NOBRINGTOPFIRSTWINDOW shares its bit with FC_NOLOSEFOCUS in the same way. */
#define FC_NOBRINGTOTOP FC_NOSETFOCUS
#define FC_NOLOSEFOCUS 0x0002
#define FC_NOBRINGTOPFIRSTWINDOW FC_NOLOSEFOCUS
#define FC_NOSETACTIVE 0x0004
#define FC_NOLOSEACTIVE 0x0008
#define FC_NOSETSELECTION 0x0010
#define FC_NOLOSESELECTION 0x0020
#define FC_QUERYTASKLIST 0x0040
#define FC_SETACTIVEFOCUS 0x0080

/* ---- Keyboard (WM_CHAR) ----
   mp1: KC_ flags (low word), repeat count, scan code.
   mp2: character (low word), virtual key (high word, valid with
   KC_VIRTUALKEY). A character beyond ASCII arrives as its UTF-8 bytes,
   first byte lowest (CHAR1FROMMP(mp2), CHAR2FROMMP(mp2), ...); a character
   of three or four bytes uses the high word too and never carries
   KC_VIRTUALKEY. */
#define KC_NONE 0x0000
/* The KC_ flags say which parts of the message are valid, so test KC_CHAR before using the
   character and KC_VIRTUALKEY before the virtual key. KC_KEYUP marks a release; a handler that
   ignores it acts twice for one keystroke. */
#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define KC_PREVDOWN 0x0080
#define KC_LONEKEY 0x0100
#define KC_DEADKEY 0x0200
#define KC_COMPOSITE 0x0400
#define KC_INVALIDCOMP 0x0800
#define KC_TOGGLE 0x1000
#define KC_INVALIDCHAR 0x2000

#define VK_BUTTON1 0x01
#define VK_BUTTON2 0x02
#define VK_BUTTON3 0x03
#define VK_BREAK 0x04
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_BACKTAB 0x07
#define VK_NEWLINE 0x08
#define VK_SHIFT 0x09
#define VK_CTRL 0x0A
#define VK_ALT 0x0B
#define VK_ALTGRAF 0x0C
#define VK_PAUSE 0x0D
#define VK_CAPSLOCK 0x0E
#define VK_ESC 0x0F
#define VK_SPACE 0x10
#define VK_PAGEUP 0x11
#define VK_PAGEDOWN 0x12
#define VK_END 0x13
#define VK_HOME 0x14
#define VK_LEFT 0x15
#define VK_UP 0x16
#define VK_RIGHT 0x17
#define VK_DOWN 0x18
#define VK_PRINTSCRN 0x19
#define VK_INSERT 0x1A
#define VK_DELETE 0x1B
#define VK_SCRLLOCK 0x1C
#define VK_NUMLOCK 0x1D
#define VK_ENTER 0x1E
#define VK_SYSRQ 0x1F
/* The function keys are consecutive, so key n is VK_F1 + n - 1: F10 is 0x20 + 9 = 0x29. */
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29
#define VK_F11 0x2A
#define VK_F12 0x2B
#define VK_F13 0x2C
#define VK_F14 0x2D
#define VK_F15 0x2E
#define VK_F16 0x2F
#define VK_F17 0x30
#define VK_F18 0x31
#define VK_F19 0x32
#define VK_F20 0x33
#define VK_F21 0x34
#define VK_F22 0x35
#define VK_F23 0x36
#define VK_F24 0x37
#define VK_ENDDRAG 0x38
#define VK_CLEAR 0x39
#define VK_EREOF 0x3A
#define VK_PA1 0x3B
/* The same number as VK_F10, so a switch with a case for each does not compile. */
#define VK_MENU VK_F10
#define VK_USERFIRST 0xE0
#define VK_USERLAST 0xFF

/* ---- Parameter records: CHARMSG, MOUSEMSG, COMMANDMSG ----
   Each record is PM's picture of a message's parameters: its first four
   bytes are mp1's low 32 bits, the next four mp2's. PM's macros lay the
   record over the mp1 and mp2 that follow msg on a 32-bit stack, so that
   CHARMSG(&msg)->vkey reads mp2. Here MPARAM is 64 bits wide and x86-64
   passes parameters in registers, so no such overlay exists: these macros
   build the record from the parameters named mp1 and mp2 where they are
   used, as every window procedure names them. Their argument is kept for
   the same source text and is not evaluated. The record is a copy to read:
   in C a const compound literal that lives to the end of the enclosing
   block, in C++ a value whose -> serves the full expression. */
typedef struct _CHARMSG {
    /* The order and widths of these fields must match the values CHARMSG lists, because they are
       filled by position. With mp1 = 0x1C010002 and mp2 = 0x001E0000, fs is KC_VIRTUALKEY, cRepeat
       1, scancode 0x1C, chr 0 and vkey 0x1E, which is VK_ENTER. */
    USHORT fs; /* KC_ flags */
    UCHAR cRepeat;
    UCHAR scancode;
    /* Holds just the first two bytes of a longer UTF-8 character. The three bytes E2 82 AC arrive
       as mp2 = 0x00AC82E2, giving chr 0x82E2 and vkey 0x00AC, so vkey is part of the character
       there and not a key. */
    USHORT chr;
    USHORT vkey;
} CHRMSG, *PCHRMSG;

typedef struct _MOUSEMSG {
    /* Signed, because a window that has captured the mouse also gets positions to the left of it
       or below it: a low word of 0xFFFB means -5. */
    SHORT x; /* window coordinates */
    SHORT y;
    USHORT codeHitTest;
    USHORT fsInp; /* KC_ flags */
} MSEMSG, *PMSEMSG;

typedef struct _COMMANDMSG {
    USHORT cmd;
    /* Fills the high word of mp1, so that source starts at the fifth byte, where mp2 begins. */
    USHORT unused;
    USHORT source; /* CMDSRC_ value */
    USHORT fMouse;
} CMDMSG, *PCMDMSG;

#ifdef __cplusplus
extern "C++" {
/* A template cannot have C linkage, and this point lies inside the header's extern "C" block,
   hence the switch back to C++ linkage around it. */
template <typename Record>
struct Os2MessageRecord {
    /* The struct must stay an aggregate, without constructors or private members, since
       OS2_MESSAGE_RECORD fills it by brace initialisation. */
    Record record;
    /* Lets CHARMSG(&msg)->vkey compile as it does with a real pointer. The address points into a
       temporary that ends with the full expression, so copy the field and do not store the
       pointer. */
    const Record *operator->() const { return &record; }
};
}
/* The outer braces initialise the wrapper and the inner ones its record, field by field. The
   variable argument list is needed because the commas between the field values also separate macro
   arguments. */
#define OS2_MESSAGE_RECORD(type, ...) (Os2MessageRecord<type>{{__VA_ARGS__}})
#else
#define OS2_MESSAGE_RECORD(type, ...) (&(const type){__VA_ARGS__})
#endif

/* As pmsg is ignored, the names mp1 and mp2 must be in scope and still hold the message's values.
   In a message loop, passing the address of a QMSG field would not make the macro read that QMSG. */
#define CHARMSG(pmsg) \
    OS2_MESSAGE_RECORD(CHRMSG, SHORT1FROMMP(mp1), CHAR3FROMMP(mp1), CHAR4FROMMP(mp1), SHORT1FROMMP(mp2), \
                       SHORT2FROMMP(mp2))
/* The casts to SHORT keep negative coordinates negative and also satisfy C++, where brace
   initialisation rejects an implicit narrowing from USHORT to SHORT. */
#define MOUSEMSG(pmsg) \
    OS2_MESSAGE_RECORD(MSEMSG, (SHORT)SHORT1FROMMP(mp1), (SHORT)SHORT2FROMMP(mp1), SHORT1FROMMP(mp2), \
                       SHORT2FROMMP(mp2))
#define COMMANDMSG(pmsg) \
    OS2_MESSAGE_RECORD(CMDMSG, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2))

/* ---- Mouse ---- */
/* WM_CONTEXTMENU: mp1 pointer position (window coordinates), mp2 high word
   TRUE when the pointer caused it, FALSE for the keyboard. */

/* ---- Pointers ---- */
#define SPTR_ARROW 1
#define SPTR_TEXT 2
#define SPTR_WAIT 3
#define SPTR_SIZE 4
#define SPTR_MOVE 5
#define SPTR_SIZENWSE 6
#define SPTR_SIZENESW 7
#define SPTR_SIZEWE 8
#define SPTR_SIZENS 9
#define SPTR_APPICON 10
#define SPTR_ICONINFORMATION 11
#define SPTR_ICONQUESTION 12
#define SPTR_ICONERROR 13
#define SPTR_ICONWARNING 14
#define SPTR_CPTR 14
#define SPTR_ILLEGAL 18
#define SPTR_FILE 19
#define SPTR_FOLDER 20
#define SPTR_MULTFILE 21
#define SPTR_PROGRAM 22
#define SPTR_HANDICON SPTR_ICONERROR
#define SPTR_QUESICON SPTR_ICONQUESTION
#define SPTR_BANGICON SPTR_ICONWARNING
#define SPTR_NOTEICON SPTR_ICONINFORMATION

/* ---- Alarms ---- */
#define WA_WARNING 0
#define WA_NOTE 1
#define WA_ERROR 2
#define WA_CWINALARMS 3

/* ---- Timers ---- */
#define TID_CURSOR 0xFFFF
/* The system's own timer ids lie above TID_USERMAX, so a program that keeps its ids at or below
   0x7FFF does not collide with them. */
#define TID_SCROLL 0xFFFE
#define TID_FLASHWINDOW 0xFFFD
#define TID_USERMAX 0x7FFF

/* ---- Presentation parameters ---- */
typedef struct _PARAM {
    /* One entry of variable length: ab is declared with one element but holds cb bytes. Entries
       follow each other by their real size, so step from one to the next by the offset of ab plus
       cb, not by sizeof(PARAM) or by indexing aparam. */
    ULONG id;
    ULONG cb;
    BYTE ab[1];
} PARAM, *NPPARAM, *PPARAM;
typedef struct _PRESPARAMS {
    /* With ULONGs of four bytes, a single entry holding a four-byte colour takes 4 + 4 + 4 bytes,
       so this field is 12; it does not count itself. */
    ULONG cb; /* bytes of aparam */
    PARAM aparam[1];
} PRESPARAMS, *NPPRESPARAMS, *PPRESPARAMS;

#define PP_FOREGROUNDCOLOR 1L
/* Where a colour has an index form, that id is the colour's id plus 1. Odd or even tells nothing:
   PP_BORDERCOLOR is 13, but PP_ACTIVECOLOR is 18, and ids such as PP_FONTNAMESIZE and PP_SHADOW
   have no partner. */
#define PP_FOREGROUNDCOLORINDEX 2L
#define PP_BACKGROUNDCOLOR 3L
#define PP_BACKGROUNDCOLORINDEX 4L
#define PP_HILITEFOREGROUNDCOLOR 5L
#define PP_HILITEFOREGROUNDCOLORINDEX 6L
#define PP_HILITEBACKGROUNDCOLOR 7L
#define PP_HILITEBACKGROUNDCOLORINDEX 8L
#define PP_DISABLEDFOREGROUNDCOLOR 9L
#define PP_DISABLEDFOREGROUNDCOLORINDEX 10L
#define PP_DISABLEDBACKGROUNDCOLOR 11L
#define PP_DISABLEDBACKGROUNDCOLORINDEX 12L
#define PP_BORDERCOLOR 13L
#define PP_BORDERCOLORINDEX 14L
#define PP_FONTNAMESIZE 15L
#define PP_FONTHANDLE 16L
#define PP_RESERVED 17L
#define PP_ACTIVECOLOR 18L
#define PP_ACTIVECOLORINDEX 19L
#define PP_INACTIVECOLOR 20L
#define PP_INACTIVECOLORINDEX 21L
#define PP_ACTIVETEXTFGNDCOLOR 22L
#define PP_ACTIVETEXTFGNDCOLORINDEX 23L
#define PP_ACTIVETEXTBGNDCOLOR 24L
#define PP_ACTIVETEXTBGNDCOLORINDEX 25L
#define PP_INACTIVETEXTFGNDCOLOR 26L
#define PP_INACTIVETEXTFGNDCOLORINDEX 27L
#define PP_INACTIVETEXTBGNDCOLOR 28L
#define PP_INACTIVETEXTBGNDCOLORINDEX 29L
#define PP_SHADOW 30L
#define PP_MENUFOREGROUNDCOLOR 31L
#define PP_MENUFOREGROUNDCOLORINDEX 32L
#define PP_MENUBACKGROUNDCOLOR 33L
#define PP_MENUBACKGROUNDCOLORINDEX 34L
#define PP_MENUHILITEFGNDCOLOR 35L
#define PP_MENUHILITEFGNDCOLORINDEX 36L
#define PP_MENUHILITEBGNDCOLOR 37L
#define PP_MENUHILITEBGNDCOLORINDEX 38L
#define PP_MENUDISABLEDFGNDCOLOR 39L
#define PP_MENUDISABLEDFGNDCOLORINDEX 40L
#define PP_MENUDISABLEDBGNDCOLOR 41L
#define PP_MENUDISABLEDBGNDCOLORINDEX 42L
#define PP_SHADOWTEXTCOLOR 43L
#define PP_SHADOWTEXTCOLORINDEX 44L
#define PP_SHADOWHILITEFGNDCOLOR 45L
#define PP_SHADOWHILITEFGNDCOLORINDEX 46L
#define PP_SHADOWHILITEBGNDCOLOR 47L
#define PP_SHADOWHILITEBGNDCOLORINDEX 48L
#define PP_ICONTEXTBACKGROUNDCOLOR 49L
#define PP_ICONTEXTBACKGROUNDCOLORINDEX 50L
#define PP_USER 0x8000L

/* WinQueryPresParam options */
#define QPF_NOINHERIT 0x0001
#define QPF_ID1COLORINDEX 0x0002
#define QPF_ID2COLORINDEX 0x0004
#define QPF_PURERGBCOLOR 0x0008
/* The union of the four flags above, 1 + 2 + 4 + 8 = 15; a new flag must be added here as well. */
#define QPF_VALIDFLAGS 0x000F

/* ---- System values ---- */
#define SV_SWAPBUTTON 0
#define SV_DBLCLKTIME 1
#define SV_CXDBLCLK 2
#define SV_CYDBLCLK 3
#define SV_CXSIZEBORDER 4
#define SV_CYSIZEBORDER 5
#define SV_ALARM 6
#define SV_CURSORRATE 9
#define SV_FIRSTSCROLLRATE 10
#define SV_SCROLLRATE 11
#define SV_NUMBEREDLISTS 12
#define SV_WARNINGFREQ 13
#define SV_NOTEFREQ 14
#define SV_ERRORFREQ 15
#define SV_WARNINGDURATION 16
#define SV_NOTEDURATION 17
#define SV_ERRORDURATION 18
#define SV_CXSCREEN 20
#define SV_CYSCREEN 21
#define SV_CXVSCROLL 22
#define SV_CYHSCROLL 23
#define SV_CYVSCROLLARROW 24
#define SV_CXHSCROLLARROW 25
#define SV_CXBORDER 26
#define SV_CYBORDER 27
#define SV_CXDLGFRAME 28
#define SV_CYDLGFRAME 29
#define SV_CYTITLEBAR 30
#define SV_CYVSLIDER 31
#define SV_CXHSLIDER 32
#define SV_CXMINMAXBUTTON 33
#define SV_CYMINMAXBUTTON 34
#define SV_CYMENU 35
#define SV_CXFULLSCREEN 36
#define SV_CYFULLSCREEN 37
#define SV_CXICON 38
#define SV_CYICON 39
#define SV_CXPOINTER 40
#define SV_CYPOINTER 41
#define SV_DEBUG 42
#define SV_CMOUSEBUTTONS 43
#define SV_CPOINTERBUTTONS 43
#define SV_POINTERLEVEL 44
#define SV_CURSORLEVEL 45
#define SV_TRACKRECTLEVEL 46
#define SV_CTIMERS 47
#define SV_MOUSEPRESENT 48
#define SV_CXALIGN 49
#define SV_CYALIGN 50
#define SV_CXMOTIONSTART 73
#define SV_CYMOTIONSTART 74
/* A bound for the ids, not the number of names: the list has gaps, such as 7, 8 and 19. A table
   indexed by SV_ id needs this many entries and a rule for the unused ones. */
#define SV_CSYSVALUES 100

/* ---- System colours ---- */
#define SYSCLR_SHADOWHILITEBGND (-50L)
/* System colours are negative, which keeps them apart from RGB values in the same LONG. */
#define SYSCLR_SHADOWHILITEFGND (-49L)
#define SYSCLR_SHADOWTEXT (-48L)
#define SYSCLR_ENTRYFIELD (-47L)
#define SYSCLR_MENUDISABLEDTEXT (-46L)
#define SYSCLR_MENUHILITE (-45L)
#define SYSCLR_MENUHILITEBGND (-44L)
#define SYSCLR_PAGEBACKGROUND (-43L)
#define SYSCLR_FIELDBACKGROUND (-42L)
#define SYSCLR_BUTTONLIGHT (-41L)
#define SYSCLR_BUTTONMIDDLE (-40L)
#define SYSCLR_BUTTONDARK (-39L)
#define SYSCLR_BUTTONDEFAULT (-38L)
#define SYSCLR_TITLEBOTTOM (-37L)
#define SYSCLR_SHADOW (-36L)
#define SYSCLR_ICONTEXT (-35L)
#define SYSCLR_DIALOGBACKGROUND (-34L)
#define SYSCLR_HILITEFOREGROUND (-33L)
#define SYSCLR_HILITEBACKGROUND (-32L)
#define SYSCLR_INACTIVETITLETEXTBGND (-31L)
#define SYSCLR_ACTIVETITLETEXTBGND (-30L)
#define SYSCLR_INACTIVETITLETEXT (-29L)
#define SYSCLR_ACTIVETITLETEXT (-28L)
#define SYSCLR_OUTPUTTEXT (-27L)
#define SYSCLR_WINDOWSTATICTEXT (-26L)
#define SYSCLR_SCROLLBAR (-25L)
#define SYSCLR_BACKGROUND (-24L)
#define SYSCLR_ACTIVETITLE (-23L)
#define SYSCLR_INACTIVETITLE (-22L)
#define SYSCLR_MENU (-21L)
#define SYSCLR_WINDOW (-20L)
#define SYSCLR_WINDOWFRAME (-19L)
#define SYSCLR_MENUTEXT (-18L)
#define SYSCLR_WINDOWTEXT (-17L)
#define SYSCLR_TITLETEXT (-16L)
#define SYSCLR_ACTIVEBORDER (-15L)
#define SYSCLR_INACTIVEBORDER (-14L)
#define SYSCLR_APPWORKSPACE (-13L)
#define SYSCLR_HELPBACKGROUND (-12L)
#define SYSCLR_HELPTEXT (-11L)
#define SYSCLR_HELPHILITE (-10L)
/* The ids run without a gap from -50 to -10, which makes 50 - 10 + 1 = 41. To index a table,
   subtract SYSCLR_SHADOWHILITEBGND: SYSCLR_HELPHILITE becomes -10 + 50 = 40, the last entry. */
#define SYSCLR_CSYSCOLORS 41L

/* ---- Functions ---- */

/* Anchor blocks and queues */
HAB APIENTRY WinInitialize(ULONG flOptions);
BOOL APIENTRY WinTerminate(HAB hab);
/* Comes after WinInitialize and before the thread creates windows. Shutdown runs the other way:
   destroy the windows, then the queue, then call WinTerminate. */
HMQ APIENTRY WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL APIENTRY WinDestroyMsgQueue(HMQ hmq);
HAB APIENTRY WinQueryAnchorBlock(HWND hwnd);
ERRORID APIENTRY WinGetLastError(HAB hab);
BOOL APIENTRY WinCancelShutdown(HMQ hmq, BOOL fCancelAlways);

/* Classes */
BOOL APIENTRY WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);
BOOL APIENTRY WinQueryClassInfo(HAB hab, PCSZ pszClassName, PCLASSINFO pClassInfo);
LONG APIENTRY WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);
/* Returns the previous procedure. Keep it, and pass on to it the messages the new procedure does
   not handle, or the window loses the behaviour of its class. */
PFNWP APIENTRY WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

/* Windows */
HWND APIENTRY WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx,
                              LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                              PVOID pPresParams);
BOOL APIENTRY WinDestroyWindow(HWND hwnd);
BOOL APIENTRY WinIsWindow(HAB hab, HWND hwnd);
BOOL APIENTRY WinIsChild(HWND hwnd, HWND hwndParent);
HWND APIENTRY WinQueryWindow(HWND hwnd, LONG cmd);
HWND APIENTRY WinWindowFromID(HWND hwndParent, ULONG id);
HWND APIENTRY WinQueryDesktopWindow(HAB hab, HDC hdc);
HWND APIENTRY WinQueryObjectWindow(HWND hwndDesktop);
BOOL APIENTRY WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL APIENTRY WinSetOwner(HWND hwnd, HWND hwndNewOwner);
/* Each enumeration handle must be given back with WinEndEnumWindows, also when the loop over
   WinGetNextWindow stops early. The loop ends at NULLHANDLE. */
HENUM APIENTRY WinBeginEnumWindows(HWND hwnd);
HWND APIENTRY WinGetNextWindow(HENUM henum);
BOOL APIENTRY WinEndEnumWindows(HENUM henum);

BOOL APIENTRY WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
/* The result is the word itself, so 0 can be a stored value as well as a failure; WinGetLastError
   tells them apart. */
ULONG APIENTRY WinQueryWindowULong(HWND hwnd, LONG index);
/* Sets the bits of flMask in a window word (QWL_STYLE included) to those
   of flData; the others stay. */
BOOL APIENTRY WinSetWindowBits(HWND hwnd, LONG index, ULONG flData, ULONG flMask);
BOOL APIENTRY WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
USHORT APIENTRY WinQueryWindowUShort(HWND hwnd, LONG index);
/* Use this pair for pointers: on 64-bit hosts they do not fit the ULONG calls, and the class must
   reserve sizeof(PVOID) bytes for each. */
BOOL APIENTRY WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PVOID APIENTRY WinQueryWindowPtr(HWND hwnd, LONG index);

LONG APIENTRY WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG APIENTRY WinQueryWindowTextLength(HWND hwnd);
BOOL APIENTRY WinSetWindowText(HWND hwnd, PCSZ pszText);

/* Messages */
MRESULT APIENTRY WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
/* Queues the message and returns without an answer, while WinSendMsg waits for the procedure's
   result. Data that mp1 or mp2 points to must therefore outlive the posting function. */
BOOL APIENTRY WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL APIENTRY WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
/* Returns FALSE for WM_QUIT, which is what ends the usual loop with WinDispatchMsg. */
BOOL APIENTRY WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
BOOL APIENTRY WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl);
MRESULT APIENTRY WinDispatchMsg(HAB hab, PQMSG pqmsg);
BOOL APIENTRY WinQueryMsgPos(HAB hab, PPOINTL pptl);
ULONG APIENTRY WinQueryMsgTime(HAB hab);
ULONG APIENTRY WinGetCurrentTime(HAB hab);
MRESULT APIENTRY WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL APIENTRY WinBroadcastMsg(HWND hwndParent, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG rgf);
/* BMSG_POST is 0 and cannot be tested as a bit; it applies when neither BMSG_SEND nor
   BMSG_POSTQUEUE is set. The last two flags are added to the chosen way, as in BMSG_SEND |
   BMSG_DESCENDANTS = 0x0005. */
#define BMSG_POST 0x0000
#define BMSG_SEND 0x0001
#define BMSG_POSTQUEUE 0x0002
#define BMSG_DESCENDANTS 0x0004
#define BMSG_FRAMEONLY 0x0008

/* Positions and visibility */
BOOL APIENTRY WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL APIENTRY WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);
BOOL APIENTRY WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL APIENTRY WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
/* Converts the points in place, so keep a copy if the original coordinates are still needed. */
BOOL APIENTRY WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);
HWND APIENTRY WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren);
BOOL APIENTRY WinShowWindow(HWND hwnd, BOOL fShow);
BOOL APIENTRY WinIsWindowVisible(HWND hwnd);
BOOL APIENTRY WinIsWindowShowing(HWND hwnd);
BOOL APIENTRY WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL APIENTRY WinIsWindowEnabled(HWND hwnd);

/* Painting */
HPS APIENTRY WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
/* Ends what WinBeginPaint started. The pair belongs in a WM_PAINT handler even when nothing is
   drawn, because it is WinBeginPaint that validates the update region; without it WM_PAINT keeps
   coming. */
BOOL APIENTRY WinEndPaint(HPS hps);
HPS APIENTRY WinGetPS(HWND hwnd);
HPS APIENTRY WinGetScreenPS(HWND hwndDesktop);
/* Gives back a presentation space from WinGetPS or WinGetScreenPS; one from WinBeginPaint goes to
   WinEndPaint instead. */
BOOL APIENTRY WinReleasePS(HPS hps);
BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
BOOL APIENTRY WinInvalidateRegion(HWND hwnd, HRGN hrgn, BOOL fIncludeChildren);
BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
BOOL APIENTRY WinUpdateWindow(HWND hwnd);
BOOL APIENTRY WinQueryUpdateRect(HWND hwnd, PRECTL prcl);

/* Focus, activation, capture */
BOOL APIENTRY WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
BOOL APIENTRY WinFocusChange(HWND hwndDesktop, HWND hwndSetFocus, ULONG flFocusChange);
HWND APIENTRY WinQueryFocus(HWND hwndDesktop);
BOOL APIENTRY WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
HWND APIENTRY WinQueryActiveWindow(HWND hwndDesktop);
BOOL APIENTRY WinSetCapture(HWND hwndDesktop, HWND hwnd);
HWND APIENTRY WinQueryCapture(HWND hwndDesktop);

/* Pointers */
HPOINTER APIENTRY WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fLoad);
BOOL APIENTRY WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
HPOINTER APIENTRY WinQueryPointer(HWND hwndDesktop);
BOOL APIENTRY WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
BOOL APIENTRY WinSetPointerPos(HWND hwndDesktop, LONG x, LONG y);

/* Timers */
ULONG APIENTRY WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL APIENTRY WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

/* Presentation parameters */
BOOL APIENTRY WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
ULONG APIENTRY WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs);
BOOL APIENTRY WinRemovePresParam(HWND hwnd, ULONG id);

/* System values and colours */
LONG APIENTRY WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL APIENTRY WinSetSysValue(HWND hwndDesktop, LONG iSysValue, LONG lValue);
LONG APIENTRY WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);
BOOL APIENTRY WinSetSysColors(HWND hwndDesktop, ULONG flOptions, ULONG flFormat, LONG clrFirst, ULONG cclr,
                              PLONG pclr);

BOOL APIENTRY WinAlarm(HWND hwndDesktop, ULONG rgfType);

OS2_EXTERN_C_END

#endif

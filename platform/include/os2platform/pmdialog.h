/* The dialog manager, push buttons and static controls as dialogs use
   them, and message boxes. */
#ifndef OS2PLATFORM_PMDIALOG_H
#define OS2PLATFORM_PMDIALOG_H

#include "os2def.h"

/* Declares the C interface for loading dialogs, running them modally and exchanging values with
   their controls. WinLoadDlg and WinCreateDlg give a dialog handle, WinProcessDlg runs messages
   for it until WinDismissDlg supplies a result, and WinDlgBox joins these steps in one call. The
   item calls find a control by its id within the dialog, and the inline button helpers are built
   on WinSendDlgItemMsg. Button, static and message box styles each mix a numeric choice with
   independent flag bits, so the choice has to be masked out before it is compared. */
OS2_EXTERN_C_BEGIN

/* Standard dialog ids */
#define DID_OK 1
#define DID_CANCEL 2
#define DID_ERROR 0xFFFF

/* WM_QUERYDLGCODE answers */
#define DLGC_ENTRYFIELD 0x0001
#define DLGC_BUTTON 0x0002
#define DLGC_RADIOBUTTON 0x0004
#define DLGC_STATIC 0x0008
#define DLGC_DEFAULT 0x0010
#define DLGC_PUSHBUTTON 0x0020
#define DLGC_CHECKBOX 0x0040
#define DLGC_SCROLLBAR 0x0080
#define DLGC_MENU 0x0100
#define DLGC_TABONCLICK 0x0200
#define DLGC_MLE 0x0400

/* WinEnumDlgItem */
#define EDI_FIRSTTABITEM 0
#define EDI_LASTTABITEM 1
#define EDI_NEXTTABITEM 2
#define EDI_PREVTABITEM 3
#define EDI_FIRSTGROUPITEM 4
#define EDI_LASTGROUPITEM 5
#define EDI_NEXTGROUPITEM 6
#define EDI_PREVGROUPITEM 7

/* Dialog templates are the os2res::DialogTemplate form of os2res.h. */
typedef PVOID PDLGTEMPLATE;

/* Returns without waiting for the user, so the caller keeps the handle and destroys the window
   when it is done with it. */
HWND APIENTRY WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                         PVOID pCreateParams);
/* Under PM this loads, processes and destroys the dialog, so its controls are gone when it
   returns. The dialog procedure must copy out what the user entered before dismissing. */
ULONG APIENTRY WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                         PVOID pCreateParams);
/* Takes a template already in memory, where WinLoadDlg finds one by module and id. */
HWND APIENTRY WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                           PVOID pCreateParams);
ULONG APIENTRY WinProcessDlg(HWND hwndDlg);
/* Ends the wait in WinProcessDlg and hides the dialog but does not destroy it. A caller that used
   WinLoadDlg can therefore still read the controls afterwards. */
BOOL APIENTRY WinDismissDlg(HWND hwndDlg, ULONG usResult);
/* A dialog procedure passes on here what it does not handle. PM's default for WM_COMMAND dismisses
   the dialog with the command's id, so a procedure that must keep the dialog open has to answer
   that message itself. */
MRESULT APIENTRY WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
/* The EDI_NEXT and EDI_PREV codes search from hwnd and wrap around, so a loop over a group ends
   when the starting control comes back, not on a null handle. */
HWND APIENTRY WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code);
/* Dialog units to pixels (fCalcWindowCoords TRUE) or back. */
BOOL APIENTRY WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);

MRESULT APIENTRY WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
ULONG APIENTRY WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
LONG APIENTRY WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL APIENTRY WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
BOOL APIENTRY WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned);
BOOL APIENTRY WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);

/* ---- Buttons (WC_BUTTON) ---- */
#define BS_PUSHBUTTON 0L
#define BS_CHECKBOX 1L
#define BS_AUTOCHECKBOX 2L
#define BS_RADIOBUTTON 3L
#define BS_AUTORADIOBUTTON 4L
#define BS_3STATE 5L
#define BS_AUTO3STATE 6L
#define BS_USERBUTTON 7L
/* The primary styles are numbers, not bits: BS_CHECKBOX | BS_AUTOCHECKBOX is 1 | 2 = 3, which is
   BS_RADIOBUTTON. Mask before comparing: 0x0402 & 0x000F is 2, an auto check box that also has
   BS_DEFAULT. */
#define BS_PRIMARYSTYLES 0x000FL
#define BS_TEXT 0x0010L
#define BS_MINIICON 0x0020L
#define BS_BITMAP 0x0040L
#define BS_ICON 0x0080L
#define BS_HELP 0x0100L
#define BS_SYSCOMMAND 0x0200L
#define BS_DEFAULT 0x0400L
#define BS_NOPOINTERFOCUS 0x0800L
#define BS_NOBORDER 0x1000L
#define BS_NOCURSORSELECT 0x2000L
#define BS_AUTOSIZE 0x4000L

#define BM_CLICK 0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYHILITE 0x0122
#define BM_SETHILITE 0x0123
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125
#define BM_SETDEFAULT 0x0126
#define BM_AUTOSIZE 0x0128

#define BN_CLICKED 1
#define BN_DBLCLICKED 2
#define BN_PAINT 3

/* The reply passes through uintptr_t because a pointer-sized MRESULT cannot be cast straight to 16
   bits in C++. */
static inline USHORT WinCheckButton(HWND hwndDlg, ULONG usId, USHORT usChkstate) {
    return (USHORT)(uintptr_t)WinSendDlgItemMsg(hwndDlg, usId, BM_SETCHECK, MPFROMSHORT(usChkstate), (MPARAM)0);
}
static inline USHORT WinQueryButtonCheckstate(HWND hwndDlg, ULONG usId) {
    return (USHORT)(uintptr_t)WinSendDlgItemMsg(hwndDlg, usId, BM_QUERYCHECK, (MPARAM)0, (MPARAM)0);
}
#define WinEnableControl(hwndDlg, id, fEnable) WinEnableWindow(WinWindowFromID(hwndDlg, id), fEnable)
#define WinIsControlEnabled(hwndDlg, id) ((BOOL)WinIsWindowEnabled(WinWindowFromID(hwndDlg, id)))
#define WinShowControl(hwndDlg, id, fShow) WinShowWindow(WinWindowFromID(hwndDlg, id), fShow)

/* ---- Static controls (WC_STATIC) ---- */
#define SS_TEXT 0x0001L
#define SS_GROUPBOX 0x0002L
#define SS_ICON 0x0003L
#define SS_BITMAP 0x0004L
#define SS_FGNDRECT 0x0005L
#define SS_HALFTONERECT 0x0006L
#define SS_BKGNDRECT 0x0007L
#define SS_FGNDFRAME 0x0008L
#define SS_HALFTONEFRAME 0x0009L
#define SS_BKGNDFRAME 0x000AL
#define SS_SYSICON 0x000BL
/* A flag beside the SS_ type numbers above, which are not bits themselves: SS_TEXT | SS_GROUPBOX
   would be 3, SS_ICON. */
#define SS_AUTOSIZE 0x0040L

#define SM_SETHANDLE 0x0100
#define SM_QUERYHANDLE 0x0101

/* ---- Message boxes ---- */
#define MB_OK 0x0000
/* One value is taken from each digit group: buttons in 0x000F, icon in 0x00F0, default button in
   0x0F00. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 gives 0x0114. Two icons must not be combined,
   as 0x0010 | 0x0020 is MB_ICONASTERISK. */
#define MB_OKCANCEL 0x0001
#define MB_RETRYCANCEL 0x0002
#define MB_ABORTRETRYIGNORE 0x0003
#define MB_YESNO 0x0004
#define MB_YESNOCANCEL 0x0005
#define MB_CANCEL 0x0006
#define MB_ENTER 0x0007
#define MB_ENTERCANCEL 0x0008

#define MB_NOICON 0x0000
#define MB_CUANOTIFICATION 0x0000
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_CUAWARNING 0x0020
#define MB_ICONASTERISK 0x0030
#define MB_ICONHAND 0x0040
#define MB_CUACRITICAL 0x0040
#define MB_QUERY MB_ICONQUESTION
#define MB_WARNING MB_CUAWARNING
#define MB_INFORMATION MB_ICONASTERISK
#define MB_CRITICAL MB_CUACRITICAL
#define MB_ERROR MB_CRITICAL

#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_HELP 0x2000
#define MB_MOVEABLE 0x4000
#define MB_NONMODAL 0x8000

#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_ABORT 3
#define MBID_RETRY 4
#define MBID_IGNORE 5
#define MBID_YES 6
#define MBID_NO 7
#define MBID_HELP 8
#define MBID_ENTER 9
/* This is 65535 in a ULONG result, so a comparison with -1 does not detect it. */
#define MBID_ERROR 0xFFFF

/* A modal message box. A null pszCaption shows the default caption
   "Error", as PM does. Answers the MBID_ of the button pressed. */
ULONG APIENTRY WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                             ULONG flStyle);

OS2_EXTERN_C_END

#endif

/* Standard dialogs: the file dialog (WinFileDlg), the font dialog
   (WinFontDlg) and their default procedures. Records hold native pointers,
   so on 64-bit hosts they are larger than the toolkit's 32-bit records; a
   record of at least the toolkit's size (cbSize 328 for FILEDLG, 168 for
   FONTDLG) is accepted. */
#ifndef OS2PLATFORM_PMSTDDLG_H
#define OS2PLATFORM_PMSTDDLG_H

#include "os2def.h"
#include "bsedos.h"
#include "pmgpi.h"

OS2_EXTERN_C_BEGIN

/* FILEDLG fl */
#define FDS_CENTER 0x00000001L
#define FDS_CUSTOM 0x00000002L
#define FDS_FILTERUNION 0x00000004L
#define FDS_HELPBUTTON 0x00000008L
#define FDS_APPLYBUTTON 0x00000010L
#define FDS_PRELOAD_VOLINFO 0x00000020L
#define FDS_MODELESS 0x00000040L
#define FDS_INCLUDE_EAS 0x00000080L
#define FDS_OPEN_DIALOG 0x00000100L
#define FDS_SAVEAS_DIALOG 0x00000200L
#define FDS_MULTIPLESEL 0x00000400L
#define FDS_ENABLEFILELB 0x00000800L

/* FILEDLG lSRC */
#define FDS_SUCCESSFUL 0
#define FDS_ERR_DEALLOCATE_MEMORY 1
#define FDS_ERR_FILTER_TRUNC 2
#define FDS_ERR_INVALID_DIALOG 3
#define FDS_ERR_INVALID_DRIVE 4
#define FDS_ERR_INVALID_FILTER 5
#define FDS_ERR_INVALID_PATHFILE 6
#define FDS_ERR_OUT_OF_MEMORY 7
#define FDS_ERR_PATH_TOO_LONG 8
#define FDS_ERR_TOO_MANY_FILE_TYPES 9
#define FDS_ERR_INVALID_VERSION 10
#define FDS_ERR_INVALID_CUSTOM_HANDLE 11
#define FDS_ERR_DIALOG_LOAD_ERROR 12
#define FDS_ERR_DRIVE_ERROR 13

/* Control ids of the file dialog */
#define DID_FILE_DIALOG 256
#define DID_FILENAME_TXT 257
#define DID_FILENAME_ED 258
#define DID_DRIVE_TXT 259
#define DID_DRIVE_CB 260
#define DID_FILTER_TXT 261
#define DID_FILTER_CB 262
#define DID_DIRECTORY_TXT 263
#define DID_DIRECTORY_LB 264
#define DID_FILES_TXT 265
#define DID_FILES_LB 266
#define DID_HELP_PB 267
#define DID_APPLY_PB 268
#define DID_OK_PB DID_OK
#define DID_CANCEL_PB DID_CANCEL

typedef PSZ APSZ[1];
typedef APSZ *PAPSZ;

typedef struct _FILEDLG {
    ULONG cbSize;
    ULONG fl;
    ULONG ulUser;
    LONG lReturn;
    LONG lSRC;
    PSZ pszTitle;
    PSZ pszOKButton;
    PFNWP pfnDlgProc;
    PSZ pszIType;
    PAPSZ papszITypeList;
    PSZ pszIDrive;
    PAPSZ papszIDriveList;
    HMODULE hMod;
    CHAR szFullFile[CCHMAXPATH];
    PAPSZ papszFQFName;
    ULONG ulFQFCount;
    USHORT usDlgId;
    SHORT x;
    SHORT y;
    SHORT sEAType;
} FILEDLG, *PFILEDLG;

/* Size of the toolkit's 32-bit FILEDLG, the smallest cbSize accepted. */
#define FILEDLG_TOOLKIT_SIZE 328

/* Modal: TRUE once the dialog ran, its answer in lReturn (DID_OK with the
   full path in szFullFile, or DID_CANCEL); 0 on failure, the reason in
   lSRC. The dialog's QWL_USER word holds the record. On DID_OK sEAType is
   the chosen file type's index in papszITypeList (a pszIType missing from
   the list counts as one more entry after it), or -1 for all files; with
   FDS_MULTIPLESEL papszFQFName holds the ulFQFCount chosen full paths. */
HWND APIENTRY WinFileDlg(HWND hwndP, HWND hwndO, PFILEDLG pfild);
MRESULT APIENTRY WinDefFileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
/* Frees the papszFQFName list of an FDS_MULTIPLESEL dialog. TRUE for a
   list the dialog handed out (each list once) and for NULL; FALSE for any
   other pointer, which is left alone. */
BOOL APIENTRY WinFreeFileDlgList(PAPSZ papszFQFName);

/* FONTDLG fl */
#define FNTS_CENTER 0x00000001L
#define FNTS_CUSTOM 0x00000002L
#define FNTS_OWNERDRAWPREVIEW 0x00000004L
#define FNTS_HELPBUTTON 0x00000008L
#define FNTS_APPLYBUTTON 0x00000010L
#define FNTS_RESETBUTTON 0x00000020L
#define FNTS_MODELESS 0x00000040L
#define FNTS_INITFROMFATTRS 0x00000080L
#define FNTS_BITMAPONLY 0x00000100L
#define FNTS_VECTORONLY 0x00000200L
#define FNTS_FIXEDWIDTHONLY 0x00000400L
#define FNTS_PROPORTIONALONLY 0x00000800L
#define FNTS_NOSYNTHESIZEDFONTS 0x00001000L

/* FONTDLG flFlags */
#define FNTF_NOVIEWSCREENFONTS 1L
#define FNTF_NOVIEWPRINTERFONTS 2L
#define FNTF_SCREENFONTSELECTED 4L
#define FNTF_PRINTERFONTSELECTED 8L

/* FONTDLG lSRC */
#define FNTS_SUCCESSFUL 0
#define FNTS_ERR_INVALID_DIALOG 3
#define FNTS_ERR_ALLOC_SHARED_MEM 4
#define FNTS_ERR_INVALID_PARM 5
#define FNTS_ERR_OUT_OF_MEMORY 7
#define FNTS_ERR_INVALID_VERSION 10
#define FNTS_ERR_DIALOG_LOAD_ERROR 12

/* Control ids of the font dialog */
#define DID_FONT_DIALOG 300
#define DID_NAME 301
#define DID_STYLE 302
#define DID_DISPLAY_FILTER 303
#define DID_PRINTER_FILTER 304
#define DID_SIZE 305
#define DID_SAMPLE 306
#define DID_OUTLINE 307
#define DID_UNDERSCORE 308
#define DID_STRIKEOUT 309
#define DID_HELP_BUTTON 310
#define DID_APPLY_BUTTON 311
#define DID_RESET_BUTTON 312
#define DID_OK_BUTTON DID_OK
#define DID_CANCEL_BUTTON DID_CANCEL
#define DID_NAME_PREFIX 313
#define DID_STYLE_PREFIX 314
#define DID_SIZE_PREFIX 315
#define DID_SAMPLE_GROUPBOX 316
#define DID_EMPHASIS_GROUPBOX 317

/* Messages the font dialog sends to its own procedure as the choice changes */
#define FNTM_FACENAMECHANGED (WM_USER + 50)  /* mp1 PSZ family name */
#define FNTM_POINTSIZECHANGED (WM_USER + 51) /* mp1 PSZ size text, mp2 FIXED size */
#define FNTM_STYLECHANGED (WM_USER + 52)     /* mp1 PSTYLECHANGE */

typedef struct _STYLECHANGE {
    USHORT usWeight;
    USHORT usWeightOld;
    USHORT usWidth;
    USHORT usWidthOld;
    ULONG flType;
    ULONG flTypeOld;
    ULONG flTypeMask;
    ULONG flTypeMaskOld;
    ULONG flStyle;
    ULONG flStyleOld;
    ULONG flStyleMask;
    ULONG flStyleMaskOld;
} STYLECHANGE, *PSTYLECHANGE;

/* FONTDLG usWeight and usWidth */
#define FWEIGHT_DONT_CARE 0
#define FWEIGHT_ULTRA_LIGHT 1
#define FWEIGHT_EXTRA_LIGHT 2
#define FWEIGHT_LIGHT 3
#define FWEIGHT_SEMI_LIGHT 4
#define FWEIGHT_NORMAL 5
#define FWEIGHT_SEMI_BOLD 6
#define FWEIGHT_BOLD 7
#define FWEIGHT_EXTRA_BOLD 8
#define FWEIGHT_ULTRA_BOLD 9
#define FWIDTH_DONT_CARE 0
#define FWIDTH_NORMAL 5

typedef struct _FONTDLG {
    ULONG cbSize;
    HPS hpsScreen;
    HPS hpsPrinter;
    PSZ pszTitle;
    PSZ pszPreview;
    PSZ pszPtSizeList;
    PFNWP pfnDlgProc;
    PSZ pszFamilyname;
    FIXED fxPointSize;
    ULONG fl;
    ULONG flFlags;
    ULONG flType;
    ULONG flTypeMask;
    ULONG flStyle;
    ULONG flStyleMask;
    LONG clrFore;
    LONG clrBack;
    ULONG ulUser;
    LONG lReturn;
    LONG lSRC;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lExternalLeading;
    HMODULE hMod;
    FATTRS fAttrs;
    SHORT sNominalPointSize;
    USHORT usWeight;
    USHORT usWidth;
    SHORT x;
    SHORT y;
    USHORT usDlgId;
    USHORT usFamilyBufLen;
    USHORT usReserved;
} FONTDLG, *PFONTDLG;

/* Size of the toolkit's 32-bit FONTDLG, the smallest cbSize accepted. */
#define FONTDLG_TOOLKIT_SIZE 168

/* Modal: TRUE once the dialog ran, its answer in lReturn (DID_OK or
   DID_CANCEL); FNTS_MODELESS: the dialog window. 0 on failure, the reason
   in lSRC. The dialog's QWL_USER word holds the record. */
HWND APIENTRY WinFontDlg(HWND hwndP, HWND hwndO, PFONTDLG pfntd);
/* DID_APPLY_BUTTON fills the record as DID_OK does and keeps the dialog open. */
MRESULT APIENTRY WinDefFontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

OS2_EXTERN_C_END

#endif

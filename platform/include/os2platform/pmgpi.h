/* Graphics: presentation spaces, colours, clipping, lines, areas, paths,
   fonts and text, bitmaps, and the window drawing helpers of the window
   manager that work on a presentation space (WinFillRect, WinDrawText, ...).
   Coordinates are pixels with the origin at the lower left. */
#ifndef OS2PLATFORM_PMGPI_H
#define OS2PLATFORM_PMGPI_H

#include "os2def.h"
#include "os2res.h"

/* Declares the drawing interface, in which a presentation space carries the state that the calls
   share: colours, mixes, current position, font, clipping and selected bitmap. For off-screen work
   a program opens a device context, creates a presentation space on it, selects a bitmap and
   draws, then releases them in the reverse order. Attribute calls change what later drawing calls
   do, so a helper that alters them should save and restore the space. The structures describe
   fonts and bitmaps both in memory and in files, which is why their sizes are asserted at the end. */
OS2_EXTERN_C_BEGIN

typedef LHANDLE HMF;
typedef HRGN *PHRGN;

/* ---- Results ---- */
#define GPI_ERROR 0L
#define GPI_OK 1L
/* A second failure value for calls in which 0 is a valid answer, such as a colour or a count.
   Check which of the two a call uses before testing its result. */
#define GPI_ALTERROR (-1L)
#define GPI_HITS 2L

/* ---- Colours ---- */
#define CLR_NOINDEX (-254L)
#define CLR_ERROR (-255L)
/* CLR_FALSE and CLR_TRUE stand for all plane bits clear and all set, which suits masks. They sit
   outside the index range 0 to 15, as the other negative values do. */
#define CLR_FALSE (-5L)
#define CLR_TRUE (-4L)
#define CLR_DEFAULT (-3L)
#define CLR_WHITE (-2L)
#define CLR_BLACK (-1L)
#define CLR_BACKGROUND 0L
#define CLR_BLUE 1L
#define CLR_RED 2L
#define CLR_PINK 3L
#define CLR_GREEN 4L
#define CLR_CYAN 5L
#define CLR_YELLOW 6L
#define CLR_NEUTRAL 7L
#define CLR_DARKGRAY 8L
#define CLR_DARKBLUE 9L
#define CLR_DARKRED 10L
#define CLR_DARKPINK 11L
#define CLR_DARKGREEN 12L
#define CLR_DARKCYAN 13L
#define CLR_BROWN 14L
#define CLR_PALEGRAY 15L

/* Colours below are 0x00RRGGBB with a zero top byte, so a negative error cannot be mistaken for
   one of them. */
#define RGB_ERROR (-255L)
#define RGB_BLACK 0x00000000L
#define RGB_BLUE 0x000000FFL
#define RGB_GREEN 0x0000FF00L
#define RGB_CYAN 0x0000FFFFL
#define RGB_RED 0x00FF0000L
#define RGB_PINK 0x00FF00FFL
#define RGB_YELLOW 0x00FFFF00L
#define RGB_WHITE 0x00FFFFFFL

/* GpiCreateLogColorTable options and formats */
#define LCOL_RESET 0x0001L
#define LCOL_REALIZABLE 0x0002L
#define LCOL_PURECOLOR 0x0004L
#define LCOL_OVERRIDE_DEFAULT_COLORS 0x0008L
#define LCOL_REALIZED 0x0010L
#define LCOLF_DEFAULT 0L
/* The format decides how alTable is read. LCOLF_INDRGB takes index and RGB pairs, so two colours
   need a count of 4. LCOLF_CONSECRGB takes RGB values alone, so a start of 16 and a count of 4
   fills indexes 16 to 19. */
#define LCOLF_INDRGB 1L
#define LCOLF_CONSECRGB 2L
/* In this mode colour arguments are RGB values instead of table indexes. CLR_RED, which is 2,
   would then mean 0x000002, almost black, so use the RGB_ constants after switching. */
#define LCOLF_RGB 3L
#define LCOLF_PALETTE 4L
#define LCOLOPT_REALIZED 0x0001L
#define LCOLOPT_INDEX 0x0002L
#define QLCT_ERROR (-1L)
#define QLCT_RGB (-2L)
/* Has the same value as QLCT_ERROR, so the two cannot be separate cases of one switch. */
#define QLCT_NOTLOADED (-1L)

/* ---- Mixes ---- */
#define FM_ERROR (-1L)
#define FM_DEFAULT 0L
#define FM_OR 1L
#define FM_OVERPAINT 2L
#define FM_LEAVEALONE 5L
/* The numbers are not in listing order: leave-alone is 5 and XOR is 4. Tables indexed by mix must
   follow the values. */
#define FM_XOR 4L
#define FM_AND 6L
#define FM_SUBTRACT 7L
#define FM_MASKSRCNOT 8L
#define FM_ZERO 9L
#define FM_NOTMERGESRC 10L
#define FM_NOTXORSRC 11L
#define FM_INVERT 12L
#define FM_MERGESRCNOT 13L
#define FM_NOTCOPYSRC 14L
#define FM_MERGENOTSRC 15L
#define FM_NOTMASKSRC 16L
#define FM_ONE 17L

#define BM_ERROR (-1L)
/* PM's default background mix is leave-alone, while the foreground default is overpaint. Text
   therefore shows what lies behind it until BM_OVERPAINT is set. */
#define BM_DEFAULT 0L
#define BM_OR 1L
#define BM_OVERPAINT 2L
#define BM_LEAVEALONE 5L
#define BM_XOR 4L

/* ---- Patterns ---- */
#define PATSYM_ERROR (-1L)
#define PATSYM_DEFAULT 0L
#define PATSYM_DENSE1 1L
#define PATSYM_DENSE2 2L
#define PATSYM_DENSE3 3L
#define PATSYM_DENSE4 4L
#define PATSYM_DENSE5 5L
#define PATSYM_DENSE6 6L
#define PATSYM_DENSE7 7L
#define PATSYM_DENSE8 8L
#define PATSYM_VERT 9L
#define PATSYM_HORIZ 10L
#define PATSYM_DIAG1 11L
#define PATSYM_DIAG2 12L
#define PATSYM_DIAG3 13L
#define PATSYM_DIAG4 14L
#define PATSYM_NOSHADE 15L
#define PATSYM_SOLID 16L
#define PATSYM_HALFTONE 17L
#define PATSYM_HATCH 18L
#define PATSYM_DIAGHATCH 19L
#define PATSYM_BLANK 64L

/* ---- Line types ---- */
#define LINETYPE_ERROR (-1L)
#define LINETYPE_DEFAULT 0L
#define LINETYPE_DOT 1L
#define LINETYPE_SHORTDASH 2L
#define LINETYPE_DASHDOT 3L
#define LINETYPE_DOUBLEDOT 4L
#define LINETYPE_LONGDASH 5L
#define LINETYPE_DASHDOUBLEDOT 6L
#define LINETYPE_SOLID 7L
#define LINETYPE_INVISIBLE 8L
#define LINETYPE_ALTERNATE 9L

/* ---- Boxes, arcs, areas and paths ---- */
#define DRO_FILL 1L
#define DRO_OUTLINE 2L
/* The sum of the two above, 1 | 2 = 3, so fill and outline can be tested as bits. */
#define DRO_OUTLINEFILL 3L

/* The zero constants only name the absence of a flag and cannot be tested with &. An area without
   options is unbounded, alternate and inclusive. */
#define BA_NOBOUNDARY 0L
#define BA_BOUNDARY 0x0002L
#define BA_ALTERNATE 0L
#define BA_WINDING 0x0004L
#define BA_INCL 0L
#define BA_EXCL 0x0008L

#define FPATH_ALTERNATE 0L
/* Not interchangeable with the BA_ flags: winding is 0x0002 here but 0x0004 for areas, and 0x0002
   there means BA_BOUNDARY. */
#define FPATH_WINDING 0x0002L
#define FPATH_INCL 0L
#define FPATH_EXCL 0x0008L

/* Maps the unit circle to an ellipse by x' = P*x + R*y and y' = S*x + Q*y. With P = 3, Q = 2 and R
   = S = 0, a full arc with multiplier 10 has half-axes 30 and 20. */
typedef struct _ARCPARAMS { LONG lP; LONG lQ; LONG lR; LONG lS; } ARCPARAMS, *PARCPARAMS;
/* FIXED holds 16 fraction bits, so 12.5 is stored as 12.5 * 65536 = 819200. A plain integer stored
   here would be a tiny fraction of a pixel. */
typedef struct _SIZEF { FIXED cx; FIXED cy; } SIZEF, *PSIZEF;

/* ---- Regions and clipping ---- */
#define RGN_ERROR 0L
/* An empty region is a successful result; RGN_ERROR alone means failure. */
#define RGN_NULL 1L
#define RGN_RECT 2L
#define RGN_COMPLEX 3L
#define PRGN_ERROR 0L
#define PRGN_OUTSIDE 1L
#define PRGN_INSIDE 2L
#define RRGN_ERROR 0L
#define RRGN_OUTSIDE 1L
#define RRGN_PARTIAL 2L
#define RRGN_INSIDE 3L
#define CRGN_OR 1L
/* CRGN_COPY takes the first source and ignores the second. CRGN_DIFF below keeps the first source
   minus the second, so operand order matters there. */
#define CRGN_COPY 2L
#define CRGN_XOR 4L
#define CRGN_AND 6L
#define CRGN_DIFF 7L
#define HRGN_ERROR ((HRGN)-1)

/* ---- Device contexts and presentation spaces ---- */
#define OD_QUEUED 2L
#define OD_DIRECT 5L
#define OD_INFO 6L
#define OD_METAFILE 7L
#define OD_MEMORY 8L
#define DEV_ERROR 0L
#define DEV_OK 1L
/* The units occupy a field in steps of 4 and are not flags: PU_ARBITRARY | PU_PELS is 0x000C,
   PU_LOMETRIC. Add one PU_ value to the GPIF_, GPIT_ and GPIA_ bits, as in PU_PELS | GPIA_ASSOC =
   0x4008. */
#define PU_ARBITRARY 0x0004L
#define PU_PELS 0x0008L
#define PU_LOMETRIC 0x000CL
#define PU_HIMETRIC 0x0010L
#define PU_LOENGLISH 0x0014L
#define PU_HIENGLISH 0x0018L
#define PU_TWIPS 0x001CL
#define GPIF_DEFAULT 0L
#define GPIF_SHORT 0x0100L
#define GPIF_LONG 0x0200L
#define GPIT_NORMAL 0L
#define GPIT_MICRO 0x1000L
#define GPIA_NOASSOC 0L
#define GPIA_ASSOC 0x4000L
typedef PSZ *PDEVOPENDATA;

/* ---- Fonts and text ---- */
#define FACESIZE 32
#define LCID_ERROR (-1L)
#define LCID_DEFAULT 0L
#define FONT_DEFAULT 1L
#define FONT_MATCH 2L

#define FATTR_SEL_ITALIC 0x0001
#define FATTR_SEL_UNDERSCORE 0x0002
#define FATTR_SEL_OUTLINE 0x0008
#define FATTR_SEL_STRIKEOUT 0x0010
#define FATTR_SEL_BOLD 0x0020
#define FATTR_TYPE_KERNING 0x0004
/* The type bits here differ from FM_TYPE_: MBCS is 0x0008 in FATTRS but 0x0018 in FONTMETRICS.
   Translate fsType between the structures; do not copy it. */
#define FATTR_TYPE_MBCS 0x0008
#define FATTR_TYPE_DBCS 0x0010
#define FATTR_TYPE_ANTIALIASED 0x0020
#define FATTR_FONTUSE_NOMIX 0x0002
#define FATTR_FONTUSE_OUTLINE 0x0004
#define FATTR_FONTUSE_TRANSFORMABLE 0x0008

#define FM_TYPE_FIXED 0x0001
#define FM_TYPE_LICENSED 0x0002
#define FM_TYPE_KERNING 0x0004
#define FM_TYPE_DBCS 0x0010
/* Contains the FM_TYPE_DBCS bit. For a DBCS font 0x0010 & 0x0018 is nonzero, so test for MBCS by
   comparing the masked value with 0x0018. */
#define FM_TYPE_MBCS 0x0018
#define FM_TYPE_FACETRUNC 0x1000
#define FM_TYPE_FAMTRUNC 0x2000
#define FM_TYPE_ATOMS 0x4000
#define FM_TYPE_64K 0x8000
#define FM_DEFN_OUTLINE 0x0001
#define FM_DEFN_IFI 0x0002
#define FM_DEFN_WIN 0x0004
#define FM_DEFN_GENERIC 0x8000
#define FM_SEL_ITALIC 0x0001
#define FM_SEL_UNDERSCORE 0x0002
#define FM_SEL_NEGATIVE 0x0004
#define FM_SEL_OUTLINE 0x0008
#define FM_SEL_STRIKEOUT 0x0010
#define FM_SEL_BOLD 0x0020
#define FM_SEL_ISO9241_TESTED 0x0040
#define FM_CAP_NOMIX 0x0001

#define QF_PUBLIC 0x0001L
#define QF_PRIVATE 0x0002L
#define QF_NO_GENERIC 0x0004L
#define QF_NO_DEVICE 0x0008L

#define CHS_OPAQUE 0x0001L
#define CHS_VECTOR 0x0002L
/* Without this flag, drawing a string moves the current position to its end, which lets successive
   calls continue a line. */
#define CHS_LEAVEPOS 0x0008L
#define CHS_CLIP 0x0010L
#define CHS_UNDERSCORE 0x0200L
#define CHS_STRIKEOUT 0x0400L

#define QCHS_ERROR 0L

#define TXTBOX_TOPLEFT 0L
#define TXTBOX_BOTTOMLEFT 1L
#define TXTBOX_TOPRIGHT 2L
#define TXTBOX_BOTTOMRIGHT 3L
#define TXTBOX_CONCAT 4L
/* The length of the point array that receives the whole text box. The other TXTBOX_ values index
   it, and the x of TXTBOX_CONCAT is the advance to the next string. */
#define TXTBOX_COUNT 5L

typedef struct _FATTRS {
    /* Set to sizeof(FATTRS), which is 56. */
    USHORT usRecordLength;
    USHORT fsSelection;
    /* Zero leaves the choice to font matching by name and size. A value copied from
       FONTMETRICS.lMatch asks for that particular font. */
    LONG lMatch;
    CHAR szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    /* This and the average width select a bitmap font's size. For outline fonts PM expects both to
       be zero, and the size comes from GpiSetCharBox. */
    LONG lMaxBaselineExt;
    LONG lAveCharWidth;
    USHORT fsType;
    USHORT fsFontUse;
} FATTRS, *PFATTRS;

typedef struct _PANOSE {
    BYTE bFamilyType;
    BYTE bSerifStyle;
    BYTE bWeight;
    BYTE bProportion;
    BYTE bContrast;
    BYTE bStrokeVariation;
    BYTE bArmStyle;
    BYTE bLetterform;
    BYTE bMidline;
    BYTE bXHeight;
    BYTE fbPassedISO;
    BYTE fbFailedISO;
} PANOSE, *PPANOSE;

typedef struct _FONTMETRICS {
    CHAR szFamilyname[FACESIZE];
    CHAR szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lLowerCaseAscent;
    LONG lLowerCaseDescent;
    /* Already part of the ascender, unlike external leading, so it must not be added again to the
       line height. */
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lEmInc;
    /* Ascender plus descender. With 13 and 3 this is 16, and an external leading of 2 makes the
       line spacing 18. */
    LONG lMaxBaselineExt;
    SHORT sCharSlope;
    SHORT sInlineDir;
    SHORT sCharRot;
    USHORT usWeightClass;
    USHORT usWidthClass;
    SHORT sXDeviceRes;
    SHORT sYDeviceRes;
    SHORT sFirstChar;
    SHORT sLastChar;
    SHORT sDefaultChar;
    SHORT sBreakChar;
    /* Point sizes are in tenths of a point, so 120 means 12 points. */
    SHORT sNominalPointSize;
    SHORT sMinimumPointSize;
    SHORT sMaximumPointSize;
    USHORT fsType;
    USHORT fsDefn;
    USHORT fsSelection;
    USHORT fsCapabilities;
    LONG lSubscriptXSize;
    LONG lSubscriptYSize;
    LONG lSubscriptXOffset;
    LONG lSubscriptYOffset;
    LONG lSuperscriptXSize;
    LONG lSuperscriptYSize;
    LONG lSuperscriptXOffset;
    LONG lSuperscriptYOffset;
    LONG lUnderscoreSize;
    LONG lUnderscorePosition;
    LONG lStrikeoutSize;
    LONG lStrikeoutPosition;
    SHORT sKerningPairs;
    SHORT sFamilyClass;
    LONG lMatch;
    LONG FamilyNameAtom;
    LONG FaceNameAtom;
    PANOSE panose;
} FONTMETRICS, *PFONTMETRICS;

/* ---- Bitmaps ---- */
#define BFT_ICON 0x4349        /* 'IC' */
/* The tag is a little-endian USHORT: 0x4D42 is stored as 0x42, 0x4D, which reads as "BM" in the
   file. */
#define BFT_BMAP 0x4D42        /* 'BM' */
#define BFT_POINTER 0x5450     /* 'PT' */
#define BFT_COLORICON 0x4943   /* 'CI' */
#define BFT_COLORPOINTER 0x5043 /* 'CP' */
#define BFT_BITMAPARRAY 0x4142 /* 'BA' */

#define BCA_UNCOMP 0L
#define BCA_RLE8 1L
#define BCA_RLE4 2L
#define BCA_HUFFMAN1D 3L
#define BCA_RLE24 4L

#define CBM_INIT 0x0004L
#define BMB_ERROR (-1L)
/* All bits set, so a test against zero misses it. GpiSetBitmap needs the distinction, since a null
   handle means that no bitmap was selected before. */
#define HBM_ERROR ((HBITMAP)-1)

/* Each code is a truth table over pattern 0xF0, source 0xCC and destination 0xAA. ROP_SRCPAINT is
   0xCC | 0xAA = 0xEE, and ROP_SRCERASE, source and not destination, is 0xCC & 0x55 = 0x44. */
#define ROP_SRCCOPY 0x00CCL
#define ROP_SRCPAINT 0x00EEL
#define ROP_SRCAND 0x0088L
#define ROP_SRCINVERT 0x0066L
#define ROP_SRCERASE 0x0044L
#define ROP_NOTSRCCOPY 0x0033L
#define ROP_NOTSRCERASE 0x0011L
#define ROP_MERGECOPY 0x00C0L
#define ROP_MERGEPAINT 0x00BBL
#define ROP_PATCOPY 0x00F0L
#define ROP_PATPAINT 0x00FBL
#define ROP_PATINVERT 0x005AL
#define ROP_DSTINVERT 0x0055L
#define ROP_ZERO 0x0000L
#define ROP_ONE 0x00FFL

#define BBO_OR 0L
#define BBO_AND 1L
#define BBO_IGNORE 2L
#define BBO_PAL_COLORS 4L
#define BBO_NO_COLOR_INFO 8L

#pragma pack(push, 1)
/* The older header with 16-bit dimensions. Readers tell it from the newer form by cbFix, which is
   12 here and 64 for a full BITMAPINFOHEADER2. */
typedef struct _BITMAPINFOHEADER {
    ULONG cbFix;
    USHORT cx;
    USHORT cy;
    USHORT cPlanes;
    USHORT cBitCount;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER;

typedef struct _BITMAPINFO {
    ULONG cbFix;
    USHORT cx;
    USHORT cy;
    USHORT cPlanes;
    USHORT cBitCount;
    /* Only the first entry of a variable-length table. With 3-byte entries, a 16-colour bitmap
       needs 12 + 16 * 3 = 60 bytes, so allocating sizeof(BITMAPINFO) is too little. */
    RGB argbColor[1];
} BITMAPINFO, *PBITMAPINFO;

/* Clear the whole structure before filling in the size, plane and bit count fields, since cbFix
   tells the callee how many of the later fields to read. */
typedef struct _BITMAPINFOHEADER2 {
    ULONG cbFix;
    ULONG cx;
    ULONG cy;
    USHORT cPlanes;
    USHORT cBitCount;
    ULONG ulCompression;
    ULONG cbImage;
    ULONG cxResolution;
    ULONG cyResolution;
    ULONG cclrUsed;
    ULONG cclrImportant;
    USHORT usUnits;
    USHORT usReserved;
    USHORT usRecording;
    USHORT usRendering;
    ULONG cSize1;
    ULONG cSize2;
    ULONG ulColorEncoding;
    ULONG ulIdentifier;
} BITMAPINFOHEADER2, *PBITMAPINFOHEADER2;

typedef struct _BITMAPINFO2 {
    ULONG cbFix;
    ULONG cx;
    ULONG cy;
    USHORT cPlanes;
    USHORT cBitCount;
    ULONG ulCompression;
    ULONG cbImage;
    ULONG cxResolution;
    ULONG cyResolution;
    ULONG cclrUsed;
    ULONG cclrImportant;
    USHORT usUnits;
    USHORT usReserved;
    USHORT usRecording;
    USHORT usRendering;
    ULONG cSize1;
    ULONG cSize2;
    ULONG ulColorEncoding;
    ULONG ulIdentifier;
    /* Entries take 4 bytes here, so a 256-colour table brings the block to 64 + 256 * 4 = 1088
       bytes. */
    RGB2 argbColor[1];
} BITMAPINFO2, *PBITMAPINFO2;

/* Packing matters here: cbSize follows a USHORT at offset 2, and natural alignment would move it
   to 4 and shift all later fields from their file positions. */
typedef struct _BITMAPFILEHEADER {
    USHORT usType;
    ULONG cbSize;
    SHORT xHotspot;
    SHORT yHotspot;
    /* Counted from the start of the file, not from this header, which matters when the header sits
       inside a bitmap array. */
    ULONG offBits;
    BITMAPINFOHEADER bmp;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER;

typedef struct _BITMAPFILEHEADER2 {
    USHORT usType;
    ULONG cbSize;
    SHORT xHotspot;
    SHORT yHotspot;
    ULONG offBits;
    BITMAPINFOHEADER2 bmp2;
} BITMAPFILEHEADER2, *PBITMAPFILEHEADER2;

typedef struct _BITMAPARRAYFILEHEADER2 {
    USHORT usType;
    ULONG cbSize;
    /* File offset of the next array element, with zero ending the chain. */
    ULONG offNext;
    USHORT cxDisplay;
    USHORT cyDisplay;
    BITMAPFILEHEADER2 bfh2;
} BITMAPARRAYFILEHEADER2, *PBITMAPARRAYFILEHEADER2;
#pragma pack(pop)

/* ---- Window drawing helpers (WinDrawText, WinDrawBitmap, ...) ---- */
#define DT_LEFT 0x00000000L
/* Measures instead of drawing and writes the resulting extent back into the rectangle, so pass a
   copy if the original is still needed. */
#define DT_QUERYEXTENT 0x00000002L
#define DT_UNDERSCORE 0x00000010L
#define DT_STRIKEOUT 0x00000020L
#define DT_TEXTATTRS 0x00000040L
#define DT_EXTERNALLEADING 0x00000080L
#define DT_CENTER 0x00000100L
#define DT_RIGHT 0x00000200L
#define DT_TOP 0x00000000L
#define DT_VCENTER 0x00000400L
#define DT_BOTTOM 0x00000800L
#define DT_HALFTONE 0x00001000L
#define DT_MNEMONIC 0x00002000L
/* WinDrawText draws one line per call and returns how many characters it used. To fill a
   paragraph, advance the text by that count, lower the rectangle's top and repeat until nothing is
   left. */
#define DT_WORDBREAK 0x00004000L
#define DT_ERASERECT 0x00008000L

#define DB_PATCOPY 0x0000L
#define DB_PATINVERT 0x0001L
#define DB_DESTINVERT 0x0002L
#define DB_AREAMIXMODE 0x0003L
/* Mask for the drawing mode, whose values are numbers: DB_AREAMIXMODE is 3 and does not mean
   pattern invert plus destination invert. */
#define DB_ROP 0x0007L
#define DB_INTERIOR 0x0008L
#define DB_AREAATTRS 0x0010L
#define DB_STANDARD 0x0100L
#define DB_DLGBORDER 0x0200L

#define DBM_NORMAL 0x0000L
#define DBM_INVERT 0x0001L
#define DBM_HALFTONE 0x0002L
/* With this flag PM reads pptlDst as a pointer to a whole RECTL, so passing a single POINTL would
   make it read past the end. */
#define DBM_STRETCH 0x0004L
#define DBM_IMAGEATTRS 0x0008L

#define DP_NORMAL 0x0000L
#define DP_HALFTONED 0x0001L
#define DP_INVERTED 0x0002L
#define DP_MINI 0x0004L

/* ---- Presentation spaces and device contexts ---- */
HDC APIENTRY DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp);
/* For a metafile context the result is the metafile handle, which the caller then owns. Destroy
   the presentation space associated with the context first. */
HMF APIENTRY DevCloseDC(HDC hdc);
/* GPIA_ASSOC ties the new space to hdc, which must stay open while the space is in use. */
HPS APIENTRY GpiCreatePS(HAB hab, HDC hdc, PSIZEL psizlSize, ULONG flOptions);
BOOL APIENTRY GpiDestroyPS(HPS hps);
HDC APIENTRY GpiQueryDevice(HPS hps);
BOOL APIENTRY GpiErase(HPS hps);
LONG APIENTRY GpiSavePS(HPS hps);
/* A positive id names a saved state and a negative one counts back, so -1 is the latest. Restoring
   also discards later saves: after ids 1 and 2, restoring 1 leaves 2 unusable. */
BOOL APIENTRY GpiRestorePS(HPS hps, LONG lPSid);

/* ---- Attributes ---- */
BOOL APIENTRY GpiSetColor(HPS hps, LONG lColor);
LONG APIENTRY GpiQueryColor(HPS hps);
BOOL APIENTRY GpiSetBackColor(HPS hps, LONG lColor);
LONG APIENTRY GpiQueryBackColor(HPS hps);
BOOL APIENTRY GpiSetMix(HPS hps, LONG lMixMode);
LONG APIENTRY GpiQueryMix(HPS hps);
BOOL APIENTRY GpiSetBackMix(HPS hps, LONG lMixMode);
LONG APIENTRY GpiQueryBackMix(HPS hps);
BOOL APIENTRY GpiSetPattern(HPS hps, LONG lPatternSymbol);
LONG APIENTRY GpiQueryPattern(HPS hps);
BOOL APIENTRY GpiSetPatternRefPoint(HPS hps, PPOINTL pptlRefPoint);
BOOL APIENTRY GpiSetLineType(HPS hps, LONG lLineType);
LONG APIENTRY GpiQueryLineType(HPS hps);
/* The geometric width takes effect when a path is stroked with GpiStrokePath; ordinary lines keep
   their normal width. */
BOOL APIENTRY GpiSetLineWidthGeom(HPS hps, LONG lLineWidth);
LONG APIENTRY GpiQueryLineWidthGeom(HPS hps);

/* ---- Colour tables ---- */
BOOL APIENTRY GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, PLONG alTable);
LONG APIENTRY GpiQueryColorData(HPS hps, LONG lCount, PLONG alArray);
LONG APIENTRY GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex);
LONG APIENTRY GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor);

/* ---- Lines, boxes, arcs, pels ---- */
BOOL APIENTRY GpiMove(HPS hps, PPOINTL pptlPoint);
BOOL APIENTRY GpiSetCurrentPosition(HPS hps, PPOINTL pptlPoint);
BOOL APIENTRY GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint);
LONG APIENTRY GpiLine(HPS hps, PPOINTL pptlEndPoint);
LONG APIENTRY GpiPolyLine(HPS hps, LONG lCount, PPOINTL aptlPoints);
/* The box runs from the current position to the opposite corner pptlPoint, so set the position
   first. The last two arguments are the full axes of the corner ellipse, and zero gives square
   corners. */
LONG APIENTRY GpiBox(HPS hps, LONG lControl, PPOINTL pptlPoint, LONG lHRound, LONG lVRound);
BOOL APIENTRY GpiSetArcParams(HPS hps, PARCPARAMS parcpArcParams);
BOOL APIENTRY GpiQueryArcParams(HPS hps, PARCPARAMS parcpArcParams);
LONG APIENTRY GpiFullArc(HPS hps, LONG lControl, FIXED fxMultiplier);
LONG APIENTRY GpiSetPel(HPS hps, PPOINTL pptlPoint);
LONG APIENTRY GpiQueryPel(HPS hps, PPOINTL pptlPoint);

/* ---- Areas and paths ---- */
BOOL APIENTRY GpiBeginArea(HPS hps, ULONG flOptions);
/* Closes the bracket opened by GpiBeginArea and only then fills the figures drawn between the two. */
LONG APIENTRY GpiEndArea(HPS hps);
BOOL APIENTRY GpiBeginPath(HPS hps, LONG lPath);
BOOL APIENTRY GpiEndPath(HPS hps);
BOOL APIENTRY GpiCloseFigure(HPS hps);
/* Uses up the path, so filling and then stroking the same shape requires building it twice. */
LONG APIENTRY GpiFillPath(HPS hps, LONG lPath, LONG lOptions);
LONG APIENTRY GpiStrokePath(HPS hps, LONG lPath, ULONG flOptions);
LONG APIENTRY GpiOutlinePath(HPS hps, LONG lPath, LONG lOptions);

/* ---- Regions and clipping (rectangles exclude their right and top edges) ---- */
HRGN APIENTRY GpiCreateRegion(HPS hps, LONG lCount, PRECTL arclRectangles);
BOOL APIENTRY GpiDestroyRegion(HPS hps, HRGN hrgn);
BOOL APIENTRY GpiSetRegion(HPS hps, HRGN hrgn, LONG lCount, PRECTL arclRectangles);
LONG APIENTRY GpiCombineRegion(HPS hps, HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, LONG lMode);
LONG APIENTRY GpiQueryRegionBox(HPS hps, HRGN hrgn, PRECTL prclBound);
LONG APIENTRY GpiPtInRegion(HPS hps, HRGN hrgn, PPOINTL pptlPoint);
BOOL APIENTRY GpiOffsetRegion(HPS hps, HRGN hrgn, PPOINTL pptlOffset);
LONG APIENTRY GpiPaintRegion(HPS hps, HRGN hrgn);
/* The region stays in use by the presentation space until another is set. Select a null region
   before destroying it, and take back the earlier one through phrgnOld. */
LONG APIENTRY GpiSetClipRegion(HPS hps, HRGN hrgn, PHRGN phrgnOld);
LONG APIENTRY GpiIntersectClipRectangle(HPS hps, PRECTL prclRectangle);
LONG APIENTRY GpiExcludeClipRectangle(HPS hps, PRECTL prclRectangle);
LONG APIENTRY GpiQueryClipBox(HPS hps, PRECTL prclBound);

/* ---- Fonts and text (lengths and positions count bytes of UTF-8 text) ---- */
LONG APIENTRY GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, PFATTRS pfatAttrs);
/* Select another character set first, usually LCID_DEFAULT, because a font still in use cannot be
   deleted. */
BOOL APIENTRY GpiDeleteSetId(HPS hps, LONG lLcid);
BOOL APIENTRY GpiSetCharSet(HPS hps, LONG llcid);
LONG APIENTRY GpiQueryCharSet(HPS hps);
BOOL APIENTRY GpiSetCharBox(HPS hps, PSIZEF psizfxBox);
BOOL APIENTRY GpiQueryCharBox(HPS hps, PSIZEF psizfxSize);
BOOL APIENTRY GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);
/* Call once with a requested count of 0 to learn how many fonts match, then allocate that many
   entries and call again. lMetricsLength is the size of one entry, not of the array. */
LONG APIENTRY GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts, LONG lMetricsLength, PFONTMETRICS afmMetrics);
LONG APIENTRY GpiCharString(HPS hps, LONG lCount, PCH pchString);
LONG APIENTRY GpiCharStringAt(HPS hps, PPOINTL pptlPoint, LONG lCount, PCH pchString);
LONG APIENTRY GpiCharStringPos(HPS hps, PRECTL prclRect, ULONG flOptions, LONG lCount, PCH pchString, PLONG alAdx);
LONG APIENTRY GpiCharStringPosAt(HPS hps, PPOINTL pptlStart, PRECTL prclRect, ULONG flOptions, LONG lCount, PCH pchString, PLONG alAdx);
/* Fills lCount + 1 positions, the last being the end of the text. A two-byte UTF-8 character
   passed alone thus needs room for three points. */
BOOL APIENTRY GpiQueryCharStringPos(HPS hps, ULONG flOptions, LONG lCount, PCH pchString, PLONG alXincrements, PPOINTL aptlPositions);
BOOL APIENTRY GpiQueryTextBox(HPS hps, LONG lCount1, PCH pchString, LONG lCount2, PPOINTL aptlPoints);
BOOL APIENTRY GpiQueryWidthTable(HPS hps, LONG lFirstChar, LONG lCount, PLONG alData);

/* ---- Bitmaps ---- */
HBITMAP APIENTRY GpiLoadBitmap(HPS hps, HMODULE Resource, ULONG idBitmap, LONG lWidth, LONG lHeight);
/* The bitmap must not be selected in a presentation space; deselect it with GpiSetBitmap and a
   null handle first. */
BOOL APIENTRY GpiDeleteBitmap(HBITMAP hbm);
HBITMAP APIENTRY GpiCreateBitmap(HPS hps, PBITMAPINFOHEADER2 pbmpNew, ULONG flOptions, PBYTE pbInitData, PBITMAPINFO2 pbmiInfoTable);
HBITMAP APIENTRY GpiSetBitmap(HPS hps, HBITMAP hbm);
BOOL APIENTRY GpiQueryBitmapInfoHeader(HBITMAP hbm, PBITMAPINFOHEADER2 pbmpData);
/* Scan lines run from the bottom up and are padded to 4 bytes. At 24 bits and a width of 5, a line
   takes (5 * 24 + 31) / 32 * 4 = 16 bytes, so size pbBuffer by this and not by 15. */
LONG APIENTRY GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, PBITMAPINFO2 pbmiInfoTable);
LONG APIENTRY GpiSetBitmapBits(HPS hps, LONG lScanStart, LONG lScans, PBYTE pbBuffer, PBITMAPINFO2 pbmiInfoTable);
/* The points are the target's lower left and upper right, then the source's lower left. A fourth
   point, the source's upper right, makes the copy stretch, and flOptions then says how lost lines
   are merged. */
LONG APIENTRY GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, PPOINTL aptlPoints, LONG lRop, ULONG flOptions);
/* Takes the source bitmap directly, without a memory presentation space, and always needs all four
   points. */
LONG APIENTRY GpiWCBitBlt(HPS hpsTarget, HBITMAP hbmSource, LONG lCount, PPOINTL aptlPoints, LONG lRop, ULONG flOptions);

/* ---- Window drawing helpers ---- */
BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
BOOL APIENTRY WinInvertRect(HPS hps, PRECTL prcl);
BOOL APIENTRY WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd);
LONG APIENTRY WinDrawText(HPS hps, LONG cchText, PCH lpchText, PRECTL prcl, LONG clrFore, LONG clrBack, ULONG flCmd);
BOOL APIENTRY WinDrawBitmap(HPS hpsDst, HBITMAP hbm, PRECTL pwrcSrc, PPOINTL pptlDst, LONG clrFore, LONG clrBack, ULONG fl);
BOOL APIENTRY WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);
HPOINTER APIENTRY WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL APIENTRY WinDestroyPointer(HPOINTER hptr);

OS2_EXTERN_C_END

#ifdef __cplusplus
static_assert(sizeof(FATTRS) == 56, "FATTRS layout");
/* Holds only while LONG is 4 bytes: a 64-bit LONG would enlarge the structure and break callers
   that pass its size as lMetricsLength. */
static_assert(sizeof(FONTMETRICS) == 228, "FONTMETRICS layout");
static_assert(sizeof(BITMAPINFOHEADER) == 12, "old bitmap header layout");
static_assert(sizeof(BITMAPINFOHEADER2) == 64, "BITMAPINFOHEADER2 layout");
/* 14 bytes of file fields plus the 12-byte header. Without packing the total would be larger, and
   reading a file straight into the structure would misplace its fields. */
static_assert(sizeof(BITMAPFILEHEADER) == 26, "old bitmap file header layout");
static_assert(sizeof(BITMAPFILEHEADER2) == 78, "BITMAPFILEHEADER2 layout");
/* 14 bytes of array fields plus the 78-byte file header make 92, so a change to either nested
   structure shows up here too. */
static_assert(sizeof(BITMAPARRAYFILEHEADER2) == 92, "BITMAPARRAYFILEHEADER2 layout");
#endif

#endif

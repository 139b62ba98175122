/* Direct manipulation: drag information, dragged items, string handles and
   the DM_ messages a drop target answers. Handles are 32-bit here, so the
   structures have the toolkit's layout on 64-bit hosts too. */
#ifndef OS2PLATFORM_PMDRAG_H
#define OS2PLATFORM_PMDRAG_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

/* Messages to the drop target */
#define DM_DISCARDOBJECT 0x031F
#define DM_PRINTOBJECT 0x0320
#define DM_DRAGOVERNOTIFY 0x0321
#define DM_RENDERFILE 0x0322
#define DM_FILERENDERED 0x0323
#define DM_DRAGERROR 0x0324
#define DM_EMPHASIZETARGET 0x0325
#define DM_DRAGFILECOMPLETE 0x0326
#define DM_RENDERPREPARE 0x0327
#define DM_RENDERCOMPLETE 0x0328
#define DM_RENDER 0x0329
#define DM_PRINT 0x032A
#define DM_ENDCONVERSATION 0x032B
#define DM_DROPHELP 0x032C
#define DM_DRAGLEAVE 0x032D
#define DM_DRAGOVER 0x032E
#define DM_DROP 0x032F

/* DM_DRAGOVER replies (low word; the operation is the high word) */
#define DOR_NODROP 0x0000
#define DOR_DROP 0x0001
#define DOR_NODROPOP 0x0002
#define DOR_NEVERDROP 0x0003

/* Operations */
#define DO_LINK 0x0018
#define DO_COPY 0x0010
#define DO_MOVE 0x0020
#define DO_CREATE 0x0040
#define DO_DEFAULT 0xBFFE
#define DO_UNKNOWN 0xBFFF

/* Operations an item supports */
#define DO_COPYABLE 0x0001
#define DO_MOVEABLE 0x0002
#define DO_LINKABLE 0x0004
#define DO_CREATEABLE 0x0008

/* fsControl of DRAGITEM */
#define DC_OPEN 0x0001
#define DC_REF 0x0002
#define DC_GROUP 0x0004
#define DC_CONTAINER 0x0008
#define DC_PREPARE 0x0010
#define DC_REMOVEABLEMEDIA 0x0020

/* DM_ENDCONVERSATION's second parameter: how the target dealt with the item */
#define DMFL_TARGETSUCCESSFUL 0x0001
#define DMFL_TARGETFAIL 0x0002

/* Common types, mechanisms and formats */
#define DRT_UNKNOWN "UNKNOWN"
#define DRT_TEXT "Plain Text"
#define DRM_OS2FILE "DRM_OS2FILE"
#define DRM_PRINT "DRM_PRINT"
#define DRM_DISCARD "DRM_DISCARD"
#define DRF_UNKNOWN "DRF_UNKNOWN"
#define DRF_TEXT "DRF_TEXT"

typedef struct _DRAGITEM {
    HWND hwndItem;
    ULONG ulItemID;
    HSTR hstrType;
    HSTR hstrRMF;
    HSTR hstrContainerName;
    HSTR hstrSourceName;
    HSTR hstrTargetName;
    SHORT cxOffset;
    SHORT cyOffset;
    USHORT fsControl;
    USHORT fsSupportedOps;
} DRAGITEM, *PDRAGITEM;

/* The items follow the header in the same block. */
typedef struct _DRAGINFO {
    ULONG cbDraginfo;
    USHORT cbDragitem;
    USHORT usOperation;
    HWND hwndSource;
    SHORT xDrop;
    SHORT yDrop;
    USHORT cditem;
    USHORT usReserved;
} DRAGINFO, *PDRAGINFO;

/* fl of DRAGIMAGE */
#define DRG_ICON 0x00000001
#define DRG_BITMAP 0x00000002
#define DRG_POLYGON 0x00000004
#define DRG_STRETCH 0x00000008
#define DRG_TRANSPARENT 0x00000010
#define DRG_CLOSED 0x00000020

typedef struct _DRAGIMAGE {
    USHORT cb;
    USHORT cptl;
    LHANDLE hImage;
    SIZEL sizlStretch;
    ULONG fl;
    SHORT cxOffset;
    SHORT cyOffset;
} DRAGIMAGE, *PDRAGIMAGE;

PDRAGINFO APIENTRY DrgAllocDraginfo(ULONG cditem);
/* Every DrgAllocDraginfo and DrgAccessDraginfo is matched by one
   DrgFreeDraginfo; the block goes with the last of them. */
BOOL APIENTRY DrgFreeDraginfo(PDRAGINFO pdinfo);
BOOL APIENTRY DrgAccessDraginfo(PDRAGINFO pdinfo);
ULONG APIENTRY DrgQueryDragitemCount(PDRAGINFO pdinfo);
PDRAGITEM APIENTRY DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i);
BOOL APIENTRY DrgQueryDragitem(PDRAGINFO pdinfo, ULONG cbBuffer, PDRAGITEM pditem, ULONG iItem);
BOOL APIENTRY DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);

HSTR APIENTRY DrgAddStrHandle(PCSZ psz);
BOOL APIENTRY DrgDeleteStrHandle(HSTR hstr);
/* Deletes the string handles of every item of the block. */
BOOL APIENTRY DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo);
/* Copies at most cbBuffer - 1 bytes and a NUL; returns the bytes copied
   without the NUL. */
ULONG APIENTRY DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);
ULONG APIENTRY DrgQueryStrNameLen(HSTR hstr);

/* Whether the item's rendering mechanism and format string offers the pair;
   a null mechanism or format matches any. */
BOOL APIENTRY DrgVerifyRMF(PDRAGITEM pditem, PCSZ pszMech, PCSZ pszFmt);
BOOL APIENTRY DrgVerifyTrueType(PDRAGITEM pditem, PCSZ pszType);
BOOL APIENTRY DrgVerifyType(PDRAGITEM pditem, PCSZ pszType);

OS2_EXTERN_C_END

#endif

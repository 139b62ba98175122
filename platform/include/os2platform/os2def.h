/* Base types, handles, geometry records and parameter-packing macros shared
   by every part of the platform API. Widths follow the 32-bit OS/2 ABI:
   LONG and ULONG are 32 bits on every host, handles are 32-bit values. */
#ifndef OS2PLATFORM_OS2DEF_H
#define OS2PLATFORM_OS2DEF_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* C++ callers need C linkage so that names match those a C source sees; in C both macros expand to
   nothing. */
#define OS2_EXTERN_C_BEGIN extern "C" {
#define OS2_EXTERN_C_END }
#else
#define OS2_EXTERN_C_BEGIN
#define OS2_EXTERN_C_END
#endif

#define APIENTRY
#define EXPENTRY
#define APIENTRY16
#define PASCAL
#define FAR
#define NEAR
#define VOID void

typedef char CHAR;
typedef unsigned char UCHAR;
typedef int16_t SHORT;
typedef uint16_t USHORT;
/* Built on int32_t and not on long, which is 64 bits on many 64-bit hosts and would change every
   record made of LONGs. */
typedef int32_t LONG;
typedef uint32_t ULONG;
/* A 32-bit integer, not the C++ bool: a masked flag keeps its own value, so test for nonzero and
   do not compare with TRUE. */
typedef uint32_t BOOL;
typedef unsigned char BYTE;
typedef int INT;
typedef unsigned int UINT;
typedef uint32_t APIRET;
typedef int32_t FIXED;
typedef uint32_t ERRORID;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;

typedef CHAR *PCHAR;
typedef CHAR *PCH;
typedef UCHAR *PUCHAR;
typedef SHORT *PSHORT;
typedef USHORT *PUSHORT;
typedef LONG *PLONG;
typedef ULONG *PULONG;
typedef BOOL *PBOOL;
typedef BYTE *PBYTE;
typedef void *PVOID;
typedef PVOID *PPVOID;
typedef char *PSZ;
typedef const char *PCSZ;
typedef PSZ *PPSZ;
typedef FIXED *PFIXED;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif
#define NULLHANDLE ((LHANDLE)0)
#define NULLSHANDLE 0

/* Every handle type below is this same integer, so the compiler does not notice an HPS passed for
   an HWND, and C++ cannot overload on them. */
typedef ULONG LHANDLE;
typedef LHANDLE HWND;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HPS;
typedef LHANDLE HDC;
typedef LHANDLE HRGN;
typedef LHANDLE HBITMAP;
typedef LHANDLE HPOINTER;
typedef LHANDLE HMODULE;
typedef LHANDLE HINI;
typedef LHANDLE HAPP;
typedef LHANDLE HSTR;
typedef LHANDLE HACCEL;
typedef LHANDLE HFILE;
typedef LHANDLE HDIR;
typedef LHANDLE HEV;
typedef LHANDLE HMTX;
typedef LHANDLE PID;
typedef LHANDLE TID;
typedef HPOINTER HICON;
typedef HWND *PHWND;
typedef HPS *PHPS;
typedef HFILE *PHFILE;
typedef HDIR *PHDIR;
typedef HMODULE *PHMODULE;
typedef HBITMAP *PHBITMAP;

/* Message parameters and results carry pointers, so they are pointer-sized. */
typedef void *MPARAM;
typedef MPARAM *PMPARAM;
typedef void *MRESULT;
typedef MRESULT *PMRESULT;

/* FNWP is a function type, good for declaring window procedures; PFNWP is the pointer to store or
   pass. */
typedef MRESULT (EXPENTRY FNWP)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
typedef FNWP *PFNWP;

/* The USHORT casts cut both halves to 16 bits before they are joined, so a negative low half
   cannot spill into the high one: MAKEULONG(-1, 2) is 0x0002FFFF. */
#define MAKEULONG(l, h) ((ULONG)(((USHORT)(l)) | ((ULONG)((USHORT)(h))) << 16))
#define MAKELONG(l, h) ((LONG)MAKEULONG(l, h))
#define MAKEUSHORT(l, h) ((USHORT)(((UCHAR)(l)) | ((USHORT)((UCHAR)(h))) << 8))
#define MAKESHORT(l, h) ((SHORT)MAKEUSHORT(l, h))
#define LOUSHORT(l) ((USHORT)((ULONG)(l)))
#define HIUSHORT(l) ((USHORT)(((ULONG)(l)) >> 16))
#define LOBYTE(w) ((UCHAR)(w))
#define HIBYTE(w) ((UCHAR)(((USHORT)(w)) >> 8))
/* The integer part goes into the high word, hence the swapped arguments. MAKEFIXED(1, 0x8000) is
   0x00018000, which is 1.5. */
#define MAKEFIXED(intpart, fractpart) MAKELONG(fractpart, intpart)
/* The integer part is signed and the fraction is added to it: -1.5 is 0xFFFE8000, giving -2 here
   and 0x8000 from FIXEDFRAC. */
#define FIXEDINT(fx) ((SHORT)HIUSHORT(fx))
#define FIXEDFRAC(fx) (LOUSHORT(fx))

#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(hwnd) ((MPARAM)(uintptr_t)(HWND)(hwnd))
#define MPFROMCHAR(ch) ((MPARAM)(uintptr_t)(USHORT)(ch))
/* Going through USHORT drops the sign, so -1 travels as 0xFFFF. A receiver that expects a negative
   number must cast SHORT1FROMMP to SHORT. */
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) ((MPARAM)(uintptr_t)MAKEULONG(s1, s2))
#define MPFROMSH2CH(s, uch1, uch2) ((MPARAM)(uintptr_t)MAKEULONG(s, MAKEUSHORT(uch1, uch2)))
/* The value is widened without sign, so -1 becomes 0xFFFFFFFF even in a 64-bit parameter; cast
   LONGFROMMP to LONG to get -1 back. */
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))

#define PVOIDFROMMP(mp) ((PVOID)(mp))
#define HWNDFROMMP(mp) ((HWND)(uintptr_t)(mp))
#define CHAR1FROMMP(mp) ((UCHAR)(uintptr_t)(mp))
#define CHAR2FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 8))
#define CHAR3FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 24))
#define SHORT1FROMMP(mp) ((USHORT)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)((uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))

#define MRVOID ((MRESULT)0)
#define MRFROMP(p) ((MRESULT)(p))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) ((MRESULT)(uintptr_t)MAKEULONG(s1, s2))
#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMR(mr) ((PVOID)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)((uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr) ((ULONG)(uintptr_t)(mr))

typedef struct _POINTL { LONG x; LONG y; } POINTL, *PPOINTL;
typedef struct _POINTS { SHORT x; SHORT y; } POINTS, *PPOINTS;
typedef struct _RECTL { LONG xLeft; LONG yBottom; LONG xRight; LONG yTop; } RECTL, *PRECTL;
typedef struct _SIZEL { LONG cx; LONG cy; } SIZEL, *PSIZEL;
/* Blue comes first in memory. This record is 3 bytes, RGB2 is 4, so arrays of the two step
   differently. */
typedef struct _RGB { BYTE bBlue; BYTE bGreen; BYTE bRed; } RGB, *PRGB;
typedef struct _RGB2 { BYTE bBlue; BYTE bGreen; BYTE bRed; BYTE fcOptions; } RGB2, *PRGB2;

typedef struct _QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
} QMSG, *PQMSG;

/* Window position record; its 36-byte layout is stored in profiles. */
typedef struct _SWP {
    ULONG fl;
    /* Height comes before width and y before x, so initializers written by position must follow
       that order. */
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
} SWP, *PSWP;

typedef struct _STR8 { CHAR str[8]; } STR8, *PSTR8;

#ifdef __cplusplus
/* Nine 32-bit fields make the 36 bytes; a wider handle or LONG would stop the build here instead
   of misreading stored profiles. */
static_assert(sizeof(SWP) == 36, "SWP is stored in profiles as 36 bytes");
static_assert(sizeof(POINTL) == 8, "POINTL is stored in profiles as 8 bytes");
static_assert(sizeof(RECTL) == 16, "RECTL layout");
#endif

#endif

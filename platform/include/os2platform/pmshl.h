/* Shell services: profiles (Prf*) and starting programs (WinStartApp). */
#ifndef OS2PLATFORM_PMSHL_H
#define OS2PLATFORM_PMSHL_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

/* Profiles */
#define HINI_PROFILE ((HINI)0)
#define HINI_USERPROFILE ((HINI)-1L)
#define HINI_SYSTEMPROFILE ((HINI)-2L)
#define HINI_USER HINI_USERPROFILE
#define HINI_SYSTEM HINI_SYSTEMPROFILE

HINI APIENTRY PrfOpenProfile(HAB hab, PCSZ pszFileName);
BOOL APIENTRY PrfCloseProfile(HINI hini);
LONG APIENTRY PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault);
ULONG APIENTRY PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                                     ULONG cchBufferMax);
BOOL APIENTRY PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer, PULONG pulBufferLength);
BOOL APIENTRY PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen);
BOOL APIENTRY PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);
BOOL APIENTRY PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData, ULONG cchDataLen);

/* Starting programs */
#ifndef WM_APPTERMINATENOTIFY
#define WM_APPTERMINATENOTIFY 0x002E
#endif

typedef ULONG PROGCATEGORY;
#define PROG_DEFAULT ((PROGCATEGORY)0)
#define PROG_FULLSCREEN ((PROGCATEGORY)1)
#define PROG_WINDOWABLEVIO ((PROGCATEGORY)2)
#define PROG_PM ((PROGCATEGORY)3)
#define PROG_GROUP ((PROGCATEGORY)5)
#define PROG_REAL ((PROGCATEGORY)4)
#define PROG_VDM ((PROGCATEGORY)4)
#define PROG_WINDOWEDVDM ((PROGCATEGORY)7)
#define PROG_DLL ((PROGCATEGORY)6)
#define PROG_PDD ((PROGCATEGORY)8)
#define PROG_VDD ((PROGCATEGORY)9)

#define SHE_VISIBLE 0x00
#define SHE_INVISIBLE 0x01
#define SHE_RESERVED 0xFF
#define SHE_UNPROTECTED 0x00
#define SHE_PROTECTED 0x02

#define SAF_VALIDFLAGS 0x001F
#define SAF_INSTALLEDCMDLINE 0x0001
#define SAF_STARTCHILDAPP 0x0002
#define SAF_MAXIMIZED 0x0004
#define SAF_MINIMIZED 0x0008
#define SAF_BACKGROUND 0x0010

typedef struct _PROGTYPE {
    PROGCATEGORY progc;
    ULONG fbVisible;
} PROGTYPE, *PPROGTYPE;

/* Length is not examined: callers of the 32-bit API pass 72, the record's
   size there, while pointers make it larger on 64-bit hosts. */
typedef struct _PROGDETAILS {
    ULONG Length;
    PROGTYPE progt;
    PSZ pszTitle;
    PSZ pszExecutable;
    PSZ pszParameters;
    PSZ pszStartupDir;
    PSZ pszIcon;
    PSZ pszEnvironment;
    SWP swpInitial;
} PROGDETAILS, *PPROGDETAILS;

HAPP APIENTRY WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID Reserved, ULONG fbOptions);
/* Ends a program WinStartApp started (at once, killed when it does not end
   within a second); its WM_APPTERMINATENOTIFY is posted. FALSE when happ
   names no running program. */
BOOL APIENTRY WinTerminateApp(HAPP happ);

OS2_EXTERN_C_END

#endif

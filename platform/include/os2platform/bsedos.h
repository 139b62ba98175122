/* Control-program API: files, folders, drives, extended attributes, memory,
   environment, system information, date and time, the speaker and national
   language support.
   Structure layouts are OS/2's byte for byte: the file, find and EA records
   are packed as OS/2 packs them. */
#ifndef OS2PLATFORM_BSEDOS_H
#define OS2PLATFORM_BSEDOS_H

#include "os2def.h"

/* Control-program calls in C linkage, each answering an APIRET code and passing its results back
   through pointer parameters. DosOpen and DosFindFirst hand out the handles that the read, write,
   query and search calls take until DosClose or DosFindClose ends them. Information calls take an
   untyped buffer, so the level passed with it decides which of the records below the caller must
   supply. Those records are packed to fixed sizes that the assertions pin down, except the ones
   holding host pointers or already free of padding. */
OS2_EXTERN_C_BEGIN

#define CCHMAXPATH 260
#define CCHMAXPATHCOMP 256

/* File attributes; in DosFindFirst the low byte may include entries with
   these bits, the MUST_HAVE_ bits require them. */
#define FILE_NORMAL 0x0000
#define FILE_READONLY 0x0001
#define FILE_HIDDEN 0x0002
#define FILE_SYSTEM 0x0004
#define FILE_DIRECTORY 0x0010
#define FILE_ARCHIVED 0x0020
#define MUST_HAVE_READONLY (FILE_READONLY << 8)
#define MUST_HAVE_HIDDEN (FILE_HIDDEN << 8)
#define MUST_HAVE_SYSTEM (FILE_SYSTEM << 8)
#define MUST_HAVE_DIRECTORY (FILE_DIRECTORY << 8)
#define MUST_HAVE_ARCHIVED (FILE_ARCHIVED << 8)

/* Information levels */
#define FIL_STANDARD 1
#define FIL_QUERYEASIZE 2
#define FIL_QUERYEASFROMLIST 3
#define FIL_QUERYFULLNAME 5
#define FIL_QUERYEASIZEL 12 /* FILESTATUS4L: sizes past 4 GB */
#define DSPI_WRTTHRU 0x10

/* DosOpen: actions taken, open flags and open modes */
#define FILE_EXISTED 0x0001
#define FILE_CREATED 0x0002
#define FILE_TRUNCATED 0x0003
#define OPEN_ACTION_FAIL_IF_EXISTS 0x0000
#define OPEN_ACTION_OPEN_IF_EXISTS 0x0001
#define OPEN_ACTION_REPLACE_IF_EXISTS 0x0002
#define OPEN_ACTION_FAIL_IF_NEW 0x0000
#define OPEN_ACTION_CREATE_IF_NEW 0x0010
#define OPEN_ACCESS_READONLY 0x0000
#define OPEN_ACCESS_WRITEONLY 0x0001
#define OPEN_ACCESS_READWRITE 0x0002
#define OPEN_SHARE_DENYREADWRITE 0x0010
#define OPEN_SHARE_DENYWRITE 0x0020
#define OPEN_SHARE_DENYREAD 0x0030
#define OPEN_SHARE_DENYNONE 0x0040
#define OPEN_FLAGS_NOINHERIT 0x0080
#define OPEN_FLAGS_NO_LOCALITY 0x0000
#define OPEN_FLAGS_SEQUENTIAL 0x0100
#define OPEN_FLAGS_RANDOM 0x0200
#define OPEN_FLAGS_RANDOMSEQUENTIAL 0x0300
#define OPEN_FLAGS_NO_CACHE 0x1000
#define OPEN_FLAGS_FAIL_ON_ERROR 0x2000
#define OPEN_FLAGS_WRITE_THROUGH 0x4000
#define OPEN_FLAGS_DASD 0x8000
#define OPEN_FLAGS_NONSPOOLED 0x00040000

/* DosSetFilePtr */
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

/* DosFindFirst search handles */
#define HDIR_SYSTEM 1
#define HDIR_CREATE ((HDIR)0xFFFFFFFF)

/* DosError */
#define FERR_DISABLEHARDERR 0x0000
#define FERR_ENABLEHARDERR 0x0001
#define FERR_ENABLEEXCEPTION 0x0000
#define FERR_DISABLEEXCEPTION 0x0002

/* DosQueryFSAttach / DosQueryFSInfo */
#define FSAIL_QUERYNAME 1
#define FSAIL_DEVNUMBER 2
#define FSAIL_DRVNUMBER 3
#define FSAT_CHARDEV 1
#define FSAT_PSEUDODEV 2
#define FSAT_LOCALDRV 3
#define FSAT_REMOTEDRV 4
#define FSIL_ALLOC 1
#define FSIL_VOLSER 2

/* Extended attribute value types */
#define EAT_BINARY 0xFFFE
#define EAT_ASCII 0xFFFD
#define EAT_BITMAP 0xFFFB
#define EAT_METAFILE 0xFFFA
#define EAT_ICON 0xFFF9
#define EAT_EA 0xFFEE
#define EAT_MVMT 0xFFDF
#define EAT_MVST 0xFFDE
#define EAT_ASN1 0xFFDD
#define FEA_NEEDEA 0x80

/* Memory */
#define PAG_READ 0x00000001
#define PAG_WRITE 0x00000002
#define PAG_EXECUTE 0x00000004
#define PAG_GUARD 0x00000008
#define PAG_COMMIT 0x00000010
#define PAG_DECOMMIT 0x00000020
#define OBJ_TILE 0x00000040
#define OBJ_PROTECTED 0x00000080
#define OBJ_GETTABLE 0x00000100
#define OBJ_GIVEABLE 0x00000200
#define fPERM (PAG_EXECUTE | PAG_READ | PAG_WRITE)
#define fSHARE (OBJ_GETTABLE | OBJ_GIVEABLE)
#define fALLOC (OBJ_TILE | PAG_COMMIT | fPERM)
#define fALLOCSHR (OBJ_TILE | PAG_COMMIT | fSHARE | fPERM)

/* DosQuerySysInfo indexes */
#define QSV_MAX_PATH_LENGTH 1
#define QSV_MAX_TEXT_SESSIONS 2
#define QSV_MAX_PM_SESSIONS 3
#define QSV_MAX_VDM_SESSIONS 4
#define QSV_BOOT_DRIVE 5
#define QSV_DYN_PRI_VARIATION 6
#define QSV_MAX_WAIT 7
#define QSV_MIN_SLICE 8
#define QSV_MAX_SLICE 9
#define QSV_PAGE_SIZE 10
#define QSV_VERSION_MAJOR 11
#define QSV_VERSION_MINOR 12
#define QSV_VERSION_REVISION 13
#define QSV_MS_COUNT 14
#define QSV_TIME_LOW 15
#define QSV_TIME_HIGH 16
#define QSV_TOTPHYSMEM 17
#define QSV_TOTRESMEM 18
#define QSV_TOTAVAILMEM 19
#define QSV_MAXPRMEM 20
#define QSV_MAXSHMEM 21
#define QSV_TIMER_INTERVAL 22
#define QSV_MAX_COMP_LENGTH 23
#define QSV_FOREGROUND_FS_SESSION 24
#define QSV_FOREGROUND_PROCESS 25
#define QSV_MAX QSV_FOREGROUND_PROCESS

#pragma pack(push, 1)

typedef struct _FDATE {
    /* The three fields fill one 16-bit word, the day in the low bits where the compiler allocates
       bit fields from the low end. 15 March 1995 is 15 << 9 | 3 << 5 | 15 = 0x1E6F. Seven bits of
       year end at 1980 + 127 = 2107. */
    USHORT day : 5;
    USHORT month : 4;
    USHORT year : 7; /* years since 1980 */
} FDATE, *PFDATE;

typedef struct _FTIME {
    /* Seconds are kept in steps of two, since five bits cannot hold 0 to 59. 13:45:31 is stored as
       13, 45 and 15, and reads back as 13:45:30. */
    USHORT twosecs : 5;
    USHORT minutes : 6;
    USHORT hours : 5;
} FTIME, *PFTIME;

typedef struct _FILESTATUS3 {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    /* Sizes are 32-bit here, so a file of 4 GB or more cannot be described; FILESTATUS4L is the
       record for those. */
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
} FILESTATUS3, *PFILESTATUS3;

/* The first 24 bytes match FILESTATUS3 field for field, and cbList is added at the end. Keep the
   two in step when either changes. */
typedef struct _FILESTATUS4 {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
    ULONG cbList;
} FILESTATUS4, *PFILESTATUS4;

typedef struct _FILESTATUS4L {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    /* The 64-bit sizes move everything behind them: attrFile sits at offset 28, not 20 as in
       FILESTATUS4, so the two records cannot be read through each other's type. Without packing, a
       host that aligns these fields to eight bytes would also pad in front of them. */
    LONGLONG cbFile;
    LONGLONG cbFileAlloc;
    ULONG attrFile;
    ULONG cbList;
} FILESTATUS4L, *PFILESTATUS4L;

typedef struct _FILEFINDBUF3 {
    /* Distance in bytes from this record to the next one in the same buffer, 0 in the last. Walk a
       result buffer by this offset and not by array index, because records may be shorter than the
       full structure. */
    ULONG oNextEntryOffset;
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
    UCHAR cchName;
    CHAR achName[CCHMAXPATHCOMP];
} FILEFINDBUF3, *PFILEFINDBUF3;

typedef struct _FILEFINDBUF4 {
    ULONG oNextEntryOffset;
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
    /* This field is what sets the record apart from FILEFINDBUF3: it pushes cchName to offset 32
       and the name to 33, so code must pick the type by the information level it asked for. */
    ULONG cbList;
    UCHAR cchName;
    CHAR achName[CCHMAXPATHCOMP];
} FILEFINDBUF4, *PFILEFINDBUF4;

/* One extended attribute with its value: szName (cbName bytes and a NUL)
   is followed by cbValue bytes of value. */
typedef struct _FEA2 {
    /* Byte offset from this entry to the next, 0 in the last entry of the list. */
    ULONG oNextEntryOffset;
    BYTE fEA;
    BYTE cbName;
    /* Sixteen bits limit one value to 65535 bytes. The value starts at offset 8 + cbName + 1: with
       a name of 4 bytes and a value of 10, it starts at 13 and the entry ends at 23. */
    USHORT cbValue;
    CHAR szName[1];
} FEA2, *PFEA2;

typedef struct _FEA2LIST {
    /* Size in bytes of the whole list, this field included. */
    ULONG cbList;
    /* Only the first entry has a fixed place; later ones are reached through oNextEntryOffset,
       since names and values vary in length. */
    FEA2 list[1];
} FEA2LIST, *PFEA2LIST;

/* Names an attribute to be fetched, so it has no flag or value fields, and its name starts at
   offset 5 instead of 8 as in FEA2. A 4-byte name makes an entry of 6 + 4 = 10 bytes. */
typedef struct _GEA2 {
    ULONG oNextEntryOffset;
    BYTE cbName;
    CHAR szName[1];
} GEA2, *PGEA2;

typedef struct _GEA2LIST {
    ULONG cbList;
    GEA2 list[1];
} GEA2LIST, *PGEA2LIST;

typedef struct _VOLUMELABEL {
    BYTE cch;
    /* Eleven characters and a NUL. */
    CHAR szVolLabel[12];
} VOLUMELABEL, *PVOLUMELABEL;

typedef struct _FSINFO {
    FDATE fdateCreation; /* with ftimeCreation: the volume serial number */
    FTIME ftimeCreation;
    VOLUMELABEL vol;
} FSINFO, *PFSINFO;

/* Free bytes are cUnitAvail * cSectorUnit * cbSector. Multiply in 64 bits: 2,000,000 units of 8
   sectors of 512 bytes give 8,192,000,000, which overflows a ULONG. */
typedef struct _FSALLOCATE {
    ULONG idFileSystem;
    ULONG cSectorUnit;
    ULONG cUnit;
    ULONG cUnitAvail;
    USHORT cbSector;
} FSALLOCATE, *PFSALLOCATE;

/* szName (cbName bytes and a NUL), then szFSDName (cbFSDName and a NUL),
   then cbFSAData bytes of rgFSAData follow the four words. */
typedef struct _FSQBUFFER2 {
    USHORT iType;
    USHORT cbName;
    USHORT cbFSDName;
    USHORT cbFSAData;
    /* The three arrays mark an order, not usable offsets: only szName is where the compiler puts
       it. For the name "C:" (cbName 2) the file system name starts at 8 + 2 + 1 = 11, and for
       "HPFS" (cbFSDName 4) the data follows at 11 + 4 + 1 = 16. */
    UCHAR szName[1];
    UCHAR szFSDName[1];
    UCHAR rgFSAData[1];
} FSQBUFFER2, *PFSQBUFFER2;

/* Local date and time (DosGetDateTime). */
typedef struct _DATETIME {
    UCHAR hours;
    UCHAR minutes;
    UCHAR seconds;
    UCHAR hundredths;
    UCHAR day;
    UCHAR month;
    /* The full year, unlike FDATE, which counts from 1980. */
    USHORT year;
    SHORT timezone; /* minutes west of UTC, -1 when unknown */
    UCHAR weekday;  /* 0 Sunday ... 6 Saturday */
} DATETIME, *PDATETIME;

#pragma pack(pop)

/* Declared after the packing ends because it holds host pointers, which keep their natural
   alignment. Its size therefore depends on the host, 12 bytes with 32-bit pointers and 24 with
   usual 64-bit ones, and no assertion below fixes it. */
typedef struct _EAOP2 {
    PGEA2LIST fpGEA2List;
    PFEA2LIST fpFEA2List;
    ULONG oError;
} EAOP2, *PEAOP2;

/* The size callers of the 32-bit API pass for an EAOP2 (three 32-bit words);
   any length from this on is accepted. */
#define CB_EAOP2_MIN 12

typedef struct _COUNTRYCODE {
    ULONG country;
    ULONG codepage;
} COUNTRYCODE, *PCOUNTRYCODE;

/* Not packed, yet without gaps: the character fields and flags end at offset 28, so the USHORT
   arrays are already aligned. One more byte among them would bring in padding and move the rest. */
typedef struct _COUNTRYINFO {
    ULONG country;
    ULONG codepage;
    ULONG fsDateFmt; /* 0 month-day-year, 1 day-month-year, 2 year-month-day */
    CHAR szCurrency[5];
    CHAR szThousandsSeparator[2];
    CHAR szDecimal[2];
    CHAR szDateSeparator[2];
    CHAR szTimeSeparator[2];
    UCHAR fsCurrencyFmt;
    UCHAR cDecimalPlace;
    UCHAR fsTimeFmt; /* 0 12-hour, 1 24-hour */
    USHORT abReserved1[2];
    CHAR szDataSeparator[2];
    USHORT abReserved2[5];
} COUNTRYINFO, *PCOUNTRYINFO;

#ifdef __cplusplus
/* These checks run only in C++ builds; a C source that includes the header gets the same records
   unchecked. */
static_assert(sizeof(FDATE) == 2 && sizeof(FTIME) == 2, "FDATE/FTIME are 16-bit words");
static_assert(sizeof(FILESTATUS3) == 24, "FILESTATUS3 layout");
static_assert(sizeof(FILESTATUS4) == 28, "FILESTATUS4 layout");
static_assert(sizeof(FILESTATUS4L) == 36, "FILESTATUS4L layout");
/* The odd size shows that packing is in force: with natural alignment the record would round up to
   288. */
static_assert(sizeof(FILEFINDBUF3) == 285, "FILEFINDBUF3 layout");
static_assert(sizeof(FILEFINDBUF4) == 289, "FILEFINDBUF4 layout");
static_assert(sizeof(FEA2) == 9 && sizeof(FEA2LIST) == 13, "FEA2 layout");
static_assert(sizeof(GEA2) == 6 && sizeof(GEA2LIST) == 10, "GEA2 layout");
static_assert(sizeof(FSALLOCATE) == 18, "FSALLOCATE layout");
static_assert(sizeof(FSINFO) == 17, "FSINFO layout");
static_assert(sizeof(FSQBUFFER2) == 11, "FSQBUFFER2 layout");
static_assert(sizeof(COUNTRYCODE) == 8, "COUNTRYCODE layout");
static_assert(sizeof(COUNTRYINFO) == 44, "COUNTRYINFO layout");
static_assert(sizeof(DATETIME) == 11, "DATETIME layout");
#endif

/* Files and folders */
APIRET APIENTRY DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
                        ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 peaop2);
APIRET APIENTRY DosClose(HFILE hFile);
/* A successful read may deliver fewer bytes than asked, and 0 at the end of the file, so callers
   have to look at pcbActual as well as the return code. */
APIRET APIENTRY DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual);
APIRET APIENTRY DosWrite(HFILE hFile, const void *pBuffer, ULONG cbWrite, PULONG pcbActual);
/* The distance is signed and the resulting position, counted from the start of the file, is not.
   Moving by -10 from FILE_END in a file of 100 bytes gives 90. */
APIRET APIENTRY DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, PULONG ibActual);
APIRET APIENTRY DosDelete(PCSZ pszFile);
APIRET APIENTRY DosMove(PCSZ pszOld, PCSZ pszNew);
APIRET APIENTRY DosCreateDir(PCSZ pszDirName, PEAOP2 peaop2);
APIRET APIENTRY DosDeleteDir(PCSZ pszDir);

/* File information and extended attributes */
APIRET APIENTRY DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf);
APIRET APIENTRY DosSetPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf,
                               ULONG flOptions);
APIRET APIENTRY DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf);
APIRET APIENTRY DosSetFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf);

/* Searching folders */
APIRET APIENTRY DosFindFirst(PCSZ pszFileSpec, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                             PULONG pcFileNames, ULONG ulInfoLevel);
/* Takes no information level: the records keep the one given to DosFindFirst. pcFilenames carries
   the number wanted in and the number found out, so it must be set again before each call. */
APIRET APIENTRY DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, PULONG pcFilenames);
APIRET APIENTRY DosFindClose(HDIR hDir);

/* Drives and current folders */
APIRET APIENTRY DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical);
/* Drives count from 1 for A:, so C: is 3. */
APIRET APIENTRY DosSetDefaultDisk(ULONG disknum);
APIRET APIENTRY DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf);
APIRET APIENTRY DosSetCurrentDir(PCSZ pszDir);
APIRET APIENTRY DosQueryFSAttach(PCSZ pszDeviceName, ULONG ulOrdinal, ULONG ulFSAInfoLevel, PFSQBUFFER2 pfsqb,
                                 PULONG pcbBuffLength);
/* FSIL_ALLOC fills an FSALLOCATE, FSIL_VOLSER an FSINFO. */
APIRET APIENTRY DosQueryFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf);
APIRET APIENTRY DosError(ULONG error);

/* Memory */
APIRET APIENTRY DosAllocMem(PPVOID ppb, ULONG cb, ULONG flag);
APIRET APIENTRY DosAllocSharedMem(PPVOID ppb, PCSZ pszName, ULONG cb, ULONG flag);
APIRET APIENTRY DosFreeMem(PVOID pb);
APIRET APIENTRY DosSetMem(PVOID pb, ULONG cb, ULONG flag);

/* Extensions of this platform: the host paths behind drive paths, for
   programs that meet the host (their own file, its configuration folder).
   A drive path as DosQueryPathInfo takes it gives the host path of what it
   names; a host path gives the drive path on the mapped drive that holds
   it. ERROR_PATH_NOT_FOUND when no mapped drive holds it,
   ERROR_BUFFER_OVERFLOW when cbBuf cannot hold the answer and its NUL. */
APIRET APIENTRY DosQueryHostPath(PCSZ pszPath, PCHAR pBuf, ULONG cbBuf);
APIRET APIENTRY DosQueryPathOfHostPath(PCSZ pszHostPath, PCHAR pBuf, ULONG cbBuf);

/* Environment, system and time */
APIRET APIENTRY DosScanEnv(PCSZ pszName, PCSZ *ppszValue);
/* Both indexes are included and each value is one ULONG, so the buffer needs (iLast - iStart + 1)
   * 4 bytes: 12 for QSV_VERSION_MAJOR to QSV_VERSION_REVISION. */
APIRET APIENTRY DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf);
APIRET APIENTRY DosSleep(ULONG msec);
APIRET APIENTRY DosGetDateTime(PDATETIME pdt);
/* The host display's bell, with the pitch and length its user set; the
   frequency must lie from 0x25 to 0x7FFF, the duration is not waited for.
   Silent without a display. */
APIRET APIENTRY DosBeep(ULONG frequency, ULONG duration);

/* National language support */
APIRET APIENTRY DosQueryCtryInfo(ULONG cb, PCOUNTRYCODE pcc, PCOUNTRYINFO pci, PULONG pcbActual);
/* cb is the size of arCP in bytes, not in entries. */
APIRET APIENTRY DosQueryCp(ULONG cb, PULONG arCP, PULONG pcCP);

OS2_EXTERN_C_END

#endif

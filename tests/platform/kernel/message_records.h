/* What the record macros showed a window procedure of the message-record
   tests; one procedure is written in C, one in C++. */
#ifndef MESSAGE_RECORDS_H
#define MESSAGE_RECORDS_H

#include "os2.h"

OS2_EXTERN_C_BEGIN

typedef struct {
    CHRMSG chr;
    MSEMSG mouse;
    CMDMSG command;
} RECORDSSEEN;

extern RECORDSSEEN recordsSeenInC;
MRESULT EXPENTRY recordsProcInC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

OS2_EXTERN_C_END

#endif

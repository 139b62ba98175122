#ifndef OS2PLATFORM_PMGPI_H
#define OS2PLATFORM_PMGPI_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

/* Window drawing helpers */
BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor);

OS2_EXTERN_C_END

#endif

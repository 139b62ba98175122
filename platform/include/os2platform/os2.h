/* Entry header of the platform API. Programs may define the usual INCL_WIN,
   INCL_GPI, INCL_DOS, ... selectors before including it; every part is
   declared whatever they select, so a missing selector never breaks a build. */
#ifndef OS2PLATFORM_OS2_H
#define OS2PLATFORM_OS2_H

#include "os2def.h"
#include "bseerr.h"
#include "bsedos.h"
#include "pmwin.h"
#include "pmgpi.h"
#include "pmshl.h"
#include "pmctls.h"
#include "pmframe.h"
#include "pmmenu.h"
#include "pmdialog.h"
#include "pmhelp.h"
#include "pmdrag.h"
#include "pmstddlg.h"

#endif

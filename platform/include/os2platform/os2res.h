/* Resources compiled into a module: dialog and menu templates in a C++
   form, bitmaps and pointers as the bytes of their OS/2 files. A module
   registers its table once (usually from a static ModuleResources object)
   and the platform finds entries by type and id; the null module handle
   stands for the program's own module. */
#ifndef OS2PLATFORM_OS2RES_H
#define OS2PLATFORM_OS2RES_H

#include "os2def.h"

OS2_EXTERN_C_BEGIN

#define RT_POINTER 1
#define RT_BITMAP 2
#define RT_MENU 3
#define RT_DIALOG 4
#define RT_STRING 5
#define RT_FONTDIR 6
#define RT_FONT 7
#define RT_ACCELTABLE 8
#define RT_RCDATA 9
#define RT_MESSAGE 10
#define RT_DLGINCLUDE 11
#define RT_VKEYTBL 12
#define RT_KEYTBL 13
#define RT_CHARTBL 14
#define RT_DISPLAYINFO 15
#define RT_FKASHORT 16
#define RT_FKALONG 17
#define RT_HELPTABLE 18
#define RT_HELPSUBTABLE 19
#define RT_FDDIR 20
#define RT_FD 21

/* One resource. pData points at data that lives as long as the module:
   an os2res::DialogTemplate for RT_DIALOG, an os2res::MenuTemplate for
   RT_MENU, the file bytes for RT_BITMAP and RT_POINTER, any bytes else. */
typedef struct _RESOURCEDEF {
    ULONG idType;
    ULONG idName;
    const void *pData;
    ULONG cbData;
} RESOURCEDEF, *PRESOURCEDEF;

/* Adds a module's resources; an entry with a type and id already known
   for that module replaces the old one. FALSE for a null table. */
BOOL APIENTRY PmrRegisterResources(HMODULE hmod, const RESOURCEDEF *aResources, ULONG cResources);
/* The resource of that type and id, or NULL. */
const RESOURCEDEF *APIENTRY PmrFindResource(HMODULE hmod, ULONG idType, ULONG idName);

OS2_EXTERN_C_END

#ifdef __cplusplus
#include <cstdint>
#include <span>

namespace os2res {

/* A presentation parameter of a template: `text` for string parameters
   (PP_FONTNAMESIZE: "9.WarpSans"), else the four-byte `value` (an RGB or an
   index). */
struct PresParam {
    ULONG id;
    ULONG value = 0;
    const char *text = nullptr;
};

/* A window of a dialog template. Classes are names ("StatusBar") or the
   predefined classes written "#n" (WC_BUTTON is "#3"). Positions and sizes
   are dialog units, from the lower left of the parent; a size of -1 asks
   the control for its natural size (bitmap buttons). */
struct Control {
    const char *className;
    const char *text;
    ULONG id;
    LONG x, y, cx, cy;
    ULONG style;
    std::span<const PresParam> presParams = {};
    std::span<const uint8_t> ctlData = {};
    std::span<const Control> children = {};
};

/* A dialog: its frame, then the controls in template order (which is the
   tab order). frameFlags are the FCF_* flags of the frame. */
struct DialogTemplate {
    ULONG id;
    const char *title;
    LONG x, y, cx, cy;
    ULONG style;
    ULONG frameFlags;
    std::span<const Control> controls;
    std::span<const PresParam> presParams = {};
    USHORT codePage = 850;
};

/* A menu item; style 0x0001 is MIS_TEXT. A submenu's items hang below it. */
struct MenuItem {
    const char *text;
    SHORT id;
    USHORT style = 0x0001;
    USHORT attribute = 0;
    std::span<const MenuItem> submenu = {};
};

struct MenuTemplate {
    ULONG id;
    std::span<const MenuItem> items;
    USHORT codePage = 850;
};

constexpr RESOURCEDEF dialogResource(const DialogTemplate &d) { return {RT_DIALOG, d.id, &d, sizeof d}; }
constexpr RESOURCEDEF menuResource(const MenuTemplate &m) { return {RT_MENU, m.id, &m, sizeof m}; }
constexpr RESOURCEDEF fileResource(ULONG type, ULONG id, std::span<const uint8_t> bytes) {
    return {type, id, bytes.data(), static_cast<ULONG>(bytes.size())};
}

/* Registers a module's table when constructed, for a static object:
     static const os2res::ModuleResources resources(NULLHANDLE, kTable); */
struct ModuleResources {
    ModuleResources(HMODULE module, std::span<const RESOURCEDEF> table) {
        PmrRegisterResources(module, table.data(), static_cast<ULONG>(table.size()));
    }
};

}  // namespace os2res
#endif

#endif

// The program's dialog and menu templates, each defined in the file of its
// dialog; registerDialogResources puts them all in the module's table.
#pragma once

#include <os2res.h>

namespace queldo::res {

extern const os2res::DialogTemplate mainDialog;
extern const os2res::MenuTemplate textFieldsMenu;
extern const os2res::MenuTemplate windowMenu;
extern const os2res::DialogTemplate saveQuestionDialog;
extern const os2res::DialogTemplate dateTimeDialog;
extern const os2res::DialogTemplate multipleSaveDialog;
extern const os2res::DialogTemplate saveProgressDialog;
extern const os2res::DialogTemplate productInfoDialog;
extern const os2res::DialogTemplate maskDialog;
extern const os2res::DialogTemplate preferencesDialog;
extern const os2res::DialogTemplate generalPage;
extern const os2res::DialogTemplate selectionPage;
extern const os2res::DialogTemplate importPage;
extern const os2res::DialogTemplate unarchiverPage;
extern const os2res::DialogTemplate reportPage;
extern const os2res::DialogTemplate reportFormatPage;
extern const os2res::DialogTemplate findPage;

}  // namespace queldo::res

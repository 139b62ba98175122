/*
 * Gathers the dialog and menu templates defined in the separate dialog files into one constant
 * table and passes it to the resource registry in a single call.
 */
#include "res/dialog_resources.h"

#include "res/dialog_templates.h"

namespace {

using namespace queldo::res;

// A template missing from this table still compiles and links, but this registration does not
// cover it.
const RESOURCEDEF kResources[] = {
    os2res::dialogResource(mainDialog),         os2res::menuResource(textFieldsMenu),
    os2res::menuResource(windowMenu),           os2res::dialogResource(saveQuestionDialog),
    os2res::dialogResource(dateTimeDialog),     os2res::dialogResource(multipleSaveDialog),
    os2res::dialogResource(saveProgressDialog), os2res::dialogResource(productInfoDialog),
    os2res::dialogResource(maskDialog),         os2res::dialogResource(preferencesDialog),
    os2res::dialogResource(generalPage),        os2res::dialogResource(selectionPage),
    os2res::dialogResource(importPage),         os2res::dialogResource(unarchiverPage),
    os2res::dialogResource(reportPage),         os2res::dialogResource(reportFormatPage),
    os2res::dialogResource(findPage),
};

}  // namespace

bool registerDialogResources() {
    // The count follows from the array's size, so a new row needs no other edit here.
    return PmrRegisterResources(NULLHANDLE, kResources, sizeof kResources / sizeof kResources[0]);
}

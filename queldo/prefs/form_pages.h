// The forms of the notebook's six form pages.
#pragma once

#include "prefs/page_form.h"

extern const PageForm kGeneralForm;       // dialog 2010, the general block
extern const PageForm kSelectionForm;     // 2100, the selection block
extern const PageForm kImportForm;        // 2200, the import block
extern const PageForm kReportForm;        // 2500, the report block
extern const PageForm kReportFormatForm;  // 2600, the report block
extern const PageForm kFindForm;          // 2700, the find block

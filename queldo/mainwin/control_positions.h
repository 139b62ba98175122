// The main dialog's table of control positions (ctlPos): one record per
// laid-out control, in the order the platform gets them. The table also
// keeps the list widths the splitters set (DriveList's and FolderList's
// cx, which the close handling stores in the settings), and DriveLabel's y
// is 0 while the browse-mode rows are not computed for the current font.
#pragma once

#include "os2.h"

enum ControlEntry : ULONG {
    LastAccess, Creation, LastWrite, SizeValue, SizeLabel, Archived, Hidden, ReadOnly, System,
    OpenBrowse, CloseBrowse, SaveAttributes, Import, Report, Find, NextFile, PreviousFile,
    KeyPhrases, KeyPhrasesLabel, Comment, CommentLabel, SubjectLabel, Subject,
    DriveList, DriveLabel, FolderList, FolderLabel, FileList, FileLabel, AttributeGroup, StatusBar, LogWindow,
    kControlPositionCount
};

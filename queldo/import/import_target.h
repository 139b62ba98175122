// Which field an imported text goes to: the Import to setting, its Auto
// select by the subject field's limit, and a context menu's field
// overriding both.
#pragma once

#include "shell/main_messages.h"
#include "shell/settings.h"

// `importTo` is the checked Import to button (2204 Subject, 2205 Comment,
// 2206 Auto select: a text longer than the subject's limit goes to the
// comment); `sourceId` 118 or 130, the field whose context menu held the
// command, decides instead.
ImportTarget importTarget(LONG importTo, LONG subjectLength, SHORT sourceId, ULONG textLength);

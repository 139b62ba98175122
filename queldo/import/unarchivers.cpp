/*
 * Checks the database as a whole, then tries its masks from index 0 up.
 */
#include "import/unarchivers.h"

#include "shell/mask_match.h"
#include "shell/unarc_data.h"

LONG findUnarchiver(const ImportSettings &import, PCSZ name) {
    // Has to come first, as unarchiverEntry reads the data by index.
    if (!import.unarcData || !unarcDataIsSound(import.unarcData, import.unarcSize, import.unarcCount)) return -1;
    for (ULONG i = 0; i < import.unarcCount; ++i)
        if (matchMask(unarchiverEntry(import.unarcData, i).mask, name)) return static_cast<LONG>(i);
    return -1;
}

/*
 * Picks the field in order of weight: the source control, then the setting, then the text's
 * length.
 */
#include "import/import_target.h"

#include "res/resource_ids.h"

ImportTarget importTarget(LONG importTo, LONG subjectLength, SHORT sourceId, ULONG textLength) {
    if (sourceId == ID_SUBJECT) return ImportTarget::Subject;
    if (sourceId == ID_COMMENT) return ImportTarget::Comment;
    switch (importTo) {
    case ID_IMPORT_TO_SUBJECT: return ImportTarget::Subject;
    case ID_IMPORT_TO_AUTO:
        // A text exactly as long as the limit still fits the subject.
        return textLength > static_cast<ULONG>(subjectLimitFor(subjectLength)) ? ImportTarget::Comment
                                                                                 : ImportTarget::Subject;
    default: return ImportTarget::Comment;
    }
}

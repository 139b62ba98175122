#include "attrs/save_plan.h"

#include "attrs/extended_attrs.h"

namespace {

FILESTATUS3 mergedStatus(const FILESTATUS3 &file, const FILESTATUS3 &edit, ULONG items) {
    FILESTATUS3 out = file;
    for (const AttributeItemBit &attr : kAttributeItemBits)
        if (items & attr.item) out.attrFile = (out.attrFile & ~attr.bit) | (edit.attrFile & attr.bit);
    for (const StampPair &pair : kStampPairs) {
        if (items & pair.dateItem) out.*pair.date = edit.*pair.date;
        if (items & pair.timeItem) out.*pair.time = edit.*pair.time;
        if (!(items & (pair.dateItem | pair.timeItem))) out.*pair.date = FDATE{}, out.*pair.time = FTIME{};
    }
    out.cbFile = out.cbFileAlloc = 0;
    return out;
}

APIRET writeStatus(PCSZ name, const SavePlan &plan) {
    FILESTATUS3 status = plan.status;
    return DosSetPathInfo(name, FIL_STANDARD, &status, sizeof status, 0);
}

}  // namespace

SavePlan planSave(const FILESTATUS3 &file, const FILESTATUS3 &edit, ULONG items) {
    SavePlan plan;
    plan.statusItems = items & kStatusItems;
    plan.status = mergedStatus(file, edit, items);
    plan.statusFirst = plan.statusItems && clearsReadOnly(file.attrFile, plan.status.attrFile);
    plan.eaItems = items & (kSubject | kKeyphrases | kComments);
    return plan;
}

SaveFailures writePlan(HWND hwndMain, PCSZ name, const SavePlan &plan, PBYTE work) {
    SaveFailures failures;
    auto status = [&] {
        if (APIRET rc = writeStatus(name, plan))
            failures.add(plan.statusItems, plan.statusItems & kStampItems ? "the attributes and dates" : "the attributes",
                         rc);
    };
    if (plan.statusItems && plan.statusFirst) status();
    const struct {
        ULONG item;
        PCSZ what;
        APIRET (*write)(HWND, PCSZ, PBYTE);
    } writers[] = {{kSubject, "the subject", writeSubjectEA},
                   {kKeyphrases, "the key phrases", writeKeyphrasesEA},
                   {kComments, "the comments", writeCommentsEA}};
    for (const auto &writer : writers)
        if (plan.eaItems & writer.item)
            if (APIRET rc = writer.write(hwndMain, name, work)) failures.add(writer.item, writer.what, rc);
    if (plan.statusItems && !plan.statusFirst) status();
    return failures;
}

std::string failureText(PCSZ what, APIRET rc) { return rc ? std::string(what) + ", " + eaErrorText(rc) : what; }

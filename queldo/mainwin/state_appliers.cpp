#include "mainwin/state_appliers.h"

#include "res/resource_ids.h"

namespace {

constexpr LONG kStandardSubjectLimit = 40;
constexpr LONG kLongestSubject = static_cast<LONG>(kTextSize) - 1;

}  // namespace

void setSubjectLimit(HWND hwndMain, LONG subjectLength) {
    LONG limit = subjectLength > 0 ? subjectLength : kStandardSubjectLimit;
    if (limit > kLongestSubject) limit = kLongestSubject;
    WinSendDlgItemMsg(hwndMain, ID_SUBJECT, EM_SETTEXTLIMIT, MPFROMSHORT(limit), 0);
}

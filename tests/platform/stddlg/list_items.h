// The texts of a list box's items, in order.
#pragma once

#include <string>
#include <vector>

#include "os2.h"

inline std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> out;
    LONG n = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (LONG i = 0; i < n; ++i) {
        char buf[256];
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof buf), MPFROMP(buf));
        out.emplace_back(buf);
    }
    return out;
}

// A headless desktop with ORVELD's classes registered, a parent window of
// a known colour that records the commands it gets, and pixel helpers.
#pragma once

#define INCL_WIN
#define INCL_GPI
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orveld/orveld.h"
#include "os2test.h"

namespace orveldtest {

// Colours the controls get as presentation parameters, all distinct.
constexpr ULONG kParentColor = 0x336699;
constexpr ULONG kLight = 0xF0E0D0;
constexpr ULONG kDark = 0x402010;
constexpr ULONG kBack = 0xC8C8B0;
constexpr ULONG kText = 0x000080;
constexpr ULONG kTitleBack = 0x800000;
constexpr ULONG kTitleText = 0xFFFF00;

struct Command {
    ULONG mp1, mp2;
    bool operator==(const Command &) const = default;
};

class OrveldTest : public ::testing::Test {
public:
    // Desktop pixel at window coordinates of hwnd.
    static ULONG pixel(HWND hwnd, LONG x, LONG y);
    // Window size.
    static SIZEL sizeOf(HWND hwnd);

protected:
    void SetUp() override;
    void TearDown() override;

    // A control of the class, child and owned by the parent, visible, with
    // the colours above unless `colours` is false.
    HWND make(PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 100,
              bool colours = true);
    HAB hab = 0;
    HMQ hmq = 0;
    HWND parent = 0;
};

// Commands the parent received, in order.
std::vector<Command> &commands();
// The colour the parent paints its background with (changeable).
ULONG &parentColor();

// Bounding box of the pixels of one colour inside the window; empty
// (xLeft > xRight) when there are none. Right and top are inclusive.
RECTL boundsOfColor(HWND hwnd, ULONG color);
LONG countColor(HWND hwnd, ULONG color);

}  // namespace orveldtest

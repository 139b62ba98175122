// An independent model of filled polygons: coordinate lists written as
// expressions ("cx - d - g - k + 1"; figures separated by ";") evaluated
// over named quantities, and pixel membership with the boundary included
// and alternate fill across the figures of one area, where outlines that
// lie on each other cancel.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orveldtest {

struct Point {
    long x, y;
};
using Figure = std::vector<Point>;
using Area = std::vector<Figure>;
using Quantities = std::map<std::string, long>;

Area parseArea(std::string_view lists, const Quantities &q);
bool covers(const Area &area, long x, long y);

}  // namespace orveldtest

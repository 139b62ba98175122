// A presentation space on a private surface, without a window manager, and
// helpers that turn pixels into small character maps for comparisons.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gpi/presentation_space.h"
#include "os2.h"

namespace gpitest {

class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint32_t background = 0xFFFFFF) : surface_(width, height) {
        surface_.fill(surface_.bounds(), background);
        hps_ = os2::gpi::createWindowPS(0, surface_, {0, 0}, os2::Region(surface_.bounds()));
        GpiCreateLogColorTable(hps_, 0, LCOLF_RGB, 0, 0, nullptr);
    }
    ~Canvas() { os2::gpi::destroyPS(hps_); }

    HPS hps() const { return hps_; }
    os2::Surface &surface() { return surface_; }
    uint32_t pixel(int32_t x, int32_t y) const { return surface_.pixel(x, y); }

    // Rows from the top; each pixel is the legend's letter for its colour,
    // or '?' for a colour the legend does not name.
    std::vector<std::string> map(const std::map<uint32_t, char> &legend) const {
        std::vector<std::string> rows;
        for (int32_t y = surface_.height() - 1; y >= 0; --y) {
            std::string row;
            for (int32_t x = 0; x < surface_.width(); ++x) {
                auto it = legend.find(surface_.pixel(x, y));
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    os2::Surface surface_;
    HPS hps_;
};

inline void fillArea(HPS hps, const std::vector<std::vector<POINTL>> &figures, LONG color, ULONG options = BA_NOBOUNDARY) {
    GpiSetColor(hps, color);
    GpiBeginArea(hps, options);
    for (const auto &f : figures) {
        POINTL first = f.front();
        GpiMove(hps, &first);
        std::vector<POINTL> rest(f.begin() + 1, f.end());
        GpiPolyLine(hps, static_cast<LONG>(rest.size()), rest.data());
    }
    GpiEndArea(hps);
}

}  // namespace gpitest

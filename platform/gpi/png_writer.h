// Writes a surface (or a part of it) as an RGB PNG file.
#pragma once

#include <string>

#include "gpi/surface.h"

namespace os2::gpi {

bool writePng(const Surface &surface, const Rect &area, const std::string &path);

}  // namespace os2::gpi

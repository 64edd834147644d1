// Tiny picture files for tests: just enough header for the header-only decoder to read the
// size (a PNG signature and IHDR, or a JPEG SOI and SOF0).
#pragma once

#include <string>

namespace eng::testing {

std::string pngHeader(int width, int height);
std::string jpegHeader(int width, int height);

}  // namespace eng::testing

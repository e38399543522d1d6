#pragma once
// A frame or an image as 8-bit RGB.
#include <cstdint>
#include <vector>

namespace Platform {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows top first
};

} // namespace Platform

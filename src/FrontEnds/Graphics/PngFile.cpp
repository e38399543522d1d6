/*
 * Writes and reads 8-bit RGB pictures as PNG files through the stb libraries, with three tightly
 * packed bytes per pixel in both directions.
 */
#include "FrontEnds/Graphics/PngFile.h"

#include "Platform/Core/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>

namespace Platform {

bool WritePng(const std::filesystem::path& file, const Pixels& pixels) {
    // Widened before multiplying, so a large picture cannot overflow int; a 4 by 2 picture needs
    // exactly 24 bytes.
    const size_t expected = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 3;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgb.size() != expected) {
        Log::Error(file.string() + ": no picture to write");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3)) {
        Log::Error(file.string() + ": the screenshot cannot be written");
        return false;
    }
    return true;
}

std::optional<Pixels> ReadPng(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes stb convert grey or alpha images to RGB, and the deleter frees
    // its buffer on every return.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(stbi_load(file.string().c_str(), &w, &h, &channels, 3),
                                                              &stbi_image_free);
    if (!data) return std::nullopt;
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgb.assign(data.get(), data.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    return p;
}

} // namespace Platform

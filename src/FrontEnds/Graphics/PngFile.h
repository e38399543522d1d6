#pragma once
// PNG files of window frames.
#include "FrontEnds/Graphics/Pixels.h"

#include <filesystem>
#include <optional>

namespace Platform {

// False (with an error line) when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Pixels& pixels);
// The image as RGB rows, top first; nothing when it cannot be read.
std::optional<Pixels> ReadPng(const std::filesystem::path& file);

} // namespace Platform

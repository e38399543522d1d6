#pragma once
// Reading text files: the bytes of a whole file, and those bytes turned into text
// (UTF-8, a leading byte-order mark dropped, every malformed sequence replaced by
// U+FFFD, so what comes out is valid UTF-8 whatever was on disk).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The whole file as bytes, or nothing when it cannot be opened or a read fails
// part way (an I/O error is not taken for the end of the file).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

std::string DecodeUtf8Text(std::string_view bytes);

} // namespace Platform

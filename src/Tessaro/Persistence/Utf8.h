#pragma once
// The little UTF-8 handling that stored text needs: both file formats keep text
// as UTF-8, and .NET refuses what is not.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro::Utf8 {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view text);

// Decodes the code point at text[pos] and advances pos; empty when the bytes
// there are not one well-formed sequence (pos is then unchanged).
std::optional<char32_t> Decode(std::string_view text, std::size_t& pos);

// Appends the encoding of a code point that is not a surrogate and not above U+10FFFF.
void Append(std::string& out, char32_t codePoint);

} // namespace Tessaro::Utf8

#pragma once
#include <cstdint>
#include <string>

namespace Tessaro {

enum class Gender : int32_t { Male = 0, Female = 1 };

// "Male" or "Female"; any other value prints as its number.
std::string GenderName(Gender gender);

} // namespace Tessaro

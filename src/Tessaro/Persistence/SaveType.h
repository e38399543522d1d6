#pragma once
#include <cstdint>

namespace Tessaro {

// Which file format a data controller stores its record in. The numeric values
// may be kept in callers' own settings, so they never change.
enum class SaveType : std::int32_t {
    Binary = 0,
    Json = 1,
};

} // namespace Tessaro

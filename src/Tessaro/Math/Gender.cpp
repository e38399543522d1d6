/*
 * Turns a gender into text, with its number as the fallback.
 */
#include "Tessaro/Math/Gender.h"

namespace Tessaro {

std::string GenderName(Gender gender) {
    switch (gender) {
    case Gender::Male: return "Male";
    case Gender::Female: return "Female";
    }
    // Reached by a value cast from outside the enumeration: 5 gives "5".
    return std::to_string(static_cast<int32_t>(gender));
}

} // namespace Tessaro

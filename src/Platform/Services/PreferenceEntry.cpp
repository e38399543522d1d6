/*
 * Gives each preference kind its fixed word; a value outside the enum reads as "int".
 */
#include "Platform/Services/PreferenceEntry.h"

namespace Platform {

const char* PreferenceKindName(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int: return "int";
    case PreferenceKind::Float: return "float";
    case PreferenceKind::String: return "string";
    }
    return "int";
}

} // namespace Platform

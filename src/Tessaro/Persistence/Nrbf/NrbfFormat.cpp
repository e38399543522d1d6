/*
 * Turns a primitive type code into fixed text through one stateless switch.
 */
#include "Tessaro/Persistence/Nrbf/NrbfFormat.h"

namespace Tessaro::Nrbf {

// The views point at string literals, so they stay valid for the whole run.
std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    // With no default label, compilers that check enum switches can warn when a new code lacks a
    // name.
    case PrimitiveType::None: break;
    }
    // Reached by None and by values matching no enumerator, such as a raw 4.
    return "unknown";
}

} // namespace Tessaro::Nrbf

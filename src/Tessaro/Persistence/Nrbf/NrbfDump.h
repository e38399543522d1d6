#pragma once
// Prints any .NET remoting binary stream as JSON without building any of its
// types, for people who want to see what a save file holds. Each class object
// becomes an object with "$type", "$library" (null for core-library classes)
// and "$id" before its members; arrays become arrays; primitives become
// numbers, booleans or text (char, decimal, date and time span as text; NaN
// and the infinities too, which JSON has no numbers for); null is null. An
// object or array met again is printed as {"$ref": id}; a text is printed in
// full wherever it is referenced.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace Tessaro::Nrbf {

// Graphs that nest deeper than this are refused rather than risk the stack.
inline constexpr int kMaxDumpNesting = 512;

// The JSON text (indented, ending without a newline); a SerializationError
// when the bytes are not a valid stream.
std::string DumpJson(std::span<const std::uint8_t> bytes);

} // namespace Tessaro::Nrbf

namespace Tessaro {

// The `nrbf dump` tool: the JSON on `out` and 0, or one error line on `err` and 2.
int DumpNrbfFile(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace Tessaro

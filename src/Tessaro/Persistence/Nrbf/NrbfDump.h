#pragma once
// Prints any .NET remoting binary stream as JSON without building any of its
// types, for people who want to see what a save file holds. Each class object
// becomes an object with "$type", "$library" (null for core-library classes)
// and "$id" before its members; arrays become arrays; primitives become
// numbers, booleans or text (char, decimal, date and time span as text; NaN
// and the infinities too, which JSON has no numbers for); null is null, and a
// run of more than 16 nulls is one {"$nulls": count}. An object or array met
// again is printed as {"$ref": id}. A text that several places refer to is
// printed once as {"$id": id, "$value": text} and as {"$ref": id} after; a text
// referred to once is printed as itself. Graphs of any depth print.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>

namespace Tessaro::Nrbf {

struct DumpLimits {
    // Files larger than this are not read.
    std::size_t maxInputBytes = std::size_t{256} << 20;
    // The largest dump; 0 means 16 MiB plus 64 bytes for every byte of the stream.
    std::size_t maxOutputBytes = 0;
    // All the memory the dump may hold at once: the file, the document read from
    // it (tens of bytes for each small record) and the dump's text. Sized for a
    // phone-class machine; a stream needing more is refused before it is taken.
    std::size_t maxMemoryBytes = std::size_t{512} << 20;
};

// The stream is valid but its dump would be larger than a limit allows.
class DumpRefused : public std::runtime_error {
public:
    enum class Kind { Output, Memory };
    explicit DumpRefused(std::size_t limit, Kind kind = Kind::Output)
        : std::runtime_error(kind == Kind::Output ? "the dump is larger than its limit" : "the dump needs more memory than its limit"),
          limit_(limit), kind_(kind) {}
    std::size_t Limit() const { return limit_; }
    Kind Which() const { return kind_; }

private:
    std::size_t limit_;
    Kind kind_;
};

// The JSON text (indented, ending without a newline); a SerializationError
// when the bytes are not a valid stream, DumpRefused when the text would be
// larger than its limit or the whole would need more memory than allowed (the
// bytes themselves counted in).
std::string DumpJson(std::span<const std::uint8_t> bytes, const DumpLimits& limits = {});

} // namespace Tessaro::Nrbf

namespace Tessaro {

// The `nrbf dump` tool: the JSON on `out` and 0, or one error line on `err` and
// 2. A file it declines for size or for the memory it needs gets a "refused: "
// line naming the limit and the option that raises it; running out of memory
// all the same is one such line too, never an abort.
int DumpNrbfFile(const std::string& path, std::ostream& out, std::ostream& err, const Nrbf::DumpLimits& limits = {});

} // namespace Tessaro

/*
 * Turns a serialised object graph into indented JSON text, within limits on output size and
 * memory. DumpJson parses the bytes into a Document and hands it, with whatever memory is left, to
 * a Printer. The Printer first counts how often each string is referred to, then prints from the
 * root object, keeping open objects and arrays on its own stack of frames and advancing the
 * innermost one step at a time. Text goes out through Emit, which enforces both limits by
 * throwing. DumpNrbfFile wraps this for one file and turns failures into a message and an exit
 * code.
 */
#include "Tessaro/Persistence/Nrbf/NrbfDump.h"

#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/Nrbf/NrbfDocument.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Utf8.h"

#include "Tessaro/Text/ShortestText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <new>
#include <ostream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Tessaro::Nrbf {

namespace {

// Without a limit of the caller's, the dump may be this large: it lays out what
// the stream packs tightly (indentation, keys, references), but stays in
// proportion to the file.
constexpr std::size_t kOutputPerByte = 64;
// A fixed allowance on top of the share per byte, so that tiny streams have room too: a stream of
// 1,000 bytes may print 16,777,216 + 64,000 bytes.
constexpr std::size_t kOutputBase = std::size_t{16} << 20;
// Runs of nulls up to this length print one null per element, as JSON readers
// expect; longer ones (sparse arrays, reserved room) print as one {"$nulls": n}.
constexpr std::size_t kLongestNullsInFull = 16;
// Indentation stops growing here, so that a long linked list dumps in a size
// that grows with its length rather than with its square.
constexpr std::size_t kDeepestIndent = 64;
// What one entry of a hash set or map costs, node and bucket together.
constexpr std::size_t kMapEntry = 64;

// A tick is 100 nanoseconds, the unit of both dates and time spans.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::uint64_t kMaxDateTicks = 3'155'378'975'999'999'999ULL; // 9999-12-31 23:59:59.9999999

template <class I>
I As(std::uint64_t bits) {
    I value{};
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Prints one document once. The frames hold pointers into the document, so it must outlive the
// printer. Each open array has one entry in elements_ and one frame per open dimension, and the
// two stacks must grow and shrink together.
class Printer {
public:
    // `memoryLeft`: what the printer may hold besides the document and its bytes.
    Printer(const Document& document, const DumpLimits& limits, std::size_t memoryLeft)
        : doc_(document),
          limit_(limits.maxOutputBytes != 0 ? limits.maxOutputBytes : kOutputBase + kOutputPerByte * document.SourceSize()),
          memoryLimit_(limits.maxMemoryBytes), memoryLeft_(memoryLeft) {
        // Must come before any printing, because the first appearance of a string already has to
        // show whether an id is needed. It charges memory, so it relies on memoryLeft_ being set.
        CountStringReferences();
    }

    // The root is wrapped as a reference, so it takes the same path as any other value. A root
    // that is a string prints at once and opens no frame, so the loop does not run.
    std::string Run() {
        Value root;
        root.kind = Value::Kind::Reference;
        root.reference = doc_.RootId();
        PrintValue(root);
        // Nested objects and arrays wait on a stack of our own rather than the
        // call stack, so a graph as deep as a long linked list prints as well as
        // a flat one.
        while (!frames_.empty()) Step();
        // The text is moved out, so Run can be called only once.
        return std::move(out_);
    }

private:
    // One open object, or one open dimension of an array.
    struct Frame {
        const Object* object = nullptr;
        std::size_t length = 0; // members, or elements in this dimension
        // One step can add more than one here, when a run of nulls prints as a single entry.
        std::size_t next = 0;   // how many of them are printed
        std::size_t dimension = 0;
        bool isClass = false;
    };

    [[noreturn]] static void Fail(const std::string& reason) { throw SerializationError(reason); }

    // Both limits are checked before the text is appended. Output of exactly limit_ bytes still
    // passes.
    void Emit(std::string_view text) {
        if (out_.size() + text.size() > limit_) throw DumpRefused(limit_);
        if (out_.size() + text.size() > out_.capacity()) {
            // Grown by hand so that the moment both blocks are alive is counted too.
            const std::size_t capacity = std::max({out_.capacity() * 2, out_.size() + text.size(), std::size_t{4096}});
            // The old block stays charged until the copy is done. Growing from 4,096 to 8,192
            // bytes needs 8,192 free on top of the 4,096 already charged, which are then given
            // back.
            Charge(capacity);
            out_.reserve(capacity);
            Refund(textCharged_);
            textCharged_ = capacity;
        }
        out_.append(text);
    }

    // Memory the printer is about to hold: sets, maps and the text's growth.
    void Charge(std::size_t bytes) {
        // Comparing before subtracting keeps the unsigned remainder from wrapping around.
        if (bytes > memoryLeft_) throw DumpRefused(memoryLimit_, DumpRefused::Kind::Memory);
        memoryLeft_ -= bytes;
    }
    void Refund(std::size_t bytes) { memoryLeft_ += bytes; }

    // Indents by two spaces for each open frame, up to 128 spaces, so whether a frame is pushed or
    // popped before or after this call decides the depth of the line.
    void NewLine() {
        Emit("\n");
        Emit(std::string(std::min(frames_.size(), kDeepestIndent) * 2, ' '));
    }

    // Strings that more than one place refers to print in full once, with their
    // id, and as references after; a text stored once cannot blow up the dump.
    void CountStringReferences() {
        // A reference to an absent object is passed over here; PrintValue fails only if printing
        // reaches it.
        auto count = [this](const Value& value) {
            if (value.kind != Value::Kind::Reference) return;
            const Object* object = doc_.Find(value.reference);
            if (object == nullptr || object->kind != Object::Kind::String) return;
            // Only the first reference to a string adds a map entry, so only that one is charged,
            // and before the entry is made.
            if (stringReferences_.find(object->id) == stringReferences_.end()) Charge(kMapEntry);
            ++stringReferences_[object->id];
        };
        // This covers every object in the stream, also those the root does not lead to, so a
        // string may carry an id though the dump shows it once.
        for (const Object& object : doc_.Objects()) {
            for (const Value& member : object.members) count(member);
            for (const Value& element : object.elements) count(element);
        }
    }

    // Quotes and escapes a string for JSON. Bytes from 0x80 up pass unchanged, which leaves UTF-8
    // sequences whole.
    void Text(std::string_view text) {
        std::string quoted = "\"";
        for (const char c : text) {
            switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                // Where char is signed, bytes from 0x80 up are negative, and without the cast they
                // would be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    quoted += escaped;
                } else {
                    quoted += c;
                }
            }
        }
        quoted += '"';
        Emit(quoted);
    }

    // fmt prints the 8-bit integer types as numbers, where a stream would write them as
    // characters.
    template <class N>
    void Number(N value) {
        Emit(fmt::format("{}", value));
    }

    // JSON has no literal for NaN or the infinities, so these print as strings.
    template <class F>
    void Floating(F value) {
        if (std::isnan(value)) Text("NaN");
        else if (std::isinf(value)) Text(value > 0 ? "Infinity" : "-Infinity");
        else Emit(ShortestText(value));
    }
    // The top two bits hold the kind and the lower 62 the ticks since 0001-01-01. Only kind 1 gets
    // the suffix Z; the others print without one.
    void DateTime(std::uint64_t bits) {
        const std::uint64_t ticks = bits & 0x3FFF'FFFF'FFFF'FFFFULL;
        const unsigned kind = static_cast<unsigned>(bits >> 62);
        if (ticks > kMaxDateTicks) Fail("a date lies after the year 9999");
        // Days since 0001-01-01 to a civil date (proleptic Gregorian).
        std::int64_t days = static_cast<std::int64_t>(ticks / kTicksPerDay) - 719'162 + 719'468; // shift to 0000-03-01
        // The Gregorian calendar repeats every 400 years, or 146,097 days. The day count is at
        // least 306 here, so plain division needs no correction for negative values.
        const std::int64_t era = days / 146'097;
        const std::int64_t dayOfEra = days - era * 146'097;
        // The divisions take out the leap days gathered so far, so that 365 divides evenly. Years
        // start in March, which puts a leap day at the very end of its year.
        const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
        const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        // Months count from March as 0, and five months in a row from there span 153 days. For
        // ticks 0 the day of the year is 306, so the month index is 1532 / 153 = 10 and the day is
        // 306 - 306 + 1 = 1.
        const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
        const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
        // Indexes 10 and 11 are January and February, which belong to the next civil year, hence
        // the 1 added below. Ticks 0 thus comes out as 0001-01-01.
        const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
        const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        const std::int64_t inDay = static_cast<std::int64_t>(ticks % kTicksPerDay);
        char text[48];
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld%s", static_cast<long long>(year),
                      static_cast<long long>(month), static_cast<long long>(day),
                      static_cast<long long>(inDay / (3600 * kTicksPerSecond)),
                      static_cast<long long>(inDay / (60 * kTicksPerSecond) % 60),
                      static_cast<long long>(inDay / kTicksPerSecond % 60), static_cast<long long>(inDay % kTicksPerSecond),
                      kind == 1 ? "Z" : "");
        Text(text);
    }

    void TimeSpan(std::int64_t ticks) {
        // The constant format: [-][d.]hh:mm:ss[.fffffff]
        const bool negative = ticks < 0;
        // Negating as unsigned also works for the smallest 64-bit value, whose magnitude of 2^63
        // does not fit a signed one.
        const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
        const std::uint64_t second = kTicksPerSecond;
        const std::uint64_t days = magnitude / (86'400 * second);
        const std::uint64_t hours = magnitude / (3600 * second) % 24;
        const std::uint64_t minutes = magnitude / (60 * second) % 60;
        const std::uint64_t seconds = magnitude / second % 60;
        const std::uint64_t fraction = magnitude % second;
        char text[64];
        // Each piece is written at the offset the earlier ones reached, since sign, days and
        // fraction are optional. -900,000,000 ticks print as -00:01:30.
        int used = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
        if (days != 0) used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%llu.", static_cast<unsigned long long>(days));
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%02llu:%02llu:%02llu",
                              static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                              static_cast<unsigned long long>(seconds));
        if (fraction != 0)
            std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), ".%07llu", static_cast<unsigned long long>(fraction));
        Text(text);
    }

    // Prints a value by its type. `text` is read only for Decimal, whose bits are an index rather
    // than a value.
    void Primitive(PrimitiveType type, std::uint64_t bits, std::string_view text) {
        switch (type) {
        case PrimitiveType::Boolean: Emit(bits != 0 ? "true" : "false"); break;
        case PrimitiveType::Byte: Number(As<std::uint8_t>(bits)); break;
        case PrimitiveType::SByte: Number(As<std::int8_t>(bits)); break;
        case PrimitiveType::Int16: Number(As<std::int16_t>(bits)); break;
        case PrimitiveType::UInt16: Number(As<std::uint16_t>(bits)); break;
        case PrimitiveType::Int32: Number(As<std::int32_t>(bits)); break;
        case PrimitiveType::UInt32: Number(As<std::uint32_t>(bits)); break;
        case PrimitiveType::Int64: Number(As<std::int64_t>(bits)); break;
        // Printed as plain digits at full precision, though readers that keep numbers as doubles
        // lose digits above 2^53.
        case PrimitiveType::UInt64: Number(bits); break;
        case PrimitiveType::Single: Floating(As<float>(bits)); break;
        case PrimitiveType::Double: Floating(As<double>(bits)); break;
        case PrimitiveType::Char: {
            std::string unit;
            Utf8::Append(unit, static_cast<char32_t>(bits));
            Text(unit);
            break;
        }
        case PrimitiveType::Decimal: Text(text); break;
        case PrimitiveType::DateTime: DateTime(bits); break;
        case PrimitiveType::TimeSpan: TimeSpan(As<std::int64_t>(bits)); break;
        default: Fail("a value of primitive type " + std::to_string(static_cast<int>(type)) + " cannot be shown");
        }
    }

    void Reference(std::int32_t id) {
        Emit("{\"$ref\": ");
        Number(id);
        Emit("}");
    }

    // Prints a value in place, or opens the object or array it refers to.
    void PrintValue(const Value& value) {
        // A null prints once here, whatever its nullCount; runs in arrays are laid out by
        // Elements::PrintNext.
        switch (value.kind) {
        case Value::Kind::Null: Emit("null"); return;
        case Value::Kind::Primitive:
            Primitive(value.primitive, value.bits, value.primitive == PrimitiveType::Decimal ? doc_.DecimalText(value) : std::string_view());
            return;
        case Value::Kind::Reference: break;
        }
        const Object* object = doc_.Find(value.reference);
        if (object == nullptr) Fail("reference to object " + std::to_string(value.reference) + ", which the stream does not hold");
        if (object->kind == Object::Kind::String) {
            PrintString(*object);
            return;
        }
        Charge(kMapEntry);
        // The id is recorded before the object opens, so an object that leads back to itself finds
        // its id here and prints as a reference. This is what ends cycles.
        if (!printed_.insert(object->id).second) {
            Refund(kMapEntry);
            Reference(object->id);
            return;
        }
        if (object->kind == Object::Kind::Class) OpenClass(*object);
        else OpenArray(*object);
    }

    void PrintString(const Object& string) {
        const auto counted = stringReferences_.find(string.id);
        // A string with fewer than two counted references prints bare, without an id. The root
        // reference itself is not counted, so a root string may have no entry at all.
        if (counted == stringReferences_.end() || counted->second < 2) {
            Text(string.text);
            return;
        }
        Charge(kMapEntry);
        // Strings share this set with classes and arrays, as all of them are known by object id.
        if (!printed_.insert(string.id).second) {
            Refund(kMapEntry);
            Reference(string.id);
            return;
        }
        Emit("{\"$id\": ");
        Number(string.id);
        Emit(", \"$value\": ");
        Text(string.text);
        Emit("}");
    }

    void Key(std::string_view name) {
        NewLine();
        Text(name);
        Emit(": ");
    }

    void OpenClass(const Object& object) {
        const ClassInfo& info = doc_.ClassOf(object);
        Emit("{");
        // Pushed before the first key, so that the keys are indented one level deeper than the
        // brace.
        frames_.push_back(Frame{&object, object.members.size(), 0, 0, true});
        Key("$type");
        Text(info.name);
        Emit(",");
        Key("$library");
        // A system class prints null for its library, and so does one whose library id has no
        // record.
        const std::string_view* library = info.system ? nullptr : doc_.LibraryName(info.libraryId);
        if (library) Text(*library);
        else Emit("null");
        Emit(",");
        // No comma follows, because Step writes one before each member. A class without members
        // therefore closes as valid JSON.
        Key("$id");
        Number(object.id);
    }

    // Walks the elements of one array in order across its dimensions.
    class Elements {
    public:
        Elements(const Document& document, const Object& array) : array_(&array) {
            // Fixed-size primitives are not in `elements` but are read straight from the source
            // bytes. For all other arrays raw_ stays empty, which is how PrintNext tells the two
            // apart.
            if (FixedSize(array.element.primitive) != 0 && array.element.binary == BinaryType::Primitive)
                raw_ = document.RawElements(array);
        }

        const Object* Array() const { return array_; }

        // Prints the next element, or a run of nulls of at most `room` places.
        // Returns how many places it filled.
        std::size_t PrintNext(Printer& printer, std::size_t room) {
            if (!raw_.empty()) {
                const std::size_t size = FixedSize(array_->element.primitive);
                std::uint64_t bits = 0;
                // Only `size` bytes are copied into a zeroed value, so on a little-endian machine
                // the upper bytes stay zero, as Primitive expects.
                std::memcpy(&bits, raw_.data() + index_ * size, size);
                ++index_;
                printer.Primitive(array_->element.primitive, bits, {});
                return 1;
            }
            const Value& element = array_->elements[index_];
            if (element.kind != Value::Kind::Null) {
                // Moved on before printing, because the element may open an object or array and
                // this cursor is resumed only after that has closed.
                ++index_;
                printer.PrintValue(element);
                return 1;
            }
            // One stored null may stand for a run that crosses rows, so each call takes no more
            // than the current row holds. With 40 nulls in rows of 30, the first row prints
            // {"$nulls": 30}; the remaining 10 print as single nulls in the second row, one per
            // call.
            const std::size_t run = std::min<std::size_t>(element.nullCount - nullsDone_, room);
            const std::size_t used = run > kLongestNullsInFull ? run : 1;
            if (used == 1) printer.Emit("null");
            else printer.Emit(fmt::format("{{\"$nulls\": {}}}", used));
            nullsDone_ += used;
            if (nullsDone_ == element.nullCount) {
                nullsDone_ = 0;
                ++index_;
            }
            return used;
        }

    private:
        const Object* array_;
        std::span<const std::uint8_t> raw_;
        std::size_t index_ = 0;
        std::size_t nullsDone_ = 0;
    };

    // Only these kinds use every entry of `lengths`. Other arrays print as one level, and arrays
    // inside them are elements that open on their own.
    static bool Rectangular(const Object& array) {
        return array.arrayType == BinaryArrayType::Rectangular || array.arrayType == BinaryArrayType::RectangularOffset;
    }

    void OpenArray(const Object& array) {
        // One cursor serves all dimensions of the array, since elements are stored in a single
        // sequence with the last dimension running fastest.
        elements_.emplace_back(doc_, array);
        OpenDimension(array, 0);
    }

    // Rectangular arrays print as arrays of arrays, one level per dimension.
    void OpenDimension(const Object& array, std::size_t dimension) {
        Emit("[");
        frames_.push_back(Frame{&array, static_cast<std::size_t>(array.lengths[dimension]), 0, dimension, false});
    }

    // Does one unit of work on the innermost frame: closes it, prints the next member or element,
    // or opens the next row. Anything nested that this opens is finished by later steps before
    // this frame goes on.
    void Step() {
        Frame& frame = frames_.back();
        if (frame.next == frame.length) {
            Close();
            return;
        }
        // Refers into the document, not into the frame, so it stays valid when frames_ grows.
        const Object& object = *frame.object;
        if (frame.isClass) {
            // Counted before the value prints, since PrintValue may push a frame and reallocate
            // frames_.
            const std::size_t member = frame.next++;
            Emit(",");
            Key(doc_.ClassOf(object).memberNames[member]);
            PrintValue(object.members[member]); // may open a frame: `frame` is not used after this
            return;
        }
        if (frame.next != 0) Emit(",");
        NewLine();
        const bool innermost = !Rectangular(object) || frame.dimension + 1 == object.lengths.size();
        if (innermost) {
            // The element may open a frame of its own, which moves `frame`.
            const std::size_t at = frames_.size() - 1;
            // The room passed is what is left of this dimension, so a run of nulls never spills
            // into the next row.
            const std::size_t filled = elements_.back().PrintNext(*this, frame.length - frame.next);
            // Looked up again by position, which stays right even if the vector has moved: nested
            // frames lie above it and are popped only in later steps.
            frames_[at].next += filled;
            return;
        }
        ++frame.next;
        OpenDimension(object, frame.dimension + 1);
    }

    void Close() {
        // Copied, because the pop destroys the original. The pop comes before NewLine so that the
        // closing bracket lines up with the line that opened it.
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (frame.isClass) {
            NewLine();
            Emit("}");
            return;
        }
        // An empty array closes on the same line, as [].
        if (frame.length != 0) NewLine();
        Emit("]");
        // Inner rows share the cursor of their array, so only closing the outermost dimension
        // drops it.
        if (frame.dimension == 0) elements_.pop_back();
    }

    const Document& doc_;
    std::size_t limit_;
    // The caller's whole limit, kept only to be named in a refusal; memoryLeft_ is what is counted
    // down.
    std::size_t memoryLimit_;
    std::size_t memoryLeft_;
    // How much of the charged memory belongs to the current block of out_, to be refunded when a
    // larger one replaces it.
    std::size_t textCharged_ = 0;
    std::string out_;
    std::vector<Frame> frames_;
    std::deque<Elements> elements_; // one per open array, innermost last; a deque keeps them in place
    // Ids of the objects and shared strings already shown in full; meeting one again prints a
    // reference.
    std::unordered_set<std::int32_t> printed_;
    std::unordered_map<std::int32_t, std::uint32_t> stringReferences_;
};

} // namespace

// The limit covers the input bytes, the parsed document and the printer together, and each stage
// gets what the earlier ones left. With 100 MiB allowed and a stream of 30 MiB, the parse may use
// 70 MiB.
std::string DumpJson(std::span<const std::uint8_t> bytes, const DumpLimits& limits) {
    const auto refuse = [&] { return DumpRefused(limits.maxMemoryBytes, DumpRefused::Kind::Memory); };
    // Checked first so that the subtraction below cannot wrap around.
    if (bytes.size() >= limits.maxMemoryBytes) throw refuse();
    const std::size_t afterBytes = limits.maxMemoryBytes - bytes.size();
    try {
        const Document document = Document::Parse(bytes, afterBytes);
        return Printer(document, limits, afterBytes - document.MemoryUsed()).Run();
    } catch (const DocumentTooLarge&) {
        // The parser only knew its reduced limit, so its error is replaced by one that names the
        // limit the caller set.
        throw refuse();
    }
}

} // namespace Tessaro::Nrbf

namespace Tessaro {

namespace {
// Rounds up to whole mebibytes, so 1,048,577 bytes show as 2 MiB and a small limit never shows as
// 0 unless it is 0.
std::string Mebibytes(std::size_t bytes) { return fmt::format("{} MiB", (bytes + (std::size_t{1} << 20) - 1) >> 20); }
} // namespace

// Returns 0 when the dump was written and 2 when the file was refused or one of the errors caught
// below occurred, with the reason on `err`.
int DumpNrbfFile(const std::string& path, std::ostream& out, std::ostream& err, const Nrbf::DumpLimits& limits) {
    try {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        // Refuses by size before reading anything. If the size cannot be found, the read below
        // goes ahead with the same limit.
        if (!error && size > limits.maxInputBytes) {
            err << "nrbf dump: " << path << " refused: the file is larger than " << Mebibytes(limits.maxInputBytes)
                << " (--max-input MIB raises the limit)\n";
            return 2;
        }
        const std::string bytes = InputFile(path).ReadAll(limits.maxInputBytes);
        // The whole text is built before any of it is written, so a dump that fails leaves nothing
        // on `out`. `bytes` must live through the call, as the document only refers to it.
        out << Nrbf::DumpJson(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits) << '\n';
        return 0;
    } catch (const Nrbf::DumpRefused& refused) {
        if (refused.Which() == Nrbf::DumpRefused::Kind::Memory)
            err << "nrbf dump: " << path << " refused: showing it needs more than " << Mebibytes(refused.Limit())
                << " of memory (--max-memory MIB raises the limit)\n";
        else
            err << "nrbf dump: " << path << " refused: the dump would be larger than " << Mebibytes(refused.Limit())
                << " (--max-output MIB raises the limit)\n";
    } catch (const std::bad_alloc&) {
        // The limits leave room for what the machine has; this machine had less.
        err << "nrbf dump: " << path << " refused: the machine ran out of memory (--max-memory MIB lowers the limit to what it has)\n";
    } catch (const FileError& error) {
        err << "nrbf dump: " << error.what() << '\n';
    } catch (const SerializationError& error) {
        err << "nrbf dump: " << path << " is not a valid NRBF stream: " << error.what() << '\n';
    }
    // The handlers above only write their message and fall through to this shared exit code.
    return 2;
}

} // namespace Tessaro

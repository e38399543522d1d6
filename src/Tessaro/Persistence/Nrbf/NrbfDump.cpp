#include "Tessaro/Persistence/Nrbf/NrbfDump.h"

#include "Tessaro/Persistence/AtomicFileWriter.h"
#include "Tessaro/Persistence/Nrbf/NrbfDocument.h"
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <unordered_set>

namespace Tessaro::Nrbf {

namespace {

// A dump may repeat texts that the stream stores once; this keeps that in proportion.
constexpr std::size_t kOutputPerByte = 64;
constexpr std::size_t kOutputBase = std::size_t{16} << 20;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::uint64_t kMaxDateTicks = 3'155'378'975'999'999'999ULL; // 9999-12-31 23:59:59.9999999

template <class I>
I As(std::uint64_t bits) {
    I value{};
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class Printer {
public:
    explicit Printer(const Document& document)
        : doc_(document), limit_(kOutputBase + kOutputPerByte * document.SourceSize()) {}

    std::string Run() {
        Value root;
        root.kind = Value::Kind::Reference;
        root.reference = doc_.RootId();
        PrintValue(root);
        return std::move(out_);
    }

private:
    [[noreturn]] static void Fail(const std::string& reason) { throw SerializationError(reason); }

    void Emit(std::string_view text) {
        if (out_.size() + text.size() > limit_)
            Fail("the dump would be larger than " + std::to_string(limit_ >> 20) + " MiB");
        out_.append(text);
    }

    void NewLine() {
        Emit("\n");
        Emit(std::string(static_cast<std::size_t>(depth_) * 2, ' '));
    }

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

    template <class N>
    void Number(N value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Emit(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }

    template <class F>
    void Floating(F value) {
        if (std::isnan(value)) Text("NaN");
        else if (std::isinf(value)) Text(value > 0 ? "Infinity" : "-Infinity");
        else Number(value);
    }

    void DateTime(std::uint64_t bits) {
        const std::uint64_t ticks = bits & 0x3FFF'FFFF'FFFF'FFFFULL;
        const unsigned kind = static_cast<unsigned>(bits >> 62);
        if (ticks > kMaxDateTicks) Fail("a date lies after the year 9999");
        // Days since 0001-01-01 to a civil date (proleptic Gregorian).
        std::int64_t days = static_cast<std::int64_t>(ticks / kTicksPerDay) - 719'162 + 719'468; // shift to 0000-03-01
        const std::int64_t era = days / 146'097;
        const std::int64_t dayOfEra = days - era * 146'097;
        const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
        const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
        const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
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
        const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
        const std::uint64_t second = kTicksPerSecond;
        const std::uint64_t days = magnitude / (86'400 * second);
        const std::uint64_t hours = magnitude / (3600 * second) % 24;
        const std::uint64_t minutes = magnitude / (60 * second) % 60;
        const std::uint64_t seconds = magnitude / second % 60;
        const std::uint64_t fraction = magnitude % second;
        char text[64];
        int used = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
        if (days != 0) used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%llu.", static_cast<unsigned long long>(days));
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%02llu:%02llu:%02llu",
                              static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                              static_cast<unsigned long long>(seconds));
        if (fraction != 0)
            std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), ".%07llu", static_cast<unsigned long long>(fraction));
        Text(text);
    }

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

    void PrintValue(const Value& value) {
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
            Text(object->text);
            return;
        }
        if (!printed_.insert(object->id).second) {
            Emit("{\"$ref\": ");
            Number(object->id);
            Emit("}");
            return;
        }
        if (++depth_ > kMaxDumpNesting) Fail("the object graph nests deeper than " + std::to_string(kMaxDumpNesting) + " levels");
        if (object->kind == Object::Kind::Class) PrintClass(*object);
        else PrintArray(*object);
        --depth_;
    }

    void Key(std::string_view name) {
        NewLine();
        Text(name);
        Emit(": ");
    }

    void PrintClass(const Object& object) {
        const ClassInfo& info = doc_.ClassOf(object);
        Emit("{");
        Key("$type");
        Text(info.name);
        Emit(",");
        Key("$library");
        const std::string_view* library = info.system ? nullptr : doc_.LibraryName(info.libraryId);
        if (library) Text(*library);
        else Emit("null");
        Emit(",");
        Key("$id");
        Number(object.id);
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            Emit(",");
            Key(info.memberNames[i]);
            PrintValue(object.members[i]);
        }
        --depth_;
        NewLine();
        ++depth_;
        Emit("}");
    }

    // Walks the elements of one array in order, expanding runs of nulls.
    class Elements {
    public:
        Elements(Printer& printer, const Object& array) : printer_(printer), array_(array) {
            if (FixedSize(array.element.primitive) != 0 && array.element.binary == BinaryType::Primitive)
                raw_ = printer.doc_.RawElements(array);
        }

        void PrintNext() {
            if (array_.element.binary == BinaryType::Primitive && !raw_.empty()) {
                const std::size_t size = FixedSize(array_.element.primitive);
                std::uint64_t bits = 0;
                std::memcpy(&bits, raw_.data() + index_ * size, size);
                ++index_;
                printer_.Primitive(array_.element.primitive, bits, {});
                return;
            }
            const Value& element = array_.elements[index_];
            if (element.kind == Value::Kind::Null) {
                printer_.Emit("null");
                if (++nullsDone_ < element.nullCount) return;
                nullsDone_ = 0;
                ++index_;
                return;
            }
            ++index_;
            printer_.PrintValue(element);
        }

    private:
        Printer& printer_;
        const Object& array_;
        std::span<const std::uint8_t> raw_;
        std::size_t index_ = 0;
        std::uint32_t nullsDone_ = 0;
    };

    void PrintArray(const Object& array) {
        Elements elements(*this, array);
        PrintDimension(array, 0, elements);
    }

    // Rectangular arrays print as arrays of arrays, one level per dimension.
    void PrintDimension(const Object& array, std::size_t dimension, Elements& elements) {
        const bool innermost = array.arrayType != BinaryArrayType::Rectangular && array.arrayType != BinaryArrayType::RectangularOffset
                                   ? true
                                   : dimension + 1 == array.lengths.size();
        const auto length = static_cast<std::size_t>(array.lengths[dimension]);
        Emit("[");
        for (std::size_t i = 0; i < length; ++i) {
            if (i != 0) Emit(",");
            NewLine();
            if (innermost) {
                elements.PrintNext();
            } else {
                ++depth_;
                PrintDimension(array, dimension + 1, elements);
                --depth_;
            }
        }
        if (length != 0) {
            --depth_;
            NewLine();
            ++depth_;
        }
        Emit("]");
    }

    const Document& doc_;
    std::size_t limit_;
    std::string out_;
    int depth_ = 0;
    std::unordered_set<std::int32_t> printed_;
};

} // namespace

std::string DumpJson(std::span<const std::uint8_t> bytes) {
    const Document document = Document::Parse(bytes);
    return Printer(document).Run();
}

} // namespace Tessaro::Nrbf

namespace Tessaro {

int DumpNrbfFile(const std::string& path, std::ostream& out, std::ostream& err) {
    try {
        const std::string bytes = InputFile(path).ReadAll();
        out << Nrbf::DumpJson(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) << '\n';
        return 0;
    } catch (const FileError& error) {
        err << "nrbf dump: " << error.what() << '\n';
    } catch (const SerializationError& error) {
        err << "nrbf dump: " << path << " is not a valid NRBF stream: " << error.what() << '\n';
    }
    return 2;
}

} // namespace Tessaro

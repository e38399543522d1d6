#pragma once
// A serialised object graph read without building any of its types: classes,
// strings and arrays by object id, with member values as plain data. Parsing
// is bounded by the input: every count is checked against the bytes that
// remain, records nest no deeper than kMaxNesting, and a malformed stream
// fails with a SerializationError that says what is wrong and where. Texts
// are views into the input, which must outlive the document.
#include "Tessaro/Persistence/Nrbf/NrbfFormat.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tessaro::Nrbf {

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string_view className;                    // SystemClass and Class
    std::int32_t libraryId = 0;                    // Class
};

// One member value or array element; plain data, cheap to copy.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t nullCount = 1; // Null: how many consecutive nulls this stands for
    std::int32_t reference = 0;  // Reference: the object id
    std::uint64_t bits = 0;      // Primitive: the raw little-endian value; Char: the UTF-16 unit;
                                 // Decimal: the index of its text (Document::DecimalText)
};

struct ClassInfo {
    std::string_view name;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<std::string_view> memberNames;
    bool hasTypes = false;
    std::vector<MemberType> memberTypes; // empty when !hasTypes
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    std::int32_t id = 0;

    // Class
    std::size_t classIndex = 0;
    std::vector<Value> members;

    // String
    std::string_view text;

    // Array
    RecordType arrayRecord = RecordType::BinaryArray;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    MemberType element;
    std::size_t count = 0;       // total number of elements
    std::vector<Value> elements; // every element, except for fixed-size primitives
    std::size_t rawOffset = 0;   // fixed-size primitives: where their bytes start in the source
};

// The document would need more memory than it was allowed.
class DocumentTooLarge : public std::runtime_error {
public:
    explicit DocumentTooLarge(std::size_t limit) : std::runtime_error("the document needs more memory than its limit"), limit_(limit) {}
    std::size_t Limit() const { return limit_; }

private:
    std::size_t limit_;
};

class Document {
public:
    // Reads one stream up to its closing record; bytes after it are ignored.
    // The document refers to `bytes` for primitive arrays, so they must outlive it.
    // What the document holds is counted as it grows (a few tens of bytes for each
    // small record: far more than the record's own bytes), and past `maxMemoryBytes`
    // the parse stops with DocumentTooLarge before the memory is taken.
    static Document Parse(std::span<const std::uint8_t> bytes,
                          std::size_t maxMemoryBytes = std::numeric_limits<std::size_t>::max());

    std::int32_t RootId() const { return rootId_; }
    const Object* Find(std::int32_t id) const;
    const ClassInfo& ClassOf(const Object& object) const { return classes_[object.classIndex]; }
    // The library's name, or nullptr when no library record has this id.
    const std::string_view* LibraryName(std::int32_t id) const;
    // A decimal's bits hold its index among the decimals, stored from a size_t.
    std::string_view DecimalText(const Value& value) const { return decimals_[static_cast<std::size_t>(value.bits)]; }
    // The bytes of a fixed-size primitive array.
    std::span<const std::uint8_t> RawElements(const Object& array) const;
    std::size_t SourceSize() const { return source_.size(); }
    // Every object of the stream, in the order the stream holds them.
    std::span<const Object> Objects() const { return objects_; }
    // The memory counted for the document, in bytes (an upper estimate).
    std::size_t MemoryUsed() const { return memoryUsed_; }

private:
    friend class Parser;

    std::span<const std::uint8_t> source_;
    std::size_t memoryUsed_ = 0;
    std::int32_t rootId_ = 0;
    std::vector<Object> objects_;
    std::vector<ClassInfo> classes_;
    // Object ids are small in real streams, so most are found in a flat table;
    // the map takes the rest, so hostile ids cost no more memory than the input.
    std::vector<std::uint32_t> positiveIndex_; // by id: index + 1, or 0 for none
    std::vector<std::uint32_t> negativeIndex_; // by -id
    std::size_t flatLimit_ = 0;
    std::unordered_map<std::int32_t, std::size_t> objectIndex_;
    std::vector<std::string_view> decimals_;
    std::unordered_map<std::int32_t, std::size_t> classByObjectId_;
    std::unordered_map<std::int32_t, std::string_view> libraries_;
};

} // namespace Tessaro::Nrbf

#pragma once
// A serialised object graph read without building any of its types: classes,
// strings and arrays by object id, with member values as plain data. Parsing
// is bounded by the input: every count is checked against the bytes that
// remain, records nest no deeper than kMaxNesting, and a malformed stream
// fails with a SerializationError that says what is wrong and where.
#include "Tessaro/Persistence/Nrbf/NrbfFormat.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tessaro::Nrbf {

struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::int32_t libraryId = 0;                    // Class
};

// One member value or array element.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t nullCount = 1; // Null: how many consecutive nulls this stands for
    std::int32_t reference = 0;  // Reference: the object id
    std::uint64_t bits = 0;      // Primitive: the raw little-endian value; Char: the UTF-16 unit
    std::string text;            // Primitive Decimal: its text
};

struct ClassInfo {
    std::string name;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<std::string> memberNames;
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
    std::string text;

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

class Document {
public:
    // Reads one stream up to its closing record; bytes after it are ignored.
    // The document refers to `bytes` for primitive arrays, so they must outlive it.
    static Document Parse(std::span<const std::uint8_t> bytes);

    std::int32_t RootId() const { return rootId_; }
    const Object* Find(std::int32_t id) const;
    const ClassInfo& ClassOf(const Object& object) const { return classes_[object.classIndex]; }
    // The library's name, or nullptr when no library record has this id.
    const std::string* LibraryName(std::int32_t id) const;
    // The bytes of a fixed-size primitive array.
    std::span<const std::uint8_t> RawElements(const Object& array) const;
    std::size_t SourceSize() const { return source_.size(); }

private:
    friend class Parser;

    std::span<const std::uint8_t> source_;
    std::int32_t rootId_ = 0;
    std::vector<Object> objects_;
    std::vector<ClassInfo> classes_;
    std::unordered_map<std::int32_t, std::size_t> objectIndex_;
    std::unordered_map<std::int32_t, std::size_t> classByObjectId_;
    std::unordered_map<std::int32_t, std::string> libraries_;
};

} // namespace Tessaro::Nrbf

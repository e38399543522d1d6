#pragma once
// Low-level writer of one serialised object graph. It hands out object ids in
// the order the .NET formatter does (one counter for objects and libraries,
// negated for values stored inline), writes each library and each class
// description once, and queues referenced objects so that they follow in
// breadth-first order after the object that refers to them.
#include "Tessaro/Persistence/Nrbf/ClassShape.h"
#include "Tessaro/Persistence/Nrbf/NrbfFormat.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessaro::Nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian and so is every supported target");

class Writer {
public:
    using DeferredWrite = void (*)(Writer& writer, const void* object, std::int32_t id);

    // Starts the stream: the header names object 1 as the root. The expected
    // size only saves regrowing the buffer.
    explicit Writer(std::size_t expectedSize = 256);

    std::int32_t NewId() { return nextId_++; }

    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Int32(std::int32_t value) { Raw(&value, sizeof value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Raw(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }
    template <class P>
    void Primitive(P value) {
        Raw(&value, sizeof value);
    }
    // A length-prefixed UTF-8 string; text that is not UTF-8 cannot be stored.
    void String(std::string_view text);
    // A char value: one UTF-16 unit, stored as its UTF-8 encoding.
    void Char(char32_t unit);

    void ObjectString(std::string_view text);
    void Reference(std::int32_t id);
    void Null() { Record(RecordType::ObjectNull); }
    // A run of nulls inside an array, in the shortest form the format allows.
    void NullRun(std::size_t count);

    // The id of a library, writing its record first if it has not been named yet.
    std::int32_t Library(std::string_view name);

    // Opens a class object: the full description the first time the class is
    // met, a short record pointing at that description afterwards. The member
    // values follow.
    void ClassHeader(const ClassShape& shape, std::int32_t id);

    void PrimitiveArrayHeader(std::int32_t id, std::size_t length, PrimitiveType type);
    void StringArrayHeader(std::int32_t id, std::size_t length);
    void ClassArrayHeader(std::int32_t id, std::size_t length, std::string_view elementClass, std::string_view library);

    // .NET gives every empty list of one element type the same empty array,
    // so a stream holds it once and refers to it after that. `listClass` names
    // the list type; 0 means no such array has been written yet.
    std::int32_t SharedEmptyArray(std::string_view listClass) const {
        for (const auto& [known, id] : emptyArrays_)
            if (known == listClass) return id;
        return 0;
    }
    void RememberSharedEmptyArray(std::string_view listClass, std::int32_t id) { emptyArrays_.emplace_back(listClass, id); }

    // Queues an object to be written after the current one; it must outlive
    // Finish. `nests` is true for records and lists, which count towards
    // kMaxNesting as the reader counts them; arrays do not.
    void Defer(const void* object, DeferredWrite write, std::int32_t id, bool nests);

    // Writes every queued object, closes the stream and hands over its bytes.
    std::vector<std::uint8_t> Finish();

private:
    struct Deferred {
        const void* object;
        DeferredWrite write;
        std::int32_t id;
        int depth;
    };

    void Length(std::size_t length);

    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    int depth_ = 1; // of the object being written; the root is at 1
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    // Classes by name, not by address: a description may exist once per
    // translation unit, since the compiler gives constrained templates internal linkage.
    std::vector<std::pair<const ClassShape*, std::int32_t>> classes_;
    std::vector<std::pair<std::string, std::int32_t>> emptyArrays_;
    std::vector<Deferred> queue_;
};

} // namespace Tessaro::Nrbf

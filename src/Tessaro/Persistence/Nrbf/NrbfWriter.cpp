/*
 * Appends the records of one object graph to a single byte buffer, in the order they are called
 * for. The caller writes the root object directly, hands the objects it refers to to Defer, and
 * Finish then writes those from the queue and closes the stream. One id counter serves objects and
 * libraries, and the tables of libraries and classes already written let later records point back
 * at them. A record cannot be interrupted by another, so library records go out before the record
 * that names them.
 */
#include "Tessaro/Persistence/Nrbf/NrbfWriter.h"

#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Utf8.h"

#include <limits>

namespace Tessaro::Nrbf {

Writer::Writer(std::size_t expectedSize) {
    out_.reserve(expectedSize);
    Record(RecordType::SerializedStreamHeader);
    // NewId also starts at 1, so the root must take the first id, before any string, library or
    // other object draws one.
    Int32(1);  // root object id
    Int32(-1); // header id
    Int32(1);  // major version
    Int32(0);  // minor version
}

void Writer::Length(std::size_t length) {
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SerializationError("a text or array is longer than the format can store");
}

// The length goes out in groups of seven bits, lowest first, with the high bit set on all but the
// last byte. A length of 300 becomes 0xAC 0x02. The loop tests at its end, so an empty text still
// writes its one zero byte.
void Writer::String(std::string_view text) {
    Length(text.size());
    if (!Utf8::IsValid(text)) throw SerializationError("a text is not valid UTF-8");
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        Byte(group);
    } while (length != 0);
    Raw(text.data(), text.size());
}

void Writer::Char(char32_t unit) {
    // A surrogate is only half of a character and has no valid UTF-8 encoding.
    if (unit > 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF))
        throw SerializationError("a char value is not a character of its own (surrogate or out of range)");
    std::string encoded;
    Utf8::Append(encoded, unit);
    Raw(encoded.data(), encoded.size());
}

void Writer::ObjectString(std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(NewId());
    String(text);
}

void Writer::Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void Writer::NullRun(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Length(count);
        Record(RecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(count));
    }
}

std::int32_t Writer::Library(std::string_view name) {
    for (const auto& [known, id] : libraries_)
        if (known == name) return id;
    const std::int32_t id = NewId();
    libraries_.emplace_back(std::string(name), id);
    Record(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
}

void Writer::ClassHeader(const ClassShape& shape, std::int32_t id) {
    // By address first, which is how it is nearly always found; by name for
    // the same class described in another translation unit.
    std::int32_t metadataId = 0;
    for (const auto& [known, knownId] : classes_)
        if (known == &shape) metadataId = knownId;
    // Zero can mean "not found" because ids count up from 1.
    if (metadataId == 0) {
        for (const auto& [known, knownId] : classes_)
            if (known->name == shape.name && known->library == shape.library) metadataId = knownId;
    }
    if (metadataId != 0) {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(metadataId);
        return;
    }
    // Libraries are named before the record that first refers to them: the
    // class's own first, then those of its members in member order.
    const std::int32_t libraryId = shape.IsSystem() ? 0 : Library(shape.library);
    for (const auto& type : shape.memberTypes)
        if (type.binary == BinaryType::Class) Library(type.library);

    Record(shape.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    String(shape.name);
    Int32(static_cast<std::int32_t>(shape.memberNames.size()));
    for (const auto& name : shape.memberNames) String(name);
    for (const auto& type : shape.memberTypes) Byte(static_cast<std::uint8_t>(type.binary));
    for (const auto& type : shape.memberTypes) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: String(type.className); break;
        case BinaryType::Class:
            String(type.className);
            // The loop above has already written this library, so the call only looks up its id; a
            // new library record here would land in the middle of the class record.
            Int32(Library(type.library));
            break;
        default: break;
        }
    }
    if (!shape.IsSystem()) Int32(libraryId);
    // Only the address is kept, so the shape must outlive the writer. It is entered before the
    // member values follow, so an inline member of the same class already gets the short record.
    classes_.emplace_back(&shape, id);
}

void Writer::PrimitiveArrayHeader(std::int32_t id, std::size_t length, PrimitiveType type) {
    Length(length);
    Record(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(static_cast<std::int32_t>(length));
    Byte(static_cast<std::uint8_t>(type));
}

void Writer::StringArrayHeader(std::int32_t id, std::size_t length) {
    Length(length);
    Record(RecordType::ArraySingleString);
    Int32(id);
    Int32(static_cast<std::int32_t>(length));
}

void Writer::ClassArrayHeader(std::int32_t id, std::size_t length, std::string_view elementClass,
                              std::string_view library) {
    Length(length);
    // Looked up before the array record starts, since this may write a library record of its own.
    const std::int32_t libraryId = Library(library);
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1); // rank
    Int32(static_cast<std::int32_t>(length));
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(elementClass);
    Int32(libraryId);
}

void Writer::Defer(const void* object, DeferredWrite write, std::int32_t id, bool nests) {
    // Depth counts from the object now being written. A record deferred by the root gets 2, while
    // an array deferred by the root stays at 1 and its records get 2.
    const int depth = depth_ + (nests ? 1 : 0);
    if (depth > kMaxNesting) throw SerializationError("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
    queue_.push_back({object, write, id, depth});
}

std::vector<std::uint8_t> Writer::Finish() {
    // Objects written from the queue may queue more; index, not iterators.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because the write below may grow the queue and move its elements.
        const Deferred next = queue_[i];
        // Set before the write so that whatever this object defers is measured from its own depth.
        depth_ = next.depth;
        next.write(*this, next.object, next.id);
    }
    queue_.clear();
    Record(RecordType::MessageEnd);
    // The buffer is moved out, so the writer is spent after this call.
    return std::move(out_);
}

} // namespace Tessaro::Nrbf

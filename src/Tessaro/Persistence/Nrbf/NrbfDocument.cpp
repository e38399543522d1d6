/*
 * Parses a byte stream into a flat table of objects that can be looked up by id. Parser goes
 * through the stream once: Run takes the header and the top-level records, ReadObject takes one
 * string, class or array, and ReadValue fills a member or element slot, coming back to ReadObject
 * for an object nested there. Finished objects go into the Document through Register, while
 * references stay plain ids, so an object may be referred to before it appears. Texts and
 * fixed-size arrays remain views or offsets into the source bytes, which must outlive the
 * Document.
 */
#include "Tessaro/Persistence/Nrbf/NrbfDocument.h"

#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace Tessaro::Nrbf {

namespace {
// Every id's magnitude, 2^31 at most, fits a size_t even where that is 32 bits wide.
std::size_t Magnitude(std::int32_t id) { return id < 0 ? 0 - static_cast<std::size_t>(id) : static_cast<std::size_t>(id); }
} // namespace

// Both tables hold the object's index plus one, with 0 for an unused id: if object 1 was finished
// first, positiveIndex_[1] is 1 and the result is &objects_[0]. Ids too large for the tables are
// in the hash map, which holds the plain index. The pointer lasts only while objects_ does not
// grow.
const Object* Document::Find(std::int32_t id) const {
    const std::size_t at = Magnitude(id);
    if (at < flatLimit_) {
        const auto& table = id < 0 ? negativeIndex_ : positiveIndex_;
        if (at >= table.size() || table[at] == 0) return nullptr;
        return &objects_[table[at] - 1];
    }
    const auto found = objectIndex_.find(id);
    return found == objectIndex_.end() ? nullptr : &objects_[found->second];
}

const std::string_view* Document::LibraryName(std::int32_t id) const {
    const auto found = libraries_.find(id);
    return found == libraries_.end() ? nullptr : &found->second;
}

// Meant for arrays of fixed-size primitives, the only ones for which the parser sets rawOffset. It
// has already proved that the range lies inside the source: three Int32 values give 12 bytes from
// rawOffset.
std::span<const std::uint8_t> Document::RawElements(const Object& array) const {
    return source_.subspan(array.rawOffset, array.count * FixedSize(array.element.primitive));
}

namespace {
// Arrays of more dimensions than this cannot be made by .NET either.
constexpr std::int32_t kMaxRank = 32;
// What one entry of a hash map costs, node and bucket together.
constexpr std::size_t kMapEntry = 64;
// A vector grown by pushing can hold up to twice what it needs, and while it
// moves, the old block and the new one are both alive.
constexpr std::size_t kGrowth = 2;
} // namespace

// Reads with one cursor, pos_, which moves forward except where it steps back to the start of an
// item before reporting an error. A parser is good for one Run; after an exception the document is
// left half filled.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, Document& document, std::size_t maxMemory)
        : bytes_(bytes), doc_(document), maxMemory_(maxMemory) {}

    void Run() {
        if (bytes_.empty()) Fail("the stream is empty");
        if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("the stream does not start with a serialization header");
        doc_.rootId_ = Int32();
        Int32(); // header id: only meaningful for remoting messages
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != 1 || minor != 0)
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not supported");

        // Only libraries and whole objects may stand at this level. A null, a reference or a bare
        // primitive needs a slot to fill, so it is refused here.
        for (;;) {
            if (Remaining() == 0) Fail("the stream ends before its message-end record");
            const std::size_t start = pos_;
            const auto type = static_cast<RecordType>(Byte());
            switch (type) {
            case RecordType::MessageEnd:
                // Tested at the end because the root object is registered only once it has been
                // read in full. Deserialize relies on this and does not test the pointer again.
                if (doc_.Find(doc_.rootId_) == nullptr)
                    throw SerializationError("the root object " + std::to_string(doc_.rootId_) + " is missing");
                return;
            case RecordType::BinaryLibrary: ReadLibrary(); break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: ReadObject(type); break;
            default: pos_ = start; FailRecord(type, "outside any object");
            }
        }
    }

private:
    enum class Slot { Member, Element };

    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Counts memory the document is about to take; refuses it past the limit.
    void Charge(std::size_t bytes) {
        // Compares with what is left, so that no sum can overflow: with a limit of 100 and 90
        // used, a request for 20 is refused because 20 > 10.
        if (bytes > maxMemory_ - std::min(doc_.memoryUsed_, maxMemory_)) throw DocumentTooLarge(maxMemory_);
        doc_.memoryUsed_ += bytes;
    }
    // `count` items of `size` bytes each, without overflowing the product.
    void Charge(std::size_t count, std::size_t size) {
        if (size != 0 && count > maxMemory_ / size) throw DocumentTooLarge(maxMemory_);
        Charge(count * size);
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        // Where the item being read starts, so that a bad first byte reads as offset 0.
        throw SerializationError(reason + " (at offset " + std::to_string(std::min(itemStart_, pos_)) + ")");
    }

    [[noreturn]] void FailRecord(RecordType type, const char* where) const {
        const auto code = static_cast<int>(type);
        switch (type) {
        case RecordType::MethodCall:
        case RecordType::MethodReturn: Fail("remoting method call and return records are not supported");
        case RecordType::SerializedStreamHeader: Fail("a second serialization header stands " + std::string(where));
        default: break;
        }
        if (code > static_cast<int>(RecordType::ArraySingleString)) Fail("unknown record type " + std::to_string(code));
        Fail("a record of type " + std::to_string(code) + " stands " + where);
    }

    void Need(std::size_t count) const {
        if (count > Remaining()) Fail("unexpected end of the stream");
    }

    std::uint8_t Byte() {
        itemStart_ = pos_;
        Need(1);
        return bytes_[pos_++];
    }

    // Takes at most 8 bytes. The unused bytes of value stay zero, so on a little-endian machine a
    // shorter number appears zero-extended: the Int16 bytes FF FF give 0xFFFF, and the signed
    // value comes back only when it is cut to its own width.
    std::uint64_t Bits(std::size_t size) {
        itemStart_ = pos_;
        Need(size);
        std::uint64_t value = 0;
        std::memcpy(&value, bytes_.data() + pos_, size);
        pos_ += size;
        return value;
    }

    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

    // A count or length: never negative, and never more than `perItem` bytes
    // each could fill in what is left of the stream.
    std::size_t Count(const char* what, std::size_t perItem) {
        const std::int32_t value = Int32();
        if (value < 0) Fail(std::string(what) + " is negative");
        const auto count = static_cast<std::size_t>(value);
        // With perItem 0 the stream length sets no limit, as a few bytes can stand for a long run
        // of nulls. Otherwise dividing keeps the test from overflowing: 10 bytes left at 4 each
        // allow 2 items.
        if (perItem != 0 && count > Remaining() / perItem)
            Fail(std::string(what) + " " + std::to_string(count) + " is larger than the rest of the stream");
        return count;
    }

    // A text has its length first, seven bits per byte from the low end, with the top bit set
    // while more follow: AC 02 is 0x2C + (2 << 7) = 44 + 256 = 300. The result points into the
    // source bytes and is not a copy.
    std::string_view Text() {
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t group = Byte();
            // The fifth byte may add only three bits, 28 + 3 = 31, so the length fits a positive
            // Int32. The mask also covers the continuation bit, which ends the loop after five
            // bytes at most.
            if (shift == 28 && (group & 0xF8) != 0) Fail("a string length is out of range");
            length |= static_cast<std::uint32_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) break;
        }
        itemStart_ = start;
        if (length > Remaining()) Fail("a string of " + std::to_string(length) + " bytes is longer than the rest of the stream");
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        if (!Utf8::IsValid(text)) Fail("a string is not valid UTF-8");
        pos_ += length;
        return text;
    }

    PrimitiveType ValuePrimitive() {
        const auto type = static_cast<PrimitiveType>(Byte());
        if (!IsValuePrimitive(type)) {
            --pos_;
            Fail("primitive type code " + std::to_string(static_cast<int>(type)) + " is not a value type");
        }
        return type;
    }

    Value Primitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Primitive;
        value.primitive = type;
        // FixedSize gives 0 for Char and Decimal, whose length depends on the value.
        if (const std::size_t size = FixedSize(type)) {
            value.bits = Bits(size);
        } else if (type == PrimitiveType::Char) {
            // A char is one UTF-16 unit written as UTF-8: at most three bytes.
            const std::string_view rest(reinterpret_cast<const char*>(bytes_.data() + pos_), std::min<std::size_t>(Remaining(), 4));
            std::size_t used = 0;
            const auto unit = Utf8::Decode(rest, used);
            if (!unit) Fail(Remaining() == 0 ? "unexpected end of the stream" : "a char value is not valid UTF-8");
            if (*unit > 0xFFFF) Fail("a char value lies outside the basic multilingual plane");
            pos_ += used;
            value.bits = *unit;
        } else {
            // The index is taken before the push, so bits names the entry about to be added: the
            // first decimal gets 0. The number itself is kept as its text.
            value.bits = doc_.decimals_.size(); // Decimal
            Charge(kGrowth, sizeof(std::string_view));
            doc_.decimals_.push_back(Text());
        }
        return value;
    }

    void ReadLibrary() {
        const std::int32_t id = Int32();
        const std::string_view name = Text();
        Charge(kMapEntry);
        if (!doc_.libraries_.emplace(id, name).second) Fail("library id " + std::to_string(id) + " is named twice");
    }

    // A class or type must come after the library it names, so the id can be checked right where
    // it is read.
    void KnownLibrary(std::int32_t id) const {
        if (doc_.libraries_.find(id) == doc_.libraries_.end())
            Fail("library id " + std::to_string(id) + " is used before it is named");
    }

    MemberType ReadTypeInfo(BinaryType binary) {
        MemberType type;
        type.binary = binary;
        // Only these four kinds are followed by extra data; reading any for the others would shift
        // the rest of the stream.
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: type.primitive = ValuePrimitive(); break;
        case BinaryType::SystemClass: type.className = Text(); break;
        case BinaryType::Class:
            type.className = Text();
            type.libraryId = Int32();
            KnownLibrary(type.libraryId);
            break;
        default: break;
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::uint8_t code = Byte();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            --pos_;
            Fail("binary type code " + std::to_string(code) + " is unknown");
        }
        return static_cast<BinaryType>(code);
    }

    // Called when an object is complete, so an object nested inside another gets the lower index.
    // Ids below flatLimit_ use a table per sign, others a hash map; either way a second use of an
    // id fails.
    void Register(Object&& object) {
        const std::int32_t id = object.id;
        const std::size_t at = Magnitude(id);
        bool fresh = false;
        Charge(kGrowth, sizeof(Object));
        if (at < doc_.flatLimit_) {
            auto& table = id < 0 ? doc_.negativeIndex_ : doc_.positiveIndex_;
            if (at >= table.size()) {
                // At least doubles, so slowly rising ids cost few moves: a table of 4 becomes 8
                // for id 5, but 101 for id 100. Both the new and the old block are charged, as
                // both exist during the move.
                const std::size_t size = std::max<std::size_t>(at + 1, 2 * table.size());
                Charge(size + table.size(), sizeof(std::uint32_t));
                table.resize(size, 0);
            }
            fresh = table[at] == 0;
            if (fresh) table[at] = static_cast<std::uint32_t>(doc_.objects_.size() + 1);
        } else {
            Charge(kMapEntry);
            fresh = doc_.objectIndex_.emplace(id, doc_.objects_.size()).second;
        }
        if (!fresh) Fail("object id " + std::to_string(id) + " is used twice");
        doc_.objects_.push_back(std::move(object));
    }

    // Returns the id, which is what a slot keeps of an object nested in it; the object itself goes
    // to Register.
    std::int32_t ReadObject(RecordType type) {
        switch (type) {
        case RecordType::BinaryObjectString: {
            Object object;
            object.kind = Object::Kind::String;
            object.id = Int32();
            object.text = Text();
            const std::int32_t id = object.id;
            Register(std::move(object));
            return id;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ReadArray(type);
        default: return ReadClass(type);
        }
    }

    std::int32_t ReadClass(RecordType type) {
        Object object;
        object.kind = Object::Kind::Class;
        object.id = Int32();
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = Int32();
            // This short form borrows the class description given with an earlier object;
            // metadataId is that object's id.
            const auto found = doc_.classByObjectId_.find(metadataId);
            if (found == doc_.classByObjectId_.end())
                Fail("a class record refers to description " + std::to_string(metadataId) + " that has not been given");
            object.classIndex = found->second;
        } else {
            ClassInfo info;
            info.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
            info.hasTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            info.name = Text();
            const std::size_t count = Count("a member count", 1);
            Charge(kGrowth * sizeof(ClassInfo) + kMapEntry);
            Charge(count, sizeof(std::string_view) + (info.hasTypes ? sizeof(MemberType) + sizeof(BinaryType) : 0));
            info.memberNames.reserve(count);
            for (std::size_t i = 0; i < count; ++i) info.memberNames.push_back(Text());
            if (info.hasTypes) {
                // The type codes stand first and their extra data follows in the same order, so
                // two passes are needed: for an Int32 and a text member that is two codes, then
                // one primitive code.
                Need(count);
                std::vector<BinaryType> binaries;
                binaries.reserve(count);
                for (std::size_t i = 0; i < count; ++i) binaries.push_back(ReadBinaryType());
                info.memberTypes.reserve(count);
                for (BinaryType binary : binaries) info.memberTypes.push_back(ReadTypeInfo(binary));
            }
            if (!info.system) {
                info.libraryId = Int32();
                KnownLibrary(info.libraryId);
            }
            // Entered before the members are read, since a nested object of the same class may
            // already refer to this description by id.
            object.classIndex = doc_.classes_.size();
            doc_.classes_.push_back(std::move(info));
            if (!doc_.classByObjectId_.emplace(object.id, object.classIndex).second)
                Fail("object id " + std::to_string(object.id) + " is used twice");
        }

        const std::size_t count = doc_.classes_[object.classIndex].memberNames.size();
        // A class record of a few bytes can reuse a description with many members, so the space is
        // charged before it is reserved.
        Charge(count, sizeof(Value));
        object.members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The class list may grow while members are read; look the type up each time.
            const ClassInfo& info = doc_.classes_[object.classIndex];
            // A member declared primitive is stored as a bare value; anything else, and every
            // member of a class without types, starts with a record type byte.
            if (info.hasTypes && info.memberTypes[i].binary == BinaryType::Primitive)
                object.members.push_back(Primitive(info.memberTypes[i].primitive));
            else
                object.members.push_back(ReadValue(Slot::Member));
        }
        const std::int32_t id = object.id;
        Register(std::move(object));
        return id;
    }

    std::int32_t ReadArray(RecordType type) {
        Object array;
        array.kind = Object::Kind::Array;
        array.arrayRecord = type;
        array.id = Int32();
        if (type == RecordType::BinaryArray) {
            const std::uint8_t shape = Byte();
            if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) Fail("array shape " + std::to_string(shape) + " is unknown");
            array.arrayType = static_cast<BinaryArrayType>(shape);
            const std::int32_t rank = Int32();
            if (rank < 1 || rank > kMaxRank) Fail("array rank " + std::to_string(rank) + " is out of range");
            Charge(2 * static_cast<std::size_t>(rank), kGrowth * sizeof(std::int32_t));
            const bool single = array.arrayType == BinaryArrayType::Single || array.arrayType == BinaryArrayType::SingleOffset;
            if (single && rank != 1) Fail("a single-dimension array has rank " + std::to_string(rank));
            std::uint64_t total = 1;
            for (std::int32_t i = 0; i < rank; ++i) {
                const std::size_t length = Count("an array length", 0);
                array.lengths.push_back(static_cast<std::int32_t>(length));
                total *= length;
                // Tested at every step: both factors are below 2^31, so the product fits 64 bits
                // before the test. Lengths 3 and 4 give a count of 12, and a length of 0 makes the
                // whole array empty.
                if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    Fail("an array has more elements than the format allows");
            }
            const bool offset = array.arrayType == BinaryArrayType::SingleOffset ||
                                array.arrayType == BinaryArrayType::JaggedOffset ||
                                array.arrayType == BinaryArrayType::RectangularOffset;
            if (offset)
                for (std::int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(Int32());
            array.element = ReadTypeInfo(ReadBinaryType());
            array.count = static_cast<std::size_t>(total);
        } else {
            array.lengths.push_back(0);
            array.count = Count("an array length", 0);
            array.lengths[0] = static_cast<std::int32_t>(array.count);
            if (type == RecordType::ArraySinglePrimitive) {
                array.element.binary = BinaryType::Primitive;
                array.element.primitive = ValuePrimitive();
            } else {
                array.element.binary = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }

        if (array.element.binary == BinaryType::Primitive) {
            const std::size_t size = FixedSize(array.element.primitive);
            if (size != 0) {
                if (array.count > Remaining() / size) Fail("an array of " + std::to_string(array.count) + " values is larger than the rest of the stream");
                // Fixed-size values are not read one by one: the start is noted and the block
                // skipped, 12 bytes for three Int32 values. RawElements finds it again.
                array.rawOffset = pos_;
                pos_ += array.count * size;
            } else {
                // Char and Decimal values take at least one byte each, which bounds the reserve
                // below.
                if (array.count > Remaining()) Fail("an array of " + std::to_string(array.count) + " values is larger than the rest of the stream");
                Charge(array.count, sizeof(Value));
                array.elements.reserve(array.count);
                for (std::size_t i = 0; i < array.count; ++i) array.elements.push_back(Primitive(array.element.primitive));
            }
        } else {
            std::size_t covered = 0;
            // covered counts elements, while array.elements counts entries: a text, a run of 3
            // nulls and a text make 3 entries for 5 elements. Nothing is reserved from
            // array.count, because one run of nulls can cover a huge count with a single entry.
            while (covered < array.count) {
                Value element = ReadValue(Slot::Element);
                const std::size_t n = element.kind == Value::Kind::Null ? element.nullCount : 1;
                if (n > array.count - covered) Fail("a run of nulls goes past the end of its array");
                covered += n;
                Charge(kGrowth, sizeof(Value));
                array.elements.push_back(std::move(element));
            }
        }
        const std::int32_t id = array.id;
        Register(std::move(array));
        return id;
    }

    Value ReadValue(Slot slot) {
        // ReadValue, ReadObject and the class and array readers call each other, so this depth
        // bounds the call stack. It is not restored on a throw, as that ends the parse.
        if (++depth_ > kMaxNesting) Fail("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
        Value value = ReadValueRecord(slot);
        --depth_;
        return value;
    }

    Value ReadValueRecord(Slot slot) {
        for (;;) {
            const std::size_t start = pos_;
            const auto type = static_cast<RecordType>(Byte());
            Value value;
            switch (type) {
            // A library may be named just before the object that needs it. It fills no slot, so
            // the loop goes on to the value proper.
            case RecordType::BinaryLibrary: ReadLibrary(); continue;
            case RecordType::ObjectNull: return value;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (slot != Slot::Element) {
                    pos_ = start;
                    Fail("a run of nulls stands outside an array");
                }
                const std::int64_t count = type == RecordType::ObjectNullMultiple ? Int32() : Byte();
                // A run of 0 would leave covered where it was in ReadArray, and a negative count
                // would turn huge in the unsigned cast.
                if (count < 1) Fail("a run of " + std::to_string(count) + " nulls");
                value.nullCount = static_cast<std::uint32_t>(count);
                return value;
            }
            case RecordType::MemberReference:
                value.kind = Value::Kind::Reference;
                // Not looked up here, since the object may come later; Binder::Resolve finds out
                // whether it exists.
                value.reference = Int32();
                return value;
            case RecordType::MemberPrimitiveTyped: return Primitive(ValuePrimitive());
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                // A nested object leaves the same kind of value as a reference record, so a reader
                // of the document has one case to handle.
                value.kind = Value::Kind::Reference;
                value.reference = ReadObject(type);
                return value;
            default: pos_ = start; FailRecord(type, "where a value was expected");
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    Document& doc_;
    std::size_t maxMemory_;
    std::size_t pos_ = 0;
    std::size_t itemStart_ = 0;
    int depth_ = 0;
};

Document Document::Parse(std::span<const std::uint8_t> bytes, std::size_t maxMemoryBytes) {
    Document document;
    document.source_ = bytes;
    // Every object takes at least a few bytes, so ids beyond this are not from the formatter.
    document.flatLimit_ = bytes.size() + 16;
    // Counts the reserves below before they are made, so a small limit fails without them. The 64
    // index entries, 64 objects and 16 classes match the reserve calls and must change with them.
    document.memoryUsed_ = sizeof(Document) + 64 * sizeof(std::uint32_t) + 64 * sizeof(Object) + 16 * sizeof(ClassInfo);
    if (document.memoryUsed_ > maxMemoryBytes) throw DocumentTooLarge(maxMemoryBytes);
    document.positiveIndex_.reserve(64);
    document.objects_.reserve(64);
    document.classes_.reserve(16);
    Parser(bytes, document, maxMemoryBytes).Run();
    return document;
}

} // namespace Tessaro::Nrbf

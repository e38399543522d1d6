/*
 * Maps C++ field types to stream values through Codec specialisations chosen at compile time.
 * Writing puts numbers, texts and enums in place, while a record, vector or list takes a new id,
 * hands its address to Writer::Defer and leaves a Reference, so the data must stay put until the
 * writer is finished. Reading goes the other way: except for plain numbers, a codec resolves the
 * value through the Binder and checks its kind or class before filling the target. Serialize and
 * Deserialize start this at the root record, which is handled directly and not through a
 * reference.
 */
#pragma once
// How each kind of record field is written to and read from the binary format,
// matching what the .NET formatter does for the same .NET field type:
// primitives inline, text as string records, enums as inline boxed values,
// records, arrays and lists as objects of their own that follow the object
// referring to them.
#include "Tessaro/Persistence/Nrbf/NrbfBinder.h"
#include "Tessaro/Persistence/Nrbf/NrbfWriter.h"
#include "Tessaro/Persistence/RecordLayout.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Tessaro::Nrbf {

// How a value sits in an array or a list: as raw primitives, as text records,
// or as class objects.
enum class ElementForm { Primitive, String, Class };

// Each supported C++ type is matched exactly, and any other gives None, which keeps it out of
// PrimitiveField. Both char and char16_t become Char, whereas std::int8_t is a type of its own and
// becomes SByte.
template <class P>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<P, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<P, char> || std::is_same_v<P, char16_t>) return PrimitiveType::Char;
    else if constexpr (std::is_same_v<P, std::int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<P, std::uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<P, std::int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<P, std::uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<P, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<P, std::uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<P, std::int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<P, std::uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<P, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<P, double>) return PrimitiveType::Double;
    else return PrimitiveType::None;
}

template <class P>
concept PrimitiveField = PrimitiveOf<P>() != PrimitiveType::None;

// Stored exactly as their bytes, so arrays of them are copied in one go.
template <class P>
concept RawPrimitive = PrimitiveField<P> && !std::is_same_v<P, bool> && !std::is_same_v<P, char> &&
                       !std::is_same_v<P, char16_t>;

// Gives the name with its library, as used inside generic type names: "String" becomes
// "System.String, " followed by kCoreLibrary.
inline std::string CoreQualifiedName(std::string_view name) {
    return "System." + std::string(name) + ", " + std::string(kCoreLibrary);
}

template <PrimitiveField P>
struct Codec<P> {
    static constexpr ElementForm kForm = ElementForm::Primitive;
    static constexpr PrimitiveType kPrimitive = PrimitiveOf<P>();

    static MemberShape MemberType() { return {BinaryType::Primitive, kPrimitive, {}, {}}; }
    static std::string QualifiedName() { return CoreQualifiedName(PrimitiveTypeName(kPrimitive)); }

    // bool and the two char types have their own encoding, and the rest go through
    // Writer::Primitive. The cast to unsigned char keeps a char above 0x7F from being
    // sign-extended: 0xE9 goes out as 233, not as 0xFFE9.
    static void Write(Writer& writer, P value) {
        if constexpr (std::is_same_v<P, bool>) writer.Byte(value ? 1 : 0);
        else if constexpr (std::is_same_v<P, char>) writer.Char(static_cast<unsigned char>(value));
        else if constexpr (std::is_same_v<P, char16_t>) writer.Char(value);
        else writer.Primitive(value);
    }

    static void Read(Binder&, const Value& value, P& out) {
        // The stored type must match exactly; an Int16 is not widened to an Int32.
        if (value.kind != Value::Kind::Primitive || value.primitive != kPrimitive)
            Binder::Fail("a value of another type stands where a " + std::string(PrimitiveTypeName(kPrimitive)) + " was expected");
        FromBits(value.bits, out);
    }

    static void FromBits(std::uint64_t bits, P& out) {
        if constexpr (std::is_same_v<P, bool>) {
            out = bits != 0;
        } else if constexpr (std::is_same_v<P, char>) {
            // A plain char holds the first 256 code points, one byte each.
            if (bits > 0xFF) Binder::Fail("a char value does not fit in one byte");
            out = static_cast<char>(static_cast<unsigned char>(bits));
        } else if constexpr (std::is_same_v<P, char16_t>) {
            out = static_cast<char16_t>(bits);
        } else {
            // Parser::Bits copied the stream bytes to the start of the 64-bit value, so taking
            // sizeof out bytes from its start gives them back unchanged. An Int16 of -1 is the two
            // bytes FF FF, with no sign extension needed.
            std::memcpy(&out, &bits, sizeof out);
        }
    }
};

template <>
struct Codec<std::string> {
    static constexpr ElementForm kForm = ElementForm::String;

    static MemberShape MemberType() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static std::string QualifiedName() { return CoreQualifiedName("String"); }
    static bool IsNull(const std::string&) { return false; }

    static void Write(Writer& writer, const std::string& value) { writer.ObjectString(value); }

    static void Read(Binder& binder, const Value& value, std::string& out) {
        // A null fails in Resolve, so a text that may be absent has to be a std::optional field.
        const Object& object = binder.Resolve(value, "a text");
        if (object.kind != Object::Kind::String) Binder::Fail("something else stands where a text was expected");
        // Charged for each reference, since two fields naming the same string object get a copy
        // each.
        binder.Spend(object.text.size());
        out.assign(object.text);
    }
};

template <DescribedRecord R>
struct Codec<R> {
    static constexpr ElementForm kForm = ElementForm::Class;

    static MemberShape MemberType() { return {BinaryType::Class, PrimitiveType::None, ClassName(), Library()}; }
    static std::string ClassName() { return LayoutOf<R>().TypeName(); }
    static std::string Library() { return LayoutOf<R>().LibraryName(); }
    static std::string QualifiedName() { return ClassName() + ", " + Library(); }
    static bool IsNull(const R&) { return false; }

    static void Write(Writer& writer, const R& record) {
        // Only a reference is written here. The id is taken now so that the reference and the
        // object record written later by WriteObject agree.
        const std::int32_t id = writer.NewId();
        writer.Defer(&record, &WriteObject, id, true);
        writer.Reference(id);
    }

    static void WriteObject(Writer& writer, const void* object, std::int32_t id) {
        const R& record = *static_cast<const R*>(object);
        writer.ClassHeader(NrbfClassOf<R>(), id);
        // Field order must match the member order in NrbfClassOf, because the values in a class
        // record carry no names.
        for (const auto& field : LayoutOf<R>().Fields()) field->WriteNrbf(writer, record);
    }

    static void Read(Binder& binder, const Value& value, R& out) {
        ReadObject(binder, binder.Resolve(value, "a record"), out);
    }

    // Shared by nested records and by the root, which Deserialize finds by id. CheckClass comes
    // first because the loop reads object.members by position. An object referenced twice is built
    // and charged twice, and a cycle of references ends at the nesting limit.
    static void ReadObject(Binder& binder, const Object& object, R& out) {
        binder.CheckClass(object, NrbfClassOf<R>());
        Binder::Nesting nesting(binder);
        binder.Spend(sizeof(R));
        const auto& fields = LayoutOf<R>().Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->ReadNrbf(binder, object.members[i], out);
    }
};

template <DescribedEnum E>
struct Codec<E> {
    using Underlying = std::underlying_type_t<E>;
    static_assert(RawPrimitive<Underlying>, "an enum needs an integer underlying type of 8 to 64 bits");

    static constexpr ElementForm kForm = ElementForm::Class;

    static MemberShape MemberType() { return {BinaryType::Class, PrimitiveType::None, ClassName(), Library()}; }
    static std::string ClassName() { return std::string(DescribeEnum(E{}).typeName); }
    static std::string Library() { return std::string(DescribeEnum(E{}).libraryName); }
    static std::string QualifiedName() { return ClassName() + ", " + Library(); }
    static bool IsNull(E) { return false; }

    // A boxed enum is a class with one member holding the number.
    static const ClassShape& Shape() {
        // One static object per enum type: the Binder remembers checked shapes by address, so it
        // has to stay the same between calls.
        static const ClassShape shape{ClassName(), Library(), {"value__"}, {Codec<Underlying>::MemberType()}};
        return shape;
    }

    static void Write(Writer& writer, E value) {
        // Values stored inline take negative ids, as the .NET formatter gives them.
        writer.ClassHeader(Shape(), -writer.NewId());
        writer.Primitive(static_cast<Underlying>(value));
    }

    static void Read(Binder& binder, const Value& value, E& out) {
        const Object& object = binder.Resolve(value, "an enum value");
        binder.CheckClass(object, Shape());
        Underlying number{};
        // CheckClass has established a single member of the underlying type, so members[0] exists
        // and its bits are a number of that width.
        Codec<Underlying>::FromBits(object.members[0].bits, number);
        out = static_cast<E>(number);
    }
};

template <class X>
struct Codec<std::optional<X>> {
    static_assert(Codec<X>::kForm != ElementForm::Primitive && !std::is_enum_v<X>,
                  "only text, records, arrays and lists can be absent; numbers and enums always have a value");

    static constexpr ElementForm kForm = Codec<X>::kForm;

    // An absent value has the same declared type as a present one, since null is legal for a .NET
    // reference. The forwarding functions are instantiated only when used, so an optional vector
    // compiles although Codec of a vector has no ClassName.
    static MemberShape MemberType() { return Codec<X>::MemberType(); }
    static std::string ClassName() { return Codec<X>::ClassName(); }
    static std::string Library() { return Codec<X>::Library(); }
    static std::string QualifiedName() { return Codec<X>::QualifiedName(); }
    static bool IsNull(const std::optional<X>& value) { return !value.has_value(); }

    static void Write(Writer& writer, const std::optional<X>& value) {
        if (value) Codec<X>::Write(writer, *value);
        else writer.Null();
    }

    static void Read(Binder& binder, const Value& value, std::optional<X>& out) {
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return;
        }
        // X must be default-constructible: the value is created first and then filled in place.
        out.emplace();
        Codec<X>::Read(binder, value, *out);
    }
};

// The elements of a .NET array, shared by array fields and by the array inside a list.
template <class E>
struct ArrayCodec {
    static constexpr ElementForm kForm = Codec<E>::kForm;

    // The declared type of a field that holds the array. A class array adds "[]" to the element's
    // class name, while the element type inside the array record, tested in CheckShape, is the
    // bare name.
    static MemberShape MemberType() {
        if constexpr (kForm == ElementForm::Primitive) return {BinaryType::PrimitiveArray, Codec<E>::kPrimitive, {}, {}};
        else if constexpr (kForm == ElementForm::String) return {BinaryType::StringArray, PrimitiveType::None, {}, {}};
        else return {BinaryType::Class, PrimitiveType::None, Codec<E>::ClassName() + "[]", Codec<E>::Library()};
    }

    static void WriteArray(Writer& writer, const void* object, std::int32_t id) {
        const auto& items = *static_cast<const std::vector<E>*>(object);
        if constexpr (kForm == ElementForm::Primitive) {
            writer.PrimitiveArrayHeader(id, items.size(), Codec<E>::kPrimitive);
            if constexpr (RawPrimitive<E>) {
                writer.Raw(items.data(), items.size() * sizeof(E));
            } else {
                // bool and char go one by one: std::vector<bool> has no contiguous bytes, and a
                // char may take more than one byte in the stream.
                for (const E& item : items) Codec<E>::Write(writer, item);
            }
            return;
        } else {
            if constexpr (kForm == ElementForm::String) writer.StringArrayHeader(id, items.size());
            else writer.ClassArrayHeader(id, items.size(), Codec<E>::ClassName(), Codec<E>::Library());
            // Nulls are counted up and flushed as one run before the next present element or at
            // the end: null, null, "a", null gives a run of 2, the text, and a run of 1.
            std::size_t nulls = 0;
            for (const E& item : items) {
                if (Codec<E>::IsNull(item)) {
                    ++nulls;
                    continue;
                }
                if (nulls != 0) writer.NullRun(nulls);
                nulls = 0;
                Codec<E>::Write(writer, item);
            }
            if (nulls != 0) writer.NullRun(nulls);
        }
    }

    // Reads the first `count` elements of an array object into `out`.
    static void ReadArray(Binder& binder, const Object& array, std::size_t count, std::vector<E>& out) {
        CheckShape(binder, array);
        // For a list, count is its _size and may be smaller than the array, which can have spare
        // room: _size 3 over an array of 4 reads three elements. A larger count would run past the
        // stored data.
        if (count > array.count) Binder::Fail("an array holds fewer elements than its list claims");
        binder.Spend(count * sizeof(E));
        out.clear();
        out.resize(count);
        if constexpr (RawPrimitive<E>) {
            // CheckShape has established the element type, so the stored values have the width of
            // E. The copy is skipped for an empty vector, whose data pointer may be null.
            if (count != 0) std::memcpy(out.data(), binder.Doc().RawElements(array).data(), count * sizeof(E));
        } else if constexpr (std::is_same_v<E, bool>) {
            const auto raw = binder.Doc().RawElements(array);
            for (std::size_t i = 0; i < count; ++i) out[i] = raw[i] != 0;
        } else {
            std::size_t i = 0;
            for (const Value& element : array.elements) {
                // One null entry can stand for many elements, so i counts elements and not
                // entries. Each null is passed to Read, which clears an optional and fails for a
                // type that cannot be absent.
                const std::size_t n = element.kind == Value::Kind::Null ? element.nullCount : 1;
                for (std::size_t k = 0; k < n && i < count; ++k) Codec<E>::Read(binder, element, out[i++]);
                if (i == count) break;
            }
        }
    }

    static void CheckShape(Binder& binder, const Object& array) {
        if (array.kind != Object::Kind::Array) Binder::Fail("something else stands where an array was expected");
        bool fits = false;
        if constexpr (kForm == ElementForm::Primitive) {
            fits = array.arrayRecord == RecordType::ArraySinglePrimitive && array.element.primitive == Codec<E>::kPrimitive;
        } else if constexpr (kForm == ElementForm::String) {
            fits = array.arrayRecord == RecordType::ArraySingleString;
        } else {
            // Class elements need a one-dimensional BinaryArray whose element class and library
            // both match. The pointer is null when the library id was not named in the stream.
            const std::string_view* library = binder.Doc().LibraryName(array.element.libraryId);
            fits = array.arrayRecord == RecordType::BinaryArray && array.arrayType == BinaryArrayType::Single &&
                   array.element.binary == BinaryType::Class && array.element.className == Codec<E>::ClassName() &&
                   library != nullptr && *library == Codec<E>::Library();
        }
        if (!fits) Binder::Fail("an array of another element type stands where an array of " + ElementName() + " was expected");
    }

    static std::string ElementName() {
        if constexpr (kForm == ElementForm::Primitive) return std::string(PrimitiveTypeName(Codec<E>::kPrimitive));
        else if constexpr (kForm == ElementForm::String) return "String";
        else return Codec<E>::ClassName();
    }
};

template <class E>
struct Codec<std::vector<E>> {
    static constexpr ElementForm kForm = ElementForm::Class; // only as the target of an optional
    static MemberShape MemberType() { return ArrayCodec<E>::MemberType(); }
    static bool IsNull(const std::vector<E>&) { return false; }

    static void Write(Writer& writer, const std::vector<E>& items) {
        const std::int32_t id = writer.NewId();
        writer.Defer(&items, &ArrayCodec<E>::WriteArray, id, false);
        writer.Reference(id);
    }

    static void Read(Binder& binder, const Value& value, std::vector<E>& out) {
        const Object& array = binder.Resolve(value, "an array");
        ArrayCodec<E>::CheckShape(binder, array);
        ArrayCodec<E>::ReadArray(binder, array, array.count, out);
    }
};

template <class E>
struct Codec<List<E>> {
    static constexpr ElementForm kForm = ElementForm::Class;
    static bool IsNull(const List<E>&) { return false; }

    static const ClassShape& Shape() {
        // The element's qualified name is part of the list's class name, so lists of different
        // element types do not pass for each other. Being static, the shape also keeps one
        // address, which the Binder's list of checked classes relies on.
        static const ClassShape shape{
            "System.Collections.Generic.List`1[[" + Codec<E>::QualifiedName() + "]]",
            {},
            {"_items", "_size", "_version"},
            {ArrayCodec<E>::MemberType(), Codec<std::int32_t>::MemberType(), Codec<std::int32_t>::MemberType()}};
        return shape;
    }

    static MemberShape MemberType() { return {BinaryType::SystemClass, PrimitiveType::None, Shape().name, {}}; }

    static void Write(Writer& writer, const List<E>& list) {
        const std::int32_t id = writer.NewId();
        writer.Defer(&list, &WriteObject, id, true);
        writer.Reference(id);
    }

    static void WriteObject(Writer& writer, const void* object, std::int32_t id) {
        // Defer was given a List<E>*, so the void* must go back to that type before the step to
        // its vector base.
        const auto& items = *static_cast<const std::vector<E>*>(static_cast<const List<E>*>(object));
        writer.ClassHeader(Shape(), id);
        // Empty lists of one type share an array. SharedEmptyArray gives 0 while none has been
        // remembered; the first empty list then writes its own zero-length array and remembers its
        // id, and later ones refer to that id.
        if (const std::int32_t shared = items.empty() ? writer.SharedEmptyArray(Shape().name) : 0) {
            writer.Reference(shared);
        } else {
            const std::int32_t itemsId = writer.NewId();
            writer.Defer(&items, &ArrayCodec<E>::WriteArray, itemsId, false);
            writer.Reference(itemsId);
            if (items.empty()) writer.RememberSharedEmptyArray(Shape().name, itemsId);
        }
        writer.Int32(static_cast<std::int32_t>(items.size())); // the array is exactly as long
        writer.Int32(0);                                       // _version: no edits since made
    }

    static void Read(Binder& binder, const Value& value, List<E>& out) {
        const Object& object = binder.Resolve(value, "a list");
        binder.CheckClass(object, Shape());
        Binder::Nesting nesting(binder);
        // Positions 0 and 1 are _items and _size, an order CheckClass has just confirmed. The
        // value of _version is not used.
        const Object& array = binder.Resolve(object.members[0], "the array of a list");
        std::int32_t size = 0;
        Codec<std::int32_t>::FromBits(object.members[1].bits, size);
        // Tested while still signed, since -1 would become a huge size_t in the cast below.
        if (size < 0) Binder::Fail("a list claims a negative size");
        ArrayCodec<E>::ReadArray(binder, array, static_cast<std::size_t>(size), out);
    }
};

// The whole stream for one record, with the record as its root object.
template <DescribedRecord T>
std::vector<std::uint8_t> Serialize(const T& record) {
    // Records of one type tend to keep their size from one save to the next.
    static thread_local std::size_t lastSize = 256;
    // An eighth is added for growth: the first call on a thread passes 256 + 32 = 288 bytes.
    // lastSize is kept per record type and per thread.
    Writer writer(lastSize + lastSize / 8);
    Codec<T>::WriteObject(writer, &record, writer.NewId());
    std::vector<std::uint8_t> bytes = writer.Finish();
    lastSize = bytes.size();
    return bytes;
}

// Reads a stream whose root must be a T; fails with a SerializationError on
// anything else.
template <DescribedRecord T>
T Deserialize(std::span<const std::uint8_t> bytes) {
    // The document keeps views into bytes, and the binder refers to the document, so both must
    // outlive ReadObject. Texts are copied into the record.
    const Document document = Document::Parse(bytes);
    Binder binder(document);
    T record{};
    // Parse does not return without an object under RootId, so Find cannot give null here.
    const Object* root = document.Find(document.RootId());
    Codec<T>::ReadObject(binder, *root, record);
    return record;
}

} // namespace Tessaro::Nrbf

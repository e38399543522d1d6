/*
 * Compares parsed objects with the shapes a record expects and keeps account of the memory and
 * depth spent on building it. To read a class object, a codec calls Resolve to turn the value into
 * an object, then CheckClass before it takes members by position. Failures go through Fail, which
 * throws a SerializationError. The budget, the depth and the list of checked classes belong to the
 * Binder, so its limits add up over the whole record it is used for.
 */
#include "Tessaro/Persistence/Nrbf/NrbfBinder.h"

#include "Tessaro/Persistence/PersistenceErrors.h"

namespace Tessaro::Nrbf {

namespace {
// Memory a record may take beyond what its stream could plainly hold.
constexpr std::size_t kBudgetPerByte = 64;
// A stream of 1,000 bytes, for example, gets 16,777,216 + 64,000 = 16,841,216 bytes.
constexpr std::size_t kBudgetBase = std::size_t{16} << 20;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

template <class Names>
std::string NameList(const Names& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + std::string(names[i]);
    return out + "]";
}

bool SameNames(const std::vector<std::string_view>& have, const std::vector<std::string>& want) {
    if (have.size() != want.size()) return false;
    for (std::size_t i = 0; i < have.size(); ++i)
        if (have[i] != want[i]) return false;
    return true;
}

const char* KindName(const Object& object) {
    switch (object.kind) {
    case Object::Kind::Class: return "an object";
    case Object::Kind::String: return "a text";
    case Object::Kind::Array: return "an array";
    }
    return "an object";
}
} // namespace

Binder::Binder(const Document& document)
    : doc_(document), budget_(kBudgetBase + kBudgetPerByte * document.SourceSize()) {}

void Binder::Fail(const std::string& reason) { throw SerializationError(reason); }

const Object& Binder::Resolve(const Value& value, const char* expected) const {
    if (value.kind == Value::Kind::Null) Fail(std::string("null stands where ") + expected + " was expected");
    if (value.kind != Value::Kind::Reference) Fail(std::string("a primitive value stands where ") + expected + " was expected");
    const Object* object = doc_.Find(value.reference);
    if (object == nullptr) Fail("reference to object " + std::to_string(value.reference) + ", which the stream does not hold");
    return *object;
}

void Binder::CheckClass(const Object& object, const ClassShape& shape) {
    if (object.kind != Object::Kind::Class)
        Fail(std::string(KindName(object)) + " stands where an object of class " + Quoted(shape.name) + " was expected");
    // A class already compared with this shape is let through at once, so a long list of records
    // costs one full comparison. The shape is matched by address, so callers must pass the same
    // long-lived object each time.
    for (const auto& [index, known] : checked_)
        if (index == object.classIndex && known == &shape) return;

    const ClassInfo& info = doc_.ClassOf(object);
    if (info.name != shape.name) Fail("class " + Quoted(info.name) + " stands where " + Quoted(shape.name) + " was expected");
    // A system class has no library to look up. For any other, the pointer is null when the stream
    // has not named the id.
    const std::string_view* library = info.system ? nullptr : doc_.LibraryName(info.libraryId);
    const std::string found = library ? std::string(*library) : std::string("the core library");
    if (shape.IsSystem() ? !info.system : (library == nullptr || *library != shape.library))
        Fail("class " + Quoted(shape.name) + " comes from " + Quoted(found) + " instead of " +
             Quoted(shape.IsSystem() ? std::string("the core library") : shape.library));
    if (!info.hasTypes) Fail("class " + Quoted(shape.name) + " is stored without its member types");
    if (!SameNames(info.memberNames, shape.memberNames))
        Fail("the members of " + Quoted(shape.name) + " are " + NameList(info.memberNames) + " instead of " + NameList(shape.memberNames));
    // With hasTypes set and the names equal, info.memberTypes has an entry for each index,
    // provided the shape lists as many types as names.
    for (std::size_t i = 0; i < shape.memberTypes.size(); ++i) {
        const MemberShape& want = shape.memberTypes[i];
        const MemberType& have = info.memberTypes[i];
        bool same = want.binary == have.binary;
        if (same && (want.binary == BinaryType::Primitive || want.binary == BinaryType::PrimitiveArray))
            same = want.primitive == have.primitive;
        if (same && (want.binary == BinaryType::SystemClass || want.binary == BinaryType::Class))
            same = want.className == have.className;
        if (same && want.binary == BinaryType::Class) {
            const std::string_view* memberLibrary = doc_.LibraryName(have.libraryId);
            same = memberLibrary != nullptr && *memberLibrary == want.library;
        }
        if (!same) Fail("member " + Quoted(shape.memberNames[i]) + " of " + Quoted(shape.name) + " is stored with another type");
    }
    checked_.emplace_back(object.classIndex, &shape);
}

void Binder::Spend(std::size_t bytes) {
    // Compared before subtracting, because the unsigned budget would otherwise wrap round to a
    // huge value.
    if (bytes > budget_) Fail("the stored data would take more memory than its size allows");
    budget_ -= bytes;
}

Binder::Nesting::Nesting(Binder& binder) : binder_(binder) {
    if (++binder_.depth_ > kMaxNesting) {
        // A constructor that throws gets no destructor call, so the level is given back here.
        --binder_.depth_;
        Fail("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
    }
}

} // namespace Tessaro::Nrbf

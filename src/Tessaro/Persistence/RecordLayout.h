#pragma once
#include "Platform/Core/LanguageCheck.h"
// How a record type tells the savers what to store. A record lists its stored
// fields once, in declaration order, in a static Describe() that may name
// private members as well as public ones:
//
//     struct Progress : Tessaro::IData {
//         std::int32_t level = 0;
//         std::string name;
//         Tessaro::List<std::int32_t> scores;
//         void Init() override { level = 1; }
//
//         static Tessaro::RecordLayout<Progress> Describe() {
//             return Tessaro::RecordLayout<Progress>("Game.Progress", "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
//                 .Field("level", &Progress::level)
//                 .Field("name", &Progress::name)
//                 .Field("scores", &Progress::scores);
//         }
//     };
//
// The two names are the record's .NET class name and the full name of the
// library that defines it; the binary format stores them and checks them on
// load. Field kinds: bool, the 8- to 64-bit integers, char and char16_t,
// float, double, std::string, enums (described by DescribeEnum, below), other
// records, std::vector<E> (a .NET array) and Tessaro::List<E> (a .NET
// System.Collections.Generic.List`1) of these, and std::optional<X> for a
// text, record, array or list that may be absent.
#include "Tessaro/Persistence/Nrbf/ClassShape.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessaro {

// A growable sequence stored the way .NET stores its generic list. It is a
// vector in every other respect.
template <class E>
class List : public std::vector<E> {
public:
    using std::vector<E>::vector;
    List() = default;
    List(std::vector<E> items) : std::vector<E>(std::move(items)) {}
};

// What an enum tells the binary format about itself. Declare it beside the
// enum, where argument-dependent lookup finds it:
//     constexpr Tessaro::EnumLayout DescribeEnum(Color) { return {"Game.Color", kGameLibrary}; }
struct EnumLayout {
    std::string_view typeName;
    std::string_view libraryName;
};

template <class T>
concept DescribedRecord = std::is_class_v<T> && requires { T::Describe(); };

template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T value) {
    { DescribeEnum(value) } -> std::convertible_to<EnumLayout>;
};

namespace Nrbf {
class Writer;
class Binder;
struct Value;
template <class V>
struct Codec;
} // namespace Nrbf

namespace Json {
class Binder;
template <class V>
struct Codec;
template <class M>
void ReadField(Binder& binder, const std::string& name, const nlohmann::json& value, M& out);
} // namespace Json

// One stored field of a record, reached without knowing its type.
template <class T>
class FieldAccess {
public:
    explicit FieldAccess(std::string name) : name_(std::move(name)) {}
    virtual ~FieldAccess() = default;

    const std::string& Name() const { return name_; }

    virtual Nrbf::MemberShape NrbfMemberType() const = 0;
    virtual void WriteNrbf(Nrbf::Writer& writer, const T& record) const = 0;
    virtual void ReadNrbf(Nrbf::Binder& binder, const Nrbf::Value& value, T& record) const = 0;
    virtual void WriteJson(nlohmann::ordered_json& object, const T& record) const = 0;
    virtual void ReadJson(Json::Binder& binder, const nlohmann::json& value, T& record) const = 0;

private:
    std::string name_;
};

template <class T, class M>
class MemberField final : public FieldAccess<T> {
public:
    MemberField(std::string name, M T::*member) : FieldAccess<T>(std::move(name)), member_(member) {}

    Nrbf::MemberShape NrbfMemberType() const override { return Nrbf::Codec<M>::MemberType(); }
    void WriteNrbf(Nrbf::Writer& writer, const T& record) const override {
        Nrbf::Codec<M>::Write(writer, record.*member_);
    }
    void ReadNrbf(Nrbf::Binder& binder, const Nrbf::Value& value, T& record) const override {
        Nrbf::Codec<M>::Read(binder, value, record.*member_);
    }
    void WriteJson(nlohmann::ordered_json& object, const T& record) const override {
        Json::Codec<M>::Write(object[this->Name()], record.*member_);
    }
    void ReadJson(Json::Binder& binder, const nlohmann::json& value, T& record) const override {
        Json::ReadField(binder, this->Name(), value, record.*member_);
    }

private:
    M T::*member_;
};

template <class T>
class RecordLayout {
public:
    RecordLayout(std::string typeName, std::string libraryName)
        : typeName_(std::move(typeName)), libraryName_(std::move(libraryName)) {}

    template <class M>
    RecordLayout&& Field(std::string name, M T::*member) && {
        return std::move(Add(std::move(name), member));
    }
    template <class M>
    RecordLayout& Field(std::string name, M T::*member) & {
        return Add(std::move(name), member);
    }

    const std::string& TypeName() const { return typeName_; }
    const std::string& LibraryName() const { return libraryName_; }
    const std::vector<std::unique_ptr<FieldAccess<T>>>& Fields() const { return fields_; }

private:
    template <class M>
    RecordLayout& Add(std::string name, M T::*member) {
        fields_.push_back(std::make_unique<MemberField<T, M>>(std::move(name), member));
        return *this;
    }

    std::string typeName_;
    std::string libraryName_;
    std::vector<std::unique_ptr<FieldAccess<T>>> fields_;
};

// The layout of a record type, built once from its Describe().
template <DescribedRecord T>
const RecordLayout<T>& LayoutOf() {
    static const RecordLayout<T> layout = T::Describe();
    return layout;
}

// The class description the binary format writes and expects for a record.
// Built apart from the layout so that a record may hold a list of its own
// type: describing the member types needs the (finished) layouts they name.
template <DescribedRecord T>
const Nrbf::ClassShape& NrbfClassOf() {
    static const Nrbf::ClassShape shape = [] {
        const RecordLayout<T>& layout = LayoutOf<T>();
        Nrbf::ClassShape built;
        built.name = layout.TypeName();
        built.library = layout.LibraryName();
        for (const auto& field : layout.Fields()) {
            built.memberNames.push_back(field->Name());
            built.memberTypes.push_back(field->NrbfMemberType());
        }
        return built;
    }();
    return shape;
}

} // namespace Tessaro

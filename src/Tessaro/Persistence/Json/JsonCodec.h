#pragma once
// How each kind of record field becomes JSON and back: numbers, booleans and
// text as themselves, enums as their number, records as objects with one
// member per field in declaration order, arrays and lists as arrays, absent
// values as null. Reading is strict about types and ranges but lets members
// be missing (the field keeps its constructed value) or unknown (ignored), so
// that a record type can gain or lose fields between versions.
#include "Tessaro/Persistence/PersistenceErrors.h"
#include "Tessaro/Persistence/RecordLayout.h"
#include "Tessaro/Text/ShortestText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessaro::Json {

inline constexpr int kMaxNesting = 64;

class Binder {
public:
    [[noreturn]] void Fail(const std::string& reason) const {
        std::string where;
        for (std::string_view name : path_) where += (where.empty() ? "" : ".") + std::string(name);
        throw SerializationError(where.empty() ? reason : "'" + where + "' " + reason);
    }

    // Names the field being read, for messages.
    class Field {
    public:
        Field(Binder& binder, std::string_view name) : binder_(binder) { binder_.path_.push_back(name); }
        ~Field() { binder_.path_.pop_back(); }
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;

    private:
        Binder& binder_;
    };

    // Held while a record's members are read; guards record types that contain themselves.
    class Nesting {
    public:
        explicit Nesting(Binder& binder) : binder_(binder) {
            if (++binder_.depth_ > kMaxNesting) {
                --binder_.depth_;
                binder_.Fail("nests records deeper than " + std::to_string(kMaxNesting) + " levels");
            }
        }
        ~Nesting() { --binder_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Binder& binder_;
    };

private:
    std::vector<std::string_view> path_;
    int depth_ = 0;
};

template <class M>
void ReadField(Binder& binder, const std::string& name, const nlohmann::json& value, M& out) {
    Binder::Field field(binder, name);
    Codec<M>::Read(binder, value, out);
}

template <class P>
concept IntegerField = std::is_integral_v<P> && !std::is_same_v<P, bool>;

template <>
struct Codec<bool> {
    static void Write(nlohmann::ordered_json& out, bool value) { out = value; }
    static void Read(Binder& binder, const nlohmann::json& in, bool& out) {
        if (!in.is_boolean()) binder.Fail("must be true or false");
        out = in.get<bool>();
    }
};

template <IntegerField P>
struct Codec<P> {
    // char holds a byte and char16_t a UTF-16 unit; both are stored as their number.
    using Number = std::conditional_t<std::is_same_v<P, char>, unsigned char,
                                      std::conditional_t<std::is_same_v<P, char16_t>, std::uint16_t, P>>;

    static void Write(nlohmann::ordered_json& out, P value) {
        const auto number = static_cast<Number>(value);
        if constexpr (std::is_signed_v<Number>) out = static_cast<std::int64_t>(number);
        else out = static_cast<std::uint64_t>(number);
    }

    static void Read(Binder& binder, const nlohmann::json& in, P& out) {
        bool fits = false;
        if (in.is_number_unsigned()) fits = std::in_range<Number>(in.get<std::uint64_t>());
        else if (in.is_number_integer()) fits = std::in_range<Number>(in.get<std::int64_t>());
        else binder.Fail("must be a whole number");
        if (!fits)
            binder.Fail("must be a whole number from " + std::to_string(std::numeric_limits<Number>::min()) + " to " +
                        std::to_string(std::numeric_limits<Number>::max()));
        if (in.is_number_unsigned()) out = static_cast<P>(static_cast<Number>(in.get<std::uint64_t>()));
        else out = static_cast<P>(static_cast<Number>(in.get<std::int64_t>()));
    }
};

template <std::floating_point P>
struct Codec<P> {
    static void Write(nlohmann::ordered_json& out, P value) {
        // JSON has no NaN or infinity; writing null would lose the whole record on the next load.
        if (!std::isfinite(value)) throw SerializationError("a number field holds NaN or infinity, which JSON cannot store");
        if constexpr (std::is_same_v<P, float>) out = ShortestDouble(value);
        else out = value;
    }

    // The double nearest to the float's shortest decimal form, so that 0.1f is
    // written as 0.1 rather than 0.10000000149011612; kept only when it reads
    // back as the very same float, else the exact widening is written.
    static double ShortestDouble(float value) {
        double shortest = 0.0;
        if (!std::isfinite(value) || !ParseDouble(ShortestText(value), shortest)) return static_cast<double>(value);
        return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
    }

    static void Read(Binder& binder, const nlohmann::json& in, P& out) {
        if (!in.is_number()) binder.Fail("must be a number");
        // The shortest text of the largest float reads back as a double a little
        // above it, which still rounds to that float: judge after rounding.
        const P number = static_cast<P>(in.get<double>());
        if (!std::isfinite(number)) binder.Fail("is out of range");
        out = number;
    }
};

template <>
struct Codec<std::string> {
    static void Write(nlohmann::ordered_json& out, const std::string& value) { out = value; }
    static void Read(Binder& binder, const nlohmann::json& in, std::string& out) {
        if (!in.is_string()) binder.Fail("must be a text");
        out = in.get_ref<const std::string&>();
    }
};

template <DescribedEnum E>
struct Codec<E> {
    using Underlying = std::underlying_type_t<E>;
    static void Write(nlohmann::ordered_json& out, E value) { Codec<Underlying>::Write(out, static_cast<Underlying>(value)); }
    static void Read(Binder& binder, const nlohmann::json& in, E& out) {
        Underlying number{};
        Codec<Underlying>::Read(binder, in, number);
        out = static_cast<E>(number);
    }
};

// How deep the record being written sits; the writer refuses what the reader
// would, so that a stored record can always be loaded again.
inline thread_local int g_writeDepth = 0;

template <DescribedRecord R>
struct Codec<R> {
    static void Write(nlohmann::ordered_json& out, const R& record) {
        struct Depth {
            Depth() {
                if (++g_writeDepth > kMaxNesting) {
                    --g_writeDepth;
                    throw SerializationError("records nest deeper than " + std::to_string(kMaxNesting) + " levels");
                }
            }
            ~Depth() { --g_writeDepth; }
        } depth;
        out = nlohmann::ordered_json::object();
        for (const auto& field : LayoutOf<R>().Fields()) field->WriteJson(out, record);
    }

    static void Read(Binder& binder, const nlohmann::json& in, R& out) {
        if (!in.is_object()) binder.Fail("must be an object");
        Binder::Nesting nesting(binder);
        for (const auto& field : LayoutOf<R>().Fields()) {
            const auto member = in.find(field->Name());
            if (member != in.end()) field->ReadJson(binder, *member, out);
        }
    }
};

template <class X>
struct Codec<std::optional<X>> {
    static void Write(nlohmann::ordered_json& out, const std::optional<X>& value) {
        if (value) Codec<X>::Write(out, *value);
        else out = nullptr;
    }
    static void Read(Binder& binder, const nlohmann::json& in, std::optional<X>& out) {
        if (in.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        Codec<X>::Read(binder, in, *out);
    }
};

template <class E>
struct SequenceCodec {
    static void Write(nlohmann::ordered_json& out, const std::vector<E>& items) {
        out = nlohmann::ordered_json::array();
        for (const E& item : items) {
            out.emplace_back();
            Codec<E>::Write(out.back(), item);
        }
    }

    static void Read(Binder& binder, const nlohmann::json& in, std::vector<E>& out) {
        if (!in.is_array()) binder.Fail("must be an array");
        out.clear();
        out.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                bool item = false;
                Codec<bool>::Read(binder, in[i], item);
                out[i] = item;
            } else {
                Codec<E>::Read(binder, in[i], out[i]);
            }
        }
    }
};

template <class E>
struct Codec<std::vector<E>> : SequenceCodec<E> {};

template <class E>
struct Codec<List<E>> {
    static void Write(nlohmann::ordered_json& out, const List<E>& items) { SequenceCodec<E>::Write(out, items); }
    static void Read(Binder& binder, const nlohmann::json& in, List<E>& out) { SequenceCodec<E>::Read(binder, in, out); }
};

// The record as compact JSON text.
template <DescribedRecord T>
std::string ToText(const T& record) {
    nlohmann::ordered_json object;
    Codec<T>::Write(object, record);
    try {
        return object.dump();
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(error.what());
    }
}

// A record from JSON text holding one object; a leading byte-order mark is skipped.
template <DescribedRecord T>
T FromText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw SerializationError(error.what());
    }
    if (!parsed.is_object()) throw SerializationError("the text is not a JSON object");
    Binder binder;
    T record{};
    Codec<T>::Read(binder, parsed, record);
    return record;
}

} // namespace Tessaro::Json

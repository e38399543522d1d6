#pragma once
// One stored preference: a text key and a value of one of three kinds.
#include <string>
#include <variant>

namespace Platform {

enum class PreferenceKind { Int, Float, String };

// The alternatives are in the order of PreferenceKind.
using PreferenceValue = std::variant<int, float, std::string>;

inline PreferenceKind KindOf(const PreferenceValue& value) {
    return static_cast<PreferenceKind>(value.index());
}

// "int", "float" or "string": the kind's name in the store file and in printed state.
const char* PreferenceKindName(PreferenceKind kind);

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    PreferenceKind Kind() const { return KindOf(value); }
    bool operator==(const PreferenceEntry&) const = default;
};

} // namespace Platform

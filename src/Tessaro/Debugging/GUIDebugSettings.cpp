/*
 * Turns JSON text into GUI debug settings. Load fetches the text and passes it to Parse, which
 * fills a local object that starts out with the defaults. The readers leave their target alone
 * when a key is absent and throw BadField when its value is unusable. Parse catches that, logs the
 * reason and returns a fresh default object.
 */
#include "Tessaro/Debugging/GUIDebugSettings.h"

#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Tessaro {

namespace {
using nlohmann::json;

// A field that is there but unusable; the whole settings fall back to defaults.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pointer leads into the parsed document, so it is good only while that lives. An explicit
// JSON null is found like any other value, and the readers then refuse it.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void ReadSize(const json& object, const char* key, float& out) {
    const json* v = Field(object, key);
    if (!v) return;
    // A value that is not a number becomes NaN, which fails both comparisons, so the negated test
    // below rejects it together with negative and oversized numbers.
    double d = v->is_number() ? v->get<double>() : std::nan("");
    if (!(d >= 0.0 && d <= 100000.0)) throw BadField(std::string(key) + " must be a number from 0 to 100000");
    out = static_cast<float>(d);
}

void ReadInt(const json& object, const char* key, int& out) {
    const json* v = Field(object, key);
    if (!v) return;
    bool ok = false;
    // The parser stores 24 as unsigned and -3 as signed. is_number_integer is true for both, so
    // the unsigned test must come first. Each branch checks the range in 64 bits before narrowing;
    // 24.0 is a floating-point value and is refused.
    if (v->is_number_unsigned()) {
        ok = v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (ok) out = static_cast<int>(v->get<uint64_t>());
    } else if (v->is_number_integer()) {
        int64_t i = v->get<int64_t>();
        ok = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
        if (ok) out = static_cast<int>(i);
    }
    if (!ok) throw BadField(std::string(key) + " must be a whole number");
}

void ReadOffset(const json& object, const char* key, Platform::RectOffset& out) {
    const json* v = Field(object, key);
    if (!v) return;
    if (!v->is_object()) throw BadField(std::string(key) + " must be an object with left, right, top, bottom");
    ReadInt(*v, "left", out.left);
    ReadInt(*v, "right", out.right);
    ReadInt(*v, "top", out.top);
    ReadInt(*v, "bottom", out.bottom);
}

void Warn(const std::string& why) {
    Platform::Log::Warning(std::string(GUIDebugSettings::ResourceName) + ": " + why + "; using the defaults");
}
} // namespace

GUIDebugSettings GUIDebugSettings::Load() {
    auto text = Platform::Resources::LoadText(ResourceName);
    if (!text) {
        Warn("resource not found");
        return {};
    }
    return Parse(*text);
}

GUIDebugSettings GUIDebugSettings::Parse(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn("not a JSON object");
        return {};
    }
    GUIDebugSettings s;
    try {
        ReadSize(root, "guiItemHeight", s.guiItemHeight);
        ReadSize(root, "guiItemWidth", s.guiItemWidth);
        if (const json* style = Field(root, "guiStyle")) {
            if (!style->is_object()) throw BadField("guiStyle must be an object");
            ReadInt(*style, "fontSize", s.guiStyle.fontSize);
            ReadOffset(*style, "border", s.guiStyle.border);
            ReadOffset(*style, "padding", s.guiStyle.padding);
            ReadOffset(*style, "margin", s.guiStyle.margin);
            ReadOffset(*style, "overflow", s.guiStyle.overflow);
        }
    } catch (const BadField& e) {
        Warn(e.what());
        // Not s, which may be half filled: a good height followed by a width of -1 drops the
        // height too.
        return {};
    }
    return s;
}

} // namespace Tessaro

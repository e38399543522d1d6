#pragma once
// Parsing a JSON text that a person wrote (a level, the game's settings, its
// sounds), so that a bad one can be reported as one line naming the field.
//
// nlohmann's parser throws for a number no double can hold (1e999) without saying
// where it stands; this finds the field ("containers[2].position[1]") and reports
// it like any other bad value. Nothing here throws.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct JsonTextError {
    // Where the bad value stands, in the form "a.b[2].c"; empty when the text
    // is not JSON at all (then `message` gives the line and column).
    std::string field;
    std::string message;
};

// Fills `out` and returns nothing, or says why the text is not usable JSON.
std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::json& out);

} // namespace Platform

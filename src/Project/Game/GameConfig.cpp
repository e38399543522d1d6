/*
 * Turns the text of a JSON file into a GameConfig, or into a Failure naming the source and the
 * field at fault. LoadGameConfig reads the file and hands its text to ParseGameConfig, which
 * begins with the struct's defaults and overwrites those the text supplies. The small readers
 * throw FieldError on a bad value, and ParseGameConfig catches it, so a bad field reaches the
 * caller as a Failure and not as an exception. DailyRewardRule::For is the arithmetic behind the
 * daily payout.
 */
#include "Project/Game/GameConfig.h"

#include "Project/Levels/BallColor.h"

#include <algorithm>
#include "Platform/Resources/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

using nlohmann::json;
using namespace Platform;

namespace {

// Carries "<field>: <what>" up to ParseGameConfig, which puts the source in front.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a number as a float. The field argument is the full path used in messages, such as
// "camera.position[1]".
float Number(const json& j, const std::string& field) {
    if (!j.is_number()) throw FieldError(field + ": expected a number");
    const double value = j.get<double>();
    // The range is tested on the double, before narrowing: 1e39 is a valid double but too large
    // for a float. Written as a negated comparison, the test also refuses NaN.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throw FieldError(field + ": out of range");
    return static_cast<float>(value);
}

// Exactly three elements are required, and each goes through Number so that a message can name the
// one at fault.
Vector3 Vec3(const json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 3) throw FieldError(field + ": expected [x, y, z]");
    return {Number(j[0], field + "[0]"), Number(j[1], field + "[1]"), Number(j[2], field + "[2]")};
}

// The type is tested before the text is read, so a number in place of a colour gets this message
// and not the JSON library's own.
Color ColorOf(const json& j, const std::string& field) {
    if (!j.is_string()) throw FieldError(field + ": expected a colour like \"#RRGGBB\"");
    auto c = Color::ParseHtmlString(j.get<std::string>());
    if (!c) throw FieldError(field + ": \"" + j.get<std::string>() + "\" is not a colour");
    return *c;
}

} // namespace

// With the defaults, a streak of 1 pays 20, 4 pays 35, and 11 reaches the limit of 70, where 12
// stays.
int DailyRewardRule::For(int streak) const {
    // A streak of 0 counts like a first day, so no bonus is taken away.
    const int64_t days = std::max(0, streak - 1);
    // The sum is made in 64 bits so that a long streak cannot overflow before it is clamped. A
    // negative most is treated as 0, which keeps the clamp's bounds in order and the payout at 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{base} + int64_t{perStreakDay} * days, 0, std::max(0, most)));
}

Result<GameConfig> ParseGameConfig(const std::string& text, const std::string& source) {
    json j;
    if (const auto bad = ParseJsonText(text, j)) {
        // An empty field means the text as a whole could not be parsed; otherwise the message
        // names the field.
        if (bad->field.empty()) return Failure{source + ": not valid JSON: " + bad->message};
        return Failure{source + ": " + bad->field + ": " + bad->message};
    }
    if (!j.is_object()) return Failure{source + ": not a JSON object"};
    GameConfig c;
    try {
        if (j.contains("startMoney")) {
            // The integer test comes first because get would quietly cut 2.5 down to 2. The value
            // is compared as 64 bits, so one too large for an int is refused and not wrapped.
            if (!j["startMoney"].is_number_integer() || j["startMoney"].get<int64_t>() < 0 ||
                j["startMoney"].get<int64_t>() > std::numeric_limits<int>::max())
                throw FieldError("startMoney: expected a whole number from 0 to 2147483647");
            c.startMoney = j["startMoney"].get<int>();
        }
        // Reads an optional price into out. An absent field leaves the default standing, and 0 is
        // allowed.
        auto price = [&j](const char* field, int& out) {
            if (!j.contains(field)) return;
            if (!j[field].is_number_integer() || j[field].get<int64_t>() < 0 || j[field].get<int64_t>() > 1'000'000)
                throw FieldError(std::string(field) + ": expected a whole number from 0 to 1000000");
            out = j[field].get<int>();
        };
        price("hintPrice", c.hintPrice);
        price("extraTubePrice", c.extraTubePrice);
        if (j.contains("dailyReward")) {
            const json& d = j["dailyReward"];
            if (!d.is_object()) throw FieldError("dailyReward: expected an object with base, perStreakDay and most");
            auto coins = [&](const char* name, int& out) {
                // This test must precede the lookup: indexing a const JSON object with a missing
                // key is undefined.
                if (!d.contains(name)) return;
                const json& v = d[name];
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1'000'000)
                    throw FieldError(std::string("dailyReward.") + name + ": expected a whole number from 0 to 1000000");
                out = v.get<int>();
            };
            coins("base", c.dailyReward.base);
            coins("perStreakDay", c.dailyReward.perStreakDay);
            coins("most", c.dailyReward.most);
        }
        if (j.contains("moveInOutDuration")) {
            const json& d = j["moveInOutDuration"];
            // Two entries are the minimum; longer lists are accepted and kept whole.
            if (!d.is_array() || d.size() < 2) throw FieldError("moveInOutDuration: expected two durations");
            // The vector already holds the defaults, so without the clear the file's values would
            // be appended after them.
            c.moveInOutDuration.clear();
            for (size_t i = 0; i < d.size(); ++i) {
                float v = Number(d[i], "moveInOutDuration[" + std::to_string(i) + "]");
                if (v < 0) throw FieldError("moveInOutDuration[" + std::to_string(i) + "]: must not be negative");
                c.moveInOutDuration.push_back(v);
            }
        }
        if (j.contains("moveInOutEase")) {
            const json& e = j["moveInOutEase"];
            if (!e.is_array() || e.size() < 2) throw FieldError("moveInOutEase: expected two ease names");
            c.moveInOutEase.clear();
            for (size_t i = 0; i < e.size(); ++i) {
                std::string field = "moveInOutEase[" + std::to_string(i) + "]";
                Ease ease;
                // The string test guards the get beside it; ease is only used once ParseEase has
                // accepted the name.
                if (!e[i].is_string() || !ParseEase(e[i].get<std::string>().c_str(), ease))
                    throw FieldError(field + ": not an ease name");
                c.moveInOutEase.push_back(ease);
            }
        }
        if (j.contains("containerMoveDuration")) c.containerMoveDuration = Number(j["containerMoveDuration"], "containerMoveDuration");
        // Unlike the other settings, the colours are required: ballColors has no useful defaults
        // to fall back on.
        if (!j.contains("colors") || !j["colors"].is_object()) throw FieldError("colors: expected an object with the six ball colours");
        // Walks the enum and looks each colour up by its name, so the order in the file does not
        // matter and the array ends up in enum order. A name the enum lacks is ignored.
        for (int i = 0; i < Levels::kBallColorCount; ++i) {
            const json& colors = j["colors"];
            const std::string name(Levels::BallColorName(static_cast<Levels::BallColor>(i)));
            if (!colors.contains(name)) throw FieldError("colors." + name + ": missing");
            c.ballColors[static_cast<size_t>(i)] = ColorOf(colors[name], "colors." + name);
        }
        if (j.contains("camera")) {
            const json& cam = j["camera"];
            if (cam.contains("position")) c.cameraPosition = Vec3(cam["position"], "camera.position");
            if (cam.contains("rotation")) c.cameraRotation = Vec3(cam["rotation"], "camera.rotation");
            if (cam.contains("fieldOfView")) c.cameraFieldOfView = Number(cam["fieldOfView"], "camera.fieldOfView");
        }
        if (j.contains("board")) {
            const json& b = j["board"];
            if (b.contains("slotSpacing")) c.slotSpacing = Number(b["slotSpacing"], "board.slotSpacing");
            if (b.contains("firstSlotHeight")) c.firstSlotHeight = Number(b["firstSlotHeight"], "board.firstSlotHeight");
            if (b.contains("containerWidth")) c.containerWidth = Number(b["containerWidth"], "board.containerWidth");
            if (b.contains("ballRadius")) c.ballRadius = Number(b["ballRadius"], "board.ballRadius");
            if (b.contains("baseColor")) c.containerBaseColor = ColorOf(b["baseColor"], "board.baseColor");
            if (b.contains("blockedColor")) c.blockedColor = ColorOf(b["blockedColor"], "board.blockedColor");
            if (b.contains("tubeColor")) c.tubeColor = ColorOf(b["tubeColor"], "board.tubeColor");
            if (b.contains("backgroundColor")) c.backgroundColor = ColorOf(b["backgroundColor"], "board.backgroundColor");
        }
    } catch (const FieldError& e) {
        return Failure{source + ": " + e.what()};
    } catch (const json::exception& e) {
        // Catches errors the JSON library raises itself while a field is being read, so they too
        // come back as a Failure.
        return Failure{source + ": " + e.what()};
    }
    return c;
}

Result<GameConfig> LoadGameConfig(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{path.string() + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    // The path doubles as the source name, so parse errors begin with the file they came from.
    return ParseGameConfig(ss.str(), path.string());
}

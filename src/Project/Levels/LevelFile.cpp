/*
 * Turns level JSON into LevelData and back. Text is parsed into a JSON tree, ReadLevel walks the
 * tree through small typed readers, and the first field that does not fit throws a FieldError,
 * which ParseLevelText turns into a one-line failure. Containers are read in two passes, first the
 * names and then the blocker links; the links are checked for cycles, and solution moves are
 * resolved with the same name table. A set is loaded by listing its files and reading them in
 * order until one fails. Writing builds the text by hand, which keeps field order and line layout
 * fixed.
 */
#include "Project/Levels/LevelFile.h"

#include "Platform/Resources/JsonText.h"
#include "Platform/Resources/TextFile.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>

namespace Levels {

using nlohmann::json;

namespace {

// Thrown only inside this file and caught at its edge, so that a deep field can
// fail with one line without threading error codes through every reader.
struct FieldError {
    // Path of the offending value, such as containers[2].blockers[0]; it becomes the middle part
    // of the error line.
    std::string field;
    std::string message;
};

[[noreturn]] void Fail(std::string field, std::string message) {
    throw FieldError{std::move(field), std::move(message)};
}

// The JSON library does the quoting and escaping, so a name holding a quote or a line break stays
// on one line in messages and is a proper JSON string when WriteLevelText uses it.
std::string Quoted(std::string_view text) {
    return json(std::string(text)).dump();
}

// The library keeps signed and unsigned integers apart, but to a designer both are simply whole
// numbers.
const char* TypeName(const json& value) {
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "text";
    case json::value_t::boolean: return "true/false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    case json::value_t::number_float: return "a number with a fraction";
    default: return "something else";
    }
}

[[noreturn]] void FailType(const std::string& field, const char* expected, const json& value) {
    Fail(field, fmt::format("expected {}, found {}", expected, TypeName(value)));
}

// Takes integers only: 3.0 is refused as a number with a fraction. The parser stores non-negative
// literals as unsigned and negative ones as signed, hence the two branches: 2147483648 fails in
// the first, -2147483649 in the second.
int ReadInt(const json& value, const std::string& field) {
    if (!value.is_number_integer()) FailType(field, "a whole number", value);
    if (value.is_number_unsigned()) {
        // Compared at full width before narrowing; a cast made first could wrap a huge value into
        // a plausible int.
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) Fail(field, "too large");
        return static_cast<int>(value.get<uint64_t>());
    }
    int64_t wide = value.get<int64_t>();
    if (wide > INT_MAX) Fail(field, "too large");
    if (wide < INT_MIN) Fail(field, "too small");
    return static_cast<int>(wide);
}

float ReadFloat(const json& value, const std::string& field) {
    if (!value.is_number()) FailType(field, "a number", value);
    float number = value.get<float>();
    // A value such as 1e39 is finite as the double the parser keeps but becomes infinity as a
    // float, so the test has to come after the narrowing.
    if (!std::isfinite(number)) Fail(field, "out of range");
    return number;
}

std::string ReadString(const json& value, const std::string& field) {
    if (!value.is_string()) FailType(field, "text", value);
    return value.get<std::string>();
}

bool ReadBool(const json& value, const std::string& field) {
    if (!value.is_boolean()) FailType(field, "true or false", value);
    return value.get<bool>();
}

// Hands back the same node, not a copy, so a caller can check and use it in one expression; the
// reference lives only as long as the JSON tree.
const json& ReadArray(const json& value, const std::string& field) {
    if (!value.is_array()) FailType(field, "an array", value);
    return value;
}

Vector3 ReadVector3(const json& value, const std::string& field) {
    ReadArray(value, field);
    if (value.size() != 3) Fail(field, fmt::format("expected 3 numbers [x, y, z], found {}", value.size()));
    Vector3 result{};
    // Each element gets its own path, so a bad second number is reported as camera.position[1] and
    // not just as the vector.
    for (size_t i = 0; i < 3; ++i) result[i] = ReadFloat(value[i], fmt::format("{}[{}]", field, i));
    return result;
}

// Unknown fields are most often typos of known ones ("movecount"); they are
// reported as warnings so the file still loads but the designer hears of it.
void WarnUnknown(const json& object, std::initializer_list<std::string_view> known, const std::string& prefix,
                 const std::string& source, std::vector<std::string>& warnings) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        // Top-level keys have no prefix and stand alone; nested ones read like
        // containers[2].colour.
        std::string field = prefix.empty() ? it.key() : prefix + "." + it.key();
        warnings.push_back(fmt::format("{}: {}: unknown field, ignored", source, field));
    }
}

CameraData ReadCamera(const json& value, const std::string& source, std::vector<std::string>& warnings) {
    if (!value.is_object()) FailType("camera", "an object", value);
    WarnUnknown(value, {"position", "rotation", "fieldOfView"}, "camera", source, warnings);
    CameraData camera;
    // A camera is optional, but once given it must be whole. Presence is checked before any field
    // is read, because operator[] on a const JSON object requires the key to exist.
    for (const char* required : {"position", "rotation", "fieldOfView"}) {
        if (!value.contains(required)) Fail(std::string("camera.") + required, "missing");
    }
    camera.position = ReadVector3(value["position"], "camera.position");
    camera.rotation = ReadVector3(value["rotation"], "camera.rotation");
    camera.fieldOfView = ReadFloat(value["fieldOfView"], "camera.fieldOfView");
    // Both ends are excluded, so 0 and 180 themselves are refused.
    if (!(camera.fieldOfView > 0 && camera.fieldOfView < 180)) Fail("camera.fieldOfView", "must lie between 0 and 180 degrees");
    return camera;
}

// Walks the blocker relation depth first; a container met again while it is
// still on the walk closes a cycle, which is reported at the edge that closes it.
// The walk keeps its own stack: a file may hold a row as long as it likes.
void CheckBlockerCycles(const LevelData& level) {
    // Blocker indexes are used without a range check here; ReadLevel has resolved each of them
    // from a known name before calling.
    const size_t count = level.containers.size();
    // New is unvisited, OnPath is on the current stack, and Done has had all its blockers followed
    // without closing a ring. A Done container is not entered again, so each one is walked once,
    // however many rows share it.
    enum class Mark { New, OnPath, Done };
    std::vector<Mark> marks(count, Mark::New);
    struct Step {
        size_t index;
        size_t next; // the blocker to look at next
    };
    std::vector<Step> path;
    for (size_t root = 0; root < count; ++root) {
        if (marks[root] != Mark::New) continue;
        marks[root] = Mark::OnPath;
        path.push_back({root, 0});
        while (!path.empty()) {
            // The push_back further down may move the stack's storage and leave this reference
            // dangling, so step must not be used after it in the same round.
            Step& step = path.back();
            const auto& blockers = level.containers[step.index].blockers;
            if (step.next == blockers.size()) {
                marks[step.index] = Mark::Done;
                path.pop_back();
                continue;
            }
            // Advanced before going down, so that when the walk returns to this container it
            // continues with the following blocker instead of the same one.
            const size_t k = step.next++;
            const size_t blocker = static_cast<size_t>(blockers[k]);
            // OnPath means the container is still on the stack, so the search for it below must
            // succeed, and the ring is the stretch from there to the top. With A, B, C on the path
            // and C blocked by B, first is 1 and the text becomes B -> C -> B.
            if (marks[blocker] == Mark::OnPath) {
                size_t first = 0;
                while (path[first].index != blocker) ++first;
                // A long ring is named by its ends; the line stays one line a person reads.
                constexpr size_t kShown = 4;
                const size_t length = path.size() - first;
                std::string cycle;
                for (size_t at = first; at < path.size(); ++at) {
                    // Up to eight names are listed in full. In a ring of 10, positions 0 to 3 are
                    // written, the dots go in at 4, positions 4 and 5 are skipped, and 6 to 9
                    // follow.
                    const size_t position = at - first;
                    if (length > 2 * kShown && position == kShown) cycle += "... -> ";
                    if (length > 2 * kShown && position >= kShown && position < length - kShown) continue;
                    cycle += level.containers[path[at].index].name + " -> ";
                }
                // The starting name is repeated at the end to show where the ring closes.
                cycle += level.containers[blocker].name;
                Fail(fmt::format("containers[{}].blockers[{}]", step.index, k), "blocker cycle " + cycle);
            }
            if (marks[blocker] == Mark::New) {
                marks[blocker] = Mark::OnPath;
                path.push_back({blocker, 0});
            }
        }
    }
}

using NameIndex = std::unordered_map<std::string, int>;

// Gives the container's position in the file, or -1 for an unknown name; positions start at 0, so
// the sign alone tells the two apart.
int Lookup(const NameIndex& names, const std::string& name) {
    auto found = names.find(name);
    return found == names.end() ? -1 : found->second;
}

LevelMove ReadMove(const json& value, const NameIndex& names, const std::string& field) {
    std::string text = ReadString(value, field);
    size_t split = text.find('>');
    // Exactly one '>' with text on both sides is accepted: A>B passes, while AB, >B, A> and A>B>C
    // fail. Container names may not hold a '>', so the split cannot be ambiguous.
    if (split == std::string::npos || text.find('>', split + 1) != std::string::npos || split == 0 || split + 1 == text.size())
        Fail(field, fmt::format("expected \"FROM>TO\", found {}", Quoted(text)));
    LevelMove move;
    std::string from = text.substr(0, split);
    std::string to = text.substr(split + 1);
    // Only the names are resolved; whether the move can be played on the board is not tested here.
    move.from = Lookup(names, from);
    if (move.from < 0) Fail(field, "no container named " + Quoted(from));
    move.to = Lookup(names, to);
    if (move.to < 0) Fail(field, "no container named " + Quoted(to));
    return move;
}

// The order of steps matters: all container names must be known before blockers are resolved,
// blockers must be valid indexes before the cycle check, and moves need the finished name table.
// The first bad field leaves by exception, while warnings added up to then stay in the caller's
// list.
LevelData ReadLevel(const json& root, const std::string& source, std::vector<std::string>& warnings) {
    if (!root.is_object()) Fail("(top level)", fmt::format("expected an object, found {}", TypeName(root)));
    WarnUnknown(root, {"name", "moveCount", "matchCount", "containers", "camera", "solution"}, "", source, warnings);

    LevelData level;
    level.source = source;
    if (!root.contains("name")) Fail("name", "missing");
    level.name = ReadString(root["name"], "name");

    // Both counts may be left out; the values LevelData starts with then stand and pass through
    // the same range checks.
    if (root.contains("moveCount")) level.moveCount = ReadInt(root["moveCount"], "moveCount");
    if (level.moveCount < 0) Fail("moveCount", "must not be negative");
    if (root.contains("matchCount")) level.matchCount = ReadInt(root["matchCount"], "matchCount");
    // Negative values get their own wording; what reaches the next test is refused at 0 or above
    // kMaxMatchCount.
    if (level.matchCount < 0) Fail("matchCount", "must not be negative");
    if (level.matchCount < 1 || level.matchCount > kMaxMatchCount)
        Fail("matchCount", fmt::format("must be between 1 and {}", kMaxMatchCount));

    if (!root.contains("containers")) Fail("containers", "missing");
    const json& containers = ReadArray(root["containers"], "containers");
    if (containers.empty()) Fail("containers", "a level needs at least one container");

    // Names first, so that blockers may name containers listed after them.
    NameIndex names;
    // Blocker names wait here, one list per container at the same index, until the second pass can
    // look them up.
    std::vector<std::vector<std::string>> blockerNames(containers.size());
    for (size_t i = 0; i < containers.size(); ++i) {
        const std::string prefix = fmt::format("containers[{}]", i);
        const json& item = containers[i];
        if (!item.is_object()) FailType(prefix, "an object", item);
        WarnUnknown(item, {"name", "position", "startTypes", "blockers", "canEmpty"}, prefix, source, warnings);

        ContainerData container;
        if (!item.contains("name")) Fail(prefix + ".name", "missing");
        container.name = ReadString(item["name"], prefix + ".name");
        if (container.name.empty()) Fail(prefix + ".name", "must not be empty");
        if (container.name.find('>') != std::string::npos) Fail(prefix + ".name", "must not contain '>' (moves are written FROM>TO)");
        // Refusing duplicates keeps one index per name, without which a blocker or a move could
        // mean either of two containers. The earlier index is also what the message points to.
        int earlier = Lookup(names, container.name);
        if (earlier >= 0) Fail(prefix + ".name", fmt::format("duplicate name {} (also containers[{}])", Quoted(container.name), earlier));
        names.emplace(container.name, static_cast<int>(i));

        if (!item.contains("position")) Fail(prefix + ".position", "missing");
        container.position = ReadVector3(item["position"], prefix + ".position");

        // A missing list leaves the container without start types; a given one keeps its order.
        if (item.contains("startTypes")) {
            const json& types = ReadArray(item["startTypes"], prefix + ".startTypes");
            for (size_t k = 0; k < types.size(); ++k) {
                const std::string field = fmt::format("{}.startTypes[{}]", prefix, k);
                std::string colorName = ReadString(types[k], field);
                std::optional<BallColor> color = ParseBallColor(colorName);
                if (!color) Fail(field, fmt::format("unknown colour {} (Yellow, Red, Blue, Purple, Green or Orange)", Quoted(colorName)));
                container.startTypes.push_back(*color);
            }
        }
        if (item.contains("blockers")) {
            const json& blockers = ReadArray(item["blockers"], prefix + ".blockers");
            for (size_t k = 0; k < blockers.size(); ++k)
                blockerNames[i].push_back(ReadString(blockers[k], fmt::format("{}.blockers[{}]", prefix, k)));
        }
        if (item.contains("canEmpty")) container.canEmpty = ReadBool(item["canEmpty"], prefix + ".canEmpty");
        // Appended once per item in file order, so the index stored in names is also the position
        // in level.containers.
        level.containers.push_back(std::move(container));
    }

    // Second pass: every name is in the table by now. A container that blocks itself is caught
    // here; rings of two or more need the walk in CheckBlockerCycles.
    for (size_t i = 0; i < level.containers.size(); ++i) {
        ContainerData& container = level.containers[i];
        for (size_t k = 0; k < blockerNames[i].size(); ++k) {
            const std::string field = fmt::format("containers[{}].blockers[{}]", i, k);
            const std::string& blockerName = blockerNames[i][k];
            int index = Lookup(names, blockerName);
            if (index < 0) Fail(field, "no container named " + Quoted(blockerName));
            if (index == static_cast<int>(i)) Fail(field, fmt::format("blocker cycle {} -> {}", container.name, container.name));
            // A repeated blocker would have to vanish twice to free this container.
            if (std::find(container.blockers.begin(), container.blockers.end(), index) != container.blockers.end())
                Fail(field, fmt::format("{} is named twice", Quoted(blockerName)));
            container.blockers.push_back(index);
        }
    }
    CheckBlockerCycles(level);

    if (root.contains("camera")) level.camera = ReadCamera(root["camera"], source, warnings);

    // An empty array gives a solution with no moves, which is not the same as no solution;
    // WriteLevelText keeps the two apart.
    if (root.contains("solution")) {
        const json& moves = ReadArray(root["solution"], "solution");
        std::vector<LevelMove> solution;
        for (size_t k = 0; k < moves.size(); ++k) solution.push_back(ReadMove(moves[k], names, fmt::format("solution[{}]", k)));
        level.solution = std::move(solution);
    }
    return level;
}

std::string FormatNumber(float value) {
    if (value == 0) return "0"; // also folds -0
    // The default format gives the shortest text that still identifies the float, so 0.1f is
    // written as 0.1 and not with the long digits of its double value.
    return fmt::format("{}", value);
}

std::string FormatVector(const Vector3& v) {
    return fmt::format("[{}, {}, {}]", FormatNumber(v[0]), FormatNumber(v[1]), FormatNumber(v[2]));
}

} // namespace

Platform::Result<LevelData> ParseLevelText(std::string_view text, const std::string& source, Warnings* warnings) {
    using Platform::Failure;
    json root;
    // With an empty field the text as a whole failed to parse; otherwise the problem has a place,
    // and the line takes the same shape as one from a FieldError.
    if (const auto bad = Platform::ParseJsonText(text, root)) {
        if (bad->field.empty()) return Failure{fmt::format("{}: not valid JSON: {}", source, bad->message)};
        return Failure{fmt::format("{}: {}: {}", source, bad->field, bad->message)};
    }
    // Gives ReadLevel a list to append to when the caller passed none; it is dropped on return.
    Warnings ignored;
    try {
        return ReadLevel(root, source, warnings ? *warnings : ignored);
    } catch (const FieldError& error) {
        return Failure{fmt::format("{}: {}: {}", source, error.field, error.message)};
    } catch (const json::exception& error) {
        // Every access above is type-checked first; this is a last guard, not a path.
        return Failure{fmt::format("{}: {}", source, error.what())};
    }
}

Platform::Result<LevelData> LoadLevelFile(const std::filesystem::path& path, Warnings* warnings) {
    // The path as given becomes the source, so it starts each error and warning line for this
    // file.
    const std::string source = path.string();
    const std::optional<std::string> text = Platform::ReadFileBytes(path);
    if (!text) return Platform::Failure{fmt::format("{}: cannot be read", source)};
    return ParseLevelText(*text, source, warnings);
}

Platform::Result<std::vector<std::filesystem::path>> ListLevelFiles(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code code;
    // A single file is accepted whatever its extension; the .json filter applies only to
    // directories. With an error code these queries answer false instead of throwing, so a path
    // that cannot be examined ends in the failure below.
    if (fs::is_regular_file(path, code)) return std::vector<fs::path>{path};
    if (!fs::is_directory(path, code))
        return Platform::Failure{fmt::format("{}: no such file or directory", path.string())};
    // Sorted as names, not paths: comparing paths splits them into parts each time.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, code)) {
        if (entry.is_regular_file(code) && entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    if (names.empty()) return Platform::Failure{fmt::format("{}: no .json level files in this directory", path.string())};
    // Plain character order: 10.json sorts before 2.json, so numbered files need leading zeros to
    // play in numeric order.
    std::sort(names.begin(), names.end());
    std::vector<fs::path> files;
    files.reserve(names.size());
    for (const std::string& name : names) files.push_back(path / name);
    return files;
}

Platform::Result<std::vector<LevelData>> LoadLevelSet(const std::filesystem::path& path, Warnings* warnings) {
    auto files = ListLevelFiles(path);
    if (!files) return Platform::Failure{files.Error()};
    std::vector<LevelData> levels;
    // The first file that fails ends the load, and the levels already read are discarded; warnings
    // from the files before it remain in the list.
    for (const std::filesystem::path& file : *files) {
        auto loaded = LoadLevelFile(file, warnings);
        if (!loaded) return Platform::Failure{loaded.Error()};
        levels.push_back(std::move(*loaded));
    }
    return levels;
}

std::string WriteLevelText(const LevelData& level) {
    std::string out = "{\n";
    out += fmt::format("  \"name\": {},\n", Quoted(level.name));
    out += fmt::format("  \"moveCount\": {},\n", level.moveCount);
    out += fmt::format("  \"matchCount\": {},\n", level.matchCount);
    if (level.camera) {
        // Doubled braces are fmt's escape for a literal brace. The camera line carries its own
        // trailing comma because containers always follows it.
        out += fmt::format("  \"camera\": {{ \"position\": {}, \"rotation\": {}, \"fieldOfView\": {} }},\n",
                           FormatVector(level.camera->position), FormatVector(level.camera->rotation),
                           FormatNumber(level.camera->fieldOfView));
    }
    out += "  \"containers\": [\n";
    for (size_t i = 0; i < level.containers.size(); ++i) {
        const ContainerData& container = level.containers[i];
        std::string types;
        for (size_t k = 0; k < container.startTypes.size(); ++k)
            types += (k ? ", " : "") + Quoted(BallColorName(container.startTypes[k]));
        std::string blockers;
        for (size_t k = 0; k < container.blockers.size(); ++k) {
            int index = container.blockers[k];
            // An index outside the list is written as "?" instead of reading past the array.
            bool valid = index >= 0 && index < static_cast<int>(level.containers.size());
            blockers += (k ? ", " : "") + Quoted(valid ? level.containers[static_cast<size_t>(index)].name : "?");
        }
        // JSON allows no comma after the last element, so the last container gets none.
        out += fmt::format("    {{ \"name\": {}, \"position\": {}, \"startTypes\": [{}], \"blockers\": [{}], \"canEmpty\": {} }}{}\n",
                           Quoted(container.name), FormatVector(container.position), types, blockers,
                           container.canEmpty ? "true" : "false", i + 1 < level.containers.size() ? "," : "");
    }
    // No comma here, since the solution may be absent; when present, it brings the comma itself.
    out += "  ]";
    if (level.solution) {
        out += ",\n  \"solution\": [";
        for (size_t k = 0; k < level.solution->size(); ++k)
            out += (k ? ", " : "") + Quoted(FormatMove(level, (*level.solution)[k]));
        out += "]";
    }
    out += "\n}\n";
    return out;
}

} // namespace Levels

#include "Platform/Resources/JsonText.h"

#include <cstddef>
#include <vector>

namespace Platform {

namespace {

using nlohmann::json;

// Follows the parser through the text and keeps the path to the value being read,
// so that the value it stops at can be named. Builds nothing.
class PathTracker {
public:
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        if (!frames_.empty()) frames_.back().key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& error) {
        field_ = Path();
        id_ = error.id;
        return false;
    }

    const std::string& Field() const { return field_; }
    int ErrorId() const { return id_; }

private:
    struct Frame {
        bool array = false;
        std::size_t done = 0; // array elements read so far
        std::string key;      // object member being read
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().done;
        return true;
    }
    bool Open(bool array) {
        frames_.push_back(Frame{array, 0, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return Value();
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) path += "[" + std::to_string(frame.done) + "]";
            else path += (path.empty() ? "" : ".") + frame.key;
        }
        return path;
    }

    std::vector<Frame> frames_;
    std::string field_;
    int id_ = 0;
};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1,
// column 5: syntax error ..."; the part after "parse error at " is what a person needs.
std::string Readable(const json::exception& error) {
    const std::string what = error.what();
    const std::string marker = "parse error at ";
    if (const std::size_t at = what.find(marker); at != std::string::npos) return what.substr(at + marker.size());
    const std::size_t bracket = what.find("] ");
    return bracket != std::string::npos ? what.substr(bracket + 2) : what;
}

// nlohmann's id for "number overflow".
constexpr int kNumberOverflow = 406;

} // namespace

std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::json& out) {
    try {
        out = json::parse(text.begin(), text.end());
        return std::nullopt;
    } catch (const json::exception& error) {
        if (error.id != kNumberOverflow) return JsonTextError{{}, Readable(error)};
    }
    PathTracker tracker;
    try {
        json::sax_parse(text.begin(), text.end(), &tracker);
    } catch (const json::exception& error) {
        return JsonTextError{{}, Readable(error)};
    }
    if (tracker.ErrorId() == kNumberOverflow)
        return JsonTextError{tracker.Field().empty() ? "(the whole text)" : tracker.Field(), "the number is beyond the range of a double"};
    return JsonTextError{{}, "the number is beyond the range of a double"};
}

} // namespace Platform

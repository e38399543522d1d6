#pragma once
// What a loading path returns: the value, or one line saying why there is none.
//
// Bad input and failed I/O (a level file that does not parse, a script line with
// a typo, no display for a window) are results, never exceptions: the caller
// decides whether to print the line, stop, or carry on. A caller that reads the
// value of a failed result (or the error of a good one) has a bug, and that is
// an exception: BadResultAccess.
//
//   Platform::Result<LevelData> level = ParseLevelText(text, "07.json");
//   if (!level) return level.Error();
//   Use(*level);
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Platform {

// The line a failed result carries, written for the person who gave the input.
struct Failure {
    std::string message;
};

class BadResultAccess : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return Checked(); }
    const T& Value() const& { return Checked(); }
    // A temporary's value is moved out, never referred into: `for (auto& f : List().Value())`
    // would otherwise iterate a vector that died with the temporary at the end of the full-expression.
    T Value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Checked(); }
    T operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }

    const std::string& Error() const {
        if (Ok()) throw BadResultAccess("the error of a result that holds a value");
        return std::get<1>(state_).message;
    }

private:
    T& Checked() {
        if (!Ok()) throw BadResultAccess("the value of a failed result: " + std::get<1>(state_).message);
        return std::get<0>(state_);
    }
    const T& Checked() const {
        if (!Ok()) throw BadResultAccess("the value of a failed result: " + std::get<1>(state_).message);
        return std::get<0>(state_);
    }

    std::variant<T, Failure> state_;
};

// Success with nothing to hand back, or the failure's line.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool Ok() const { return !failure_; }
    explicit operator bool() const { return Ok(); }

    const std::string& Error() const {
        if (Ok()) throw BadResultAccess("the error of a result that succeeded");
        return failure_->message;
    }

private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;

} // namespace Platform

#pragma once
// The engine runs code it does not own every frame: component hooks, systems,
// pointer handlers, timed sequences, tween callbacks. A failure raised there is
// reported on one error line, "<what> failed: <message>", and ends only that
// call, so one faulty piece can neither stop the game nor skip the rest of a frame.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

void ReportGuardedFailure(std::string_view what, std::exception_ptr failure);

// Failures reported by Guarded in this process so far; lets tests make sure
// that the catch-all never hid a fault.
long GuardedFailureCount();

// Runs `call`; true when it returned normally. `what` names the call for the
// report: text, or a callable giving the text (built only on failure).
template <class What, class Call>
bool Guarded(What&& what, Call&& call) {
    try {
        call();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<What>) {
            ReportGuardedFailure(std::string(what()), std::current_exception());
        } else {
            ReportGuardedFailure(std::string_view(what), std::current_exception());
        }
        return false;
    }
}

} // namespace Platform

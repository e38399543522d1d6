#include "Platform/Core/Guarded.h"

#include "Platform/Core/Log.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<long> g_failures{0};
}

void ReportGuardedFailure(std::string_view what, std::exception_ptr failure) {
    ++g_failures;
    std::string line(what);
    line += " failed";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        line += ": ";
        line += e.what();
    } catch (...) {
        // Not a standard failure: nothing more to say about it.
    }
    Log::Error(line);
}

long GuardedFailureCount() { return g_failures.load(); }

} // namespace Platform

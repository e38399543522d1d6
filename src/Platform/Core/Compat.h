#pragma once
// The few places where the standard libraries we build with differ. The
// browser build's libc++ is older than libstdc++ 12: it has coroutines only
// under <experimental/coroutine>, no std::atomic<std::shared_ptr>, and no
// floating-point std::from_chars. Everything else compiles unchanged.
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coroutines {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace Platform::Coroutines
#else
#include <experimental/coroutine>
// Clang finds the experimental traits and says they go away in a later release;
// that release brings <coroutine>, which the branch above takes. Left on for the
// rest of each file, where the coroutines are written.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace Platform::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Platform::Coroutines
#endif

#if defined(__cpp_lib_atomic_shared_ptr)
#include <atomic>
#else
#include <mutex>
#endif

#include <charconv>
#include <cstdlib>

namespace Platform {

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
// The same operations behind a lock. Only the browser build takes this road,
// and it runs on one thread, so the lock is never contended.
template <class T>
class AtomicSharedPtr {
public:
    std::shared_ptr<T> load(std::memory_order = std::memory_order_seq_cst) const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value, std::memory_order = std::memory_order_seq_cst) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired, std::memory_order = std::memory_order_seq_cst,
                               std::memory_order = std::memory_order_seq_cst) {
        std::lock_guard lock(mutex_);
        if (value_ == expected) {
            value_ = std::move(desired);
            return true;
        }
        expected = value_;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};
#endif

// Reads a float that fills the whole text, in the "C" notation whatever the
// locale. Returns false (out untouched) when the text is not exactly one number.
inline bool ParseWholeFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    // from_chars takes no sign, hex prefix or leading space; strtof would.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t') return false;
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) return false;
    if (text.size() > 2 && text[0] == '-' && (text[2] == 'x' || text[2] == 'X')) return false;
    const std::string copy(text); // strtof needs the terminating zero
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
#endif
}

} // namespace Platform

#pragma once
// A listener registration that ends with its scope: the connection removes the
// listener it stands for when it is destroyed (or on Disconnect), and does
// nothing when the value, message, attempt or activity went first.
//
//   {
//       Tessaro::ScopedConnection heard = health.Connect([&](int v) { bar.Show(v); });
//       ...
//   }   // the listener is gone here
//
// Like the primitives it belongs to, a connection is used on one thread.
#include "Platform/Core/Callable.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Tessaro {

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<const void> owner, std::function<void()> remove)
        : owner_(std::move(owner)), remove_(std::move(remove)) {}
    ~ScopedConnection() { Disconnect(); }

    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept
        : owner_(std::move(other.owner_)), remove_(std::exchange(other.remove_, nullptr)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            owner_ = std::move(other.owner_);
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }

    // Removes the listener now, when its owner still exists.
    void Disconnect() {
        auto remove = std::exchange(remove_, nullptr);
        if (remove && !owner_.expired()) remove();
        owner_.reset();
    }
    // Leaves the listener registered for good and forgets it.
    void Release() {
        remove_ = nullptr;
        owner_.reset();
    }
    bool IsConnected() const { return remove_ && !owner_.expired(); }

private:
    std::weak_ptr<const void> owner_;
    std::function<void()> remove_;
};

namespace detail {

// Lets connections tell whether their owner still exists. A copied or moved
// owner is a new owner: connections stay with the object they were made on.
class ConnectionAnchor {
public:
    ConnectionAnchor() = default;
    ConnectionAnchor(const ConnectionAnchor&) {}
    ConnectionAnchor& operator=(const ConnectionAnchor&) { return *this; }

    std::weak_ptr<const void> Watch() {
        if (!alive_) alive_ = std::make_shared<char>();
        return alive_;
    }

private:
    std::shared_ptr<char> alive_;
};

// Any callable that is not already a listener entry (free functions convert to
// one and keep their own identity).
template <class F, class Entry, class... A>
concept PlainListener = !std::is_convertible_v<F, Entry> && std::invocable<std::decay_t<F>&, A...>;

} // namespace detail
} // namespace Tessaro

#pragma once
// Raised when the preference store cannot be opened, read or written. The
// message starts with the store's file path so the player or a log reader
// knows which file is at fault.
#include <stdexcept>
#include <string>

namespace Platform {

class PreferenceStoreError : public std::runtime_error {
public:
    // Damaged: the file is there but is not a sound store (not a database, a
    // failed integrity check, a row that is not what it claims); opening it
    // again will not help. Unavailable: the file could not be reached or
    // written (permissions, a full disk, a lock), which may pass. InUse:
    // another copy of the game owns the file; it can still be read.
    enum class Cause { Unavailable, Damaged, InUse };

    explicit PreferenceStoreError(const std::string& message, Cause cause = Cause::Unavailable)
        : std::runtime_error(message), cause_(cause) {}

    Cause GetCause() const { return cause_; }
    bool IsDamaged() const { return cause_ == Cause::Damaged; }
    bool IsInUse() const { return cause_ == Cause::InUse; }

private:
    Cause cause_;
};

} // namespace Platform

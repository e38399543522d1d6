#pragma once
// Raised when the preference store cannot be opened, read or written. The
// message starts with the store's file path so the player or a log reader
// knows which file is at fault.
#include <stdexcept>
#include <string>

namespace Platform {

class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform

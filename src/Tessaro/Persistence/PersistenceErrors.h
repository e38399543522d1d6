#pragma once
#include <stdexcept>
#include <string>

namespace Tessaro {

// A required object was absent: a null record handed to a saver, or a
// controller asked to work without a saver.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record could not be converted to or from its stored form. The message is
// the reason alone; the savers put their own prefix in front when they log it.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written or replaced.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tessaro

#pragma once
// Base of everything that lives in a scene: game objects and their components.
// Each object has an instance id and a slot in the liveness registry; a destroyed
// object's handles test as absent from the moment it is destroyed.
#include "Platform/Core/Liveness.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Platform {

// Raised when code uses a handle whose object was destroyed (or never set).
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId_; }
    LiveRef GetLiveRef() const { return live_; }
    bool IsAlive() const { return live_.IsAlive(); }

protected:
    Object();
    // A copy is a new object: new id, new liveness slot.
    Object(const Object&);

    // Ends the object's life for every handle; the memory stays until the frame ends.
    void ReleaseLiveness();

private:
    int32_t instanceId_;
    LiveRef live_;
};

} // namespace Platform

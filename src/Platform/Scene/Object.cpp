#include "Platform/Scene/Object.h"

#include <limits>

namespace Platform {

namespace {
int32_t NextInstanceId() {
    // Ids only need to be distinct among objects alive at the same time; wrapping
    // after two billion creations keeps them in 32 bits without overflow.
    static int32_t next = 1;
    int32_t id = next;
    next = (next == std::numeric_limits<int32_t>::max()) ? 1 : next + 1;
    return id;
}
} // namespace

Object::Object() : instanceId_(NextInstanceId()), live_(LivenessRegistry::Register(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { LivenessRegistry::Release(live_); }

void Object::ReleaseLiveness() { LivenessRegistry::Release(live_); }

} // namespace Platform

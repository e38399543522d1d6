/*
 * Binds a pooled object to its pool id once: a flag guards the id, so even an empty one stays.
 */
#include "Tessaro/Pooling/PoolableObject.h"

#include "Platform/Core/Log.h"

namespace Tessaro {

void PoolableObject::Init(std::string newPoolId) {
    if (isInitialized_) {
        Platform::Log::Error("You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    poolId_ = std::move(newPoolId);
    isInitialized_ = true;
}

} // namespace Tessaro

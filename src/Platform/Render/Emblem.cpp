/*
 * Keeps one atomic switch for the whole process, usable from several threads.
 */
#include "Platform/Render/Emblem.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<bool> shown{true};
} // namespace

void Emblems::SetShown(bool value) { shown = value; }
bool Emblems::Shown() { return shown; }

} // namespace Platform

#pragma once
#include "Platform/Core/Callable.h"

// An approver without arguments: true lets the operation proceed.
using TryerDelegate = Platform::Callable<bool()>;

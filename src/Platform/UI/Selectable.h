#pragma once
// Base of the controls a player operates. A control that is not interactable still
// takes the pointer (it blocks what lies behind it) but does nothing with it.
#include "Platform/Scene/GameObject.h"

namespace Platform {

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

} // namespace Platform

/*
 * Builds the text of the vector rows, calling the value function once per text so that all
 * components come from the same reading.
 */
#include "Tessaro/Debugging/GUIItems.h"

#include "Tessaro/Debugging/NumberText.h"

namespace Tessaro {

std::string Vector2GUI::GetValue() {
    Platform::Vector2 v = GETValueEvent();
    return "X:" + FormatGeneralInvariant(v.x) + " Y:" + FormatGeneralInvariant(v.y);
}

std::string Vector3GUI::GetValue() {
    Platform::Vector3 v = GETValueEvent();
    return "X:" + FormatGeneralInvariant(v.x) + " Y:" + FormatGeneralInvariant(v.y) + " Z:" +
           FormatGeneralInvariant(v.z);
}

} // namespace Tessaro

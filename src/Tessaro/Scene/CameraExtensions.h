#pragma once
// Screen-to-world picking on a plane: the camera's ray through a screen point,
// cut with a plane. A ray parallel to the plane gives its own origin; a plane
// behind the camera gives a point behind it.
#include "Platform/Components/Camera.h"

namespace Tessaro {

class CameraExtensions {
public:
    // The plane z = `z`, facing the world's forward axis.
    static Platform::Vector3 GetWorldPositionOnPlane(const Platform::Camera& camera, Platform::Vector3 screenPosition,
                                                     float z);
    // The plane through `inPoint` with normal `inNormal` (normalised; a normal
    // shorter than 0.00001 counts as zero, which makes every ray parallel).
    static Platform::Vector3 GetWorldPositionOnPlane(const Platform::Camera& camera, Platform::Vector3 screenPosition,
                                                     Platform::Vector3 inNormal, Platform::Vector3 inPoint);
};

} // namespace Tessaro

#pragma once
// Marks an object that a front-end draws as a short burst of sparkles where it
// stands, from the moment the object is shown. Its own mesh is never drawn; it
// only gives the burst its size. The sparkles take the colour of `tintFrom` as
// it was last seen while the effect was still hidden (that renderer usually goes
// away with whatever set the effect off), or else the colour of the object's
// own material.
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class SparkleEffect final : public ComponentOf<SparkleEffect> {
public:
    Ref<Renderer> tintFrom;

    void VisitReferences(ReferenceVisitor& v) override { v(tintFrom); }
};

} // namespace Platform

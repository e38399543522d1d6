/*
 * Derives the world pose from local values on every call by climbing to the root, so there is no
 * cached state to refresh when an ancestor moves. The world setters go the other way, converting
 * through the current parent into local values. Re-parenting joins the two: it reads the world
 * pose under the old parent, relinks the child or root lists, then, if asked, writes the pose back
 * under the new one.
 */
#include "Platform/Scene/Transform.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectStore.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {

std::unique_ptr<Component> Transform::Clone() const {
    // Only the local pose is copied; the copy starts with no parent and no children.
    auto copy = std::make_unique<Transform>();
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    return copy;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<size_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    auto& roots = GetGameObject().store_->Roots();
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& self = GetGameObject();
    GameObject::NoteStructureChange();
    if (parent) {
        // A loop in the parent chain would keep Root and the other upward walks from ending. Both
        // checks come before any list is touched, so a throw leaves the links intact.
        if (parent->IsChildOf(*this)) throw std::invalid_argument("a transform cannot be parented under itself or its descendant");
        if (parent->GetGameObject().store_ != self.store_)
            throw std::invalid_argument("a scene object and a template object cannot be parented to each other");
    }
    // Read before parent_ changes, since all three are computed through it.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();

    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else {
        self.store_->RemoveRoot(*this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else self.store_->AddRoot(*this);

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // A world scale of 6 under a parent scale of 2 gives a local 3; on an axis where the
        // parent scale is 0, the world value is stored undivided.
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
}

} // namespace Platform

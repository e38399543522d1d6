#pragma once
// Position, rotation and scale of a game object relative to its parent, and the
// ordered list of its children. Every game object has exactly one, first in its
// component list.
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Scene/Component.h"

#include <vector>

namespace Platform {

class Transform final : public Component {
public:
    Transform() { SetTypeTag(TagOf<Transform>()); }
    std::unique_ptr<Component> Clone() const override;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale as seen along the object's own axes (exact without skew).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }

    Ref<Transform> Parent() const { return Ref<Transform>(parent_); }
    const Transform* ParentPtr() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the
    // local pose is kept. nullptr makes it a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Ref<Transform> parent, bool worldPositionStays = true) { SetParent(parent.Get(), worldPositionStays); }
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t i) const { return *children_.at(i); }
    size_t GetSiblingIndex() const;

private:
    friend class GameObject;
    friend class EngineState;
    friend class ObjectStore;
    friend class Engine;
    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;          // non-owning
    std::vector<Transform*> children_;     // non-owning; the store owns every object
};

} // namespace Platform

#pragma once
// Small operations on scene objects and their transforms: showing and hiding
// (with guarded forms that do nothing once the subject is gone), and setting one
// transform property whole or axis by axis. The subject is a game object or a
// component (meaning its game object). Unguarded forms take handles and raise
// MissingReferenceError on a destroyed subject.
#include "Platform/Scene/GameObject.h"

#include <optional>

namespace Tessaro {

using Platform::Component;
using Platform::GameObject;
using Platform::Quaternion;
using Platform::Ref;
using Platform::Transform;
using Platform::Vector3;

using Axis = std::optional<float>;

class TransformExtensions {
public:
    template <class S> static void Show(const Ref<S>& subject) { ObjectOf(*subject).SetActive(true); }
    template <class S> static void Hide(const Ref<S>& subject) { ObjectOf(*subject).SetActive(false); }
    static void Show(GameObject& subject) { subject.SetActive(true); }
    static void Hide(GameObject& subject) { subject.SetActive(false); }
    static void Show(Component& subject) { subject.GetGameObject().SetActive(true); }
    static void Hide(Component& subject) { subject.GetGameObject().SetActive(false); }

    template <class S> static void SafeShow(const Ref<S>& subject) {
        if (S* s = subject.Get()) ObjectOf(*s).SetActive(true);
    }
    template <class S> static void SafeHide(const Ref<S>& subject) {
        if (S* s = subject.Get()) ObjectOf(*s).SetActive(false);
    }

    // Whole values.
    template <class S> static void SetLocalPosition(S& s, Vector3 v) { TransformOf(s).SetLocalPosition(v); }
    template <class S> static void SetPosition(S& s, Vector3 v) { TransformOf(s).SetPosition(v); }
    template <class S> static void SetLocalRotation(S& s, Quaternion q) { TransformOf(s).SetLocalRotation(q); }
    template <class S> static void SetRotation(S& s, Quaternion q) { TransformOf(s).SetRotation(q); }
    template <class S> static void SetEulerAngles(S& s, Vector3 deg) { TransformOf(s).SetEulerAngles(deg); }
    template <class S> static void SetLocalEulerAngles(S& s, Vector3 deg) { TransformOf(s).SetLocalEulerAngles(deg); }
    template <class S> static void SetScale(S& s, Vector3 v) { TransformOf(s).SetLocalScale(v); }

    // Euler degrees for the rotation families.
    template <class S> static void SetLocalRotation(S& s, float x, float y, float z) { TransformOf(s).SetLocalRotation(Quaternion::Euler(x, y, z)); }
    template <class S> static void SetRotation(S& s, float x, float y, float z) { TransformOf(s).SetRotation(Quaternion::Euler(x, y, z)); }

    // Per axis: a given axis replaces that axis of the current value, an absent one keeps it.
    template <class S> static void SetLocalPosition(S& s, Axis x, Axis y = {}, Axis z = {}) {
        Transform& t = TransformOf(s);
        t.SetLocalPosition(Merge(t.LocalPosition(), x, y, z));
    }
    template <class S> static void SetPosition(S& s, Axis x, Axis y = {}, Axis z = {}) {
        Transform& t = TransformOf(s);
        t.SetPosition(Merge(t.Position(), x, y, z));
    }
    template <class S> static void SetEulerAngles(S& s, Axis x, Axis y = {}, Axis z = {}) {
        Transform& t = TransformOf(s);
        t.SetEulerAngles(Merge(t.EulerAngles(), x, y, z));
    }
    template <class S> static void SetLocalEulerAngles(S& s, Axis x, Axis y = {}, Axis z = {}) {
        Transform& t = TransformOf(s);
        t.SetLocalEulerAngles(Merge(t.LocalEulerAngles(), x, y, z));
    }
    template <class S> static void SetScale(S& s, Axis x, Axis y = {}, Axis z = {}) {
        Transform& t = TransformOf(s);
        t.SetLocalScale(Merge(t.LocalScale(), x, y, z));
    }

private:
    static GameObject& ObjectOf(GameObject& g) { return g; }
    static GameObject& ObjectOf(Component& c) { return c.GetGameObject(); }
    static Transform& TransformOf(GameObject& g) { return g.GetTransform(); }
    static Transform& TransformOf(Component& c) { return c.GetTransform(); }
    template <class S> static Transform& TransformOf(const Ref<S>& r) { return TransformOf(*r); }
    static Vector3 Merge(Vector3 v, Axis x, Axis y, Axis z) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
};

} // namespace Tessaro

#pragma once
// The engine's frame loop, scene loading, copying and destruction.
//
// One frame, in order:
//   1. time advances; input of this frame becomes current;
//   2. early systems (the user-interface event system sends pointer events);
//   3. Start of every component that has not started and is active;
//   4. Update of every active, enabled component, in the order they started;
//   5. timed sequences resume (those whose wait is over);
//   6. tweens advance and raise their callbacks;
//   7. late systems, then the immediate-mode GUI pass (OnGUI);
//   8. end of frame: delayed destructions that are due, a requested scene load,
//      and the memory of objects destroyed during the frame is freed.
// Destroying an object takes effect at once for every handle (they test absent,
// hooks stop, OnDestroy runs); only its memory waits until the end of the frame.
// Everything the frame calls that is not the engine's own (hooks, systems, pointer
// handlers, sequences, tween callbacks) runs through Guarded (Core/Guarded.h): a
// failure is logged and the frame still runs to its end.
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectStore.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

enum class FrameStage { Early, Late, GUI, EndOfFrame };

class Engine {
public:
    using SceneBuilder = std::function<void()>;

    // Scenes are made by builders registered under a name.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads the named scene: inside a frame the load happens at the end of the
    // frame; outside a frame at once. The old scene's objects are all destroyed.
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool IsLoadingScene();

    // Runs one frame of the given real length.
    static void Step(float unscaledDelta);
    static bool InFrame();

    // Back to a freshly started engine: no objects, no scenes, no tweens, time zero.
    // Registered systems stay; their reset hooks run.
    static void Reset();

    static void RegisterSystem(FrameStage stage, std::function<void()> system);
    static void RegisterResetHook(std::function<void()> hook);

    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    template <class T>
    static void Destroy(const Ref<T>& ref) {
        if (T* t = ref.Get()) Destroy(*t);
    }
    // Destroys after `seconds` of scaled time (checked at the end of each frame).
    static void Destroy(GameObject& object, float seconds);

    // Copies an object with its whole hierarchy into the loaded scene. References
    // that point inside the copied hierarchy are pointed at the copies; others stay.
    // The copies' Awake hooks run before this returns, in hierarchy order.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    template <class T>
    static T& Instantiate(const T& component, Transform* parent = nullptr) {
        GameObject& copy = Instantiate(component.GetGameObject(), parent);
        return *copy.GetComponent<T>();
    }

    // First active component of type T in the loaded scene, in hierarchy order.
    // Sees objects whose Awake has not run yet.
    template <class T>
    static Ref<T> FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);
    // The same into `out`, emptied first: a per-frame caller keeps its room and allocates nothing.
    template <class T>
    static void FindObjectsOfType(std::vector<Ref<T>>& out, bool includeInactive = false);

    static ObjectStore& Scene();
    static ObjectStore& Templates();

    // For the owner of the frame loop: runs Awake on objects created while a scene
    // builder ran (the loader does this itself).
    static void AwakeObject(GameObject& object);
};

template <class T>
Ref<T> Engine::FindObjectOfType(bool includeInactive) {
    for (Transform* root : Scene().Roots())
        if (auto r = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<Ref<T>> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<Ref<T>>& out, bool includeInactive) {
    out.clear();
    for (Transform* root : Scene().Roots()) root->GetGameObject().AppendComponentsInChildren(out, includeInactive);
}

} // namespace Platform

/*
 * Runs frames, loads scenes, and copies and destroys object trees, all over one EngineState built
 * on first use. A component moves from Awake into pendingStart, then through RunStarts into
 * updaters and guiUsers, and is swept from those lists once its LiveRef tests dead. Destruction
 * runs OnDestroy and releases liveness at once, but parks the memory in a graveyard, so raw
 * pointers on the call stack hold until FreeGraveyard. Scene loads and copies raise awakeSuspended
 * while they build, and Awake then walks the finished tree. LoadScene called during a frame or
 * another load is queued for EndOfFrame.
 */
#include "Platform/Scene/Engine.h"

#include "Platform/Core/Guarded.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Sequence/Sequence.h"
#include "Platform/Tween/Tween.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace Platform {

// Everything the engine keeps between frames.
class EngineState {
public:
    // Objects still held at exit (templates, the last scene) release their slots as
    // they go, so the liveness registry must be built first, to be torn down last.
    EngineState() { (void)LivenessRegistry::LiveCount(); }

    struct Hooked {
        LiveRef live;
        Component* component; // valid while `live` is alive
    };
    struct DelayedDestroy {
        LiveRef live;
        GameObject* object;
        float due;
    };

    std::unique_ptr<ObjectStore> scene = std::make_unique<ObjectStore>("", false);
    std::unique_ptr<ObjectStore> templates = std::make_unique<ObjectStore>("templates", true);
    std::map<std::string, Engine::SceneBuilder> builders;
    std::string pendingLoad;
    bool loadPending = false;
    bool loading = false;
    bool inFrame = false;
    // A count, not a flag, because suspensions nest: a scene builder calling Instantiate with a
    // position brings it to 3, and Awake stays off until the outermost one ends.
    int awakeSuspended = 0;

    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<Hooked> pendingStart;
    // What the last look at pendingStart saw: a component waiting for its object to
    // become active can only become ready through a change one of these counts, so
    // frames where none moved skip the look (the waiting list holds every component
    // of the hidden panels and screens).
    struct StartsKey {
        uint64_t activation = 0, structure = 0, added = 0;
        bool operator==(const StartsKey&) const = default;
    };
    // Grows with each entry Awake pushes and is not rewound by Reset, so an entry added after a
    // reset still gives a new StartsKey.
    uint64_t pendingAdded = 0;
    std::optional<StartsKey> startsLookedAt;
    std::vector<Hooked> updaters;
    std::vector<Hooked> guiUsers;
    std::vector<DelayedDestroy> delayed;
    // One list per FrameStage, indexed by the enum's value; a new stage needs a larger array here
    // and a name in RunSystems.
    std::vector<std::function<void()>> systems[4];
    std::vector<std::function<void()>> resetHooks;

    static EngineState& Get() {
        static EngineState state;
        return state;
    }

    // Wakes the object's components, then its children, depth first; an inactive object ends the
    // walk for its whole branch. Calling it again on the same tree is fine: awoken_ skips what is
    // done, so a later call picks up what an earlier one left out.
    void Awake(GameObject& object) {
        if (awakeSuspended > 0 || object.IsTemplate() || !object.IsAlive() || !object.ActiveInHierarchy()) return;
        // The size is read on every turn because an Awake hook may add components while the walk
        // runs.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->awoken_ || !c->IsAlive()) continue;
            // Set before the call, so a nested Awake on this object does not run the hook twice.
            c->awoken_ = true;
            CallHook(*c, &Component::Awake, "Awake");
            if (c->IsAlive()) {
                pendingStart.push_back({c->GetLiveRef(), c});
                ++pendingAdded;
            }
            if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
        }
        Transform& t = object.GetTransform();
        for (size_t i = 0; i < t.children_.size(); ++i) Awake(t.children_[i]->GetGameObject());
    }

    // Children go before their parent, and components from last to first. One object's OnDestroy
    // hooks all run before its own liveness is released, so they can still reach its other
    // components through handles, while its child objects already test dead. A component that was
    // never awoken gets no OnDestroy.
    void DestroyTree(GameObject& object) {
        if (!object.IsAlive()) return;
        Transform& t = object.GetTransform();
        // Copied because OnDestroy hooks may change the child list. A child destroyed meanwhile
        // still has its memory in the graveyard and returns at the IsAlive test.
        std::vector<Transform*> children = t.children_;
        for (Transform* child : children) DestroyTree(child->GetGameObject());
        for (size_t i = object.components_.size(); i-- > 0;) {
            Component* c = object.components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) CallHook(*c, &Component::OnDestroy, "OnDestroy");
        }
        for (auto& c : object.components_) c->ReleaseLiveness();
        object.ReleaseLiveness();
        if (auto owned = object.store_->Release(object)) graveyard.push_back(std::move(owned));
    }

    void RunStarts() {
        // Taken before the Start hooks run: what they switch on is looked at next frame.
        const StartsKey now{GameObject::ActivationVersion(), GameObject::StructureVersion(), pendingAdded};
        if (startsLookedAt == now) return;
        startsLookedAt = now;
        // With A inactive, B ready and C dead, A is stepped over at index 0, B is erased at index
        // 1 and started, and C, now at index 1, is erased too. A stays for a later look.
        for (size_t i = 0; i < pendingStart.size();) {
            Hooked h = pendingStart[i];
            if (!h.live.IsAlive()) {
                pendingStart.erase(pendingStart.begin() + static_cast<long>(i));
                continue;
            }
            if (!h.component->IsActiveAndEnabled()) {
                ++i;
                continue;
            }
            // Erased before the hook runs, since Start may push new entries. Joining updaters here
            // gives the component its first Update in this same frame.
            pendingStart.erase(pendingStart.begin() + static_cast<long>(i));
            h.component->started_ = true;
            if (h.component->WantsUpdate()) updaters.push_back(h);
            if (h.component->WantsGUI()) guiUsers.push_back(h);
            CallHook(*h.component, &Component::Start, "Start");
        }
    }

    // A hook that fails is reported and the frame goes on with the next component,
    // so one faulty component cannot stop the game.
    static void CallHook(Component& c, void (Component::*hook)(), const char* name) {
        Guarded([&] { return std::string(name) + " of a component on \"" + c.Name() + "\""; }, [&] { (c.*hook)(); });
    }

    static void RunHooks(std::vector<Hooked>& list, void (Component::*hook)(), const char* name) {
        // Entries appended during the pass wait for the next one. Dead entries are only noted in
        // the loop and removed after it, so the indexes do not shift; disabled ones stay listed
        // and are tested again next frame.
        const size_t count = list.size();
        bool anyDead = false;
        for (size_t i = 0; i < count; ++i) {
            Hooked h = list[i];
            if (!h.live.IsAlive()) {
                anyDead = true;
                continue;
            }
            if (h.component->IsActiveAndEnabled()) CallHook(*h.component, hook, name);
        }
        if (anyDead) std::erase_if(list, [](const Hooked& h) { return !h.live.IsAlive(); });
    }

    void RunSystems(FrameStage stage) {
        static const char* const kStageNames[] = {"an early", "a late", "a GUI", "an end-of-frame"};
        auto& list = systems[static_cast<int>(stage)];
        for (size_t i = 0; i < list.size(); ++i)
            Guarded([&] { return std::string(kStageNames[static_cast<int>(stage)]) + " frame system"; }, list[i]);
    }

    void DestroyScene() {
        // Copied because Destroy takes each root out of the store's own list.
        std::vector<Transform*> roots = scene->Roots();
        for (Transform* root : roots) Engine::Destroy(root->GetGameObject());
    }

    void FreeGraveyard() {
        graveyard.clear();
        componentGraveyard.clear();
    }

    void DoLoad(const std::string& name) {
        auto it = builders.find(name);
        // Thrown before anything is touched, so an unknown name leaves the current scene standing.
        if (it == builders.end()) throw std::runtime_error("no scene named \"" + name + "\" is registered");
        // A copy, so a builder that registers its own name again does not replace the function
        // being run.
        Engine::SceneBuilder builder = it->second;
        // While this is set, a LoadScene call from an OnDestroy hook, the builder or an Awake hook
        // is queued instead of starting a load inside this one.
        loading = true;
        DestroyScene();
        FreeGraveyard();
        pendingStart.clear();
        scene->SetName(name);
        // Awake is held back until the builder has finished, so a hook can find objects built
        // after its own. The catch lowers the count again, because a count left raised would keep
        // Awake off from then on.
        ++awakeSuspended;
        try {
            builder();
        } catch (...) {
            --awakeSuspended;
            loading = false;
            throw;
        }
        --awakeSuspended;
        std::vector<Transform*> roots = scene->Roots();
        // The roots are walked from a copy and tested one by one, as an Awake hook may destroy a
        // root that is still to come.
        for (Transform* root : roots)
            if (root->IsAlive()) Awake(root->GetGameObject());
        loading = false;
    }

    void EndOfFrame() {
        RunSystems(FrameStage::EndOfFrame);
        for (size_t i = 0; i < delayed.size();) {
            if (!delayed[i].live.IsAlive()) {
                delayed.erase(delayed.begin() + static_cast<long>(i));
            } else if (Time::Seconds() >= delayed[i].due) {
                GameObject* object = delayed[i].object;
                // Erased before Destroy, since an OnDestroy hook may schedule more destructions
                // and so change this list.
                delayed.erase(delayed.begin() + static_cast<long>(i));
                Engine::Destroy(*object);
            } else {
                ++i;
            }
        }
        if (loadPending) {
            // The flag is cleared and the name copied before loading. A request made during the
            // load then waits for the end of the next frame and does not alter the name DoLoad
            // holds by reference.
            loadPending = false;
            std::string name = pendingLoad;
            DoLoad(name);
        }
        FreeGraveyard();
    }
};

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    EngineState::Get().builders[name] = std::move(builder);
}

// The last request of a frame wins. A queued name is looked up only in DoLoad, so an unknown one
// throws out of Step rather than out of this call.
void Engine::LoadScene(const std::string& name) {
    EngineState& s = EngineState::Get();
    if (s.inFrame || s.loading) {
        s.pendingLoad = name;
        s.loadPending = true;
        return;
    }
    s.DoLoad(name);
}

const std::string& Engine::ActiveSceneName() { return EngineState::Get().scene->Name(); }

bool Engine::IsLoadingScene() { return EngineState::Get().loading; }

bool Engine::InFrame() { return EngineState::Get().inFrame; }

void Engine::Step(float unscaledDelta) {
    EngineState& s = EngineState::Get();
    // Whatever escapes a stage, the next frame starts outside a frame again.
    struct FrameScope {
        EngineState& s;
        ~FrameScope() { s.inFrame = false; }
    } scope{s};
    s.inFrame = true;
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    s.RunSystems(FrameStage::Early);
    s.RunStarts();
    EngineState::RunHooks(s.updaters, &Component::Update, "Update");
    Sequences::Tick();
    Tweens::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    s.RunSystems(FrameStage::Late);
    s.RunSystems(FrameStage::GUI);
    EngineState::RunHooks(s.guiUsers, &Component::OnGUI, "OnGUI");
    // Cleared before EndOfFrame, so a LoadScene call from an end-of-frame system loads at once
    // instead of being queued.
    s.inFrame = false;
    s.EndOfFrame();
}

// Objects are destroyed first, while the clock and the lists still stand for their OnDestroy
// hooks. Delayed entries must go as well, because their due times count from the clock that
// Time::Reset rewinds. Reset hooks run last and find the engine already emptied.
void Engine::Reset() {
    EngineState& s = EngineState::Get();
    s.DestroyScene();
    std::vector<Transform*> templateRoots = s.templates->Roots();
    for (Transform* root : templateRoots) Destroy(root->GetGameObject());
    s.FreeGraveyard();
    s.pendingStart.clear();
    s.updaters.clear();
    s.guiUsers.clear();
    s.delayed.clear();
    s.builders.clear();
    s.loadPending = false;
    s.loading = false;
    s.inFrame = false;
    s.awakeSuspended = 0;
    s.scene->SetName("");
    Sequences::Reset();
    Tweens::Reset();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    for (auto& hook : s.resetHooks) hook();
}

void Engine::RegisterSystem(FrameStage stage, std::function<void()> system) {
    EngineState::Get().systems[static_cast<int>(stage)].push_back(std::move(system));
}

void Engine::RegisterResetHook(std::function<void()> hook) { EngineState::Get().resetHooks.push_back(std::move(hook)); }

// Only the top object is unlinked from its parent or from the store's roots; objects below it keep
// their links, as the whole tree goes together. Unlinking comes before the hooks, so they no
// longer find it in its parent's list.
void Engine::Destroy(GameObject& object) {
    if (!object.IsAlive()) return;
    GameObject::NoteStructureChange();
    Transform& t = object.GetTransform();
    if (t.parent_) {
        auto& list = t.parent_->children_;
        std::erase(list, &t);
        t.parent_ = nullptr;
    } else {
        object.store_->RemoveRoot(t);
    }
    EngineState::Get().DestroyTree(object);
}

void Engine::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    GameObject& owner = component.GetGameObject();
    if (&component == &owner.GetTransform()) {
        Destroy(owner); // a transform goes only with its object
        return;
    }
    // Marked before the hook, so if OnDestroy destroys the whole object, DestroyTree does not call
    // it a second time.
    component.destroyed_ = true;
    GameObject::NoteStructureChange();
    if (component.awoken_) EngineState::CallHook(component, &Component::OnDestroy, "OnDestroy");
    component.ReleaseLiveness();
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &component) {
            // Moved rather than freed, because a component may destroy itself from one of its own
            // methods.
            EngineState::Get().componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

// Called with 0.5 at time 2.0, the object is due at 2.5 and goes at the end of the first frame
// whose clock has reached that. With several calls for one object the earliest wins, and the
// others are dropped once it is dead.
void Engine::Destroy(GameObject& object, float seconds) {
    EngineState::Get().delayed.push_back({object.GetLiveRef(), &object, Time::Seconds() + seconds});
}

namespace {

// Turns references to originals into references to their copies. A reference without an entry,
// such as one to an object outside the copied tree, is left as it is.
struct CopyMap final : ReferenceVisitor {
    std::unordered_map<uint64_t, LiveRef> map;
    // Index in the high half, generation in the low: index 3 with generation 2 gives 12884901890.
    // Including the generation keeps a stale reference to an earlier user of the slot from
    // matching.
    static uint64_t Key(LiveRef r) { return (static_cast<uint64_t>(r.index) << 32) | r.generation; }
    void Add(const Object& from, const Object& to) { map[Key(from.GetLiveRef())] = to.GetLiveRef(); }
    void Visit(LiveRef& ref) override {
        auto it = map.find(Key(ref));
        if (it != map.end()) ref = it->second;
    }
};

} // namespace

// The order matters: originals finish building, the tree is copied, references are redirected, the
// parent is set, and only then does Awake run, so hooks see a complete copy in its final place in
// the hierarchy.
GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    EngineState& s = EngineState::Get();
    if (!original.IsAlive()) throw MissingReferenceError("cannot copy a destroyed object");
    if (parent && parent->GetGameObject().IsTemplate())
        throw std::invalid_argument("copies go into the loaded scene, not under a template");

    // Components may finish building the original first (templates built on first use).
    auto prepare = [](auto& self, const GameObject& from) -> void {
        for (size_t i = 0; i < from.components_.size(); ++i)
            if (from.components_[i]->IsAlive()) from.components_[i]->OnBeforeCopy();
        const Transform& t = from.GetTransform();
        for (size_t i = 0; i < t.children_.size(); ++i) self(self, t.children_[i]->GetGameObject());
    };
    prepare(prepare, original);

    CopyMap map;
    std::vector<GameObject*> copies;
    ++s.awakeSuspended;
    // Copy the hierarchy depth first, so `copies` is in hierarchy order.
    auto copyTree = [&](auto& self, const GameObject& from, Transform* copyParent) -> GameObject& {
        GameObject& to = s.scene->CreateObject(from.name_);
        to.active_ = from.active_;
        to.layer_ = from.layer_;
        Transform& fromT = from.GetTransform();
        Transform& toT = to.GetTransform();
        toT.localPosition_ = fromT.localPosition_;
        toT.localRotation_ = fromT.localRotation_;
        toT.localScale_ = fromT.localScale_;
        map.Add(from, to);
        map.Add(fromT, toT);
        if (copyParent) {
            // The new object is taken off the scene's root list before it is linked under its
            // parent, so it is not listed in both places.
            s.scene->RemoveRoot(toT);
            toT.parent_ = copyParent;
            copyParent->children_.push_back(&toT);
        }
        copies.push_back(&to);
        // Starts at 1 because entry 0 is the transform: the new object already has its own, whose
        // values were copied above.
        for (size_t i = 1; i < from.components_.size(); ++i) {
            const Component& c = *from.components_[i];
            if (!c.IsAlive()) continue;
            std::unique_ptr<Component> clone = c.Clone();
            clone->owner_ = &to;
            map.Add(c, *clone);
            to.components_.push_back(std::move(clone));
        }
        for (Transform* child : fromT.children_) self(self, child->GetGameObject(), &toT);
        return to;
    };
    GameObject& root = copyTree(copyTree, original, nullptr);
    // A second pass, because a component may refer to an object copied after it, such as a
    // parent's component pointing at a child.
    for (GameObject* copy : copies)
        for (auto& c : copy->components_) c->VisitReferences(map);
    // Attached only after the walk, so copying an object under one of its own descendants does not
    // grow a child list while it is being read.
    if (parent) root.GetTransform().SetParent(parent, false);
    --s.awakeSuspended;
    s.Awake(root);
    return root;
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    EngineState& s = EngineState::Get();
    // Raised around the inner call so that its own Awake returns at once; the hooks run below,
    // after the position and rotation are set, and see the final placement.
    ++s.awakeSuspended;
    GameObject* copy = nullptr;
    try {
        copy = &Instantiate(original, parent);
    } catch (...) {
        --s.awakeSuspended;
        throw;
    }
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    --s.awakeSuspended;
    s.Awake(*copy);
    return *copy;
}

ObjectStore& Engine::Scene() { return *EngineState::Get().scene; }

ObjectStore& Engine::Templates() { return *EngineState::Get().templates; }

// Does nothing while awakeSuspended is above 0, as inside a scene builder, where DoLoad wakes the
// roots afterwards.
void Engine::AwakeObject(GameObject& object) { EngineState::Get().Awake(object); }

// Component's sequence helpers live here to keep Component.h free of the scheduler.
SequenceHandle Component::StartSequence(Sequence sequence) { return Sequences::Start(*this, std::move(sequence)); }

void Component::StopAllSequences() { Sequences::StopAll(*this); }

} // namespace Platform

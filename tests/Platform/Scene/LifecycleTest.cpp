/*
 * Checks when the engine calls Awake, Start, Update and OnDestroy as scenes load, objects are
 * switched on and off, and components are destroyed or fail. Probe writes each hook with its tag
 * into a shared log, and most checks compare that log as a whole, so a wrong order or an extra
 * call shows up too. Awake comes as soon as an object is active, whereas Start waits for a frame
 * and precedes the first Update. A scene load holds back waking until its builder has finished.
 */
#include "EngineFixture.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

std::vector<std::string> g_log;

struct Probe : ComponentOf<Probe> {
    std::string tag;
    // Read through Get in Update, so an unset or already destroyed victim is passed over instead
    // of raising an error.
    Ref<GameObject> destroyOnUpdate;
    void Awake() override { g_log.push_back(tag + ".awake"); }
    void Start() override { g_log.push_back(tag + ".start"); }
    void Update() override {
        g_log.push_back(tag + ".update");
        if (GameObject* victim = destroyOnUpdate.Get()) Engine::Destroy(*victim);
    }
    void OnDestroy() override { g_log.push_back(tag + ".destroy"); }
    void VisitReferences(ReferenceVisitor& v) override { v(destroyOnUpdate); }
};

// Switching the object off holds Awake back until the tag is set; otherwise the log would read
// ".awake". The object ends up active whatever its state was before, so a caller who wants it off
// must switch it off afterwards.
Probe& AddProbe(GameObject& go, std::string tag) {
    // A probe attached to an active object wakes at once, so name it first.
    go.SetActive(false);
    Probe& p = go.AddComponent<Probe>();
    p.tag = std::move(tag);
    go.SetActive(true);
    return p;
}

} // namespace

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log outlives each test and is cleared after the engine reset, so lines written by
        // objects destroyed in that reset go too.
        g_log.clear();
    }
};

TEST_F(Lifecycle, SceneLoadWakesAllThenStartsBeforeFirstUpdate) {
    Engine::RegisterScene("main", [] {
        for (const char* tag : {"a", "b"}) {
            GameObject& go = GameObject::Create(tag);
            // The tag may be set after adding the probe here, because waking waits until this
            // builder returns.
            go.AddComponent<Probe>().tag = tag;
        }
        // Nothing wakes while the scene data is being built.
        EXPECT_TRUE(g_log.empty());
    });
    Engine::LoadScene("main");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "b.awake"}));
    Frames(2);
    // Both starts come before either update, so an Update may rely on its neighbours having
    // started. The second frame adds updates only.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update",
                                               "a.update", "b.update"}));
}

TEST_F(Lifecycle, ReloadDestroysTheOldSceneAndLeavesNoLiveHandle) {
    int builds = 0;
    Engine::RegisterScene("main", [&] {
        ++builds;
        GameObject::Create("root").AddComponent<Probe>().tag = "p";
    });
    Engine::LoadScene("main");
    Frames(1);
    Ref<Probe> old = Engine::FindObjectOfType<Probe>();
    ASSERT_TRUE(old);

    // Inside a frame the load waits for the end of the frame.
    struct Reloader : ComponentOf<Reloader> {
        // The reloading object is not part of the scene's builder, so it vanishes with the old
        // scene. Were it rebuilt, each frame would load again.
        void Update() override { Engine::LoadScene("main"); }
    };
    GameObject::Create("reloader").AddComponent<Reloader>();
    Frames(1);
    EXPECT_FALSE(old);
    // One build for the direct load and one for the load asked for during the frame.
    EXPECT_EQ(builds, 2);
    Ref<Probe> fresh = Engine::FindObjectOfType<Probe>();
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(fresh == old);
    for (Transform* root : Engine::Scene().Roots()) EXPECT_NE(root->Name(), "reloader");
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "p.destroy"), g_log.end());
}

TEST_F(Lifecycle, TemplatesSurviveReloadsAndAreNeverFound) {
    Engine::RegisterScene("main", [] { GameObject::Create("x"); });
    GameObject& tmpl = GameObject::CreateTemplate("level");
    tmpl.AddComponent<Probe>().tag = "t";
    Engine::LoadScene("main");
    Engine::LoadScene("main");
    EXPECT_TRUE(Ref<GameObject>(tmpl));
    EXPECT_FALSE(Engine::FindObjectOfType<Probe>());
    // An empty log means the template's probe was neither woken by the loads nor destroyed with a
    // scene.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Lifecycle, DestroyDuringUpdateStopsHooksAtOnce) {
    // The killer is created first, so its Update runs before the victim's would.
    GameObject& killer = GameObject::Create("killer");
    GameObject& victim = GameObject::Create("victim");
    Probe& k = AddProbe(killer, "k");
    AddProbe(victim, "v");
    k.destroyOnUpdate = victim;
    Frames(1);
    // The victim had started this frame but was destroyed before its Update ran.
    EXPECT_EQ(g_log, (std::vector<std::string>{"k.awake", "v.awake", "k.start", "v.start", "k.update", "v.destroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndSkipUpdates) {
    GameObject& go = GameObject::Create("go");
    go.SetActive(false);
    // The object is already inactive, so Awake is still to come and will see the tag.
    go.AddComponent<Probe>().tag = "p";
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    go.SetActive(true);
    Frames(1);
    go.SetActive(false);
    Frames(1);
    // A single update in the log shows that the last frame, with the object off again, skipped it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.start", "p.update"}));
}

// Frames skip their look at the components waiting to start while nothing was
// switched on, enabled, created or moved; every way of becoming ready must still
// start the component on the next frame, however many idle frames came first.
TEST_F(Lifecycle, AWokenComponentStartsTheFrameAfterItBecomesReady) {
    struct Case {
        const char* name;
        // Each pair makes the probe unready and then ready again. In the last case the parent
        // stays off, and the child becomes ready only by leaving it.
        std::function<void(GameObject& parent, GameObject& child, Probe& probe)> hide, show;
    };
    const Case cases[] = {
        {"its object switched off and on", [](GameObject&, GameObject& c, Probe&) { c.SetActive(false); },
         [](GameObject&, GameObject& c, Probe&) { c.SetActive(true); }},
        {"disabled and enabled", [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(false); },
         [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(true); }},
        {"its parent switched off and on", [](GameObject& parent, GameObject&, Probe&) { parent.SetActive(false); },
         [](GameObject& parent, GameObject&, Probe&) { parent.SetActive(true); }},
        {"moved out from under a switched-off parent",
         [](GameObject& parent, GameObject&, Probe&) { parent.SetActive(false); },
         [](GameObject&, GameObject& c, Probe&) { c.GetTransform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case can leave its parent switched off, so the next one starts from a new engine. The
        // log is cleared after that, to drop lines from the old probe.
        Engine::Reset();
        g_log.clear();
        GameObject& parent = GameObject::Create("parent");
        GameObject& child = GameObject::Create("child");
        child.GetTransform().SetParent(&parent.GetTransform());
        // The probe wakes here, before it is hidden, so only its Start is still outstanding.
        Probe& probe = AddProbe(child, "p");
        c.hide(parent, child, probe);
        // Several idle frames let the engine settle into skipping its waiting components, which is
        // the state that becoming ready has to break.
        Frames(3);
        EXPECT_EQ(g_log, std::vector<std::string>{"p.awake"});
        c.show(parent, child, probe);
        Frames(1);
        EXPECT_EQ(g_log, (std::vector<std::string>{"p.awake", "p.start", "p.update"}));
    }
}

TEST_F(Lifecycle, WhatAStartSwitchesOnStartsTheNextFrame) {
    struct Opener : ComponentOf<Opener> {
        Ref<GameObject> opens;
        void Start() override {
            g_log.push_back("opener.start");
            // This happens while the frame is already starting components, so the opened object
            // must wait for the next frame's turn.
            if (GameObject* o = opens.Get()) o->SetActive(true);
        }
        void VisitReferences(ReferenceVisitor& v) override { v(opens); }
    };
    GameObject& waiting = GameObject::Create("waiting");
    AddProbe(waiting, "w");
    // Awake has run but no frame has passed, so the probe is left waiting to start.
    waiting.SetActive(false);
    Frames(2);
    GameObject& opener = GameObject::Create("opener");
    opener.AddComponent<Opener>().opens = waiting;
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.awake", "opener.start"}));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"w.awake", "opener.start", "w.start", "w.update"}));
}

TEST_F(Lifecycle, FixedStepRunsAreDeterministic) {
    // Resets the engine itself, so both runs begin from the same state within one test.
    auto run = [] {
        Engine::Reset();
        GameObject& go = GameObject::Create("go");
        Tweens::LocalMove(go.GetTransform(), {5, 0, 0}, 1.0f).SetEase(Ease::InOutCubic);
        std::vector<float> xs;
        // Seventy steps of 1/60 second go past the one second move, so the end of the tween and
        // the rest after it are compared too.
        for (int i = 0; i < 70; ++i) {
            Engine::Step(1.0f / 60.0f);
            xs.push_back(go.GetTransform().LocalPosition().x);
        }
        return xs;
    };
    // The positions are compared exactly, with no tolerance, since equal steps must give equal
    // results.
    EXPECT_EQ(run(), run());
}

TEST_F(Lifecycle, AFailingUpdateIsReportedAndTheFrameGoesOn) {
    struct Faulty : ComponentOf<Faulty> {
        void Update() override { throw MissingReferenceError("boom"); }
    };
    // Created before the probe, so its failure comes first in each frame and the probe's two
    // updates show that the rest still ran.
    GameObject::Create("faulty").AddComponent<Faulty>();
    GameObject& ok = GameObject::Create("ok");
    AddProbe(ok, "p");
    LogCapture log;
    Frames(2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.update"), 2);
    EXPECT_TRUE(log.Contains("Update of a component on \"faulty\" failed: boom"));
    EXPECT_FALSE(Engine::InFrame());
}

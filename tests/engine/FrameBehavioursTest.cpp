// The frame keeps its list of behaviours from one phase and one frame to the next while nothing
// changes; these cases change the object trees between frames and from inside each phase's
// callbacks, and check that the next phase sees exactly what a fresh walk of the trees would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

std::string* g_trace = nullptr;

// Writes "id:event" for every callback: S Start, F FixedUpdate, U Update, L LateUpdate, G OnGUI,
// and Awake, Enable, Disable, Destroy. A hook set for an event runs once, right after it is
// written.
class Recorder : public Behaviour {
  public:
    std::string id;
    std::map<std::string, std::function<void()>> once;

    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("Enable"); }
    void Start() override { Rec("S"); }
    void FixedUpdate() override { Rec("F"); }
    void Update() override { Rec("U"); }
    void LateUpdate() override { Rec("L"); }
    void OnGUI() override { Rec("G"); }
    void OnDisable() override { Rec("Disable"); }
    void OnDestroy() override { Rec("Destroy"); }

  private:
    void Rec(const std::string& event) {
        if (g_trace) *g_trace += (g_trace->empty() ? "" : " ") + id + ":" + event;
        auto it = once.find(event);
        if (it == once.end()) return;
        auto hook = std::move(it->second);
        once.erase(it);
        hook();
    }
};

// Roots A, B and C in scene "S"; B has one child, b. Each carries a recorder named after it.
struct World {
    Engine* engine = nullptr;
    Scene* scene = nullptr;
    GameObject* A = nullptr;
    GameObject* B = nullptr;
    GameObject* b = nullptr;
    GameObject* C = nullptr;

    static Recorder* Record(GameObject* go, const std::string& id) {
        auto* r = go->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
    static Recorder* Of(GameObject* go) { return go->GetComponent<Recorder>(); }
    // A recorder on a new object, named before it wakes (when the object is active in a loaded
    // scene: at once).
    static GameObject* Fresh(GameObject* go, const std::string& id) {
        go->SetActive(false);
        Record(go, id);
        go->SetActive(true);
        return go;
    }
    static GameObject* Child(GameObject* parent, const std::string& id) {
        return Fresh(GameObject::CreateChild(id, parent), id);
    }
    void Frame(float delta = 1.0f / 50.0f) const { engine->Step(delta); }
};

struct Case {
    const char* name;
    // Runs between two frames; it may set hooks that change the trees inside the next frame.
    std::function<void(World&)> change;
    // The frames after the change, separated by " | "; every frame of 1/50 s has one fixed step.
    const char* expected;
    float delta = 1.0f / 50.0f;
};

class FrameWorld : public EngineTest {
  protected:
    FrameWorld() {
        g_trace = &trace;
        TypeRegistry::Global().Class<Recorder>("Tests.Recorder").Field("id", &Recorder::id);
    }
    ~FrameWorld() override { g_trace = nullptr; }
    // Builds the world and runs one frame, so that every recorder has started and the frame's
    // list is kept when the change comes.
    World Build() {
        World w;
        w.engine = &E();
        w.scene = E().CreateScene("S");
        w.A = GameObject::Create("A", w.scene);
        World::Record(w.A, "A");
        w.B = GameObject::Create("B", w.scene);
        World::Record(w.B, "B");
        w.b = World::Child(w.B, "b");
        w.C = GameObject::Create("C", w.scene);
        World::Record(w.C, "C");
        w.Frame();
        return w;
    }
    std::string trace;
};

class FrameBehaviours : public FrameWorld, public testing::WithParamInterface<Case> {};

const char* const kAll = "A:F B:F b:F C:F A:U B:U b:U C:U A:L B:L b:L C:L A:G B:G b:G C:G";

std::vector<Case> Cases() {
    return {
        {"NothingChanges", [](World&) {}, kAll},
        // Changes between two frames.
        {"AnObjectIsDeactivated", [](World& w) { w.B->SetActive(false); },
         "A:F C:F A:U C:U A:L C:L A:G C:G"},
        {"AnObjectIsDeactivatedForOneFrame",
         [](World& w) {
             w.B->SetActive(false);
             w.Frame();
             w.B->SetActive(true);
         },
         kAll},
        {"ABehaviourIsDisabled", [](World& w) { World::Of(w.A)->SetEnabled(false); },
         "B:F b:F C:F B:U b:U C:U B:L b:L C:L B:G b:G C:G"},
        {"AChildIsMadeDormant", [](World& w) { w.b->SetDormant(true); },
         "A:F B:F C:F A:U B:U C:U A:L B:L C:L A:G B:G C:G"},
        {"AChildIsDormantForOneFrame",
         [](World& w) {
             w.b->SetDormant(true);
             w.Frame();
             w.b->SetDormant(false);
         },
         kAll},
        {"ARootIsDormantForOneFrame",
         [](World& w) {
             w.B->SetDormant(true);
             w.Frame();
             w.B->SetDormant(false);
         },
         kAll},
        {"AChildIsAdded", [](World& w) { World::Child(w.C, "n"); },
         "A:F B:F b:F C:F n:S n:F A:U B:U b:U C:U n:U A:L B:L b:L C:L n:L A:G B:G b:G C:G n:G"},
        {"ABehaviourIsAttached", [](World& w) { World::Record(w.A, "a"); },
         "A:F a:S a:F B:F b:F C:F A:U a:U B:U b:U C:U A:L a:L B:L b:L C:L A:G a:G B:G b:G C:G"},
        {"AChildMovesToAnotherParent", [](World& w) { w.b->SetParent(w.C); },
         "A:F B:F C:F b:F A:U B:U C:U b:U A:L B:L C:L b:L A:G B:G C:G b:G"},
        {"ARootMovesAmongTheRoots", [](World& w) { w.A->SetSiblingIndex(2); },
         "B:F b:F C:F A:F B:U b:U C:U A:U B:L b:L C:L A:L B:G b:G C:G A:G"},
        {"AChildMovesAmongItsSiblings",
         [](World& w) {
             w.C->SetParent(w.B);  // B's children: b, C
             w.Frame();
             w.C->SetSiblingIndex(0);
         },
         "A:F B:F C:F b:F A:U B:U C:U b:U A:L B:L C:L b:L A:G B:G C:G b:G"},
        {"AnObjectIsDestroyedAtOnce", [](World& w) { EngineObject::DestroyImmediate(w.b); },
         "A:F B:F C:F A:U B:U C:U A:L B:L C:L A:G B:G C:G"},
        {"ABehaviourIsDestroyedAtOnce",
         [](World& w) { EngineObject::DestroyImmediate(World::Of(w.A)); },
         "B:F b:F C:F B:U b:U C:U B:L b:L C:L B:G b:G C:G"},
        {"AnObjectIsDestroyedAtTheEndOfTheFrame", [](World& w) { EngineObject::Destroy(w.b); },
         "A:F B:F b:F C:F A:U B:U b:U C:U A:L B:L b:L C:L A:G B:G b:G C:G b:Disable b:Destroy"
         " | A:F B:F C:F A:U B:U C:U A:L B:L C:L A:G B:G C:G"},
        {"ASceneIsLoadedBesideIt",
         [](World& w) {
             w.engine->RegisterScene(
                 "Extra", [](Scene& s) { World::Record(GameObject::Create("D", &s), "D"); });
             w.engine->LoadScene("Extra", LoadSceneMode::Additive);
         },
         "A:F B:F b:F C:F D:S D:F A:U B:U b:U C:U D:U A:L B:L b:L C:L D:L A:G B:G b:G C:G D:G"},
        {"ASceneBesideItIsUnloadedAfterAFrame",
         [](World& w) {
             w.engine->RegisterScene(
                 "Extra", [](Scene& s) { World::Record(GameObject::Create("D", &s), "D"); });
             w.engine->LoadScene("Extra", LoadSceneMode::Additive);
             w.Frame();
             w.engine->UnloadScene("Extra");
         },
         kAll},
        {"ASingleLoadKeepsOnlyTheObjectMarkedToSurvive",
         [](World& w) {
             w.engine->DontDestroyOnLoad(w.A);
             w.engine->RegisterScene("Empty", [](Scene&) {});
             w.engine->LoadScene("Empty");
         },
         "A:F A:U A:L A:G"},
        {"ACopyOfATemplateIsPlacedUnderAnObject",
         [](World& w) {
             auto* tmpl = w.engine->CreateTemplate("T");
             World::Record(tmpl, "t");
             w.engine->Instantiate(*tmpl, w.C);
         },
         "A:F B:F b:F C:F t:S t:F A:U B:U b:U C:U t:U A:L B:L b:L C:L t:L A:G B:G b:G C:G t:G"},
        // Changes from inside a phase: the rest of that phase skips what is switched off or gone
        // and sees nothing new; the next phase sees the trees as they are.
        {"AnUpdateDeactivatesAnObject",
         [](World& w) { World::Of(w.A)->once["U"] = [&w] { w.B->SetActive(false); }; },
         "A:F B:F b:F C:F A:U B:Disable b:Disable C:U A:L C:L A:G C:G"},
        {"AnUpdateActivatesAnObjectThatWasOffAtTheFramesStart",
         [](World& w) {
             w.b->SetActive(false);
             World::Of(w.A)->once["U"] = [&w] { w.b->SetActive(true); };
         },
         "A:F B:F C:F A:U b:Enable B:U C:U A:L B:L b:L C:L A:G B:G b:G C:G"},
        {"AnUpdateAddsAChildThatStartsNextFrameButGetsTheGuiPassAtOnce",
         [](World& w) { World::Of(w.A)->once["U"] = [&w] { World::Child(w.C, "n"); }; },
         "A:F B:F b:F C:F A:U n:Awake n:Enable B:U b:U C:U A:L B:L b:L C:L A:G B:G b:G C:G n:G"
         " | A:F B:F b:F C:F n:S n:F A:U B:U b:U C:U n:U A:L B:L b:L C:L n:L A:G B:G b:G C:G n:G"},
        {"AnObjectMadeInAnotherObjectsAwakeJoinsTheSameFrame",
         [](World& w) {
             World::Of(w.A)->once["U"] = [&w] {
                 auto* n = GameObject::CreateChild("n", w.C);
                 n->SetActive(false);
                 World::Record(n, "n")->once["Awake"] = [] {
                     World::Fresh(GameObject::Create("m"), "m");
                 };
                 n->SetActive(true);
             };
         },
         "A:F B:F b:F C:F A:U n:Awake m:Awake m:Enable n:Enable B:U b:U C:U A:L B:L b:L C:L"
         " A:G B:G b:G C:G n:G m:G"},
        {"ALateUpdateDeactivatesALaterObject",
         [](World& w) { World::Of(w.B)->once["L"] = [&w] { w.C->SetActive(false); }; },
         "A:F B:F b:F C:F A:U B:U b:U C:U A:L B:L C:Disable b:L A:G B:G b:G"},
        {"AnUpdateDestroysAnEarlierObjectAtTheEndOfTheFrame",
         [](World& w) { World::Of(w.b)->once["U"] = [&w] { EngineObject::Destroy(w.A); }; },
         "A:F B:F b:F C:F A:U B:U b:U C:U A:L B:L b:L C:L A:G B:G b:G C:G A:Disable A:Destroy"
         " | B:F b:F C:F B:U b:U C:U B:L b:L C:L B:G b:G C:G"},
        {"AnUpdateDestroysALaterObjectAtOnce",
         [](World& w) {
             World::Of(w.A)->once["U"] = [&w] { EngineObject::DestroyImmediate(w.b); };
         },
         "A:F B:F b:F C:F A:U b:Disable b:Destroy B:U C:U A:L B:L C:L A:G B:G C:G"},
        {"AnUpdateDisablesALaterBehaviour",
         [](World& w) { World::Of(w.A)->once["U"] = [&w] { World::Of(w.C)->SetEnabled(false); }; },
         "A:F B:F b:F C:F A:U C:Disable B:U b:U A:L B:L b:L A:G B:G b:G"},
        // Dormancy leaves the objects active: the phase under way still runs them.
        {"AnUpdateMakesAnObjectDormant",
         [](World& w) { World::Of(w.A)->once["U"] = [&w] { w.B->SetDormant(true); }; },
         "A:F B:F b:F C:F A:U B:U b:U C:U A:L C:L A:G C:G"},
        {"AFirstFixedStepAddsAChildThatTheSecondRuns",
         [](World& w) { World::Of(w.A)->once["F"] = [&w] { World::Child(w.C, "n"); }; },
         "A:F n:Awake n:Enable B:F b:F C:F A:F B:F b:F C:F n:S n:F A:U B:U b:U C:U n:U"
         " A:L B:L b:L C:L n:L A:G B:G b:G C:G n:G",
         2.0f / 50.0f},
    };
}

TEST_P(FrameBehaviours, TheNextPhaseSeesTheTreesAsTheyAre) {
    const Case& c = GetParam();
    World w = Build();
    c.change(w);
    trace.clear();
    std::string frames;
    const std::string expected = c.expected;
    const size_t count = 1 + std::count(expected.begin(), expected.end(), '|');
    for (size_t i = 0; i < count; ++i) {
        trace.clear();
        w.Frame(c.delta);
        frames += (i ? " | " : "") + trace;
    }
    EXPECT_EQ(frames, expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameBehaviours, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(FrameWorld, ADestroyedBehaviourIsNotKeptAliveByTheFramesList) {
    World w = Build();
    std::weak_ptr<Object> now = World::Of(w.b)->weak_from_this();
    std::weak_ptr<Object> later = World::Of(w.C)->weak_from_this();
    EngineObject::DestroyImmediate(w.b);
    EXPECT_TRUE(now.expired());
    EngineObject::Destroy(w.C);
    w.Frame();
    EXPECT_TRUE(later.expired());
    EXPECT_FALSE(World::Of(w.A)->weak_from_this().expired());
}

TEST_F(FrameWorld, ChangesMadeWhileAnotherEngineIsCurrentAreSeenByTheirOwnEngine) {
    World w = Build();
    {
        Engine other;  // current while it lives
        w.B->SetActive(false);
        World::Record(w.A, "a");
    }
    trace.clear();
    w.Frame();
    EXPECT_EQ(trace, "A:F a:S a:F C:F A:U a:U C:U A:L a:L C:L A:G a:G C:G");
}

}  // namespace

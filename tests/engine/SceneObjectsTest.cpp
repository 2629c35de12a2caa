/*
 * Exercises scenes, game objects and components through a running engine, largely by comparing the
 * order of callbacks. Tracer writes "id:callback" lines to the vector that g_trace points to, and
 * the fixture owns that vector. A typical test builds a small object tree, clears what the setup
 * recorded, steps a frame and compares the trace. The step length matters: in these tests a step
 * of 1/50 s brings one FixedUpdate and one of 1/100 s none. Later tests cover destruction,
 * searches, parenting, scene loading, dormancy and the order of root objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// AddComponent<Tracer>() creates the component without arguments, so Tracers reach the trace
// through this global. The fixture sets it for the length of a test.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public Behaviour {
  public:
    std::string id;
    bool throwOnUpdate = false;
    void Rec(const std::string& what) {
        if (g_trace) g_trace->push_back(id + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override {
        Rec("Update");
        if (throwOnUpdate) throw std::runtime_error("update failed");
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnGUI() override { Rec("OnGUI"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

class SceneObjects : public EngineTest {
  protected:
    SceneObjects() { g_trace = &trace; }
    // trace is destroyed before the base class, so a callback that comes during the base's
    // teardown must find null here and record nothing instead of writing to a dead vector.
    ~SceneObjects() override { g_trace = nullptr; }
    Tracer* AddTracer(GameObject* go, const std::string& id) {
        auto* t = go->AddComponent<Tracer>();
        // The id is set only after AddComponent returns, so a callback run inside that call is
        // recorded with an empty id, as ":Awake".
        t->id = id;
        return t;
    }
    std::vector<std::string> trace;
};

TEST_F(SceneObjects, SceneLoadWakesActiveObjectsParentsFirstAndInactiveOnesOnActivation) {
    // The builder runs as part of the load, and the callbacks wait until it has finished: the
    // trace shows full ids although AddTracer sets them late. Parent P gets both Awake and
    // OnEnable before its child C gets either.
    E().RegisterScene("Main", [this](Scene& s) {
        auto* parent = GameObject::Create("Parent", &s);
        AddTracer(parent, "P");
        auto* child = GameObject::CreateChild("Child", parent);
        AddTracer(child, "C");
        auto* off = GameObject::Create("Off", &s);
        // Switched off before the Tracer is added, so the load does not wake it.
        off->SetActive(false);
        AddTracer(off, "O");
    });
    E().LoadScene("Main");
    EXPECT_EQ(trace, (std::vector<std::string>{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    trace.clear();
    E().FindGameObject("Parent");
    auto all = E().FindObjectsOfType<Tracer>(true);
    ASSERT_EQ(all.size(), 3u);
    // Index 2 is O: the search lists P, then its child C, then the next root, and true includes
    // the inactive one.
    all[2]->gameObject()->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"O:Awake", "O:OnEnable"}));
}

TEST_F(SceneObjects, OneFrameRunsTheCallbacksInLoopOrder) {
    Scene* s = E().CreateScene("S");
    auto* go = GameObject::Create("A", s);
    AddTracer(go, "A");
    trace.clear();
    E().Step(1.0f / 50.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update",
                                               "A:LateUpdate", "A:OnGUI"}));
    trace.clear();
    E().Step(1.0f / 100.0f);  // less than a fixed step: no FixedUpdate, no second Start
    EXPECT_EQ(trace, (std::vector<std::string>{"A:Update", "A:LateUpdate", "A:OnGUI"}));
}

TEST_F(SceneObjects, AThrowingCallbackIsLoggedWithItsFullTextAndTheFrameGoesOn) {
    Scene* s = E().CreateScene("S");
    AddTracer(GameObject::Create("A", s), "A")->throwOnUpdate = true;
    AddTracer(GameObject::Create("B", s), "B");
    E().Step(0.001f);
    EXPECT_TRUE(log.sink->Contains("std::runtime_error: update failed", LogLevel::Error));
    // The exception in A's Update stops neither B's Update in the same pass nor A's own LateUpdate
    // in the next.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "B:Update"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A:LateUpdate"), trace.end());
}

TEST_F(SceneObjects, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Scene* s = E().CreateScene("S");
    auto* go = GameObject::Create("A", s);
    auto* t = AddTracer(go, "A");
    Handle<Tracer> h(t);
    Handle<GameObject> hg(go);
    EngineObject::Destroy(go);
    // Until the frame ends the object stays as it was: the handles still resolve and IsDestroyed()
    // is false. The step empties both handles, so after it the test asks only them and no longer
    // touches go or t.
    EXPECT_TRUE(h);
    EXPECT_FALSE(go->IsDestroyed());
    trace.clear();
    E().Step(0.001f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hg);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_EQ(trace.back(), "A:OnDestroy");
    EXPECT_TRUE(E().FindObjectsOfType<Tracer>(true).empty());
}

TEST_F(SceneObjects, FindObjectsOfTypeFollowsTheDocumentedOrderAndNeverReturnsTemplates) {
    Scene* s = E().CreateScene("S");
    auto* a = GameObject::Create("A", s);
    AddTracer(a, "A1");
    AddTracer(GameObject::CreateChild("A/child", a), "A2");
    auto* b = GameObject::Create("B", s);
    // Inactive, so B shows up only when the search is asked for inactive objects too; T is a
    // template and shows up in neither list.
    b->SetActive(false);
    AddTracer(b, "B");
    auto* tmpl = E().CreateTemplate("T");
    AddTracer(tmpl, "T");
    auto ids = [](const std::vector<Tracer*>& v) {
        std::vector<std::string> out;
        for (auto* t : v) out.push_back(t->id);
        return out;
    };
    EXPECT_EQ(ids(E().FindObjectsOfType<Tracer>()), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(ids(E().FindObjectsOfType<Tracer>(true)),
              (std::vector<std::string>{"A1", "A2", "B"}));
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "T:Awake") == trace.end());
}

TEST_F(SceneObjects, ComponentsAreFoundOnChildrenDepthFirstAndOnParents) {
    Scene* s = E().CreateScene("S");
    auto* root = GameObject::Create("R", s);
    auto* c1 = GameObject::CreateChild("c1", root);
    auto* c11 = GameObject::CreateChild("c11", c1);
    auto* c2 = GameObject::CreateChild("c2", root);
    AddTracer(c11, "deep");
    AddTracer(c2, "second");
    // c11 is not switched off itself but lies under c1, so the plain search passes it by and finds
    // "second". With true, the depth-first walk enters c1 before c2 and finds "deep".
    c1->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tracer>()->id, "second");
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(true)->id, "deep");
    EXPECT_EQ(c11->transform()->GetComponentInParent<Transform>(), c11->transform());
    EXPECT_EQ(root->Find("c1/c11"), c11);
    EXPECT_EQ(c2->GetSiblingIndex(), 1);
}

TEST_F(SceneObjects, ReparentingKeepsTheWorldPlacement) {
    Scene* s = E().CreateScene("S");
    auto* a = GameObject::Create("A", s);
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    auto* b = GameObject::Create("B", s);
    b->transform()->SetLocalPosition({10, 0, 4});
    // Keeping the world placement takes new local values: under a parent scaled by 2, B's local
    // scale becomes 0.5 and its offset of 4 from A becomes a local offset of length 2.
    b->transform()->SetParent(a->transform(), true);
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
    b->transform()->SetParent(a->transform(), true);  // same parent: unchanged
    auto* c = GameObject::Create("C", s);
    c->transform()->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement changes instead, so the local x is
    // still 1.
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-6);
    Vector3 e = Transform::ToEulerDegrees(Quaternion::Euler(30, 60, 10));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 60, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(SceneObjects, SingleLoadsReplaceScenesButKeepObjectsMarkedToSurvive) {
    E().RegisterScene("One", [](Scene& s) { GameObject::Create("FromOne", &s); });
    E().RegisterScene("Two", [](Scene& s) { GameObject::Create("FromTwo", &s); });
    E().LoadScene("One");
    auto* keep = GameObject::Create("Keep");
    E().DontDestroyOnLoad(keep);
    E().LoadScene("Two", LoadSceneMode::Additive);
    EXPECT_EQ(E().LoadedScenes().size(), 3u);
    // The default mode replaces One and the additively loaded Two with a fresh Two, while Keep is
    // still the same object at the same address.
    E().LoadScene("Two");
    EXPECT_EQ(E().FindGameObject("FromOne"), nullptr);
    EXPECT_NE(E().FindGameObject("FromTwo"), nullptr);
    EXPECT_EQ(E().FindGameObject("Keep"), keep);
    EXPECT_EQ(E().LoadScene("Missing"), nullptr);
    EXPECT_TRUE(log.sink->Contains("Missing", LogLevel::Error));
}

}  // namespace

namespace {

// trace is a reference, so the return copies it and the live vector goes on recording. The 1/50 s
// step makes FixedUpdate part of the frame.
std::vector<std::string> FrameTrace(std::vector<std::string>& trace, Engine& engine) {
    trace.clear();
    engine.Step(1.0f / 50.0f);
    return trace;
}

std::vector<std::string> RootNames(const Scene& s) {
    std::vector<std::string> out;
    for (auto& r : s.GetRootGameObjects()) out.push_back(r->GetName());
    return out;
}

}  // namespace

TEST_F(SceneObjects,
       DormantObjectsAndTheirChildrenGetNoFrameCallbacksUntilWokenButStayActiveAndFound) {
    Scene* s = E().CreateScene("S");
    auto* a = GameObject::Create("A", s);
    AddTracer(a, "A");
    auto* b = GameObject::Create("B", s);
    AddTracer(b, "B");
    AddTracer(GameObject::CreateChild("B/child", b), "b");
    auto* c = GameObject::Create("C", s);
    AddTracer(c, "C");
    auto* d = GameObject::CreateChild("C/child", c);
    AddTracer(d, "c");
    b->SetDormant(true);  // a root: its whole tree sleeps, before its first frame
    d->SetDormant(true);  // a child: only it sleeps
    // A's Start is followed directly by A's FixedUpdate, before C starts: with a fixed step in the
    // frame, starting is not a pass of its own. Dormancy holds back the Start of B, b and c along
    // with their other callbacks.
    EXPECT_EQ(FrameTrace(trace, E()),
              (std::vector<std::string>{"A:Start", "A:FixedUpdate", "C:Start", "C:FixedUpdate",
                                        "A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate",
                                        "A:OnGUI", "C:OnGUI"}));
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(b->isDormant());
    EXPECT_EQ(E().FindObjectsOfType<Tracer>().size(), 5u);
    // Deactivating and activating a dormant object still runs its callbacks.
    trace.clear();
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"B:OnDisable", "b:OnDisable", "B:OnEnable", "b:OnEnable"}));
    // Woken, they take their place in the object order again; each starts before its first step.
    b->SetDormant(false);
    d->SetDormant(false);
    // The order is that of the tree, A, B, b, C, c, not that of waking. A and C had their Start in
    // the earlier frame and get no second one.
    EXPECT_EQ(FrameTrace(trace, E()),
              (std::vector<std::string>{
                  "A:FixedUpdate", "B:Start",      "B:FixedUpdate", "b:Start",      "b:FixedUpdate",
                  "C:FixedUpdate", "c:Start",      "c:FixedUpdate", "A:Update",     "B:Update",
                  "b:Update",      "C:Update",     "c:Update",      "A:LateUpdate", "B:LateUpdate",
                  "b:LateUpdate",  "C:LateUpdate", "c:LateUpdate",  "A:OnGUI",      "B:OnGUI",
                  "b:OnGUI",       "C:OnGUI",      "c:OnGUI"}));
}

TEST_F(SceneObjects, RootsKeepTheirOrderThroughDormancyReparentingAndSiblingMoves) {
    Scene* s = E().CreateScene("S");
    std::vector<GameObject*> roots;
    for (const char* name : {"A", "B", "C", "D"}) {
        roots.push_back(GameObject::Create(name, s));
        AddTracer(roots.back(), name);
    }
    roots[1]->SetDormant(true);
    roots[1]->SetDormant(false);
    EXPECT_EQ(RootNames(*s), (std::vector<std::string>{"A", "B", "C", "D"}));
    roots[0]->SetParent(roots[3]);  // A leaves the roots, then comes back last
    EXPECT_EQ(RootNames(*s), (std::vector<std::string>{"B", "C", "D"}));
    roots[0]->SetParent(nullptr);
    EXPECT_EQ(RootNames(*s), (std::vector<std::string>{"B", "C", "D", "A"}));
    EXPECT_EQ(roots[0]->GetSiblingIndex(), 3);
    roots[2]->SetDormant(true);
    // A moves from index 3 to 0 and the others shift back by one; dormant C takes up a place like
    // the rest.
    roots[0]->SetSiblingIndex(0);
    EXPECT_EQ(RootNames(*s), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(roots[3]->GetSiblingIndex(), 3);
    EXPECT_TRUE(roots[2]->isDormant());
    trace.clear();
    E().Step(1.0f / 100.0f);  // a moved dormant root still sleeps; the frame follows the new order
    // Without a fixed step the Starts come together, before the first Update. C is left out of the
    // frame but keeps its place among the roots.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A:Start", "B:Start", "D:Start", "A:Update", "B:Update",
                                        "D:Update", "A:LateUpdate", "B:LateUpdate", "D:LateUpdate",
                                        "A:OnGUI", "B:OnGUI", "D:OnGUI"}));
    // Unlike Destroy, this takes effect within the call, with no step needed. Dormant C still
    // counts, which leaves 3.
    EngineObject::DestroyImmediate(roots[1]);
    EXPECT_EQ(RootNames(*s), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(s->rootCount(), 3);
}

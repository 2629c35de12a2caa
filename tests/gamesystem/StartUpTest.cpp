/*
 * Checks how the application controller starts up: what it launches, creates, injects, initialises
 * and registers, in what order, and what stops it. Traced classes write their steps to one shared
 * list through a global pointer that the fixture sets and clears. The fixture first describes the
 * classes to the type registry, since the injection marks and creation orders are given there;
 * booting then builds a scene and runs the start-up on it. Later tests call the injection by hand
 * and compare each member with the object that should have filled it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesystem/ApplicationAutoInjecter.h"
#include "gamesystem/InjectAttribute.h"
#include "gamesystem/ResolveTargetAttribute.h"
#include "support/GameSystemFixture.h"

namespace {

using namespace QuillbeamGames::GameSystem;
using engine::Access;
using engine::Block;
using testing_support::GameSystemTest;

// Points into the running fixture; while it is null, Rec drops what it is given.
std::vector<std::string>* g_trace = nullptr;
void Rec(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}
size_t Registered() {
    // Reads 0 while there is no controller instance, so Init can use this without a check of its
    // own.
    return ApplicationController::Instance
               ? ApplicationController::Instance->RegisteredSystems().size()
               : 0;
}

// Every traced class records when it is injected (through an injected property's setter) and
// initialised, with how many systems were registered at that time.
#define TRACED(Name)                                             \
    std::string tag = #Name;                                     \
    ApplicationController* app = nullptr;                        \
    ApplicationController* GetApp() const {                      \
        return app;                                              \
    }                                                            \
    void SetApp(ApplicationController* a) {                      \
        app = a;                                                 \
        Rec("inject:" + tag);                                    \
    }                                                            \
    void Init() override {                                       \
        Rec("init:" + tag + "#" + std::to_string(Registered())); \
    }

class RunData : public AssetGamePlayData {
  public:
    // The tag is an ordinary member, so a subclass that does not use the macro itself records its
    // base's name until someone changes the tag.
    TRACED(RunData)
    void OnChangeGamePlayData_Launch() override { Rec("launch:" + tag); }
    void OnChangeGamePlayData_Retire() override {}
    void OnEnterLobby() override {}
    void OnGameValueReset() override {}
    // No test here starts a run, so the blocks can be null.
    Block OnEnterGame() override { return nullptr; }
    Block GamePlay() override { return nullptr; }
    void OnLeaveGame() override {}
    void OnGameSuccess() override {}
    void OnGameLose() override {}
    Block GameResult() override { return nullptr; }
    void OnGameEnd() override {}
    void OnGameFaild() override {}
    Block OnContinueFlow(std::shared_ptr<Dunmere::Kestrel::IReturn<bool>>) override {
        return nullptr;
    }
    bool IsContinueAvailable() const override { return false; }
    void OnContinue() override {}
    void OnGUI() override {}
};
// Has no traced property of its own; its injection happens through the one registered for RunData.
class OtherRunData : public RunData {};
// Run data whose registration marks the base's two controller properties for injection.
class MarkedRunData : public RunData {};

class AssetA : public AssetLifeCycle {
  public:
    TRACED(AssetA)
};
class AssetB : public AssetLifeCycle {
  public:
    TRACED(AssetB)
};
class SceneX : public ComponentLifeCycle {
  public:
    TRACED(SceneX)
};
class SceneY : public ComponentLifeCycle {
  public:
    TRACED(SceneY)
};
// Neither an asset nor a scene component: the controller creates it because its class is marked in
// the registry, and registers it as a system because it implements the life-cycle interface.
class Late : public engine::Object, public IApplicationLifeCycle {
  public:
    TRACED(Late)
    void OnEnterLobby() override {}
    void OnApplicationUpdate() override {}
    void OnGamePlayUpdate() override {}
    void OnUnPauseGamePlayUpdate() override {}
};
class Early : public Late {
  public:
    // The controller creates this object itself, so no test could set the tag in time; the
    // constructor does it before injection and Init use it.
    Early() { tag = "Early"; }
};
// Marked for creation but without a life cycle, so it is created and can be injected into others,
// yet it gets no Init and is not registered as a system.
class PlainTarget : public engine::Object {
  public:
    PlainTarget() { Rec("create:PlainTarget"); }
};
// Carries no mark of its own. Its construction runs the base constructor, which is why it too is
// traced as PlainTarget.
class DerivedTarget : public PlainTarget {};

// Declared members of every kind the injection rules look at.
class Consumer : public engine::Object {
  public:
    // The members start as null, so a value found after injection must have been put there by it.
    GamePlayController* gpc = nullptr;
    ApplicationController* appc = nullptr;
    SceneX* x = nullptr;
    ComponentLifeCycle* anyComponent = nullptr;
    AssetA* a = nullptr;
    AssetLifeCycle* anyAsset = nullptr;
    RunData* runData = nullptr;
    IGamePlayData* current = nullptr;
    AssetGamePlayData* currentAsAsset = nullptr;
    PlainTarget* plain = nullptr;
    Late* late = nullptr;
    // Marked for injection although nothing provides this type, to show that such a member keeps
    // what it held.
    engine::Object* unprovided = nullptr;
    SceneX* notMarked = nullptr;
    // Shared by all consumers and not tied to a test's lifetime, so a test has to clear it.
    static AssetB* s_b;
};
AssetB* Consumer::s_b = nullptr;

// Both members are public in C++; the access that injection goes by is the one given at
// registration, protected for the first and private for the second.
class ConsumerBase : public engine::Object {
  public:
    AssetA* visible = nullptr;
    AssetA* hidden = nullptr;
};
class ConsumerChild : public ConsumerBase {};

template <class T>
void RegisterTraced(engine::ClassBuilder<T> b) {
    // Registered as a property and not as a field, so that injection goes through SetApp and
    // leaves an "inject:" line in the trace.
    b.template PropertyFn<ApplicationController*>(
        "app", [](T& t) { return t.GetApp(); }, [](T& t, ApplicationController* a) { t.SetApp(a); },
        Access::Public, {InjectAttribute::Make()});
}

class StartUp : public GameSystemTest {
  protected:
    StartUp() {
        // Set before any object can be created, so that records made during boot are kept.
        g_trace = &trace;
        auto& r = engine::TypeRegistry::Global();
        RegisterTraced(r.Class<RunData>("Tests.RunData").Base<AssetGamePlayData>());
        r.Class<OtherRunData>("Tests.OtherRunData").Base<RunData>();
        // Repeats the base's two controller accessors with an injection mark, which RunData's own
        // registration does not have.
        r.Class<MarkedRunData>("Tests.MarkedRunData")
            .Base<RunData>()
            .PropertyFn<GamePlayController*>(
                "gamePlayController", [](MarkedRunData& d) { return d.gamePlayController(); },
                [](MarkedRunData& d, GamePlayController* c) { d.SetGamePlayController(c); },
                Access::Public, {InjectAttribute::Make()})
            .PropertyFn<ApplicationController*>(
                "applicationController", [](MarkedRunData& d) { return d.applicationController(); },
                [](MarkedRunData& d, ApplicationController* c) { d.SetApplicationController(c); },
                Access::Public, {InjectAttribute::Make()});
        RegisterTraced(r.Class<AssetA>("Tests.AssetA").Base<AssetLifeCycle>());
        RegisterTraced(r.Class<AssetB>("Tests.AssetB").Base<AssetLifeCycle>());
        RegisterTraced(r.Class<SceneX>("Tests.SceneX").Base<ComponentLifeCycle>());
        RegisterTraced(r.Class<SceneY>("Tests.SceneY").Base<ComponentLifeCycle>());
        RegisterTraced(r.Class<Late>("Tests.Late")
                           .Base<engine::Object>()
                           .Base<IApplicationLifeCycle>()
                           .Attr(ResolveTargetAttribute::Make(5)));
        // Its own order of -1 replaces the 5 of its base and puts it ahead of every other created
        // object.
        r.Class<Early>("Tests.Early").Base<Late>().Attr(ResolveTargetAttribute::Make(-1));
        r.Class<PlainTarget>("Tests.PlainTarget")
            .Base<engine::Object>()
            .Attr(ResolveTargetAttribute::Make(2));
        // No order is given here, so it depends on the mark registered for PlainTarget.
        r.Class<DerivedTarget>("Tests.DerivedTarget").Base<PlainTarget>();
        // Builds a new attribute list for each member that is marked.
        auto inj = [] { return engine::AttributeList{InjectAttribute::Make()}; };
        // The member a is registered as private to show that an object's own private members are
        // filled, and notMarked is registered without the attribute to show that the mark is
        // needed.
        r.Class<Consumer>("Tests.Consumer")
            .Base<engine::Object>()
            .Field("gpc", &Consumer::gpc, Access::Public, inj())
            .Field("appc", &Consumer::appc, Access::Public, inj())
            .Field("x", &Consumer::x, Access::Public, inj())
            .Field("anyComponent", &Consumer::anyComponent, Access::Public, inj())
            .Field("a", &Consumer::a, Access::Private, inj())
            .Field("anyAsset", &Consumer::anyAsset, Access::Public, inj())
            .Field("runData", &Consumer::runData, Access::Public, inj())
            .Field("current", &Consumer::current, Access::Public, inj())
            .Field("currentAsAsset", &Consumer::currentAsAsset, Access::Public, inj())
            .Field("plain", &Consumer::plain, Access::Public, inj())
            .Field("late", &Consumer::late, Access::Public, inj())
            .Field("unprovided", &Consumer::unprovided, Access::Public, inj())
            .Field("notMarked", &Consumer::notMarked)
            .StaticField("s_b", &Consumer::s_b, Access::Public, inj());
        r.Class<ConsumerBase>("Tests.ConsumerBase")
            .Field("visible", &ConsumerBase::visible, Access::Protected, inj())
            .Field("hidden", &ConsumerBase::hidden, Access::Private, inj());
        r.Class<ConsumerChild>("Tests.ConsumerChild").Base<ConsumerBase>();
    }
    // The trace is a member of this class and is destroyed before the base fixture, so the pointer
    // is cleared first; objects the base fixture tears down then record nothing.
    ~StartUp() override { g_trace = nullptr; }

    ApplicationController* BootAll() {
        // Kept in the fixture because tests compare injected pointers with these very objects.
        runData = std::make_shared<RunData>();
        other = std::make_shared<OtherRunData>();
        // Without this, both run data would write the same lines to the trace.
        other->tag = "OtherRunData";
        auto a = std::make_shared<AssetA>();
        auto b = std::make_shared<AssetB>();
        return Boot({runData, other}, {a, b}, [](engine::Scene& s) {
            engine::GameObject::Create("X", &s)->AddComponent<SceneX>();
            auto* y = engine::GameObject::Create("Y", &s);
            y->AddComponent<SceneY>();
            // An inactive object is part of the standard scene, so every test that uses it also
            // covers finding systems on such objects.
            y->SetActive(false);
        });
    }

    std::vector<std::string> trace;
    std::shared_ptr<RunData> runData;
    std::shared_ptr<OtherRunData> other;
};

TEST_F(StartUp, RunsLaunchInjectionInitAndRegistrationInOrder) {
    auto* app = BootAll();
    ASSERT_TRUE(app->IsInit());
    // The number after # is how many systems were registered when Init ran. AssetA sees 0 and
    // AssetB sees 1, so each is registered after its own Init. Both run data see 4 because they
    // are not registered themselves, and Late sees 5 because Early has joined. Only the first
    // listed run data is launched.
    std::vector<std::string> expected = {
        "launch:RunData",     "create:PlainTarget",
        "create:PlainTarget",  // DerivedTarget
        "inject:RunData",     "inject:OtherRunData", "inject:AssetA", "inject:AssetB",
        "inject:SceneX",      "inject:SceneY",       "inject:Early",  "inject:Late",
        "init:AssetA#0",      "init:AssetB#1",       "init:SceneX#2", "init:SceneY#3",
        "init:RunData#4",     "init:OtherRunData#4", "init:Early#4",  "init:Late#5",
    };
    EXPECT_EQ(trace, expected);
    // Registered: the copies, the scene systems, then the created systems; never the run data.
    ASSERT_EQ(app->RegisteredSystems().size(), 6u);
    EXPECT_NE(app->GetAssetLifeCycle<AssetA>(), nullptr);
    // Early, PlainTarget, DerivedTarget and Late; the plain ones are kept in this list although
    // they are not systems.
    EXPECT_EQ(app->ResolveTargetInstances().size(), 4u);
}

TEST_F(StartUp, TheControllerDrivesCopiesOfDataAssetsAndTheListedRunData) {
    auto a = std::make_shared<AssetA>();
    auto* app = Boot({std::make_shared<RunData>()}, {a});
    auto* copy = app->GetAssetLifeCycle<AssetA>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a.get());
    EXPECT_EQ(a->app, nullptr);  // the listed asset is never touched
    EXPECT_EQ(copy->app, app);
    EXPECT_EQ(app->GetAssetLifeCycle(typeid(AssetA)), copy);
    // Run data, unlike asset systems, is used as listed and not copied.
    EXPECT_EQ(app->GetGameplayData<RunData>(), app->gamePlayDatas[0].get());
}

TEST_F(StartUp, TheRunDataBaseKeepsNoControllersUnlessTheRunDataClassMarksThem) {
    auto unmarked = std::make_shared<RunData>();
    auto marked = std::make_shared<MarkedRunData>();
    marked->tag = "MarkedRunData";
    auto* app = Boot({unmarked, marked});
    ASSERT_TRUE(app->IsInit());
    EXPECT_EQ(unmarked->gamePlayController(), nullptr);
    EXPECT_EQ(unmarked->applicationController(), nullptr);
    // Guards the comparison below, which would also hold if both pointers were null.
    ASSERT_NE(app->GetGamePlayController(), nullptr);
    EXPECT_EQ(marked->gamePlayController(), app->GetGamePlayController());
    EXPECT_EQ(marked->applicationController(), app);
}

TEST_F(StartUp, InjectionFillsEachDeclaredTypeByItsRule) {
    auto* app = BootAll();
    auto consumer = std::make_shared<Consumer>();
    // A scene system the controller does not know. Placed in two members beforehand, it tells a
    // member that was left alone from one that was set to null.
    auto sentinel = std::make_shared<SceneX>();
    consumer->anyComponent = sentinel.get();
    consumer->unprovided = sentinel.get();
    // An earlier injection of a Consumer may have filled the static, and a leftover value should
    // not decide the check below.
    Consumer::s_b = nullptr;
    app->ResolveInjection(consumer.get());

    auto* x = app->GetComponentLifeCycle<SceneX>();
    ASSERT_NE(x, nullptr);
    // Plain addresses let members of unrelated types share one table, and the name tells which
    // rule failed.
    struct Row {
        const char* member;
        const void* actual;
        const void* expected;
    };
    // The current run data is converted to its interface before the comparison, because the
    // address of a base part can differ from the address of the whole object. The unmarked member
    // is expected to stay null although a SceneX is available.
    const Row rows[] = {
        {"GamePlayController", consumer->gpc, app->GetGamePlayController()},
        {"ApplicationController", consumer->appc, app},
        {"concrete scene system", consumer->x, x},
        {"ComponentLifeCycle itself keeps its value", consumer->anyComponent, sentinel.get()},
        {"concrete asset system gets the copy (private member too)", consumer->a,
         app->GetAssetLifeCycle<AssetA>()},
        {"AssetLifeCycle itself", consumer->anyAsset, nullptr},
        {"concrete run data gets the listed asset", consumer->runData, runData.get()},
        {"IGamePlayData gets the current run data", consumer->current,
         static_cast<IGamePlayData*>(runData.get())},
        {"AssetGamePlayData gets the current run data", consumer->currentAsAsset, runData.get()},
        {"marked class", consumer->plain, app->GetResloveTargetInstance(typeid(PlainTarget))},
        {"marked system", consumer->late, app->GetResloveTargetInstance(typeid(Late))},
        {"no provider keeps its value", consumer->unprovided, sentinel.get()},
        {"unmarked member", consumer->notMarked, nullptr},
        {"static member", Consumer::s_b, app->GetAssetLifeCycle<AssetB>()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.member);
        EXPECT_EQ(r.actual, r.expected);
    }
    // The row for this member also holds if both sides are null, so the instance's existence is
    // checked separately.
    EXPECT_NE(consumer->plain, nullptr);
    // Left in place, the static would point at a system that belongs to this test's controller.
    Consumer::s_b = nullptr;

    auto child = std::make_shared<ConsumerChild>();
    app->ResolveInjection(child.get());
    // Injecting a subclass reaches its base's protected member but not its private one. The
    // private member of Consumer was filled because it is declared in the object's own class.
    EXPECT_NE(child->visible, nullptr);
    EXPECT_EQ(child->hidden, nullptr);
}

// Members declared as a subclass of a controller, or as a run-data interface the current run
// data does not implement, are left as they are.
class IOtherRunData {
  public:
    virtual ~IOtherRunData() = default;
};
// Narrower than the controller that is running, so the running one cannot be stored in a member of
// this type.
class SubController : public ApplicationController {};
class Mismatch : public engine::Object {
  public:
    SubController* sub = nullptr;
    OtherRunData* otherData = nullptr;
};

TEST_F(StartUp, ValuesNotOfTheDeclaredTypeLeaveTheMemberUnchanged) {
    auto& r = engine::TypeRegistry::Global();
    r.Class<SubController>("Tests.SubController").Base<ApplicationController>();
    r.Class<Mismatch>("Tests.Mismatch")
        .Field("sub", &Mismatch::sub, Access::Public, {InjectAttribute::Make()})
        .Field("otherData", &Mismatch::otherData, Access::Public, {InjectAttribute::Make()});
    // Lists a plain RunData and nothing else, so it matches neither member: it is not an
    // OtherRunData, and the controller is not a SubController.
    auto* app = Boot({std::make_shared<RunData>()});
    auto m = std::make_shared<Mismatch>();
    app->ResolveInjection(m.get());
    EXPECT_EQ(m->sub, nullptr);
    EXPECT_EQ(m->otherData, nullptr);  // rule 5: no OtherRunData listed
}

TEST_F(StartUp, SystemsOnInactiveObjectsAreFoundButNotOnTemplates) {
    // Made before the boot, so the template already exists when the controller looks for scene
    // systems.
    E().CreateTemplate("Template")->AddComponent<SceneY>();
    auto* app = Boot({std::make_shared<RunData>()}, {}, [](engine::Scene& s) {
        auto* go = engine::GameObject::Create("X", &s);
        // Made inactive before the component is added, so the component has not been on an active
        // object when the start-up looks for it.
        go->SetActive(false);
        go->AddComponent<SceneX>();
    });
    EXPECT_NE(app->GetComponentLifeCycle<SceneX>(), nullptr);
    EXPECT_EQ(app->GetComponentLifeCycle<SceneY>(), nullptr);
    // Exactly one instance: the inactive SceneX was taken and the template's SceneY was not.
    EXPECT_EQ(app->ComponentLifeCycleInstances().size(), 1u);
}

// The start-up catches nothing: the error leaves the controller's wake-up, where the engine
// logs it, and the controller stays uninitialised with an empty executor.
TEST_F(StartUp, TwoSystemsOfOneTypeStopTheStartUp) {
    // Two objects with one SceneX each. Systems are kept by type, so the second one meets a key
    // that is already taken.
    auto* app = Boot({std::make_shared<RunData>()}, {}, [](engine::Scene& s) {
        engine::GameObject::Create("X1", &s)->AddComponent<SceneX>();
        engine::GameObject::Create("X2", &s)->AddComponent<SceneX>();
    });
    EXPECT_TRUE(
        log.sink->Contains("An item with the same key has already been added. Key: Tests.SceneX",
                           engine::LogLevel::Error));
    // The controller object still exists after the failure; checked here because the lines below
    // use it.
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->IsInit());
    EXPECT_EQ(app->ApplicationExecutor()->Count(), 0u);
}

TEST_F(StartUp, AnEmptyRunDataListStopsTheStartUp) {
    // Boot hands back the controller although its start-up has failed, so its state can still be
    // asked for.
    auto* app = Boot({});
    EXPECT_FALSE(app->IsInit());
    EXPECT_TRUE(log.sink->Contains("run-data list is empty", engine::LogLevel::Error));
}

TEST_F(StartUp, CreateInstanceInjectsOnlyAfterStartUpAndASecondInitDoesNothing) {
    auto* app = BootAll();
    // Drops the lines of the boot, so anything found after the second Init would have come from
    // it.
    trace.clear();
    app->Init();
    EXPECT_TRUE(trace.empty());
    // The flag decides whether the new object is injected: with true the controller member is
    // filled, with false it stays null as constructed.
    auto made = app->CreateInstance<Consumer>(true);
    EXPECT_EQ(made->appc, app);
    auto plain = app->CreateInstance<Consumer>(false);
    EXPECT_EQ(plain->appc, nullptr);
}

TEST_F(StartUp, ASubclassOfAMarkedClassIsCreatedWithItsOrder) {
    auto* app = BootAll();
    EXPECT_NE(app->GetResloveTargetInstance(typeid(DerivedTarget)), nullptr);
    // The derived class has order 2 like its base, after Early (-1) and before Late (5).
    auto& list = app->ResolveTargetInstances();
    EXPECT_NE(dynamic_cast<Early*>(list[0].get()), nullptr);
    // Compared by exact type, because a DerivedTarget would also pass a cast to PlainTarget, and
    // the order of the two would go unchecked.
    EXPECT_EQ(typeid(*list[1]), typeid(PlainTarget));
    EXPECT_EQ(typeid(*list[2]), typeid(DerivedTarget));
}

TEST_F(StartUp, TheAutoInjecterFillsTheComponentsOfItsObject) {
    auto* app = BootAll();
    engine::TypeRegistry::Global().Class<SceneY>("Tests.SceneY");
    auto* go = engine::GameObject::Create("Screen");
    // Inactive while the components are added, so that the injecter does its work at
    // SetActive(true), when the SceneX beside it is already there.
    go->SetActive(false);
    auto* injecter = go->AddComponent<ApplicationAutoInjecter>();
    auto* screen = go->AddComponent<SceneX>();  // not a registered system: created later
    go->SetActive(true);
    EXPECT_TRUE(injecter->injectFinish);
    // This component was added after the start-up, so its controller can only have come from the
    // injecter.
    EXPECT_EQ(screen->app, app);
}

}  // namespace

/*
 * Starts the application's systems and drives them frame by frame. Init collects the systems from
 * data assets, scene components and marked classes, injects them, initialises and registers them,
 * and then puts two endless blocks on the application executor. Update resumes that executor: one
 * block calls the systems' application update, the other, ApplicationTask, alternates between the
 * lobby and a run. Injection looks a value up by the member's declared type, so the collected
 * lists must be complete before the first object is injected.
 */
#include "gamesystem/ApplicationController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "gamesystem/InjectAttribute.h"
#include "gamesystem/ResolveTargetAttribute.h"
#include "kestrel/ExecutorExtensions.h"

namespace QuillbeamGames::GameSystem {

using Dunmere::Kestrel::Executor;
using Dunmere::Kestrel::ExecutorExtensions;
using Dunmere::Kestrel::Tasklet;

ApplicationController* ApplicationController::Instance = nullptr;

// A later controller's Awake may have taken over Instance; only the current one may clear it.
ApplicationController::~ApplicationController() {
    if (Instance == this) Instance = nullptr;
}

// Instance is set before Init, so code that Init calls can already reach the controller through
// it.
void ApplicationController::Awake() {
    Instance = this;
    Init();
}

namespace {
// Dereferencing makes typeid report the object's real class and not the list's element type. It
// works for raw and shared pointers alike.
template <class E>
std::type_index RunTimeType(const E& e) {
    return std::type_index(typeid(*e));
}

// The lookups that use this cannot go on without the type, so a missing registration throws with
// the given name instead of giving null.
const engine::TypeInfo& Required(std::type_index type, const char* name) {
    const engine::TypeInfo* t = engine::TypeRegistry::Global().Find(type);
    if (!t) throw std::logic_error(std::string("type not registered: ") + name);
    return *t;
}

// Matches the exact run-time class, so an object of a derived class is not found under its base.
// No match gives null, and a second match throws. The front() inside decltype is never evaluated,
// so an empty list is fine.
template <class List>
auto* ExactlyOne(const List& list, std::type_index type, const std::string& what) {
    decltype(&*list.front()) found = nullptr;
    for (auto& e : list) {
        if (RunTimeType(e) == type) {
            if (found)
                throw std::logic_error("Sequence contains more than one matching element: two " +
                                       what);
            found = &*e;
        }
    }
    return found;
}
}  // namespace

// The order of the stages matters: collect, inject, initialise, then start the runners. A call
// after a completed Init does nothing.
void ApplicationController::Init() {
    if (m_isInit) return;
    // The first entry is the default run data and is handed to the run controller below, so
    // start-up cannot go on without it.
    if (gamePlayDatas.empty() || !gamePlayDatas.front()) {
        throw std::out_of_range("ApplicationController: the run-data list is empty");
    }
    // The run data becomes current, and launches, before anything is injected or initialised.
    gamePlayController = std::make_shared<GamePlayController>(this, gamePlayDatas.front().get());
    applicationExecutor = std::make_shared<Executor>();

    for (auto& asset : assetLifeCycles) {
        if (!asset)
            throw std::invalid_argument(
                "ApplicationController: an empty entry in the data-asset systems");
        // The systems are the instances made here; the listed assets themselves are neither
        // injected nor initialised.
        assetLifeCycleInstances.push_back(engine::Engine::Current().InstantiateAsset(*asset));
    }

    componentLifeCycleInstances =
        engine::Engine::Current().FindObjectsOfType<ComponentLifeCycle>(true);

    // Marked classes, directly or through a base, by ascending order; equal orders keep the
    // registration order. Interfaces and abstract classes cannot be created and are passed over.
    std::vector<std::pair<int, const engine::TypeInfo*>> marked;
    for (const engine::TypeInfo* t : engine::TypeRegistry::Global().AllTypes()) {
        if (t->IsAbstract()) continue;
        if (auto* a = t->GetAttribute<ResolveTargetAttribute>(true))
            marked.emplace_back(a->order, t);
    }
    // Orders 5, 0, 5 become 0, 5, 5, with the two fives still in registration order.
    std::stable_sort(marked.begin(), marked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The targets are all created before any is injected, so they can refer to each other whatever
    // their order.
    for (auto& [order, type] : marked) resolveTargetInstance.push_back(type->CreateInstance());

    // Injection is finished for all four groups before the first Init below, so an Init can use
    // its injected members. A system found there may not have run its own Init yet.
    for (auto& d : gamePlayDatas) InjectObject(*d);
    for (auto& a : assetLifeCycleInstances) InjectObject(*a);
    for (auto* c : componentLifeCycleInstances) InjectObject(*c);
    for (auto& r : resolveTargetInstance) InjectObject(*r);

    for (auto& a : assetLifeCycleInstances) {
        a->Init();
        Register(*a, RunTimeType(a));
    }
    for (auto* c : componentLifeCycleInstances) {
        c->Init();
        Register(*c, RunTimeType(c));
    }
    // Run datas are initialised after the asset and component systems, and they are not registered
    // as systems.
    for (auto& d : gamePlayDatas) d->Init();
    for (auto& r : resolveTargetInstance) {
        // A marked class need not be a system; one that is not is injected and kept for lookups,
        // but has no Init call here.
        if (auto* system = dynamic_cast<IApplicationLifeCycle*>(r.get())) {
            system->Init();
            Register(*system, RunTimeType(r));
        }
    }

    ExecutorExtensions::Add(*applicationExecutor, ApplicationTask(this));
    ExecutorExtensions::Add(*applicationExecutor, ApplicationUpdateRunner());
    // Set last, so CreateInstance calls made while the systems initialise return objects without
    // injection.
    m_isInit = true;
}

// The run-time type is the key, so two systems of the same class, such as a component placed twice
// in a scene, stop start-up with an exception.
void ApplicationController::Register(IApplicationLifeCycle& system, std::type_index type) {
    if (!allApplicationLifeCycles.emplace(type, &system).second) {
        const engine::TypeInfo* t = engine::TypeRegistry::Global().Find(type);
        throw std::logic_error("An item with the same key has already been added. Key: " +
                               (t ? t->FullName() : engine::DemangledName(type.name())));
    }
    m_registrationOrder.push_back(&system);
}

IGamePlayData* ApplicationController::GetDefaultGameplayData() const {
    return gamePlayDatas.empty() ? nullptr : gamePlayDatas.front().get();
}

// Null when no component of exactly this class was collected; the three lookups below follow the
// same rule in their own lists.
ComponentLifeCycle* ApplicationController::GetComponentLifeCycle(std::type_index type) const {
    return ExactlyOne(componentLifeCycleInstances, type, "component life cycles of one type");
}

AssetLifeCycle* ApplicationController::GetAssetLifeCycle(std::type_index type) const {
    return ExactlyOne(assetLifeCycleInstances, type, "asset life cycles of one type");
}

AssetGamePlayData* ApplicationController::GetGameplayData(std::type_index type) const {
    return ExactlyOne(gamePlayDatas, type, "game play datas of one type");
}

engine::Object* ApplicationController::GetResloveTargetInstance(std::type_index type) const {
    return ExactlyOne(resolveTargetInstance, type, "resolve targets of one type");
}

// The first matching branch decides, so the order counts. A member declared as a concrete run-data
// class gets the entry of that class, while one declared as the interface gets the run
// controller's current data; the concrete test must therefore come first. Types that fit no branch
// are looked up among the resolve targets. False means nothing was found.
bool ApplicationController::FindInjectionValue(const engine::TypeInfo& t,
                                               engine::Object*& value) const {
    const auto& gamePlayControllerType = Required(typeid(GamePlayController), "GamePlayController");
    const auto& applicationControllerType =
        Required(typeid(ApplicationController), "ApplicationController");
    const auto& componentType = Required(typeid(ComponentLifeCycle), "ComponentLifeCycle");
    const auto& assetType = Required(typeid(AssetLifeCycle), "AssetLifeCycle");
    const auto& runDataType = Required(typeid(AssetGamePlayData), "AssetGamePlayData");
    const auto& runDataInterface = Required(typeid(IGamePlayData), "IGamePlayData");

    if (t.IsAssignableTo(gamePlayControllerType)) {
        value = gamePlayController.get();
    } else if (t.IsAssignableTo(applicationControllerType)) {
        value = const_cast<ApplicationController*>(this);
    } else if (t.IsSubclassOf(componentType)) {
        value = GetComponentLifeCycle(t.CppType());
    } else if (t.IsSubclassOf(assetType)) {
        value = GetAssetLifeCycle(t.CppType());
    } else if (t.IsSubclassOf(runDataType)) {
        value = GetGameplayData(t.CppType());
    } else if (t.IsAssignableTo(runDataInterface)) {
        value =
            engine::AsObject(gamePlayController ? gamePlayController->GetGamePlayData() : nullptr);
    } else {
        value = GetResloveTargetInstance(t.CppType());
    }
    return value != nullptr;
}

// Objects without type information are skipped. When no value is found, the member is left as it
// was.
void ApplicationController::InjectObject(engine::Object& object) {
    const engine::TypeInfo* type = object.GetType();
    if (!type) return;
    std::vector<const engine::MemberInfo*> members;
    for (auto* m : type->Members()) {
        if (m->GetAttribute<InjectAttribute>()) members.push_back(m);
    }
    // Fields are filled before the other members, so a setter that runs on injection can already
    // use them. Within each group the declared order is kept.
    std::stable_partition(members.begin(), members.end(), [](const engine::MemberInfo* m) {
        return m->kind == engine::MemberKind::Field;
    });
    for (auto* m : members) {
        const engine::TypeInfo* declared = m->DeclaredType();
        if (!declared) continue;
        engine::Object* value = nullptr;
        // A value that is not of the member's declared type is refused by Set: the member then
        // keeps what it held.
        if (FindInjectionValue(*declared, value)) m->Set(&object, value);
    }
}

void ApplicationController::ResolveInjection(engine::Object* object) {
    if (object) InjectObject(*object);
}

// The object comes back without injection when inject is false or Init has not finished.
std::shared_ptr<engine::Object> ApplicationController::CreateInstance(const engine::TypeInfo& type,
                                                                      bool inject) {
    auto made = type.CreateInstance();
    if (m_isInit && inject) InjectObject(*made);
    return made;
}

// Only logs; the exception is not thrown on. A system that is not an engine object is named by its
// demangled C++ type.
void ApplicationController::LogSystemException(IApplicationLifeCycle& system,
                                               std::exception_ptr error) {
    auto* o = engine::AsObject(&system);
    std::string name = o ? o->GetTypeName() : engine::DemangledName(typeid(system).name());
    engine::Log::Error("Exception in " + name + " , msg:" + engine::DescribeException(error));
}

// Before Init there is no executor, and the frame passes without work.
void ApplicationController::Update() {
    if (applicationExecutor && !applicationExecutor->Empty())
        applicationExecutor->Resume(engine::Time::deltaTime());
}

void ApplicationController::OnGUI() {
    for (auto& d : gamePlayDatas) d->OnGUI();
}

// A resumable already on the executor is not added twice. Before Init has made the executor the
// call has no effect.
void ApplicationController::RegistApplicationExecuter(
    std::shared_ptr<Dunmere::Kestrel::IResumable> resumable) {
    if (applicationExecutor && !applicationExecutor->Contains(resumable))
        applicationExecutor->Add(std::move(resumable));
}

void ApplicationController::UnRegistApplicationExecuter(
    const std::shared_ptr<Dunmere::Kestrel::IResumable>& resumable) {
    if (applicationExecutor) applicationExecutor->Remove(resumable);
}

// Calls one hook on the systems per step and then yields. It never finishes by itself, so it lasts
// as long as the executor that holds it. The call through the member pointer is still virtual, so
// each system's override runs.
engine::Block ApplicationController::SystemsRunner(ApplicationController* self,
                                                   void (IApplicationLifeCycle::*hook)()) {
    for (;;) {
        self->ForEachSystemGuarded([hook](IApplicationLifeCycle& s) { (s.*hook)(); });
        co_yield nullptr;
    }
}

engine::Block ApplicationController::ApplicationUpdateRunner() {
    return SystemsRunner(this, &IApplicationLifeCycle::OnApplicationUpdate);
}
// Made anew for each run by ApplicationTask, unlike the application update runner, which Init adds
// once.
engine::Block ApplicationController::GamePlayUpdateRunner() {
    return SystemsRunner(this, &IApplicationLifeCycle::OnGamePlayUpdate);
}
engine::Block ApplicationController::UnPauseGamePlayUpdateRunner() {
    return SystemsRunner(this, &IApplicationLifeCycle::OnUnPauseGamePlayUpdate);
}

// One endless loop: enter the lobby, wait until isInGame is set, start a run, step it until its
// task is empty, and start over. Clearing isInGame on lobby entry is what makes the wait hold for
// the next request.
engine::Block ApplicationController::ApplicationTask(ApplicationController* self) {
    // Bound once for the block's whole life, so gamePlayController must not be replaced while the
    // block exists.
    GamePlayController& run = *self->gamePlayController;
    for (;;) {
        // Lobby entry.
        self->currentGameState = GameState::OutsideGamePlay;
        self->currentApplicationState = ApplicationState::Lobby;
        self->isInGame = false;
        run.OnEnterLobby();
        self->ForEachSystemGuarded([](IApplicationLifeCycle& s) { s.OnEnterLobby(); });

        while (!self->isInGame) co_yield nullptr;

        // Run start, in the step in which the request was seen.
        self->currentGameState = GameState::Playing;
        self->currentApplicationState = ApplicationState::Gaming;
        self->gamePlayTask = run.GamePlayControllerCoreLoop(self->GamePlayUpdateRunner(),
                                                            self->UnPauseGamePlayUpdateRunner());

        for (;;) {
            // Checked before anything is resumed, so a task that finishes in one step is noticed
            // in the next.
            if (self->gamePlayTask->Empty()) break;  // the run has ended: lobby entry in this step
            const float delta = Tasklet::Delta();
            // Resumed during a pause too, and before the pause is tested, so a pause set by one of
            // these updates already holds back the run in this step.
            run.gamePlayUnpauseUpdateExecuter->Resume(delta);
            if (!run.IsPause() && !run.IsContinueing()) {
                run.gamePlayUpdateExecuter->Resume(delta);
                // Not resumed while paused or continuing, so waits inside the run's task get no
                // delta and do not count down.
                self->gamePlayTask->Resume(delta);
            }
            // Read after the updates, so the state shows what this step changed. Pause wins over
            // continuing, and continuing over the result: a run paused on its result reports
            // Pause.
            if (run.IsPause()) {
                self->currentGameState = GameState::Pause;
            } else if (run.IsContinueing()) {
                self->currentGameState = GameState::Continuing;
            } else if (run.isInResult()) {
                self->currentGameState = GameState::Result;
            } else {
                self->currentGameState = GameState::Playing;
            }
            co_yield nullptr;
        }
    }
}

}  // namespace QuillbeamGames::GameSystem

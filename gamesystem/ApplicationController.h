#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/TypeRegistry.h"
#include "gamesystem/AssetGamePlayData.h"
#include "gamesystem/AssetLifeCycle.h"
#include "gamesystem/ComponentLifeCycle.h"
#include "gamesystem/GamePlayController.h"
#include "gamesystem/IApplicationLifeCycle.h"
#include "kestrel/Executor.h"

namespace QuillbeamGames::GameSystem {

// The composition root. One scene component in the game scene: when it wakes it creates the
// run controller with the first run data, copies the listed data-asset systems, finds the
// scene-component systems, creates the marked classes, injects every marked member by its
// declared type, initialises and registers the systems, and starts the lobby/run loop on its
// executor, which it resumes once per frame.
class ApplicationController : public engine::Behaviour {
  public:
    enum class GameState {
        OutsideGamePlay = 0,
        Playing = 1,
        Pause = 2,
        Result = 3,
        Continuing = 4
    };
    enum class ApplicationState { Lobby = 0, Gaming = 1 };

    // The controller that woke last.
    static ApplicationController* Instance;

    ApplicationController() = default;
    ~ApplicationController() override;

    // Editor-set lists (set before the controller wakes).
    std::vector<std::shared_ptr<AssetGamePlayData>> gamePlayDatas;
    std::vector<std::shared_ptr<AssetLifeCycle>> assetLifeCycles;

    // Start-up; does nothing once it has completed.
    void Init();
    bool IsInit() const { return m_isInit; }

    IGamePlayData* GetDefaultGameplayData() const;
    GamePlayController* GetGamePlayController() const { return gamePlayController.get(); }

    // Lookups: by type parameter, the one entry that is a T; by type, the one entry whose run-time
    // type is exactly that type. None when nothing matches; an error when several do.
    template <class T>
    T* GetComponentLifeCycle() const {
        return SingleOfType<T>(componentLifeCycleInstances, "component life cycle");
    }
    ComponentLifeCycle* GetComponentLifeCycle(std::type_index type) const;
    template <class T>
    T* GetAssetLifeCycle() const {
        return SingleOfType<T>(assetLifeCycleInstances, "asset life cycle");
    }
    AssetLifeCycle* GetAssetLifeCycle(std::type_index type) const;
    template <class T>
    T* GetGameplayData() const {
        return SingleOfType<T>(gamePlayDatas, "game play data");
    }
    AssetGamePlayData* GetGameplayData(std::type_index type) const;
    engine::Object* GetResloveTargetInstance(std::type_index type) const;

    // Fills the marked members of any object by the injection rules.
    void ResolveInjection(engine::Object* object);
    // Creates an object with its constructor that takes no argument; injects it when start-up has
    // completed and `inject` is set.
    std::shared_ptr<engine::Object> CreateInstance(const engine::TypeInfo& type, bool inject);
    template <class T>
    std::shared_ptr<T> CreateInstance(bool inject) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find<T>();
        if (!type) throw std::logic_error("CreateInstance: type is not registered");
        return std::dynamic_pointer_cast<T>(CreateInstance(*type, inject));
    }

    // Systems in registration order.
    const std::vector<IApplicationLifeCycle*>& RegisteredSystems() const {
        return m_registrationOrder;
    }
    const std::vector<std::shared_ptr<AssetLifeCycle>>& AssetLifeCycleInstances() const {
        return assetLifeCycleInstances;
    }
    const std::vector<ComponentLifeCycle*>& ComponentLifeCycleInstances() const {
        return componentLifeCycleInstances;
    }
    const std::vector<std::shared_ptr<engine::Object>>& ResolveTargetInstances() const {
        return resolveTargetInstance;
    }

    // The loop.
    void StartGame() { isInGame = true; }
    bool IsInGame() const { return isInGame; }
    GameState CurrentGameState() const { return currentGameState; }
    ApplicationState CurrentApplicationState() const { return currentApplicationState; }
    void RegistApplicationExecuter(std::shared_ptr<Dunmere::Kestrel::IResumable> resumable);
    void UnRegistApplicationExecuter(
        const std::shared_ptr<Dunmere::Kestrel::IResumable>& resumable);
    Dunmere::Kestrel::Executor* ApplicationExecutor() const { return applicationExecutor.get(); }

    // Update runners: endless blocks that call one hook on every registered system each step.
    engine::Block ApplicationUpdateRunner();
    engine::Block GamePlayUpdateRunner();
    engine::Block UnPauseGamePlayUpdateRunner();

    // Calls `hook` on every registered system in registration order, each call guarded: an
    // error is logged as "Exception in <type> , msg:<full text>" and the loop goes on.
    template <class Fn>
    void ForEachSystemGuarded(Fn&& hook) {
        auto systems = m_registrationOrder;
        for (auto* s : systems) {
            try {
                hook(*s);
            } catch (...) {
                LogSystemException(*s, std::current_exception());
            }
        }
    }

  protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

  private:
    template <class T, class List>
    static T* SingleOfType(const List& list, const char* what) {
        T* found = nullptr;
        for (auto& e : list) {
            if (auto* t = dynamic_cast<T*>(&*e)) {
                if (found) throw std::logic_error(std::string("more than one matching ") + what);
                found = t;
            }
        }
        return found;
    }

    static engine::Block ApplicationTask(ApplicationController* self);
    static engine::Block SystemsRunner(ApplicationController* self,
                                       void (IApplicationLifeCycle::*hook)());
    void InjectObject(engine::Object& object);
    // Finds the value for a member of declared type `t`; false when there is none.
    bool FindInjectionValue(const engine::TypeInfo& t, engine::Object*& value) const;
    void Register(IApplicationLifeCycle& system, std::type_index type);
    static void LogSystemException(IApplicationLifeCycle& system, std::exception_ptr error);

    std::vector<ComponentLifeCycle*> componentLifeCycleInstances;
    std::vector<std::shared_ptr<AssetLifeCycle>> assetLifeCycleInstances;
    std::vector<std::shared_ptr<engine::Object>> resolveTargetInstance;
    std::unordered_map<std::type_index, IApplicationLifeCycle*> allApplicationLifeCycles;
    std::vector<IApplicationLifeCycle*> m_registrationOrder;
    std::shared_ptr<GamePlayController> gamePlayController;
    bool m_isInit = false;

    std::shared_ptr<Dunmere::Kestrel::Executor> applicationExecutor;
    std::shared_ptr<Dunmere::Kestrel::Executor> gamePlayTask;
    bool isInGame = false;
    GameState currentGameState = GameState::OutsideGamePlay;
    ApplicationState currentApplicationState = ApplicationState::Lobby;
};

// Registers the types of this library into a registry.
void RegisterGameSystemTypes(engine::TypeRegistry& registry);

}  // namespace QuillbeamGames::GameSystem

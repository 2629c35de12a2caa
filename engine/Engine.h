#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Block.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class AudioDevice;
class Behaviour;
class DataAsset;
class TweenManager;

struct EngineSettings {
    float fixedDeltaTime = 1.0f / 50.0f;
    // Upper bound of fixed steps run in one frame, so that one long frame cannot stall the loop.
    int maxFixedStepsPerFrame = 8;
};

// The engine: scenes, templates, the frame loop, routines, time and deferred destruction.
// One engine is current at a time (the last constructed); the game's code reaches it through
// Engine::Current() and the static helpers (Time, GameObject::Create...).
//
// One frame (Step):
//   input drivers, fixed steps (FixedUpdate, then fixed-step waits), Start of new behaviours,
//   Update, routines (next-frame, seconds and routine waits), tweens, LateUpdate, end-of-frame
//   waits,
//   GUI pass (OnGUI), deferred destruction, deferred scene loads.
// Behaviours are visited in the documented object order (see FindObjectsOfType).
class Engine {
  public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads now. Single unloads every other loaded scene first. The builder runs with callbacks
    // held back; then the scene's active objects wake (Awake, OnEnable), parents first.
    // Returns nullptr (and logs) for an unknown name.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the end of the current frame.
    void LoadSceneAtEndOfFrame(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at the end of the current frame, before the loads asked for then (a scene's own
    // routine may unload the scene that hosts it).
    void UnloadSceneAtEndOfFrame(const std::string& name);
    // An empty loaded scene (made by code rather than a builder).
    Scene* CreateScene(const std::string& name);
    void UnloadScene(Scene* scene);
    bool UnloadScene(const std::string& name);
    Scene* GetActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    Scene* GetSceneByName(const std::string& name) const;
    // Loaded scenes in load order; the keep-across-loads scene (if used) last.
    std::vector<Scene*> LoadedScenes() const;
    // Keeps a root object across single loads (moves it to the keep-across-loads scene).
    void DontDestroyOnLoad(GameObject* object);

    // Templates: inactive-to-the-world object trees outside every scene.
    GameObject* CreateTemplate(const std::string& name);
    // Deep copy of an object tree, components included (through the type registry); references
    // that point inside the copied tree point to the copies. The copy goes under `parent`, or
    // becomes a root of the active scene. Its name is the original's + "(Clone)".
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A run-time copy of a data asset (all registered fields copied; name + "(Clone)").
    std::shared_ptr<DataAsset> InstantiateAsset(const DataAsset& original);
    template <class T>
    std::shared_ptr<T> InstantiateAsset(const T& original) {
        return std::dynamic_pointer_cast<T>(
            InstantiateAsset(static_cast<const DataAsset&>(original)));
    }

    // Every component of type T on objects of the loaded scenes (never templates). Order: scenes in
    // load order, root objects in creation order, each tree depth first (an object before its
    // children, children in sibling order), components in their order on the object. Inactive
    // objects only when includeInactive.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    void ForEachComponent(bool includeInactive, const std::function<void(Component*)>& visit) const;
    GameObject* FindGameObject(const std::string& name) const;

    // Frame loop.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float unscaledDelta = 1.0f / 60.0f);
    void AddInputDriver(std::function<void()> driver) {
        m_inputDrivers.push_back(std::move(driver));
    }

    // Application events.
    void SetFocus(bool hasFocus);
    void SetPause(bool paused);
    void Quit();
    bool IsQuitting() const { return m_quitting; }
    // Asks the application to end: the frame under way runs to its end, then Quit runs and every
    // later Step does nothing (a frame loop ends once IsQuitting reads true). Headless nothing
    // else happens, so the request stays readable. Further requests change nothing.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Routines hosted by no component (the engine's own); they run until they end.
    std::shared_ptr<Routine> StartRoutine(Block block);

    // Time.
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    float fixedDeltaTime() const { return m_settings.fixedDeltaTime; }
    int frameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

    int32_t NextInstanceId() { return ++m_nextInstanceId; }

    // The audio output device; each frame advances it by the frame's unscaled delta.
    AudioDevice& Audio() const { return *m_audio; }

    // The running tweens; stepped once per frame (see Step). They go with the engine.
    TweenManager& Tweens() const { return *m_tweens; }

  private:
    friend class EngineObject;
    friend class GameObject;
    friend class Behaviour;
    friend class Routine;
    friend class Scene;

    // The frame's behaviours with the hierarchy version they were listed at. The list is shared:
    // a loop keeps its copy while a callback changes the hierarchy and drops the engine's.
    struct FrameList {
        std::shared_ptr<const std::vector<std::shared_ptr<Behaviour>>> behaviours;
        uint64_t version = 0;
        // True while nothing that the frame's walk reads has changed since the list was made:
        // every listed behaviour is then undestroyed on an object active in the hierarchy, and
        // only its own enabled flag can switch it off.
        bool Unchanged() const;
    };

    void QueueDestroy(EngineObject* object);
    void RunDeferredDestruction();
    std::shared_ptr<Routine> Launch(Block block, Behaviour* host);
    void StepRoutines(Routine::Wait phase);
    // Behaviours on active objects of the loaded scenes, in object order.
    std::vector<std::shared_ptr<Behaviour>> LiveBehaviours() const;
    // The same without the dormant objects and what lies below them: the frame's walk. Kept from
    // one call to the next while the hierarchy does not change (see NoteHierarchyChange).
    FrameList FrameBehaviours();
    // Whether the frame runs `b` now (Behaviour::isActiveAndEnabled, cheaper on an unchanged list).
    static bool Runs(const Behaviour& b, const FrameList& list);
    // Called after every change the frame's walk could see: objects activated or deactivated, made
    // dormant or woken, components attached, destroyed or removed, children or roots added,
    // removed or reordered, scenes made, loaded or unloaded. Any engine's listed behaviours are
    // stale from then on; the current engine lets go of its list at once, so that it holds
    // nothing that is being destroyed.
    static void NoteHierarchyChange();
    void WakeScene(Scene& scene);
    Scene* KeepScene();

    EngineSettings m_settings;
    std::map<std::string, SceneBuilder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_keepScene;
    Scene* m_activeScene = nullptr;
    int m_nextSceneHandle = 0;
    std::vector<std::shared_ptr<GameObject>> m_templates;
    std::unique_ptr<Scene> m_templateScene;  // a holder, never loaded
    std::vector<std::shared_ptr<Object>> m_pendingDestroy;
    std::vector<std::pair<std::string, LoadSceneMode>> m_pendingLoads;
    std::vector<std::string> m_pendingUnloads;
    std::vector<std::shared_ptr<Routine>> m_routines;
    std::vector<std::function<void()>> m_inputDrivers;

    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_timeScale = 1;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_fixedAccumulator = 0;
    int m_frameCount = 0;
    bool m_inFixedStep = false;
    bool m_quitting = false;
    bool m_quitRequested = false;
    int32_t m_nextInstanceId = 0;
    Engine* m_previous = nullptr;
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<TweenManager> m_tweens;
    FrameList m_frameList;  // empty until the first frame, and after every change
};

// Static time of the current engine.
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
    static float timeScale() { return Engine::Current().timeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static float time() { return static_cast<float>(Engine::Current().time()); }
    static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
    static float realtimeSinceStartup() {
        return static_cast<float>(Engine::Current().unscaledTime());
    }
    static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
    static int frameCount() { return Engine::Current().frameCount(); }
};

}  // namespace engine

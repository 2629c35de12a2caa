/*
 * Owns the scenes, templates, routines and tweens and advances them one frame per Step. A frame
 * runs in a fixed order: clock and input, fixed steps, Start and Update, routines, tweens,
 * LateUpdate, layout, picture, end-of-frame waits, GUI, then destruction and queued scene changes.
 * Changes to the object trees raise one version counter, and the cached list of behaviours is
 * rebuilt once that counter has moved. Callbacks may create, destroy or start things while a loop
 * runs, so the loops that call them walk copies or shared lists.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/AudioDevice.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderPipeline.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// The engine made last. Each engine remembers the one before it and puts it back when destroyed.
Engine* g_current = nullptr;

// Counts the changes to any engine's object trees (see Engine::NoteHierarchyChange). Atomic only
// so that engines on different threads (tests) do not race on it; each engine reads it on its own
// thread.
std::atomic<uint64_t> g_hierarchyVersion{1};

// Copies every registered, writable instance field of `from` into `to`. References to objects
// found in `remap` are replaced by their copies, in lists of references too.
void CopyFields(const TypeInfo& type, Object& from, Object& to,
                const std::map<const Object*, Object*>& remap) {
    for (const MemberInfo* m : type.Members(true)) {
        if (m->kind != MemberKind::Field || m->isStatic || !m->canRead || !m->canWrite) continue;
        std::any value = m->Get(&from);
        // Only an object present in the map is swapped. A reference to something outside the
        // copied tree stays as it is, so original and copy share that target.
        if (m->isReference && value.type() == typeid(Object*)) {
            auto* target = std::any_cast<Object*>(value);
            if (auto it = remap.find(target); it != remap.end()) value = it->second;
        }
        m->Set(&to, value);
        // This works on the list already stored in the copy, so it has to follow Set; done
        // earlier, Set would overwrite the result.
        if (m->remapList) {
            m->remapList(&to, [&remap](Object* o) {
                auto it = remap.find(o);
                return it != remap.end() ? it->second : o;
            });
        }
    }
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : m_settings(settings),
      m_previous(g_current),
      m_audio(std::make_unique<AudioDevice>()),
      m_tweens(std::make_unique<TweenManager>()) {
    g_current = this;
}

Engine::~Engine() {
    // With the flag up, a Quit called from a destroy callback returns at once.
    m_quitting = true;
    // Tweens go first and silently: their callbacks may reach objects that are about to go.
    m_tweens->Clear();
    auto scenes = LoadedScenes();
    for (auto* s : scenes) UnloadScene(s);
    // A keep scene that existed when the list was taken has been emptied above. This pass takes
    // the roots it holds now, for instance when a destroy callback was the first to create it.
    if (m_keepScene) {
        auto roots = m_keepScene->GetRootGameObjects();
        for (auto& r : roots) EngineObject::DestroyImmediate(r.get());
    }
    for (auto& r : m_routines) r->Finish();
    m_routines.clear();
    m_templates.clear();
    m_pendingDestroy.clear();
    // An engine destroyed while a newer one is current leaves the newer one in place.
    if (g_current == this) g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_builders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return m_builders.count(name) > 0;
}

Scene* Engine::CreateScene(const std::string& name) {
    // Scenes are held by pointer, so a Scene* stays valid when the vector grows.
    m_scenes.push_back(std::make_unique<Scene>(name, ++m_nextSceneHandle));
    Scene* s = m_scenes.back().get();
    s->m_loaded = true;
    NoteHierarchyChange();
    if (!m_activeScene) m_activeScene = s;
    return s;
}

Scene* Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = m_builders.find(name);
    // The name is checked before anything is unloaded, so an unknown scene leaves the loaded ones
    // as they were.
    if (it == m_builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto* s : LoadedScenes()) {
            if (s != m_keepScene.get()) UnloadScene(s);
        }
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single || !m_activeScene) m_activeScene = scene;
    scene->m_building = true;
    // Read after the assignment above: for a Single load this is already the new scene, for an
    // additive load beside others it is the scene that was active before.
    Scene* previousActive = m_activeScene;
    m_activeScene = scene;  // objects made by the builder without a scene go here
    try {
        it->second(*scene);
    } catch (...) {
        scene->m_building = false;
        m_activeScene = previousActive;
        Log::Error("Building scene '" + name +
                   "' failed: " + DescribeException(std::current_exception()));
        throw;
    }
    scene->m_building = false;
    m_activeScene = mode == LoadSceneMode::Single ? scene : previousActive;
    // Waking comes after the builder has finished, so a callback run from here can find objects
    // that were built later than its own.
    WakeScene(*scene);
    return scene;
}

void Engine::LoadSceneAtEndOfFrame(const std::string& name, LoadSceneMode mode) {
    m_pendingLoads.emplace_back(name, mode);
}

void Engine::UnloadSceneAtEndOfFrame(const std::string& name) {
    m_pendingUnloads.push_back(name);
}

void Engine::WakeScene(Scene& scene) {
    // The copied list lets a callback add or remove roots during the loop; a root destroyed by an
    // earlier one's callback is skipped below.
    auto roots = scene.GetRootGameObjects();
    for (auto& r : roots) {
        if (r->activeSelf() && !r->IsDestroyed()) r->NotifyActivated();
    }
}

void Engine::UnloadScene(Scene* scene) {
    if (!scene) return;
    auto roots = scene->GetRootGameObjects();
    for (auto& r : roots) EngineObject::DestroyImmediate(r.get());
    scene->m_loaded = false;
    NoteHierarchyChange();
    // The keep scene is not in m_scenes. Its Scene object stays allocated, emptied and marked as
    // not loaded.
    if (scene == m_keepScene.get()) return;
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                           [&](const auto& s) { return s.get() == scene; });
    if (it == m_scenes.end()) return;
    // Taking ownership before the erase keeps the Scene alive until the function returns, after
    // m_activeScene has been moved off it.
    auto owned = std::move(*it);
    m_scenes.erase(it);
    NoteHierarchyChange();
    if (m_activeScene == scene) m_activeScene = m_scenes.empty() ? nullptr : m_scenes.front().get();
}

bool Engine::UnloadScene(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) return false;
    UnloadScene(s);
    return true;
}

// Names need not be unique: the scene created first wins. The keep scene is not searched, so it
// cannot be unloaded by name.
Scene* Engine::GetSceneByName(const std::string& name) const {
    for (auto& s : m_scenes) {
        if (s->name() == name && s->isLoaded()) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes) {
        if (s->isLoaded()) out.push_back(s.get());
    }
    if (m_keepScene && m_keepScene->isLoaded()) out.push_back(m_keepScene.get());
    return out;
}

Scene* Engine::KeepScene() {
    if (!m_keepScene) {
        m_keepScene = std::make_unique<Scene>("DontDestroyOnLoad", ++m_nextSceneHandle);
        m_keepScene->m_loaded = true;
        NoteHierarchyChange();
    }
    return m_keepScene.get();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsTemplate()) return;
    GameObject* root = object->root();
    // Until the keep scene exists its pointer is null and would equal that of a root without a
    // scene; the second test lets such a root through to be moved.
    if (root->m_scene == m_keepScene.get() && m_keepScene) return;
    // Detaching drops the reference held by the parent or scene, so this one keeps the object
    // alive until AddRoot takes it. The whole tree moves, even when a child was passed.
    auto self = root->SharedFromThis();
    root->DetachFromParentOrScene();
    Scene* keep = KeepScene();
    root->SetSceneRecursive(keep, false);
    keep->AddRoot(self);
}

GameObject* Engine::CreateTemplate(const std::string& name) {
    auto go = std::make_shared<GameObject>();
    go->SetName(name);
    go->m_isTemplate = true;
    GameObject* raw = go.get();
    // Templates are owned here and belong to no scene, so the searches and frame loops, which walk
    // loaded scenes, do not meet them.
    m_templates.push_back(std::move(go));
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    // Two passes: the first builds the tree and notes which copy stands for which original, the
    // second copies the fields. A component on the first child that refers to the second child is
    // therefore remapped correctly, though the second child is cloned later.
    std::map<const Object*, Object*> remap;
    std::vector<std::pair<const Component*, Component*>> copies;
    auto& registry = TypeRegistry::Global();

    // Build the copy detached, so that no callback runs before every reference is remapped.
    std::function<std::shared_ptr<GameObject>(const GameObject&)> clone =
        [&](const GameObject& src) {
            auto dst = std::make_shared<GameObject>();
            dst->SetName(src.GetName());
            dst->m_activeSelf = src.m_activeSelf;
            dst->m_layer = src.m_layer;
            dst->m_tag = src.m_tag;
            dst->m_transform->CopyLocalFrom(*src.m_transform);
            remap[&src] = dst.get();
            remap[src.m_transform] = dst->m_transform;
            for (auto& c : src.m_components) {
                // The new object already has its own transform, filled by CopyLocalFrom, so
                // copying this component would add a second one.
                if (c.get() == static_cast<Component*>(src.m_transform) || c->IsDestroyed())
                    continue;
                const TypeInfo* type = registry.Find(typeid(*c));
                if (!type || !type->HasFactory()) {
                    Log::Error("Instantiate: component type " + c->GetTypeName() + " of '" +
                               src.GetName() +
                               "' is not registered with a factory; it is left out of the copy");
                    continue;
                }
                auto made = std::dynamic_pointer_cast<Component>(type->CreateInstance());
                if (!made) continue;
                if (auto* b = dynamic_cast<Behaviour*>(made.get())) {
                    // Set directly on the field, so no enable callback runs on a half-built copy.
                    b->m_enabled =
                        static_cast<const Behaviour*>(dynamic_cast<const Behaviour*>(c.get()))
                            ->m_enabled;
                }
                made->SetName(c->EngineObject::GetName());
                made->m_gameObject = dst.get();
                remap[c.get()] = made.get();
                copies.emplace_back(c.get(), made.get());
                dst->m_components.push_back(std::move(made));
            }
            for (auto& child : src.m_children) {
                if (child->IsDestroyed()) continue;
                auto c = clone(*child);
                c->m_parent = dst.get();
                dst->m_children.push_back(std::move(c));
            }
            return dst;
        };
    auto root = clone(original);
    for (auto& [src, dst] : copies) {
        if (const TypeInfo* type = registry.Find(typeid(*dst))) {
            CopyFields(*type, const_cast<Component&>(*src), *dst, remap);
        }
    }
    root->SetName(original.GetName() + "(Clone)");
    GameObject* raw = root.get();
    if (parent) {
        root->m_parent = parent;
        // A copy placed under a template becomes a template itself.
        root->SetSceneRecursive(parent->m_scene, parent->m_isTemplate);
        parent->m_children.push_back(root);
        NoteHierarchyChange();
    } else {
        Scene* scene = m_activeScene ? m_activeScene : CreateScene("Untitled");
        root->SetSceneRecursive(scene, false);
        scene->AddRoot(root);
    }
    // Activation comes last, when fields, parent and scene are all set, so callbacks see a
    // complete object.
    if (raw->IsLive() && raw->activeInHierarchy()) raw->NotifyActivated();
    return raw;
}

// The map passed on is empty, so the copy refers to the same objects as the original. An
// unregistered type throws here, while Instantiate logs it and leaves the component out.
std::shared_ptr<DataAsset> Engine::InstantiateAsset(const DataAsset& original) {
    const TypeInfo* type = TypeRegistry::Global().Find(typeid(original));
    if (!type || !type->HasFactory()) {
        throw std::logic_error("cannot copy data asset of unregistered type " +
                               original.GetTypeName());
    }
    auto copy = std::dynamic_pointer_cast<DataAsset>(type->CreateInstance());
    CopyFields(*type, const_cast<DataAsset&>(original), *copy, {});
    copy->SetName(original.GetName() + "(Clone)");
    return copy;
}

void Engine::ForEachComponent(bool includeInactive,
                              const std::function<void(Component*)>& visit) const {
    for (Scene* s : LoadedScenes()) {
        auto roots = s->GetRootGameObjects();
        for (auto& r : roots) {
            r->VisitTree(includeInactive, [&](const GameObject& o) {
                for (auto& c : o.m_components) {
                    if (!c->IsDestroyed()) visit(c.get());
                }
                return true;
            });
        }
    }
}

GameObject* Engine::FindGameObject(const std::string& name) const {
    GameObject* found = nullptr;
    for (Scene* s : LoadedScenes()) {
        for (auto& [order, r] : s->m_roots) {
            r->VisitTree(false, [&](const GameObject& o) {
                if (o.GetName() == name) found = const_cast<GameObject*>(&o);
                // The visitor gives false once a match is found, which ends the search; inactive
                // objects are not considered.
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Behaviour>> Engine::LiveBehaviours() const {
    std::vector<std::shared_ptr<Behaviour>> out;
    ForEachComponent(false, [&](Component* c) {
        if (auto* b = c->AsBehaviour()) {
            // Shared pointers keep each behaviour's memory valid while the callbacks of others
            // destroy objects.
            out.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
        }
    });
    return out;
}

inline bool Engine::FrameList::Unchanged() const {
    return behaviours && version == g_hierarchyVersion.load(std::memory_order_relaxed);
}

void Engine::NoteHierarchyChange() {
    g_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    // Dropping the cached list also releases its hold on the behaviours. A loop in progress has
    // its own FrameList and is not disturbed; other engines notice the new version instead.
    if (g_current) g_current->m_frameList.behaviours.reset();
}

inline bool Engine::Runs(const Behaviour& b, const FrameList& list) {
    // While the trees are unchanged, the cheap enabled flag is enough for a behaviour in the list.
    // Once an earlier callback has changed a tree, the full check decides for the rest of that
    // list.
    return list.Unchanged() ? b.enabled() : b.isActiveAndEnabled();
}

Engine::FrameList Engine::FrameBehaviours() {
    if (m_frameList.Unchanged()) return m_frameList;
    auto out = std::make_shared<std::vector<std::shared_ptr<Behaviour>>>();
    out->reserve(m_frameList.behaviours ? m_frameList.behaviours->size() : 0);
    // Read before the walk, so a change made during it leaves the list marked as old instead of
    // current.
    const uint64_t version = g_hierarchyVersion.load(std::memory_order_relaxed);
    for (Scene* s : LoadedScenes()) {
        s->ForEachAwakeRoot([&](GameObject* root) {
            root->VisitAwakeComponents([&](Component* c) {
                auto* b = c->AsBehaviour();
                if (b && b->UsesFrameLoop())
                    out->push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
            });
        });
    }
    m_frameList = {std::move(out), version};
    return m_frameList;
}

void Engine::Step(float unscaledDelta) {
    // A requested quit lets the running frame finish; Quit at its end raises m_quitting, and later
    // calls stop here.
    if (m_quitRequested && m_quitting) return;  // the application has ended
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_time += m_deltaTime;
    m_unscaledTime += unscaledDelta;
    // Audio follows unscaled time, so slowing or stopping the game clock does not slow the sound.
    m_audio->Advance(unscaledDelta);

    Input::BeginFrame();
    for (auto& driver : m_inputDrivers) driver();

    const float savedDelta = m_deltaTime;
    // Time short of a full step is carried over: with a step of 0.02 s, a frame of 0.05 s runs two
    // steps and leaves 0.01 s.
    m_fixedAccumulator += m_deltaTime;
    int fixedSteps = 0;
    // The small tolerance lets a sum that rounding left just under a full step count as one. A
    // step length of zero runs no steps; without that test the loop would not end.
    while (m_fixedAccumulator + 1e-7 >= m_settings.fixedDeltaTime &&
           m_settings.fixedDeltaTime > 0) {
        if (fixedSteps == m_settings.maxFixedStepsPerFrame) {
            // The backlog is dropped at the limit, so one long frame does not burden the next
            // ones. With a limit of 5 and a step of 0.02 s, a frame of 1 s runs 5 steps and
            // discards 0.9 s.
            m_fixedAccumulator = 0;
            break;
        }
        m_inFixedStep = true;
        m_deltaTime = m_settings.fixedDeltaTime;
        const FrameList fixed = FrameBehaviours();
        for (auto& b : *fixed.behaviours) {
            if (!Runs(*b, fixed)) continue;
            b->RunStart();
            // Asked again because Start may have disabled or destroyed the behaviour.
            if (Runs(*b, fixed)) b->Guarded("FixedUpdate", [&] { b->FixedUpdate(); });
        }
        StepRoutines(Routine::Wait::FixedStep);
        m_inFixedStep = false;
        m_deltaTime = savedDelta;
        m_fixedAccumulator -= m_settings.fixedDeltaTime;
        ++fixedSteps;
    }

    const FrameList live = FrameBehaviours();
    // A pass of its own, so the Start calls for this list are done before the first Update. A
    // behaviour enabled during the Update pass without having started waits for a later frame.
    for (auto& b : *live.behaviours) {
        if (Runs(*b, live)) b->RunStart();
    }
    for (auto& b : *live.behaviours) {
        if (Runs(*b, live) && b->HasStarted()) b->Guarded("Update", [&] { b->Update(); });
    }
    StepRoutines(Routine::Wait::NextFrame);
    m_tweens->Step(m_deltaTime, m_unscaledDeltaTime);
    {
        // The list is fetched again to take in objects made during Update; those that have not
        // started are held back by HasStarted.
        const FrameList late = FrameBehaviours();
        for (auto& b : *late.behaviours) {
            if (Runs(*b, late) && b->HasStarted())
                b->Guarded("LateUpdate", [&] { b->LateUpdate(); });
        }
    }
    // Layouts marked during the frame are placed before anything draws them.
    LayoutRebuilder::RunPendingRebuilds();
    // The frame's picture, when something asks for it, before the end-of-frame waits read it.
    RenderPipeline::RenderFrameIfWanted();
    StepRoutines(Routine::Wait::EndOfFrame);
    {
        const FrameList gui = FrameBehaviours();
        for (auto& b : *gui.behaviours) {
            if (Runs(*b, gui)) b->Guarded("OnGUI", [&] { b->OnGUI(); });
        }
    }
    RunDeferredDestruction();

    // Both queues are moved out first, so requests made by these callbacks wait for the next
    // frame. Unloads go before loads: after a Single load of the same name, the unload would
    // remove the new scene.
    auto unloads = std::move(m_pendingUnloads);
    m_pendingUnloads.clear();
    for (const auto& name : unloads) UnloadScene(name);
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& [name, mode] : loads) LoadScene(name, mode);
    if (m_quitRequested) Quit();
}

void Engine::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::StepRoutines(Routine::Wait phase) {
    // A routine may launch others while it runs. They join m_routines and are not visited in this
    // pass.
    auto routines = m_routines;
    for (auto& r : routines) {
        if (r->IsDone()) continue;
        bool run = false;
        bool sameFrame = r->m_lastStepFrame == m_frameCount;
        switch (phase) {
            case Routine::Wait::FixedStep:
                run = r->m_wait == Routine::Wait::FixedStep;
                break;
            case Routine::Wait::EndOfFrame:
                run = r->m_wait == Routine::Wait::EndOfFrame;
                break;
            default:
                // A routine already stepped in this frame waits for the next one, and its timed
                // wait is not charged for the current frame. The other two phases skip this test,
                // since several fixed steps can fall in one frame.
                if (sameFrame) break;
                if (r->m_wait == Routine::Wait::NextFrame) {
                    run = true;
                } else if (r->m_wait == Routine::Wait::Seconds) {
                    // Counts game time, so a time scale of 0 holds the wait. A wait of 0.05 s at
                    // 0.02 s per frame leaves 0.03, 0.01 and then -0.01, and resumes on the third
                    // frame.
                    r->m_remaining -= m_deltaTime;
                    run = r->m_remaining <= 0;
                } else if (r->m_wait == Routine::Wait::RealSeconds) {
                    r->m_remaining -= m_unscaledDeltaTime;
                    run = r->m_remaining <= 0;
                } else if (r->m_wait == Routine::Wait::OtherRoutine) {
                    auto other = r->m_waitFor.lock();
                    // A routine that no longer exists counts as finished, so the waiting one is
                    // not stuck.
                    run = !other || other->IsDone();
                }
                break;
        }
        if (run) r->Step();
    }
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const auto& r) { return r->IsDone(); }),
                     m_routines.end());
}

std::shared_ptr<Routine> Engine::Launch(Block block, Behaviour* host) {
    auto r = std::make_shared<Routine>();
    r->m_blocks = BlockStack(std::move(block));
    if (host) {
        r->m_host = host;
        r->m_hasHost = true;
        r->m_hostOwner = host->weak_from_this();
    }
    m_routines.push_back(r);
    // The block runs up to its first wait before the caller gets the routine, which may therefore
    // be done already; the next StepRoutines removes it from the list.
    r->Step();
    return r;
}

std::shared_ptr<Routine> Engine::StartRoutine(Block block) {
    if (!block) return nullptr;
    return Launch(std::move(block), nullptr);
}

void Engine::QueueDestroy(EngineObject* object) {
    auto owned = object->weak_from_this().lock();
    // An object without a shared owner cannot be kept for the end of the frame, so it is destroyed
    // now.
    if (!owned) {
        EngineObject::DestroyImmediate(object);
        return;
    }
    m_pendingDestroy.push_back(std::move(owned));
}

void Engine::RunDeferredDestruction() {
    // Destroy callbacks may queue more objects, so batches are taken until none is left and the
    // whole chain goes in the same frame.
    while (!m_pendingDestroy.empty()) {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (auto& o : pending) {
            auto* eo = static_cast<EngineObject*>(dynamic_cast<EngineObject*>(o.get()));
            if (eo) EngineObject::DestroyImmediate(eo);
        }
    }
}

void Engine::SetFocus(bool hasFocus) {
    // LiveBehaviours does not test the enabled flag, so a disabled behaviour on an active object
    // is told as well.
    for (auto& b : LiveBehaviours())
        b->Guarded("OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); });
}

void Engine::SetPause(bool paused) {
    for (auto& b : LiveBehaviours())
        b->Guarded("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (m_quitting) return;
    // Raised before the callbacks, so a Quit called from OnApplicationQuit does not run them a
    // second time.
    m_quitting = true;
    for (auto& b : LiveBehaviours())
        b->Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

}  // namespace engine

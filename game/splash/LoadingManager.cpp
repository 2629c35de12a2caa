/*
 * Runs the splash as a chain of coroutines: the logo shows and fades, the cover comes in, and then
 * the game scene loads while the slider follows the progress. Update recomputes the combined
 * figure each frame from the scene operation and the song library's static counts. Leaving is a
 * separate path, started by LoadingEnding and not by the figure reaching 100%. The coroutines hold
 * a handle to the loader and resolve it again after waiting, because the splash can be unloaded in
 * between.
 */
#include "game/splash/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "engine/RuntimePlatform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/GameScene.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/TweenEase.h"

namespace Game {

engine::Handle<LoadingManager> LoadingManager::Instance;
std::function<void()> LoadingManager::StartCloudSaveAndAuth;
std::function<void(const std::string&)> LoadingManager::OnPercentShown;
std::function<void(const std::string&)> LoadingManager::OnLeave;

namespace {

// A canvas group's alpha moved to `end` over `seconds` after `delay`; the group is its target.
engine::Tween FadeGroup(engine::CanvasGroup& group, float end, float seconds, float delay = 0) {
    // The tween's callbacks keep a handle and not the reference, so a group destroyed in mid-fade
    // reads as alpha 0 and ignores writes.
    engine::Handle<engine::CanvasGroup> handle(&group);
    return engine::TweenManager::Current()
        .To<float>(
            [handle] {
                auto* g = handle.Get();
                return g ? g->alpha() : 0.0f;
            },
            [handle](const float& a) {
                if (auto* g = handle.Get()) g->SetAlpha(a);
            },
            end, seconds)
        .SetDelay(delay)
        .SetTarget(&group);
}

}  // namespace

// The added 0.1 brings the term to 1.0 when the operation reports 0.9, the point where the scene
// is ready to come in. At a reported 1.0 the term is 1.1, so it can exceed 1 and Progress has to
// clamp.
float LoadingManager::SceneProgress() const {
    return async_GameScene ? async_GameScene->progress() + 0.1f : 0.1f;
}

// Before the scene load starts and with a library value of 0, this is 0.1 × 0.33 = 0.033, shown as
// "3%". With both finished it is 1.1 × 0.33 + 0.67 = 1.033, which the clamp cuts to 1.
float LoadingManager::Progress() const {
    const float library = SongSaveDataManager::LoadingProccess();
    return std::clamp(SceneProgress() * kSceneWeight + library * (1.0f - kSceneWeight), 0.0f, 1.0f);
}

// Because of the rounding, 0.996 already reads "100%" while IsLoadFinish is still false, so the
// text must not be used to test for completion.
std::string LoadingManager::PercentText(float progress) {
    // The label's format rounds halves away from zero, as std::lround does.
    return std::to_string(std::lround(static_cast<double>(progress) * 100.0)) + "%";
}

std::string LoadingManager::versionString() {
    return engine::Application::version() + "-" +
           engine::RuntimePlatformName(engine::Platform::Current());
}

void LoadingManager::Awake() {
    if (auto* slider = progressSlider.Get()) {
        m_sliderGroup.Reset(slider->gameObject()->GetComponent<engine::CanvasGroup>());
        // The slider stays hidden through the logo phase; StartRoutine fades it in once the game
        // scene starts loading.
        if (auto* group = m_sliderGroup.Get()) group->SetAlpha(0.0f);
    }
    Instance.Reset(this);
    // A restart comes here with the last load's song counts still standing: the figure starts
    // from the splash's own term, as on the first start.
    SongSaveDataManager::loadedSongCount = 0;
    SongSaveDataManager::allSongCount = 0;
    if (auto* label = versionText.Get()) label->SetText("Ver." + versionString());
    if (!StartCloudSaveAndAuth) return;
    // An exception from the hook is logged and dropped here, so a failed sign-in does not stop the
    // splash from starting.
    try {
        StartCloudSaveAndAuth();
    } catch (...) {
        engine::Log::Error("LoadingManager: starting cloud save and sign-in failed: " +
                           engine::DescribeException(std::current_exception()));
    }
}

void LoadingManager::Start() {
    if (auto* cover = Cover.Get()) cover->SetAlpha(0.0f);
    StartCoroutine(StartRoutine(engine::Handle<LoadingManager>(this)));
}

void LoadingManager::Update() {
    const float progress = Progress();
    if (auto* slider = progressSlider.Get()) slider->SetValue(progress);
    const std::string percent = PercentText(progress);
    if (auto* label = percentText.Get()) label->SetText(percent);
    if (percent == m_shownPercent) return;
    // Stored before the hook runs and kept afterwards, as EndingRoutine passes it to OnLeave as
    // the last figure shown.
    m_shownPercent = percent;
    if (OnPercentShown) OnPercentShown(percent);
}

void LoadingManager::OnDestroy() {
    // When another live loader has already taken Instance, as a newer splash may have, the old one
    // leaves it alone.
    if (Instance.Get() == this || !Instance.Get()) Instance.Reset();
}

void LoadingManager::FadeSlider(float alpha, float seconds) {
    if (!progressSlider.Get()) return;
    if (auto* group = m_sliderGroup.Get()) FadeGroup(*group, alpha, seconds);
}

// With the constants as set, the logo stands for 1.7 s, then waits 0.3 s and fades for 0.3 s, so
// loading the game scene begins after about 2.3 s.
engine::Block LoadingManager::StartRoutine(engine::Handle<LoadingManager> self) {
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* logo = me->Logo.Get()) logo->SetAlpha(1.0f);
    co_yield std::make_shared<engine::WaitForSeconds>(kLogoSeconds);
    if (!(me = self.Get())) co_return;
    if (auto* logo = me->Logo.Get()) {
        engine::ScaleTo(*logo->transform(), 0.9f, kLogoFadeSeconds).SetDelay(kLogoFadeDelay);
        auto fade = FadeGroup(*logo, 0.0f, kLogoFadeSeconds, kLogoFadeDelay);
        while (fade.IsActive() && !fade.IsComplete()) co_yield nullptr;
    } else {
        // Without a logo this waits the same 0.6 s, which keeps the timing of the following steps.
        co_yield std::make_shared<engine::WaitForSeconds>(kLogoFadeDelay + kLogoFadeSeconds);
    }
    if (!(me = self.Get())) co_return;
    if (auto* cover = me->Cover.Get()) {
        const auto ease =
            QuillbeamGames::EaseUtility::TweenEase(QuillbeamGames::EaseStyle::ExpoEaseOut);
        // The cover starts 10% too large and settles to its normal size while it fades in.
        cover->transform()->SetLocalScale(engine::Vector3::One() * 1.1f);
        engine::ScaleTo(*cover->transform(), 1.0f, kCoverSeconds).SetEase(ease);
        FadeGroup(*cover, 1.0f, kCoverSeconds).SetEase(ease);
    }
    // Runs beside this routine, which goes on to show the slider and wait for the combined
    // progress.
    me->StartCoroutine(LoadGameScene(self));
    me->FadeSlider(1.0f, 0.2f);
    while ((me = self.Get()) && !me->IsLoadFinish()) co_yield nullptr;
    if (me) me->FadeSlider(0.0f, 0.4f);
}

engine::Block LoadingManager::LoadGameScene(engine::Handle<LoadingManager> self) {
    auto* me = self.Get();
    if (!me) co_return;
    auto operation = std::make_shared<engine::AsyncOperation>();
    // Published before the first yield, so Update can read the operation while the load is still
    // ahead.
    me->async_GameScene = operation;
    co_yield nullptr;
    // This variable hides the namespace of the same name, but "engine::" still works below because
    // lookup before "::" ignores variables.
    auto* engine = engine::Engine::TryCurrent();
    if (!engine || !self.Get()) co_return;
    // Ready to come in; it comes in at the end of this frame.
    operation->Report(0.9f, false);
    engine->LoadSceneAtEndOfFrame(GameScene::kName, engine::LoadSceneMode::Additive);
    // The load happens at the end of the frame, so the scene can be looked up only after this
    // yield.
    co_yield nullptr;
    if (auto* scene = engine->GetSceneByName(GameScene::kName)) {
        // What the game makes while the splash still shows belongs to the game scene, not to the
        // splash that is about to go.
        engine->SetActiveScene(scene);
        operation->Report(1.0f, true);
    } else {
        engine::Log::Error(std::string("LoadingManager: the scene \"") + GameScene::kName +
                           "\" did not load");
    }
}

void LoadingManager::LoadingEnding() {
    // The flag is never cleared, so repeated calls on one loader start a single ending.
    if (m_ending) return;
    m_ending = true;
    StartCoroutine(EndingRoutine(engine::Handle<LoadingManager>(this)));
}

engine::Block LoadingManager::EndingRoutine(engine::Handle<LoadingManager> self) {
    while (self.Get() && !QuillbeamGames::GameSystem::ApplicationController::Instance)
        co_yield nullptr;
    co_yield std::make_shared<engine::WaitForSeconds>(kEndingDelay);
    auto* me = self.Get();
    if (!me) co_return;
    // Only the canvas is switched off; the loader's own object stays active until its scene is
    // unloaded.
    if (auto* canvas = me->canvasObject.Get()) canvas->SetActive(false);
    if (OnLeave) OnLeave(me->m_shownPercent);
    auto* scene = me->gameObject()->scene();
    // Unloading is put off to the end of the frame because this coroutine belongs to an object in
    // that very scene.
    if (auto* engine = engine::Engine::TryCurrent(); engine && scene)
        engine->UnloadSceneAtEndOfFrame(scene->name());
}

void LoadingManager::RestartFromSplash() {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Log::Error("LoadingManager: there is no running engine to restart");
        return;
    }
    engine->LoadSceneAtEndOfFrame(kSceneName, engine::LoadSceneMode::Single);
}

void LoadingManager::ResetStatics() {
    Instance.Reset();
    StartCloudSaveAndAuth = nullptr;
    OnPercentShown = nullptr;
    OnLeave = nullptr;
}

}  // namespace Game

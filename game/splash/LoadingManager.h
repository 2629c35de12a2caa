#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/Handle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Game {

// The one component of the first scene, "Splash": it shows the version, the logo and the cover,
// starts cloud save and sign-in (the game's first access to the preference store), loads the
// game scene next to the splash and shows one progress figure for the scene load and the song
// library's loading; once the library has read every pack it removes the splash scene. Loading
// "Splash" alone again (RestartFromSplash, after a cloud restore) runs the whole start-up again.
// Main thread.
class LoadingManager : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "Splash";
    // The scene term's weight; the library's is 1 - 0.33 in single precision.
    static constexpr float kSceneWeight = 0.33f;
    static constexpr float kLogoSeconds = 1.7f;
    static constexpr float kLogoFadeDelay = 0.3f;
    static constexpr float kLogoFadeSeconds = 0.3f;
    static constexpr float kCoverSeconds = 1.2f;
    // How long the splash stays once the library is ready.
    static constexpr float kEndingDelay = 0.5f;

    // Set as the editor would; each may be missing.
    engine::Handle<engine::GameObject> canvasObject;
    engine::Handle<engine::CanvasGroup> Logo;
    engine::Handle<engine::CanvasGroup> Cover;
    engine::Handle<engine::Text> versionText;
    engine::Handle<engine::Text> percentText;
    engine::Handle<engine::Slider> progressSlider;

    // The load of the game scene; none before it started.
    std::shared_ptr<engine::AsyncOperation> async_GameScene;

    // The loader of the loaded splash scene (empty once it is gone).
    static engine::Handle<LoadingManager> Instance;

    // clamp01(scene × 0.33 + library × 0.67).
    float Progress() const;
    // The load's progress + 0.1, or 0.1 before the load started.
    float SceneProgress() const;
    bool IsLoadFinish() const { return Progress() >= 1.0f; }
    // The figure the percent label shows for a progress: "{0:0}%" (halves away from zero).
    static std::string PercentText(float progress);

    // The application's version + "-" + the running platform's name ("0.1.0-Android").
    static std::string versionString();

    // Called by the song library once every built-in pack has loaded: 0.5 s after the
    // application controller exists, the canvas goes and the splash scene is unloaded.
    void LoadingEnding();

    // Starts cloud save and sign-in when the splash wakes (the cloud code sets it; none: nothing
    // starts).
    static std::function<void()> StartCloudSaveAndAuth;
    // Told the percent label's text each time it changes, and when the splash leaves (with the
    // figure it showed last). `rider` prints them.
    static std::function<void(const std::string& percent)> OnPercentShown;
    static std::function<void(const std::string& lastPercent)> OnLeave;

    // Loads "Splash" alone at the end of the frame (every other scene goes), so the start-up runs
    // again from the splash; static state stays.
    static void RestartFromSplash();

    // Forgets the hooks and the instance (tests).
    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static engine::Block StartRoutine(engine::Handle<LoadingManager> self);
    static engine::Block EndingRoutine(engine::Handle<LoadingManager> self);
    // The additive load of the game scene, reported on async_GameScene.
    static engine::Block LoadGameScene(engine::Handle<LoadingManager> self);
    void FadeSlider(float alpha, float seconds);

    engine::Handle<engine::CanvasGroup> m_sliderGroup;
    std::string m_shownPercent;
    bool m_ending = false;
};

}  // namespace Game

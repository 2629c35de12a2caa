// The screen coordinator's services for rewards: flyers, the get-reward sound, the
// not-enough-coins bubble and the pack leaderboard.
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/audio/AudioController.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_MessageBubble.h"
#include "game/screens/UI_TopBar.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {

UI_TopBar* TopBar() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->IsReady() ? c->GetInjectionInstance<UI_TopBar>() : nullptr;
}

// The coin counter the player sees: the unique bar's (the result page's, made by the lookup when
// it does not exist yet) while it is shown, else a shown copy's (the lobby's bar). The unique
// bar is not laid out while the lobby shows its copy: aiming at it would aim at the corner.
engine::RectTransform* CoinCounter() {
    auto* bar = TopBar();
    auto* counter = bar ? bar->currencyBar.Get() : nullptr;
    if (!counter || !counter->gameObject()->activeInHierarchy()) {
        if (auto* shown = UI_CurrencyBar::Shown()) counter = shown;
    }
    return counter ? counter->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

UIManager* UIManager::Current() {
    return s_current.Get();
}

void UIManager::Awake() {
    s_current.Reset(this);
}

QuillbeamGames::TraceBehaviour* UIManager::Spawn(QuillbeamGames::TraceBehaviour*& trace,
                                                 const char* name, const engine::Vector3& from,
                                                 const engine::Vector3& to) {
    // The flyers are marks in screen pixels that only the model keeps (the screen canvases place
    // rectangles by their anchors, not by the transform's position).
    if (!trace) {
        auto* go = engine::Engine::Current().CreateTemplate(name);
        trace = go->AddComponent<QuillbeamGames::TraceBehaviour>();
    }
    engine::Transform* parent = particleCanvas.Get() ? particleCanvas.Get() : transform();
    auto* flyer = QuillbeamGames::ObjectPoolManager::GetObject<QuillbeamGames::TraceBehaviour>(
        trace, from, engine::Quaternion(), parent);
    if (!flyer) return nullptr;
    flyer->transform()->SetLocalScale({1, 1, 1});
    flyer->transform()->SetPosition(from);
    flyer->StartTrace(to, [](engine::GameObject* o, engine::Vector3) {
        if (auto* t = o ? o->GetComponent<QuillbeamGames::TraceBehaviour>() : nullptr)
            t->RecoverSelf();
    });
    return flyer;
}

QuillbeamGames::TraceBehaviour* UIManager::SpawnSoda(const engine::Vector3& spawnPosition) {
    auto* counter = CoinCounter();
    if (!counter) return nullptr;
    const engine::Rect r = engine::UILayout::ScreenRectOf(*counter);
    return SpawnSoda(spawnPosition, {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
}

QuillbeamGames::TraceBehaviour* UIManager::SpawnSoda(const engine::Vector3& spawnPosition,
                                                     const engine::Vector3& targetPosition) {
    return Spawn(coinTraceTemplate, "CoinTrace", spawnPosition, targetPosition);
}

QuillbeamGames::TraceBehaviour* UIManager::SpawnExp(const engine::Vector3& spawnPosition,
                                                    const engine::Vector3& targetPosition) {
    return Spawn(expTraceTemplate, "ExpTrace", spawnPosition, targetPosition);
}

void UIManager::PlayGetRewardSFX() {
    if (audioController && sfxGetReward)
        audioController->PlaySFX(sfxGetReward, AudioController::AudioOutput::Sfx);
}

void UIManager::ShowCurrencyNotEnoughBubble() {
    std::string text = engine::LocalizationManager::GetTranslation("Purchase/NotEnough");
    const std::string key = "{[currency]}", coin = "<sprite=0>";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + coin.size()))
        text.replace(at, key.size(), coin);
    UI_MessageBubble::Show(text, CoinCounter(), UI_MessageBubble::TriPosition::Up, 30, -20, 0.2f,
                           0.2f, 3.0f);
    if (audioController) audioController->PlaySFX_UIFail();
}

void UIManager::OnLeaderBoard(engine::Component*) {
    ScreenServices::Current().ShowPackLeaderBoard();
}

}  // namespace Game

/*
 * Builds the tutorial's objects in code and wires them into one TutorialManager. The manager and
 * its sound and particle children hang on one object, the two labels on a separate canvas, and the
 * manager reaches labels, sound and burst through handles. Build leaves player and
 * mainGamePlayData unset, so they must be filled before the lessons can step the run clock.
 */
#include "game/tutorial/TutorialScene.h"

#include <algorithm>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "game/run/MainGamePlayData.h"
#include "game/tutorial/PracticeRoad.h"
#include "game/tutorial/TutorialManager.h"
#include "utility/components/JuicyText.h"

namespace Game {

namespace {
// A label across the canvas at `anchorY` (0 bottom, 1 top), `height` reference pixels high.
engine::Text* AddLabel(engine::GameObject* canvas, const std::string& name, float anchorY,
                       float height, int fontSize) {
    // Both anchors share one y, so the label's height comes from the size delta alone. In x they
    // span 0.05 to 0.95 with a delta of 0, which makes the label 90% of the canvas wide.
    auto* go = engine::RectTransform::CreateUIObject(name, canvas);
    auto* rect = engine::RectTransform::Of(go);
    rect->SetAnchorMin({0.05f, anchorY});
    rect->SetAnchorMax({0.95f, anchorY});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0.0f, height});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Rich text: the description starts with the language's font tag.
    auto* text = go->AddComponent<engine::RichTextLabel>();
    text->m_fontSize = fontSize;
    return text;
}
}  // namespace

TutorialManager* TutorialScene::Build(engine::Scene& scene, MainGamePlayData& run,
                                      std::shared_ptr<engine::AudioClip> completeSound,
                                      std::shared_ptr<engine::AudioMixerGroup> sfxGroup) {
    auto* object = engine::GameObject::Create("TutorialManager", &scene);
    auto* tutorial = object->AddComponent<TutorialManager>();
    // The template pointers are copied once, so the run data must already hold them when Build is
    // called.
    tutorial->noteObjectTemplate = run.noteObjectTemplate;
    tutorial->noteObjectTemplate_tap = run.noteObjectTemplate_tap;
    tutorial->pathRoadTemplate = run.pathRoadTemplate;
    // A file that cannot be read gives an empty list; the manager then skips the path lesson and
    // the others still run.
    tutorial->pathNoteDatas = PracticeRoad::Load();

    auto* canvas = engine::GameObject::Create("TutorialCanvas", &scene);
    canvas->AddComponent<engine::RectTransform>();
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(kCanvasSortingOrder);
    // The canvas has no scaler: sizes follow the screen's width, so that a description of up to
    // 44 characters fits on the one line the rich-text grid lays out.
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    // A screen 1080 wide gives sizes 36 and 98, and the description's label is 1.5 * 36 = 54 high.
    // At a width of 150 the division gives 5, so the minimum of 8 applies.
    const int desSize = std::max(8, static_cast<int>(width / 30.0f));
    const int goalSize = std::max(8, static_cast<int>(width / 11.0f));
    engine::Text* description =
        AddLabel(canvas, "TutorialTextDes", 0.80f, 1.5f * static_cast<float>(desSize), desSize);
    engine::Text* mission = AddLabel(canvas, "TutorialTextMission", 0.72f,
                                     1.5f * static_cast<float>(goalSize), goalSize);
    auto* desJuicy = description->gameObject()->AddComponent<QuillbeamGames::JuicyText>();
    auto* missionJuicy = mission->gameObject()->AddComponent<QuillbeamGames::JuicyText>();
    desJuicy->startScale = engine::Vector3(1.3f, 1.3f, 1.3f);
    desJuicy->animationDuration = 0.4f;
    tutorial->tutorialTextDes.Reset(desJuicy);
    tutorial->tutorialTextMission.Reset(missionJuicy);
    tutorial->tutorialTextDesLabel.Reset(description);

    auto* sound = engine::GameObject::CreateChild("MissionCompleteSFX", object)
                      ->AddComponent<engine::AudioSource>();
    // The source must stay silent when the scene starts; PlayMissionCompleteFX plays it.
    sound->SetPlayOnAwake(false);
    sound->SetClip(std::move(completeSound));
    // Without a group the source keeps the output it was created with.
    if (sfxGroup) sound->SetOutputAudioMixerGroup(std::move(sfxGroup));
    tutorial->missionCompleteSFX.Reset(sound);
    auto* burst = engine::GameObject::CreateChild("MissionCompleteVFX", object)
                      ->AddComponent<engine::ParticleSystem>();
    burst->duration = 1.0f;
    tutorial->missionCompleteVFX.Reset(burst);
    return tutorial;
}

}  // namespace Game

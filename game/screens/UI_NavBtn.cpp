/*
 * Prepares a navigation button in two steps: Awake gathers the parts, then Init ties them to a
 * page index and the owning bar. A click only passes that index to the bar, which handles it from
 * there.
 */
#include "game/screens/UI_NavBtn.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameTerms.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_NavigationBar.h"

namespace Game {

void UI_NavBtn::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
}

void UI_NavBtn::FindParts() {
    auto* root = gameObject();
    if (!rectTransform.Get()) rectTransform.Reset(engine::RectTransform::Of(root));
    if (!Button.Get()) Button.Reset(root->GetComponent<engine::Button>());
    FindPart(root, "Icon", Image);
    FindPart(root, "Circle", ImageCircle);
    FindPart(root, "Text", Text);
}

void UI_NavBtn::Init(int index, UI_NavigationBar* bar) {
    // Looked up here too, so Init does not depend on Awake having run.
    FindParts();
    Index = index;
    if (auto* b = Button.Get()) {
        // Clearing first keeps a repeated Init from sending one click to the bar twice.
        b->onClick().RemoveAllListeners();
        engine::Handle<UI_NavigationBar> owner(bar);
        b->onClick().AddListener([owner, index] {
            if (auto* me = owner.Get()) me->OnNavBtnClick(index);
        });
    }
    // Must run while the icon still has its resting colour, since RefreshView later paints icon
    // and caption with it.
    if (auto* icon = Image.Get()) activeColor = icon->color();
    // The caption names the page of its index, in the current language.
    auto* caption = Text.Get();
    // An index outside the caption table leaves the caption as it is.
    if (caption && index >= 0 && index < static_cast<int>(GameTerms::kNavCaptions.size())) {
        auto* label = caption->gameObject()->GetComponent<engine::Localize>();
        if (!label) label = caption->gameObject()->AddComponent<engine::Localize>();
        label->SetTerm(GameTerms::kNavCaptions[static_cast<size_t>(index)]);
    }
}

void UI_NavBtn::RefreshView() {
    if (auto* icon = Image.Get()) icon->SetColor(activeColor);
    if (auto* caption = Text.Get()) caption->SetColor(activeColor);
}

void UI_NavBtn::PlayVfx() {
    if (auto* vfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>()) vfx->Play();
}

}  // namespace Game

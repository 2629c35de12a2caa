/*
 * Hands the parts of the level-up overlay to its callers through a key-to-object table on the same
 * object. Awake fills the gaps in that table, and the getters look the parts up at each call, so a
 * changed link takes effect at once.
 */
#include "game/screens/UI_UserLevelUp.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/screens/ScreenParts.h"
#include "utility/components/JuicyText.h"
#include "viewsystem/ViewElement.h"

namespace Game {

// Adds the table when there is none, so a getter called before Awake still has one to ask.
ReferenceLinker* UI_UserLevelUp::Linker() {
    auto* linker = gameObject()->GetComponent<ReferenceLinker>();
    return linker ? linker : gameObject()->AddComponent<ReferenceLinker>();
}

void UI_UserLevelUp::Awake() {
    ViewElementLifeCycle::Awake();
    auto* linker = Linker();
    // An existing link wins over the child's name. The key starts in lower case, the child's name
    // with a capital.
    if (!linker->Has(kLevelTextKey)) {
        if (auto* o = gameObject()->Find("LevelText"))
            ReferenceLinker::ArrayDictionary::Set(linker->data, kLevelTextKey, o);
    }
    if (!linker->Has(kClickTipKey)) {
        if (auto* o = gameObject()->Find("ClickTip"))
            ReferenceLinker::ArrayDictionary::Set(linker->data, kClickTipKey, o);
    }
    FindPart(gameObject(), "PlayerIcon", playerIcon);
}

void UI_UserLevelUp::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    UpdatePlayerIcon();
}

QuillbeamGames::JuicyText* UI_UserLevelUp::levelText() {
    return Linker()->Get<QuillbeamGames::JuicyText>(kLevelTextKey);
}

ViewSystem::ViewElement* UI_UserLevelUp::clickTip() {
    auto* o = Linker()->Get(kClickTipKey);
    return o ? o->GetComponent<ViewSystem::ViewElement>() : nullptr;
}

// The button sits on the same object as the tip's ViewElement.
engine::Button* UI_UserLevelUp::clickTipButton() {
    auto* o = Linker()->Get(kClickTipKey);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

void UI_UserLevelUp::UpdatePlayerIcon() {
    // Without a signed-in picture the icon is the default one.
    if (auto* icon = playerIcon.Get()) icon->SetTexture(defaultPlayerIcon);
}

}  // namespace Game

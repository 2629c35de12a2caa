#include "game/screens/AutoFontMatCorrector.h"

#include "engine/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "game/screens/FontMatCorrector.h"

namespace Game {

void AutoFontMatCorrector::Awake() {
    localize.Reset(GetComponent<engine::Localize>());
    label.Reset(GetComponent<engine::Text>());
    auto* l = localize.Get();
    if (!l) return;
    engine::Handle<AutoFontMatCorrector> self(this);
    l->onLocalize.AddListener([self] {
        if (auto* me = self.Get()) me->OnLocalize();
    });
    // Localising runs OnLocalize through the event and shows the prefix at once, whichever of
    // the two components woke first.
    if (l->isActiveAndEnabled())
        l->OnLocalize();
    else
        OnLocalize();
}

void AutoFontMatCorrector::OnLocalize() {
    auto* l = localize.Get();
    auto* text = label.Get();
    if (!l || !text) return;
    l->SetTermPrefix(FontMatCorrector::GetPrefix(*text));
    l->SetTermSuffix("</font>");
}

}  // namespace Game

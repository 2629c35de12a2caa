/*
 * Shows one skin entry and reacts to its selection and its ad button. The owner gives it an entry
 * with SetDate, joins it to a group with SetToggle and draws it with RefreshView; SetDate alone
 * redraws nothing. The entry is held as a plain pointer, so it must outlive its use here.
 * Ownership and ad progress are read from it at each refresh, not cached.
 */
#include "game/screens/UI_SkinItem.h"

#include "engine/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleGroup.h"
#include "game/screens/ScreenParts.h"
#include "game/skin/PlayerSkinItemData.h"

namespace Game {

// Called from the set-up methods and RefreshView, so the item works whichever comes first; the
// lookup runs once.
void UI_SkinItem::FindParts() {
    if (m_inited) return;
    m_inited = true;
    auto* self = gameObject();
    if (!toggle.Get()) toggle.Reset(self->GetComponent<engine::Toggle>());
    FindPart(self, "Icon", icon);
    FindPart(self, "TypeIcon", typeIcon);
    FindPart(self, "Locked", lockedView);
    FindPart(self, "LockedBG", lockedBG);
    FindPart(self, "New", isNew);
    FindPart(self, "WatchAd", watchAdBtn);
    FindPart(self, "WatchAd/AdSlider", adSlider);
    FindPart(self, "WatchAd/Label", localizationParamsManager);
    FindPart(self, "SelectHint", selectHint);
    FindPart(self, "SelectHint/Equip", selectHintEquip);
    FindPart(self, "SelectHint/Preview", selectHintPreview);
}

void UI_SkinItem::SetDate(PlayerSkinItemData* item) {
    FindParts();
    data = item;
}

void UI_SkinItem::SetToggle(engine::ToggleGroup* toggleGroup, bool isSavedSkin) {
    FindParts();
    auto* t = toggle.Get();
    if (!t) return;
    t->SetGroup(toggleGroup);
    // The state is set before this call's listener is added, so on first set-up marking the saved
    // skin does not apply it again through OnToggleChanged.
    t->SetIsOn(isSavedSkin);
    t->onValueChanged.RemoveAllListeners();
    engine::Handle<UI_SkinItem> self(this);
    t->onValueChanged.AddListener([self](bool isOn) {
        if (auto* me = self.Get()) me->OnToggleChanged(isOn);
    });
    auto* adObject = watchAdBtn.Get();
    if (auto* button = adObject ? adObject->GetComponent<engine::Button>() : nullptr) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnWatchAdClick();
        });
    }
}

// Switching on applies the skin even when it is locked, in which case the preview hint shows.
// Switching off applies nothing. SetSelectHint comes last because RefreshView sets the inner hints
// by ownership alone.
void UI_SkinItem::OnToggleChanged(bool isOn) {
    if (isOn && data) {
        data->ApplySkin();
        RefreshView();
    }
    if (auto* ad = watchAdBtn.Get()) ad->SetActive(IsAdBtnActive());
    SetSelectHint(isOn);
}

// Without an entry the item counts as not owned, so a selected one shows the preview hint.
void UI_SkinItem::SetSelectHint(bool isOn) {
    const bool owned = data && data->IsUnlock();
    if (auto* o = selectHint.Get()) o->SetActive(isOn);
    if (auto* o = selectHintEquip.Get()) o->SetActive(isOn && owned);
    if (auto* o = selectHintPreview.Get()) o->SetActive(isOn && !owned);
}

// Once an ad has been watched the button stays up without selection: at 1 of 3 it remains visible
// after another item is chosen.
bool UI_SkinItem::IsAdBtnActive() const {
    if (!data || data->IsUnlock() || !data->IsAvailableAdUnlock()) return false;
    auto* t = toggle.Get();
    return (t && t->isOn()) || data->watchAdTimes > 0;
}

void UI_SkinItem::OnWatchAdClick() {
    if (!data) return;
    engine::Handle<UI_SkinItem> self(this);
    // The callback may come after this item is gone, hence the handle.
    data->UnlockByAd([self] {
        if (auto* me = self.Get()) me->RefreshView();
    });
}

void UI_SkinItem::RefreshView() {
    FindParts();
    if (!data) return;
    const bool owned = data->IsUnlock();
    if (auto* image = icon.Get()) {
        image->m_sprite = data->itemSprite;
        image->SetColor(owned ? engine::Color::White() : lockedColor);
        image->SetAllDirty();
    }
    if (auto* badge = typeIcon.Get()) {
        const SkinKind kind = data->Kind();
        // Head skins hide the badge; a kind other than the two paints shows it with the sprite it
        // already had.
        badge->gameObject()->SetActive(kind != SkinKind::Head);
        if (kind == SkinKind::BodyPaint) badge->m_sprite = typeIconSprite_Body;
        if (kind == SkinKind::BoardPaint) badge->m_sprite = typeIconSprite_Board;
    }
    if (auto* o = lockedView.Get()) o->SetActive(!owned);
    if (auto* o = lockedBG.Get()) o->SetActive(!owned);
    if (auto* o = isNew.Get()) o->SetActive(data->IsNew());
    const int required = data->requireAdTimes;
    if (auto* slider = adSlider.Get()) {
        // One ad of three fills a third of the bar. A requirement of 0 or less gives a full bar
        // instead of a division by zero.
        const float share =
            required > 0 ? static_cast<float>(data->watchAdTimes) / static_cast<float>(required)
                         : 1.0f;
        slider->SetValue(share);
    }
    if (auto* params = localizationParamsManager.Get()) {
        // With 1 of 3 watched the parameter becomes "<size=90%>1/3".
        params->SetParameterValue(kTimeParam, "<size=90%>" + std::to_string(data->watchAdTimes) +
                                                  "/" + std::to_string(required));
    }
    // The two hints follow ownership; they sit inside the selection frame, which decides
    // whether either shows at all (SetSelectHint).
    if (auto* o = selectHintEquip.Get()) o->SetActive(owned);
    if (auto* o = selectHintPreview.Get()) o->SetActive(!owned);
    if (auto* ad = watchAdBtn.Get()) ad->SetActive(IsAdBtnActive());
}

}  // namespace Game

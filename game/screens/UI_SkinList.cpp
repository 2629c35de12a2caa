/*
 * Builds a page with one list of skin items per kind and drives its draw button. Items are made
 * once, at wake or, if the skin system is not there yet, at a later show; after that a show only
 * puts the toggles back to the worn set. RefreshView recounts the unlocked skins, shows the
 * current tab's list and reorders the items. RefreshGachaBtn compares those counts with the totals
 * taken at building, so it runs after RefreshView.
 */
#include "game/screens/UI_SkinList.h"

#include <algorithm>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "game/currency/CurrencySystem.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SkinPageTerms.h"
#include "game/screens/UI_SkinItem.h"
#include "game/screens/UI_TabControl.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/skin/SkinPreviewCamera.h"
#include "game/stage/SceneObjectStateManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/TweenEase.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {

using Method = PlayerSkinItemData::UnlockMethod;

constexpr float kGachaPopFrom = 0.75f;
constexpr float kGachaPopTime = 0.4f;
constexpr const char* kListPaths[3] = {
    "Panel/Scroll/Viewport/Heads", "Panel/Scroll/Viewport/Bodies", "Panel/Scroll/Viewport/Boards"};

// Special skins stay out of both the totals and the unlocked counts, so owning or lacking one does
// not affect when the draw button sells out. They also sort ahead of the other skins.
bool IsSpecial(const PlayerSkinItemData& skin) {
    return skin.unlockMethod == Method::VIP || skin.unlockMethod == Method::TV_Man;
}

SkinKind KindOf(int index) {
    return static_cast<SkinKind>(index);
}

}  // namespace

UI_SkinList* UI_SkinList::Instance() {
    auto* c = Controller();
    return c ? c->GetInjectionInstance<UI_SkinList>() : nullptr;
}

// Asks again for as long as one of the three pointers is empty. The getters below call it on each
// use, so a system that comes up after the page can still be picked up.
void UI_SkinList::Inject() {
    if (playerSkinData && currencySystem && applicationStateController) return;
    if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
        app->ResolveInjection(this);
}

PlayerSkinData* UI_SkinList::Skins() {
    Inject();
    return playerSkinData;
}

CurrencySystem* UI_SkinList::Coins() {
    Inject();
    return currencySystem;
}

PlayerSkinView* UI_SkinList::Preview() {
    Inject();
    return applicationStateController ? applicationStateController->playerSkinPreview.Get()
                                      : nullptr;
}

// Returns a reference so that callers can change the counter. A kind other than 0 or 1 lands on
// board paints, so the range has to be checked first.
int& UI_SkinList::SkinCount(int kind) {
    return kind == 0 ? skinCount_Head : kind == 1 ? skinCount_BodyPaint : skinCount_BoardPaint;
}

int& UI_SkinList::UnlockedCount(int kind) {
    return kind == 0   ? skinCountUnlocked_Head
           : kind == 1 ? skinCountUnlocked_BodyPaint
                       : skinCountUnlocked_BoardPaint;
}

// The flag is set before the search, so a part that is missing now is not looked for later. The
// item template is loaded only when none was set beforehand.
void UI_SkinList::FindParts() {
    if (m_inited) return;
    m_inited = true;
    auto* self = gameObject();
    FindPart(self, "Panel/Tabs", tabControl);
    FindPart(self, "Panel/Scroll", scrollRect);
    FindPart(self, "Preview", previewImage);
    for (int i = 0; i < 3; ++i) FindPart(self, kListPaths[i], roots[static_cast<size_t>(i)]);
    if (auto* s = scrollRect.Get(); s && !s->viewport())
        s->SetViewport(engine::RectTransform::Of(self->Find("Panel/Scroll/Viewport")));
    if (!skinItem.Get()) {
        auto templ = engine::Resources::Load<engine::GameObject>(kItemTemplate);
        skinItem.Reset(templ.get());
    }
}

// The skin system tells the page when a draw's overlay closed and when "Confirm" put the drawn
// skin on; the unique page is looked up at that moment, so a page made again is the one told.
// A hook set by someone else (a test) is left as it is.
void UI_SkinList::InstallSkinHooks() {
    if (!PlayerSkinData::OnGachaFinish) {
        PlayerSkinData::OnGachaFinish = [](PlayerSkinItemData&) {
            if (auto* list = Instance()) list->OnGachaFinish();
        };
    }
    if (!PlayerSkinData::OnSkinApplied) {
        PlayerSkinData::OnSkinApplied = [](PlayerSkinItemData& skin) {
            if (auto* list = Instance()) list->SelectItem(skin.id);
        };
    }
}

void UI_SkinList::Awake() {
    ViewElementLifeCycle::Awake();
    InstallSkinHooks();
    FindParts();
    if (auto* tab = tabControl.Get()) tab->OnTabChange.AddListener([this] { OnTabChange(); });
    BuildItems();
}

void UI_SkinList::BuildItems() {
    auto* skins = Skins();
    auto* templ = skinItem.Get();
    // The built flag is set only past this check, so a page that woke before the skin system
    // existed tries again at its next show, while a built page does not make its items twice.
    if (m_built || !skins || !templ) return;
    m_built = true;
    // The groups may have no toggle on while the items are added and switched one by one; the
    // stricter rule comes back at the end, once the worn items are on.
    for (auto& root : roots)
        if (auto* group = root.Get()) group->SetAllowSwitchOff(true);
    auto* status = skins->playerStatus.get();
    const std::string worn[3] = {status ? status->CurrentHead() : "",
                                 status ? status->CurrentBody() : "",
                                 status ? status->CurrentBoard() : ""};
    for (int kind = 0; kind < 3; ++kind) {
        auto* group = roots[static_cast<size_t>(kind)].Get();
        if (!group) continue;
        for (auto* skin : skins->Skins(KindOf(kind))) {
            if (!skin) continue;
            auto* copy = engine::Engine::Current().Instantiate(*templ, group->gameObject());
            if (!copy) continue;
            copy->SetName(skin->id);
            copy->SetActive(true);
            auto* item = copy->GetComponent<UI_SkinItem>();
            if (!item) continue;
            const bool isWorn = skin->id == worn[kind];
            item->SetDate(skin);
            item->RefreshView();
            // SetToggle switches the toggle before it adds the selection handler, so building puts
            // no skin on. The handler therefore does not draw the hint either, and SetSelectHint
            // has to do it here.
            item->SetToggle(group, isWorn);
            item->SetSelectHint(isWorn);
            skinItems.emplace_back(item);
            if (IsSpecial(*skin))
                copy->transform()->SetAsFirstSibling();
            else
                ++SkinCount(kind);
        }
    }
    for (auto& root : roots)
        if (auto* group = root.Get()) group->SetAllowSwitchOff(false);
}

void UI_SkinList::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    // The preview rider's camera draws only while the page is up.
    if (auto* camera = SkinPreviewCamera::Find()) camera->SetShown(true);
    // The page's picture of the preview shows what the preview camera draws; without its
    // texture it stays hidden rather than drawing a blank box.
    if (auto* picture = previewImage.Get()) {
        const bool drawable =
            !picture->texture().empty() && engine::Resources::Load(picture->texture()) != nullptr;
        picture->gameObject()->SetActive(drawable);
    }
    InstallSkinHooks();
    // BuildItems already selects the worn skins, so only a list built earlier needs its toggles
    // put back. RefreshView follows in both cases, since neither path counts the unlocked skins or
    // picks the visible list.
    if (m_built)
        SelectWornSkins();
    else
        BuildItems();
    RefreshView();
}

// Every later show starts as the first did: in each list the worn skin's item is on and marked,
// so a skin only tried on before the page was left no longer reads as selected. The toggles are
// switched with their handlers taken off, so nothing is put on again (and no new mark cleared).
void UI_SkinList::SelectWornSkins() {
    auto* skins = Skins();
    auto* status = skins ? skins->playerStatus.get() : nullptr;
    if (!status) return;
    const std::string worn[3] = {status->CurrentHead(), status->CurrentBody(),
                                 status->CurrentBoard()};
    for (auto& root : roots)
        if (auto* group = root.Get()) group->SetAllowSwitchOff(true);
    for (auto& handle : skinItems) {
        auto* item = handle.Get();
        auto* t = item ? item->toggle.Get() : nullptr;
        if (!t || !item->data) continue;
        const int kind = static_cast<int>(item->data->Kind());
        const bool isWorn = item->data->id == worn[kind];
        // Has to come before SetToggle: with the old handler still attached, switching the toggle
        // would put the skin on. SetToggle attaches the handler again afterwards.
        t->onValueChanged.RemoveAllListeners();
        item->SetToggle(roots[static_cast<size_t>(kind)].Get(), isWorn);
        item->SetSelectHint(isWorn);
    }
    for (auto& root : roots)
        if (auto* group = root.Get()) group->SetAllowSwitchOff(false);
}

void UI_SkinList::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    auto* c = Controller();
    gachaBtn.Reset(c ? c->GetViewPageElementComponentByName<engine::Button>(kPage, kGachaItem)
                     : nullptr);
    RefreshGachaBtn();
}

void UI_SkinList::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    // A sold-out list may have switched the button off, so it is made pressable again before
    // leaving; the next page change works out its state anew.
    if (auto* b = gachaBtn.Get()) b->SetInteractable(true);
}

void UI_SkinList::OnStartLeave() {
    ViewElementLifeCycle::OnStartLeave();
    if (auto* preview = Preview()) preview->LoadSavedSet();
    if (auto* camera = SkinPreviewCamera::Find()) camera->SetShown(false);
}

void UI_SkinList::OnTabChange() {
    // The new tab is stored first because both refreshes read it, and RefreshView goes before
    // RefreshGachaBtn because it supplies the unlocked count for the sold-out check.
    if (auto* tab = tabControl.Get())
        currentListStatus = static_cast<SkinListStatus>(tab->currentSelectedToggleIndex);
    RefreshView();
    RefreshGachaBtn();
    if (auto* preview = Preview()) preview->LoadSavedSet();
}

void UI_SkinList::RefreshView() {
    for (int kind = 0; kind < 3; ++kind) UnlockedCount(kind) = 0;
    for (auto& handle : skinItems) {
        auto* item = handle.Get();
        if (!item || !item->data) continue;
        item->RefreshView();
        const auto& skin = *item->data;
        // Only skins the player holds for good count: a Normal skin owned through watched ads
        // alone does not.
        const bool counted =
            skin.unlockMethod == Method::Direct || (!IsSpecial(skin) && skin.isUnlock);
        // Direct skins count whatever isUnlock says, VIP and TV_Man skins do not count at all, and
        // the rest go by the isUnlock field, not by IsUnlock() as the ordering does.
        if (counted) ++UnlockedCount(static_cast<int>(skin.Kind()));
    }
    const int shown = static_cast<int>(currentListStatus);
    for (int kind = 0; kind < 3; ++kind) {
        auto* group = roots[static_cast<size_t>(kind)].Get();
        if (group) group->gameObject()->SetActive(kind == shown);
    }
    auto* group = shown >= 0 && shown < 3 ? roots[static_cast<size_t>(shown)].Get() : nullptr;
    if (auto* scroll = scrollRect.Get(); scroll && group) {
        auto* content = engine::RectTransform::Of(group->gameObject());
        // The list is as tall as its rows, so that the view scrolls over all of them.
        if (auto* grid = group->gameObject()->GetComponent<engine::GridLayoutGroup>();
            grid && content) {
            const int columns = std::max(1, grid->constraintCount());
            int children = 0;
            auto* t = group->transform();
            for (int i = 0; i < t->childCount(); ++i)
                if (t->GetChild(i)->gameObject()->activeSelf()) ++children;
            // Rounds up, so a partly filled row gets its full height: 7 active children in 3
            // columns give (7 + 2) / 3 = 3 rows. The spacing is added for each row, which leaves
            // one spacing below the last.
            const int rows = (children + columns - 1) / columns;
            const float height =
                static_cast<float>(rows) * (grid->cellSize().y + grid->spacing().y);
            auto size = content->sizeDelta();
            content->SetSizeDelta(engine::Vector2(size.x, height));
        }
        scroll->m_Content.Reset(content);
        // 1 is the top, so each refresh scrolls the list back to its start.
        scroll->SetVerticalNormalizedPosition(1);
    }
    RefreshItemOrders();
}

void UI_SkinList::RefreshItemOrders() {
    std::vector<UI_SkinItem*> items;
    for (auto& handle : skinItems)
        if (auto* item = handle.Get(); item && item->data) items.push_back(item);
    // Sorts from the back of the list to the front, since the loop below moves each item to the
    // first place in turn and the last one moved ends on top. A locked ordinary skin has key (0,
    // 0), an unlocked one (0, 1), a locked VIP one (1, 0) and an unlocked VIP one (1, 1), so the
    // display runs from unlocked special skins down to locked ordinary ones. Items with equal keys
    // end up in reverse catalogue order.
    std::stable_sort(items.begin(), items.end(), [](UI_SkinItem* a, UI_SkinItem* b) {
        const auto key = [](const PlayerSkinItemData& s) {
            return std::pair<int, int>(IsSpecial(s) ? 1 : 0, s.IsUnlock() ? 1 : 0);
        };
        return key(*a->data) < key(*b->data);
    });
    for (auto* item : items) item->transform()->SetAsFirstSibling();
    // The grids place their cells in sibling order; a new order needs a new layout.
    for (auto& root : roots)
        if (auto* group = root.Get())
            engine::LayoutRebuilder::MarkLayoutForRebuild(
                engine::RectTransform::Of(group->gameObject()));
}

std::string UI_SkinList::PriceText(int price, bool enough) {
    std::string text =
        price == 0 ? std::string(SkinPageTerms::kSpriteCoin) +
                         engine::LocalizationManager::GetTranslation(SkinPageTerms::kFree) + "!"
                   : std::string(SkinPageTerms::kSpriteCoin) + std::to_string(price);
    // The colour goes around the finished text, so the coin sprite tag and the price or free text
    // lie in one colour span.
    if (!enough) text = std::string("<color=") + kShortColor + ">" + text + "</color>";
    return text;
}

void UI_SkinList::RefreshGachaBtn() {
    auto* button = gachaBtn.Get();
    if (!button) return;
    auto* t = button->transform();
    // Finishes a pop still running on the button, so quick tab changes do not stack scale tweens.
    // The pop plays for a sold-out kind too, since that check comes after it.
    engine::TweenManager::Current().Complete(t);
    engine::ScaleTo(*t, 1.0f, kGachaPopTime)
        .SetEase(QuillbeamGames::EaseUtility::TweenEase(QuillbeamGames::EaseStyle::BackEaseOut))
        .From(engine::Vector3{kGachaPopFrom, kGachaPopFrom, kGachaPopFrom});
    const int kind = static_cast<int>(currentListStatus);
    auto* skins = Skins();
    // Also covers a tab out of range, a missing skin system and an empty list: 0 unlocked against
    // 0 skins reads as sold out. The range test must stay ahead of the counter calls, which would
    // map a wrong kind to board paints.
    if (kind < 0 || kind > 2 || !skins || UnlockedCount(kind) >= SkinCount(kind)) {
        SetGachaBtnSoldOut();
        return;
    }
    const int price = skins->GetGachaPrice(KindOf(kind));
    auto* linker = button->gameObject()->GetComponent<ReferenceLinker>();
    if (!linker) linker = button->gameObject()->AddComponent<ReferenceLinker>();
    for (const char* key : {kIconKey, kNotifyKey}) {
        if (!linker->Has(key))
            if (auto* o = button->gameObject()->Find(key))
                ReferenceLinker::ArrayDictionary::Set(linker->data, key, o);
    }
    if (auto* icon = linker->Get<engine::Image>(kIconKey)) {
        icon->m_sprite = kind == 0 ? img_head : kind == 1 ? img_body : img_board;
        icon->SetAllDirty();
    }
    auto* coins = Coins();
    // Without a currency system the price is drawn as too high. The button stays pressable either
    // way; the colour is the only sign given here.
    const bool enough = coins && coins->VerifyCurrencyEnough(Currency::Type::Coin, price);
    auto* label = button->gameObject()->Find("Label");
    LocalizeExtensions::SetText(
        label ? label->GetComponent<engine::Localize>() : nullptr,
        engine::LocalizationManager::GetTranslation(SkinPageTerms::kPurchaseGacha) + " " +
            PriceText(price, enough));
    button->SetInteractable(true);
    if (auto* notify = linker->Get(kNotifyKey)) notify->SetActive(price == 0);
}

// Finds its parts by child name rather than through the linker, because RefreshGachaBtn can come
// here before it has added one.
void UI_SkinList::SetGachaBtnSoldOut() {
    auto* button = gachaBtn.Get();
    if (!button) return;
    button->SetInteractable(false);
    auto* label = button->gameObject()->Find("Label");
    if (auto* localize = label ? label->GetComponent<engine::Localize>() : nullptr) {
        localize->mTerm = SkinPageTerms::kPurchaseSoldOut;
        localize->OnLocalize();
    }
    // A sold-out kind offers no free draw: the mark of the kind shown before goes.
    if (auto* notify = button->gameObject()->Find(kNotifyKey)) notify->SetActive(false);
}

void UI_SkinList::OnGachaFinish() {
    // RefreshView recounts first: if the draw gave the last missing skin, RefreshGachaBtn then
    // finds the counts equal and shows the button as sold out.
    RefreshView();
    RefreshGachaBtn();
    RefreshItemOrders();
}

void UI_SkinList::SelectItem(const std::string& skinID) {
    for (auto& handle : skinItems) {
        auto* item = handle.Get();
        if (!item || !item->data || item->data->id != skinID) continue;
        if (auto* t = item->toggle.Get()) t->SetIsOn(true);
        return;
    }
}

}  // namespace Game

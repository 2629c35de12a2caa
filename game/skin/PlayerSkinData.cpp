/*
 * Builds the skin catalogue, tracks what is worn and sells random draws. Init loads and checks the
 * lists, links each skin back to this object, and loads the worn set last; the lookups, prices and
 * dots then work from those lists. A draw reads the price, checks for a candidate and enough
 * coins, unlocks a skin, opens the reward overlay and charges. Closing the overlay leads to the
 * wear offer, whose confirmation goes through SetSkin to the change event and the worn set. Raw
 * skin pointers are handed around freely, so the lists must keep their skins alive while a screen
 * can still call back.
 */
#include "game/skin/PlayerSkinData.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_MessageBox.h"
#include "game/screens/UI_Notify.h"
#include "game/skin/SkinCatalogue.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/RandomUtility.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

std::function<void()> PlayerSkinData::ShowCurrencyNotEnoughBubble;
std::function<void(PlayerSkinItemData&)> PlayerSkinData::OnGachaFinish;
std::function<void(PlayerSkinItemData&)> PlayerSkinData::OnSkinApplied;

// The hooks are static and outlive any one skin system, so whatever they captured stays referenced
// until they are emptied here. Empty hooks put Gacha back on its screen fallbacks.
void PlayerSkinData::ResetStatics() {
    ShowCurrencyNotEnoughBubble = nullptr;
    OnGachaFinish = nullptr;
    OnSkinApplied = nullptr;
}

PlayerSkinData* PlayerSkinData::Current() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<PlayerSkinData>() : nullptr;
}

void PlayerSkinData::LogSkinUse() {
    auto* skins = Current();
    if (!skins || !skins->playerStatus) return;
    // These reads can write: a worn id that is unknown or not owned is replaced by the default and
    // saved before it is logged.
    auto& worn = *skins->playerStatus;
    AnalyticsManager::LogCustomEvent("SkinUse", {{"Skin_Head", worn.CurrentHead()},
                                                 {"Skin_Body", worn.CurrentBody()},
                                                 {"Skin_Board", worn.CurrentBoard()}});
}

bool PlayerSkinData::NotifyShows(int32_t notifyType) {
    auto* skins = Current();
    if (!skins) return false;
    using Type = UI_Notify::NotifyType;
    // The value arrives as a plain integer and may match no enumerator; the default branch covers
    // that.
    switch (static_cast<Type>(notifyType)) {
        case Type::Skin:
            return skins->IsAnyNewSkin() || skins->IsAnyFree();
        case Type::Skin_Head:
            return skins->IsNewHead() || skins->IsHeadFree();
        case Type::Skin_Body:
            return skins->IsNewBody() || skins->IsBodyFree();
        case Type::Skin_Board:
            return skins->IsNewBoard() || skins->IsBoardFree();
        default:
            return false;
    }
}

namespace {

const char* KindName(SkinKind kind) {
    switch (kind) {
        case SkinKind::Head:
            return "head";
        case SkinKind::BodyPaint:
            return "body paint";
        case SkinKind::BoardPaint:
        default:
            return "board paint";
    }
}

const char* DefaultId(SkinKind kind) {
    switch (kind) {
        case SkinKind::Head:
            return PlayerSkinData::DefaultHeadId;
        case SkinKind::BodyPaint:
            return PlayerSkinData::DefaultBodyId;
        case SkinKind::BoardPaint:
        default:
            return PlayerSkinData::DefaultBoardId;
    }
}

// Keeps the first skin of each id (and drops empty entries), logging every other one.
template <class T>
void DropDuplicates(std::vector<std::shared_ptr<T>>& list, SkinKind kind) {
    // Ids A, B, A leave A, B in their original order. Dropping the null entries here is also what
    // lets Init dereference every list element without a check.
    std::set<std::string> seen;
    std::vector<std::shared_ptr<T>> kept;
    for (auto& skin : list) {
        if (!skin) continue;
        if (!seen.insert(skin->id).second) {
            engine::Log::Error(std::string("PlayerSkinData: the ") + KindName(kind) + " id \"" +
                               skin->id + "\" is listed more than once; the first is kept");
            continue;
        }
        kept.push_back(skin);
    }
    list = std::move(kept);
}

// Exact match in list order, null entries skipped. The pointer is borrowed from the list's
// shared_ptr and must not be kept past the list's own hold on the skin.
template <class T>
T* Find(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    for (auto& skin : list)
        if (skin && skin->id == id) return skin.get();
    return nullptr;
}

template <class T>
T* FindOrDefault(const std::vector<std::shared_ptr<T>>& list, const std::string& id,
                 const char* defaultId) {
    if (auto* found = Find(list, id)) return found;
    // Still null when the catalogue lacks the default skin, so callers have to handle that.
    return Find(list, defaultId);
}

// The single test for what a draw may hand out. IsAvailableToDraw and GetOneNotOwned share it, so
// a kind reported as drawable really has a candidate; skins with another unlock method never enter
// the draw.
bool IsDrawable(const PlayerSkinItemData& skin) {
    return skin.unlockMethod == PlayerSkinItemData::UnlockMethod::Normal && !skin.IsUnlock();
}

// What differs between the kinds in a draw: the translation term and reward type for the overlay,
// and the analytics event with its parameter name. Keeping these in one row lets Gacha stay free
// of per-kind branches.
struct DrawRow {
    const char* displayTerm;
    UI_GetReward::RewardType rewardType;
    const char* event;
    const char* parameter;
};

DrawRow DrawRowOf(SkinKind kind) {
    switch (kind) {
        case SkinKind::Head:
            return {"Head", UI_GetReward::RewardType::Other, "GachaHead", "Skin_Head"};
        case SkinKind::BodyPaint:
            return {"Body", UI_GetReward::RewardType::SkinBody, "GachaBody", "Skin_Body"};
        case SkinKind::BoardPaint:
        default:
            return {"Skateboard", UI_GetReward::RewardType::SkinBoard, "GachaBoard", "Skin_Board"};
    }
}

}  // namespace

// ---- the worn set ----

namespace {

std::string CurrentOf(PlayerSkinData::PlayerStatus& status, std::string& member, SkinKind kind) {
    // The skin with exactly that id: an id that names no skin (an old store, an edited one)
    // reads as the default too, rather than as the default's look under a stranger's name.
    auto* data = status.playerSkinData;
    PlayerSkinItemData* skin = data ? data->FindSkin(kind, member) : nullptr;
    // The comparison with the default stops repeated saving: if the default skin itself is missing
    // or locked, the id is already the default and is returned without another write. A status
    // without its back-pointer finds no skin, so any other id is reset.
    if ((!skin || !skin->IsUnlock()) && member != DefaultId(kind)) {
        member = DefaultId(kind);
        status.Save();
    }
    return member;
}

// Wears an owned skin of exactly that id; anything else changes nothing.
void StoreIfOwned(PlayerSkinData::PlayerStatus& status, std::string& member, SkinKind kind,
                  const std::string& id) {
    auto* data = status.playerSkinData;
    auto* skin = data ? data->FindSkin(kind, id) : nullptr;
    if (!skin || !skin->IsUnlock()) return;
    member = id;
    status.Save();
}

}  // namespace

std::string PlayerSkinData::PlayerStatus::CurrentHead() {
    return CurrentOf(*this, head, SkinKind::Head);
}

std::string PlayerSkinData::PlayerStatus::CurrentBody() {
    return CurrentOf(*this, body, SkinKind::BodyPaint);
}

std::string PlayerSkinData::PlayerStatus::CurrentBoard() {
    return CurrentOf(*this, board, SkinKind::BoardPaint);
}

void PlayerSkinData::PlayerStatus::SetHead(const std::string& id) {
    StoreIfOwned(*this, head, SkinKind::Head, id);
}

void PlayerSkinData::PlayerStatus::SetBody(const std::string& id) {
    StoreIfOwned(*this, body, SkinKind::BodyPaint, id);
}

void PlayerSkinData::PlayerStatus::SetBoard(const std::string& id) {
    StoreIfOwned(*this, board, SkinKind::BoardPaint, id);
}

// Writes the whole entity, so a change to one id stores all three.
void PlayerSkinData::PlayerStatus::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

// ---- the skin system ----

void PlayerSkinData::Init() {
    // The file has to be read before the check, since the check removes null and duplicate entries
    // that the loops below would otherwise touch.
    if (!catalogueFile.empty()) SkinCatalogue::Load(*this, catalogueFile);
    CheckCatalogue();
    auto* app = ApplicationController::Instance;
    // The back-pointer and injected services are set before Load, so they are in place while a
    // skin reads its stored state. Without a controller the injection is skipped and loading still
    // goes on.
    auto prepare = [&](PlayerSkinItemData& skin) {
        if (app) app->ResolveInjection(&skin);
        skin.playerSkinData = this;
        skin.Load();
    };
    for (auto& skin : headDatas) prepare(*skin);
    for (auto& skin : bodyPaintDatas) prepare(*skin);
    for (auto& skin : boardPaintDatas) prepare(*skin);
    playerStatus = EntityToPrefs::PrefsMapper::Load<PlayerStatus>();
    if (app) app->ResolveInjection(playerStatus.get());
    // Needed before anyone reads the worn set: with a null back-pointer CurrentOf would find no
    // skin, put the defaults on and save them over the stored choice.
    playerStatus->playerSkinData = this;
}

void PlayerSkinData::CheckCatalogue() {
    DropDuplicates(headDatas, SkinKind::Head);
    DropDuplicates(bodyPaintDatas, SkinKind::BodyPaint);
    DropDuplicates(boardPaintDatas, SkinKind::BoardPaint);
    // Runs after the duplicates are gone. Problems are only logged: a missing default later shows
    // as a null lookup, and an empty price list makes IsAvailableToDraw false.
    for (auto kind : {SkinKind::Head, SkinKind::BodyPaint, SkinKind::BoardPaint}) {
        if (!FindSkin(kind, DefaultId(kind)))
            engine::Log::Error(std::string("PlayerSkinData: the ") + KindName(kind) +
                               " catalogue has no default skin \"" + DefaultId(kind) + "\"");
        if (GachaPrices(kind).empty())
            engine::Log::Error(std::string("PlayerSkinData: the ") + KindName(kind) +
                               " price list is empty; that kind cannot be drawn");
    }
}

PlayerSkinItemData_Head* PlayerSkinData::GetHeadData(const std::string& id) const {
    return FindOrDefault(headDatas, id, DefaultHeadId);
}

PlayerSkinItemData_BodyPaint* PlayerSkinData::GetBodyPaintData(const std::string& id) const {
    return FindOrDefault(bodyPaintDatas, id, DefaultBodyId);
}

PlayerSkinItemData_BoardPaint* PlayerSkinData::GetBoardPaintData(const std::string& id) const {
    return FindOrDefault(boardPaintDatas, id, DefaultBoardId);
}

PlayerSkinItemData* PlayerSkinData::FindSkin(SkinKind kind, const std::string& id) const {
    switch (kind) {
        case SkinKind::Head:
            return Find(headDatas, id);
        case SkinKind::BodyPaint:
            return Find(bodyPaintDatas, id);
        case SkinKind::BoardPaint:
        default:
            return Find(boardPaintDatas, id);
    }
}

// Returns a fresh vector of borrowed pointers, so callers may reorder or filter it without
// disturbing the catalogue; GetOneNotOwned relies on that when it shuffles. Null entries are
// skipped, which keeps the callers free of null checks.
std::vector<PlayerSkinItemData*> PlayerSkinData::Skins(SkinKind kind) const {
    std::vector<PlayerSkinItemData*> out;
    auto add = [&out](const auto& list) {
        for (auto& skin : list)
            if (skin) out.push_back(skin.get());
    };
    switch (kind) {
        case SkinKind::Head:
            add(headDatas);
            break;
        case SkinKind::BodyPaint:
            add(bodyPaintDatas);
            break;
        case SkinKind::BoardPaint:
            add(boardPaintDatas);
            break;
    }
    return out;
}

void PlayerSkinData::SetHead(const std::string& id) {
    // Raised before and regardless of the ownership check, so a skin that is not owned can be
    // tried on while the stored choice stays as it was. A listener that reads the worn set during
    // the event still gets the previous id.
    OnHeadChange.Invoke(id);
    if (playerStatus) playerStatus->SetHead(id);
}

void PlayerSkinData::SetBody(const std::string& id) {
    OnBodyChange.Invoke(id);
    if (playerStatus) playerStatus->SetBody(id);
}

void PlayerSkinData::SetBoard(const std::string& id) {
    OnBoardChange.Invoke(id);
    if (playerStatus) playerStatus->SetBoard(id);
}

void PlayerSkinData::SetSkin(SkinKind kind, const std::string& id) {
    switch (kind) {
        case SkinKind::Head:
            SetHead(id);
            break;
        case SkinKind::BodyPaint:
            SetBody(id);
            break;
        case SkinKind::BoardPaint:
            SetBoard(id);
            break;
    }
}

bool PlayerSkinData::IsNew(SkinKind kind) const {
    for (auto* skin : Skins(kind))
        if (skin->IsNew()) return true;
    return false;
}

bool PlayerSkinData::IsAvailableToDraw(SkinKind kind) const {
    // Checked first because a kind without prices reports a price of 0, which would otherwise pass
    // for a free draw.
    if (GachaPrices(kind).empty()) return false;
    for (auto* skin : Skins(kind))
        if (IsDrawable(*skin)) return true;
    return false;
}

const std::vector<int32_t>& PlayerSkinData::GachaPrices(SkinKind kind) const {
    switch (kind) {
        case SkinKind::Head:
            return gachaPrice_head;
        case SkinKind::BodyPaint:
            return gachaPrice_body;
        case SkinKind::BoardPaint:
        default:
            return gachaPrice_board;
    }
}

int32_t PlayerSkinData::GetGachaPrice(SkinKind kind) const {
    const auto& prices = GachaPrices(kind);
    // Guards back() below, which is undefined on an empty vector.
    if (prices.empty()) return 0;
    size_t owned = 0;
    for (auto* skin : Skins(kind))
        if (skin->unlockMethod == PlayerSkinItemData::UnlockMethod::Normal && skin->IsUnlock())
            ++owned;
    // With prices 0, 100, 300 the first draw costs 0, the second 100, the third and all later ones
    // 300. Owned skins with another unlock method don't move the index.
    return owned < prices.size() ? prices[owned] : prices.back();
}

bool PlayerSkinData::IsFree(SkinKind kind) const {
    // The emptiness test separates a real price of 0 from the 0 that GetGachaPrice returns for a
    // kind without prices.
    return !GachaPrices(kind).empty() && GetGachaPrice(kind) == 0;
}

bool PlayerSkinData::GachaHead(engine::Vector3) {
    return Gacha(SkinKind::Head);
}

bool PlayerSkinData::GachaBody(engine::Vector3) {
    return Gacha(SkinKind::BodyPaint);
}

bool PlayerSkinData::GachaBoard(engine::Vector3) {
    return Gacha(SkinKind::BoardPaint);
}

bool PlayerSkinData::Gacha(SkinKind kind) {
    // Read before Unlock, because the price depends on the number of owned Normal skins. With
    // prices 0, 100, 300 and one owned, this draw costs 100; asking again after the unlock would
    // give 300.
    const int32_t price = GetGachaPrice(kind);
    if (!IsAvailableToDraw(kind)) return false;
    // A price of 0 skips the wallet, so a free draw works even without a currency system. With a
    // positive price, a missing currency system counts as too few coins.
    const bool enough = price <= 0 || (currencySystem && currencySystem->VerifyCurrencyEnough(
                                                             Currency::Type::Coin, price));
    // The first available target shows the bubble: the hook, then the injected UI manager, then
    // the current one. With none of them the draw still fails, just without a bubble.
    if (!enough) {
        if (ShowCurrencyNotEnoughBubble)
            ShowCurrencyNotEnoughBubble();
        else if (uIManager)
            uIManager->ShowCurrencyNotEnoughBubble();
        else if (auto* ui = UIManager::Current())
            ui->ShowCurrencyNotEnoughBubble();
        return false;
    }
    PlayerSkinItemData* skin = GetOneNotOwned(kind);
    if (!skin) return false;
    // Nothing has been changed up to here, so every earlier return leaves coins and skins
    // untouched.
    skin->Unlock();

    const DrawRow row = DrawRowOf(kind);
    UI_GetReward::PrizeData prize;
    prize.iconSprite = skin->itemSprite;
    prize.DisplayText = engine::LocalizationManager::GetTranslation(row.displayTerm);
    prize.rewardType = row.rewardType;
    prize.songPackType = SongPackType::A;
    // The callback runs later and holds raw pointers, so this object and the skin must still exist
    // when the overlay closes. The finish hook goes first, so the skin page can react before the
    // wear offer opens.
    UI_GetReward::Show({prize}, [this, skin] {
        if (OnGachaFinish) OnGachaFinish(*skin);
        ShowSkinApplyConfirm(skin);
    });
    // Uses the price saved at the top, not a fresh reading, since the unlock has already moved the
    // index.
    if (currencySystem) currencySystem->ConsumeCurrency(Currency::Type::Coin, price, "");
    AnalyticsManager::LogCustomEvent(row.event, {{row.parameter, skin->id}});
    // Comes after the unlock because the skin dots depend on it: the owned count sets the next
    // price, and with it whether a free draw is shown.
    UI_Notify::Refresh();
    return true;
}

void PlayerSkinData::ShowSkinApplyConfirm(PlayerSkinItemData* skinData) {
    if (!skinData) return;
    using Box = UI_MessageBox;
    std::vector<Box::BtnWrapper> buttons;
    // Cancel has no action, so declining leaves the worn set as it was; the skin stays owned.
    buttons.push_back({engine::LocalizationManager::GetTranslation("Cancel"), nullptr,
                       Box::BtnColor::PurpleBlue, true});
    buttons.push_back({engine::LocalizationManager::GetTranslation("Confirm"),
                       [this, skinData] {
                           // Kind() picks the matching setter, so one box serves heads, body
                           // paints and board paints. The skin is put on before OnSkinApplied
                           // runs, so the hook can read the new worn id.
                           SetSkin(skinData->Kind(), skinData->id);
                           if (OnSkinApplied) OnSkinApplied(*skinData);
                           // The controller's audio component is used whenever a controller
                           // exists; the injected pointer serves only when there is none. If the
                           // chosen one is null, the skin is worn without a sound.
                           auto* app = ApplicationController::Instance;
                           auto* audio = app ? app->GetComponentLifeCycle<AudioController>()
                                             : audioController;
                           if (audio) audio->PlaySFX_Wear();
                       },
                       Box::BtnColor::Green, true});
    Box::Show(engine::LocalizationManager::GetTranslation("ApplySkin"), "", std::move(buttons),
              skinData->itemSprite, Box::BtnLayout::Horizon, nullptr, true);
}

// Shuffles the candidates and takes the first, so the choice comes from the shared random utility.
// It doesn't look at prices and changes no ownership: the caller unlocks the result.
PlayerSkinItemData* PlayerSkinData::GetOneNotOwned(SkinKind kind) const {
    std::vector<PlayerSkinItemData*> candidates;
    for (auto* skin : Skins(kind))
        if (IsDrawable(*skin)) candidates.push_back(skin);
    // front() on an empty vector is undefined, so an exhausted kind has to leave here.
    if (candidates.empty()) return nullptr;
    QuillbeamGames::RandomUtility::Shuffle(candidates);
    return candidates.front();
}

// The downcast holds because GetOneNotOwned(SkinKind::Head) picks from headDatas alone; a null
// result stays null. The two methods below rely on the same pairing of kind and list.
PlayerSkinItemData_Head* PlayerSkinData::GetOneNotOwnedHeadData() const {
    return static_cast<PlayerSkinItemData_Head*>(GetOneNotOwned(SkinKind::Head));
}

PlayerSkinItemData_BodyPaint* PlayerSkinData::GetOneNotOwnedBodyPaintData() const {
    return static_cast<PlayerSkinItemData_BodyPaint*>(GetOneNotOwned(SkinKind::BodyPaint));
}

PlayerSkinItemData_BoardPaint* PlayerSkinData::GetOneNotOwnedBoardPaintData() const {
    return static_cast<PlayerSkinItemData_BoardPaint*>(GetOneNotOwned(SkinKind::BoardPaint));
}

}  // namespace Game

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "game/skin/PlayerSkinItemData.h"
#include "gamesystem/AssetLifeCycle.h"

namespace Game {

class AudioController;
class CurrencySystem;
class UIManager;

// The skin system (a data-asset system): the catalogue of heads, body paints and board paints,
// the worn set, the price of the next random draw of each kind and the draw itself. Skins and
// the worn set are loaded once by Init and saved after every change. The catalogue comes from a
// content file (`catalogueFile`), or from the lists as they were filled when that is empty.
// Main thread only.
class PlayerSkinData : public QuillbeamGames::GameSystem::AssetLifeCycle {
  public:
    static constexpr const char* DefaultHeadId = "Head_00";
    static constexpr const char* DefaultBodyId = "BodyPaint_00";
    static constexpr const char* DefaultBoardId = "BoardPaint_00";
    static constexpr const char* kDefaultCatalogueFile = "Skins/Skins.json";

    // The worn set: the ids of the head, body paint and board paint put on. Stored as the
    // single entity "PlayerStatus". Reading a worn skin that is not owned (any more), or an id
    // that names no skin of the kind, puts the kind's default on and saves.
    class PlayerStatus : public engine::Object {
      public:
        // Injected.
        PlayerSkinData* playerSkinData = nullptr;
        // Stored.
        std::string head = DefaultHeadId;
        std::string body = DefaultBodyId;
        std::string board = DefaultBoardId;

        std::string CurrentHead();
        std::string CurrentBody();
        std::string CurrentBoard();
        // Each stores the id (saved) when the kind has an owned skin of exactly that id;
        // otherwise nothing.
        void SetHead(const std::string& id);
        void SetBody(const std::string& id);
        void SetBoard(const std::string& id);
        void Save();
    };

    // Injected.
    CurrencySystem* currencySystem = nullptr;
    AudioController* audioController = nullptr;
    UIManager* uIManager = nullptr;

    // Editor data: the price of the next draw of each kind, indexed by how many of the kind's
    // Normal skins are owned (past the end: the last entry).
    std::vector<int32_t> gachaPrice_head;
    std::vector<int32_t> gachaPrice_body;
    std::vector<int32_t> gachaPrice_board;
    // The catalogue in display order.
    std::vector<std::shared_ptr<PlayerSkinItemData_Head>> headDatas;
    std::vector<std::shared_ptr<PlayerSkinItemData_BodyPaint>> bodyPaintDatas;
    std::vector<std::shared_ptr<PlayerSkinItemData_BoardPaint>> boardPaintDatas;
    // Under the built-in content root; "" keeps the lists as they are.
    std::string catalogueFile;

    // Raised with the id whenever a skin of the kind is put on or tried on.
    engine::Event<const std::string&> OnHeadChange;
    engine::Event<const std::string&> OnBodyChange;
    engine::Event<const std::string&> OnBoardChange;

    std::shared_ptr<PlayerStatus> playerStatus;

    // Reads the catalogue (when a file is named), checks it (logged: a duplicate id in a kind,
    // which keeps the first; a missing default; an empty price list), injects and loads every
    // skin in list order, then loads the worn set.
    void Init() override;

    // The skin of the kind with the id, else the kind's default skin, else none.
    PlayerSkinItemData_Head* GetHeadData(const std::string& id) const;
    PlayerSkinItemData_BodyPaint* GetBodyPaintData(const std::string& id) const;
    PlayerSkinItemData_BoardPaint* GetBoardPaintData(const std::string& id) const;
    // The kind's skin with exactly that id, or none.
    PlayerSkinItemData* FindSkin(SkinKind kind, const std::string& id) const;
    // The kind's skins in catalogue order.
    std::vector<PlayerSkinItemData*> Skins(SkinKind kind) const;

    // Raise the kind's change event with the id, then let the worn set store it (when owned).
    void SetHead(const std::string& id);
    void SetBody(const std::string& id);
    void SetBoard(const std::string& id);
    void SetSkin(SkinKind kind, const std::string& id);

    bool IsNewHead() const { return IsNew(SkinKind::Head); }
    bool IsNewBody() const { return IsNew(SkinKind::BodyPaint); }
    bool IsNewBoard() const { return IsNew(SkinKind::BoardPaint); }
    bool IsAnyNewSkin() const { return IsNewHead() || IsNewBody() || IsNewBoard(); }
    bool IsNew(SkinKind kind) const;

    // At least one Normal skin of the kind is not owned (and the kind has prices).
    bool IsHeadAvailableToDraw() const { return IsAvailableToDraw(SkinKind::Head); }
    bool IsBodyAvailableToDraw() const { return IsAvailableToDraw(SkinKind::BodyPaint); }
    bool IsBoardAvailableToDraw() const { return IsAvailableToDraw(SkinKind::BoardPaint); }
    bool IsAnySkinAvailableToDraw() const {
        return IsHeadAvailableToDraw() || IsBodyAvailableToDraw() || IsBoardAvailableToDraw();
    }
    bool IsAvailableToDraw(SkinKind kind) const;

    // Price of the next draw of the kind; 0 for a kind without prices (which cannot be drawn).
    int32_t GetGachaHeadPrice() const { return GetGachaPrice(SkinKind::Head); }
    int32_t GetGachaBodyPrice() const { return GetGachaPrice(SkinKind::BodyPaint); }
    int32_t GetGachaBoardPrice() const { return GetGachaPrice(SkinKind::BoardPaint); }
    int32_t GetGachaPrice(SkinKind kind) const;
    bool IsHeadFree() const { return IsFree(SkinKind::Head); }
    bool IsBodyFree() const { return IsFree(SkinKind::BodyPaint); }
    bool IsBoardFree() const { return IsFree(SkinKind::BoardPaint); }
    bool IsAnyFree() const { return IsHeadFree() || IsBodyFree() || IsBoardFree(); }
    // The kind can be drawn and its price is 0.
    bool IsFree(SkinKind kind) const;

    // One draw of the kind. False, taking nothing, when no Normal skin of the kind is left
    // unowned, or (with the not-enough-coins bubble) when the coins are short. Otherwise a
    // random unowned Normal skin is unlocked, the reward overlay shows it (when it closes: the
    // skin page's finish and the offer to wear it), the price is taken, the draw is logged and
    // the dots are refreshed. `btnPos` is not used.
    bool GachaHead(engine::Vector3 btnPos = {});
    bool GachaBody(engine::Vector3 btnPos = {});
    bool GachaBoard(engine::Vector3 btnPos = {});
    bool Gacha(SkinKind kind);

    // The message box that offers to wear the skin ("Cancel", "Confirm").
    void ShowSkinApplyConfirm(PlayerSkinItemData* skinData);

    // A random unowned Normal skin of the kind (the shared shuffle), or none.
    PlayerSkinItemData_Head* GetOneNotOwnedHeadData() const;
    PlayerSkinItemData_BodyPaint* GetOneNotOwnedBodyPaintData() const;
    PlayerSkinItemData_BoardPaint* GetOneNotOwnedBoardPaintData() const;
    PlayerSkinItemData* GetOneNotOwned(SkinKind kind) const;

    // The price list of the kind.
    const std::vector<int32_t>& GachaPrices(SkinKind kind) const;

    // Hooks that tests and the run's stand-ins replace; while empty the screens are used.
    // The not-enough-coins bubble.
    static std::function<void()> ShowCurrencyNotEnoughBubble;
    // Called when a draw's overlay closes, before the wear offer (the skin page's finish).
    static std::function<void(PlayerSkinItemData&)> OnGachaFinish;
    // Called after "Confirm" has put a skin on (the skin page selects it).
    static std::function<void(PlayerSkinItemData&)> OnSkinApplied;
    static void ResetStatics();

    // "SkinUse" with the worn head, body paint and board paint ("Skin_Head", "Skin_Body",
    // "Skin_Board"), logged at every run's start; nothing without a skin system.
    static void LogSkinUse();

    // The application controller's skin system, or none.
    static PlayerSkinData* Current();
    // The skin dots (by their UI_Notify kind value: Skin 2, Skin_Head 6, Skin_Body 7,
    // Skin_Board 8): a new skin of the kind (any kind for Skin), or a free draw. False for any
    // other value and without a skin system.
    static bool NotifyShows(int32_t notifyType);

  private:
    void CheckCatalogue();
};

}  // namespace Game

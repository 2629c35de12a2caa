#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Animator;
class AudioClip;
class Button;
class GameObject;
class Image;
class Leaderboard;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace engine
namespace QuillbeamGames {
class Gradient;
}

namespace Game {

class AudioController;
class PlayerSystem;
class RuntimePackData;
class SongListStatus;
class SongSaveDataManager;
class UI_TabControl;

// The pack panel: the selected pack and difficulty (names, tape, colours, cover, leaderboard
// rank and pack score, player icon), its difficulty tabs and the buttons that cycle the
// difficulty and open the pack list, the pack song list and the leaderboard. One sits on the
// battle page, one on the pack song list. Parts are found by name below its object when it wakes
// (see FindParts) unless set before. Main thread only.
class UI_PackInfo : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kInsertState = "Insert";
    static constexpr const char* kRankDefault = "# --";
    static constexpr const char* kScoreFormat = "Pack Score :   <size=115%><i>{0}</i>";

    // Injected (the application controller's systems when left empty).
    AudioController* audioController = nullptr;
    PlayerSystem* playerSystem = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    engine::Handle<UI_TabControl> typeTab;
    engine::Handle<engine::Button> packSelectButton, switchTypeButton, leaderBoardButton,
        songPackInfoBtn;
    engine::Handle<engine::Text> packNameText, packTypeText, leaderBoardRankText,
        leaderBoardScoreText;
    engine::Handle<engine::GameObject> completeMask;
    engine::Handle<engine::RawImage> playerIcon;
    // Leaderboard objects by id, made on first use and kept for the panel's life.
    std::map<std::string, std::shared_ptr<engine::Leaderboard>> leaderboardCache;
    engine::Handle<engine::Image> tapeView, hardTypeBG, hardTypeLineSide;
    engine::Handle<engine::Image> tapeRollView[2];
    engine::Handle<QuillbeamGames::Gradient> hardTypeLineGradient, hardTypeLineSideGradient;
    engine::Handle<engine::ParticleSystem> vfxFlash, vfxTapeInsert;
    engine::Handle<engine::RawImage> packCover;
    engine::Handle<engine::GameObject> packCoverLoading;
    engine::Handle<engine::Animator> tapeViewAnimator;
    std::shared_ptr<engine::AudioClip> sfxTapeInsert;

    void Awake() override;
    void OnStartShow() override;
    void OnDestroy() override;

    void RefreshView() override;
    void RefreshHardTypeColor();
    void RefreshCover(RuntimePackData* pack);
    void RefreshLeaderBoard(RuntimePackData* pack);
    void PlayerIcon();
    void TapeInsertAnimation();
    void OnTypeTabChange();
    void OnViewPageChange(ViewSystem::ViewControllerBase* sender,
                          const ViewSystem::ViewControllerBase::ViewPageEventArgs& args);

    // Resource id under which the player icon is put for `playerIcon`.
    static constexpr const char* kPlayerIconId = "PackInfo/PlayerIcon";

  private:
    void FindParts();
    SongSaveDataManager* Library() const;
    AudioController* Audio() const;
    RuntimePackData* SelectedPack() const;
    void SetCompleteMask(bool onBattlePage);
    void Subscribe();
    void Unsubscribe();

    bool m_inited = false;
    bool m_awake = false;
    uint64_t m_typeListener = 0, m_packListener = 0;
    int m_pageListener = 0;
    // The selection whose events the panel listens to (it may go before the panel).
    std::weak_ptr<SongListStatus> m_status;
};

}  // namespace Game

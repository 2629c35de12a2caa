#pragma once
#include <array>

namespace Game {

// The names of the full pages and overlay pages the game's code shows, leaves or asks about.
// The view data (content/Views/ViewData.json) must hold a page of each name and kind; code names
// pages through these constants, so the lists below are every page the code can reach.
struct PageNames {
    // Full pages.
    static constexpr const char* kSolidBG = "SolidBG_FullPage";
    static constexpr const char* kPlay = "Play";
    static constexpr const char* kResult = "Result";
    static constexpr const char* kStore = "Store";
    static constexpr const char* kSkin = "Skin";
    static constexpr const char* kSongListFull = "SongList_Full";
    static constexpr const char* kBattle = "Battle";
    static constexpr const char* kWorkshop = "Workshop";

    // Overlay pages.
    static constexpr const char* kContinue = "Continue";
    static constexpr const char* kLazyLoading = "LazyLoading";
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kMessageBox = "MessageBox";
    static constexpr const char* kMessageBubble = "MessageBubble";
    static constexpr const char* kGetReward = "GetReward";
    // The navigation bar over the reward overlay, while a won song flies into it.
    static constexpr const char* kNavigationBar = "NavigationBar";
    static constexpr const char* kTutorialForceTouch = "Tutorial_ForceTouch";
    static constexpr const char* kTutorialNoteTap = "Tutorial_NoteTap";
    static constexpr const char* kTutorialNoteHit = "Tutorial_NoteHit";
    static constexpr const char* kTutorialNotePath = "Tutorial_NotePath";
    static constexpr const char* kTutorialSkin = "Tutorial_Skin";
    static constexpr const char* kSettingWindow = "SettingWindow";
    static constexpr const char* kPackList = "PackList";
    static constexpr const char* kPackUnlock = "PackUnlock";
    static constexpr const char* kCredit = "Credit";
    static constexpr const char* kShare = "Share";
    static constexpr const char* kFirstGift = "FirstGift";
    static constexpr const char* kSongListOverlay = "SongList_Overlay";
    static constexpr const char* kSelectMusicSource = "SelectMusicSource";
    static constexpr const char* kLuckyDraw = "LuckyDraw";
    static constexpr const char* kLuckyDrawInfo = "LuckyDrawInfo";
    static constexpr const char* kUserLevelUp = "UserLevelUp";
    static constexpr const char* kTimeSoda = "TimeSoda";
    static constexpr const char* kCloudSave = "CloudSave";

    static constexpr std::array kFullPages = {kSolidBG, kPlay,         kResult, kStore,
                                              kSkin,    kSongListFull, kBattle, kWorkshop};
    static constexpr std::array kOverlays = {
        kContinue,        kLazyLoading,     kLoading,          kMessageBox,
        kMessageBubble,   kGetReward,       kNavigationBar,    kTutorialForceTouch,
        kTutorialNoteTap, kTutorialNoteHit, kTutorialNotePath, kTutorialSkin,
        kSettingWindow,   kPackList,        kPackUnlock,       kCredit,
        kShare,           kFirstGift,       kSongListOverlay,  kSelectMusicSource,
        kLuckyDrawInfo,   kUserLevelUp,     kTimeSoda,         kLuckyDraw,
        kCloudSave};
};

}  // namespace Game

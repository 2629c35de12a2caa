#pragma once
#include <array>

namespace Game {

// The localisation terms the game's code names itself (the view data names its own, and the
// song records build theirs from pack ids and difficulties). The English table
// (content/Localization/English.json) must give each one a text; code names these terms through
// the constants, so `kAll` is every fixed term the code can ask for.
struct GameTerms {
    // The one parameter term: its text shows the parameter "Param" as it is.
    static constexpr const char* kParam = "Param";
    // The font asset name of the current language.
    static constexpr const char* kFontName = "Language/TMPFont";

    // Message box and back key.
    static constexpr const char* kInfo = "Info";
    static constexpr const char* kConfirm = "Confirm";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kQuitAppCheckMsg = "QuitAppCheckMsg";
    // Holds "{[time]}", the whole seconds left.
    static constexpr const char* kAutoClose = "AutoClose";

    // The tutorial's lessons and the first-death box.
    static constexpr const char* kWelcome = "Tutorial/Welcome_Tutorial_1";
    static constexpr const char* kNoteNormalDes = "Tutorial/Note_Normal_Des";
    static constexpr const char* kNoteTapDes = "Tutorial/Note_Tap_Des";
    static constexpr const char* kNotePathDes = "Tutorial/Note_Path_Des";
    static constexpr const char* kLessonComplete = "Tutorial/complete";
    static constexpr const char* kFinish = "Finish";
    static constexpr const char* kTutorialHeart = "Tutorial/Tutorial_Heart";

    // Difficulty names (A, B, C).
    static constexpr const char* kEasy = "Easy";
    static constexpr const char* kNormal = "Normal";
    static constexpr const char* kHard = "Hard";

    // The navigation bar's captions, in its page index order.
    static constexpr const char* kNavStore = "Navigation/Store";
    static constexpr const char* kNavSkin = "Navigation/Skin";
    static constexpr const char* kNavHome = "Navigation/Home";
    static constexpr const char* kNavBattle = "Navigation/Battle";
    static constexpr const char* kNavWorkshop = "Navigation/Workshop";
    static constexpr std::array kNavCaptions = {kNavStore, kNavSkin, kNavHome, kNavBattle,
                                                kNavWorkshop};
    // The reward overlay's headline for a prize without one.
    static constexpr const char* kNewItemUnlock = "NewItemUnlock";
    // The pack folder's and the pack list's lock line between the coin price and the ad count.
    static constexpr const char* kOr = "Or";
    // The unlock dialog's title: an unlocked pack, a locked one.
    static constexpr const char* kTryListen = "TryListen";
    static constexpr const char* kUnlockPackTitle = "UnlockPackTitle";
    static constexpr const char* kLockMessageSongId = "LockMessage_SongId";

    static constexpr std::array kAll = {kParam,
                                        kFontName,
                                        kInfo,
                                        kConfirm,
                                        kCancel,
                                        kQuitAppCheckMsg,
                                        kAutoClose,
                                        kWelcome,
                                        kNoteNormalDes,
                                        kNoteTapDes,
                                        kNotePathDes,
                                        kLessonComplete,
                                        kFinish,
                                        kTutorialHeart,
                                        kEasy,
                                        kNormal,
                                        kHard,
                                        kNavStore,
                                        kNavSkin,
                                        kNavHome,
                                        kNavBattle,
                                        kNavWorkshop,
                                        kNewItemUnlock,
                                        kOr,
                                        kTryListen,
                                        kUnlockPackTitle,
                                        kLockMessageSongId};
};

}  // namespace Game

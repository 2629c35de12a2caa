/*
 * Holds the fixed texts used as analytics event names and parameter keys, so that callers share
 * one spelling. One group of constants names parameters and the other names events, and a small
 * function builds the one kind of event name that depends on a song. Everything is static, so no
 * object is needed.
 */
#pragma once
#include <string>

namespace Game {

// The names of the analytics events and of their parameters.
struct AnalysicDefine {
    // The constant and its text are not always the same word, so look up the text when matching
    // recorded data. These are C strings: comparing two with == compares addresses, not
    // characters.
    struct EventParameters {
        static constexpr const char* SongId = "SongId";
        static constexpr const char* SongName = "SongName";
        static constexpr const char* SongType = "SongType";
        static constexpr const char* PackID = "PackID";
        static constexpr const char* Progress = "Progress";
        static constexpr const char* Score = "Score";
        static constexpr const char* HitRate = "HitRate";
        static constexpr const char* IsFullCombo = "IsFullCombo";
        static constexpr const char* IsWatchAds = "IsWatchAds";
        static constexpr const char* Currency = "Currency";
        // The three skin keys drop the "Name" ending of their constants: Skin_HeadName is sent as
        // "Skin_Head".
        static constexpr const char* Skin_HeadName = "Skin_Head";
        static constexpr const char* Skin_BodyName = "Skin_Body";
        static constexpr const char* Skin_BoardName = "Skin_Board";
        static constexpr const char* Ads_Type = "Ads_Type";
        static constexpr const char* UnlockMethod = "UnlockMethod";
        // Both time keys gain a "Song" in front: PlayTime becomes "SongPlayTime" and PassTime
        // becomes "SongPassTime".
        static constexpr const char* PlayTime = "SongPlayTime";
        static constexpr const char* PassTime = "SongPassTime";
        static constexpr const char* Prize = "Prize";
        static constexpr const char* Unlock = "Unlock";
        static constexpr const char* IsContinued = "IsContinued";
        static constexpr const char* NumAccumulate = "NumAccumulate";
    };

    // Battle, SongList and CustomSong each have the same six endings: Start, Failed, Revive, End,
    // Result and Replay. A new step common to all three needs three constants.
    struct Event {
        static constexpr const char* LogEvent_Battle_Start = "Battle_Start";
        static constexpr const char* LogEvent_Battle_Failed = "Battle_Failed";
        static constexpr const char* LogEvent_Battle_Revive = "Battle_Revive";
        static constexpr const char* LogEvent_Battle_End = "Battle_End";
        static constexpr const char* LogEvent_Battle_Result = "Battle_Result";
        static constexpr const char* LogEvent_Battle_Replay = "Battle_Replay";
        static constexpr const char* LogEvent_SongList_Start = "SongList_Start";
        static constexpr const char* LogEvent_SongList_Failed = "SongList_Failed";
        static constexpr const char* LogEvent_SongList_Revive = "SongList_Revive";
        static constexpr const char* LogEvent_SongList_End = "SongList_End";
        static constexpr const char* LogEvent_SongList_Result = "SongList_Result";
        static constexpr const char* LogEvent_SongList_Replay = "SongList_Replay";
        static constexpr const char* LogEvent_CustomSong_Start = "CustomSong_Start";
        static constexpr const char* LogEvent_CustomSong_Failed = "CustomSong_Failed";
        static constexpr const char* LogEvent_CustomSong_Revive = "CustomSong_Revive";
        static constexpr const char* LogEvent_CustomSong_End = "CustomSong_End";
        static constexpr const char* LogEvent_CustomSong_Result = "CustomSong_Result";
        static constexpr const char* LogEvent_CustomSong_Replay = "CustomSong_Replay";
        static constexpr const char* LogEventUnlockPack = "UnlockPack";
        static constexpr const char* LogEventUnlockSong = "UnlockSong";
        static constexpr const char* LogEventGachaHead = "GachaHead";
        static constexpr const char* LogEventGachaBody = "GachaBody";
        static constexpr const char* LogEventGachaBoard = "GachaBoard";
        // The text has no underscore, unlike the constant and unlike neighbours such as
        // "Change_Pack".
        static constexpr const char* LogEvent_Skin_Use = "SkinUse";
        static constexpr const char* LogEvent_RewardedAdsShow = "RewardedAds_Show";
        static constexpr const char* LogEvent_ChangePack = "Change_Pack";
        static constexpr const char* LogEvent_ChangeDifficulty = "Change_Difficulty";
        static constexpr const char* LogEvent_Soda_Rush = "Soda_Rush";
        // The loading pair ends in "StartLoad" and "StopLoading", so one text cannot be derived
        // from the other by swapping Start and Stop.
        static constexpr const char* LogEvent_CustomSong_StartLoad = "CustomSong_StartLoad";
        static constexpr const char* LogEvent_CustomSong_StopLoading = "CustomSong_StopLoading";
        // Only the front part of a name, to be completed by LogEvent_Filter_Level.
        static constexpr const char* LogEvent_Battle_LevelThrough_Prefix = "Z_";

        // "Z_" + the song id.
        static std::string LogEvent_Filter_Level(const std::string& songID) {
            // The id is appended unchanged, so "song12" gives "Z_song12" and an empty id gives
            // just "Z_". Each different id therefore makes a different event name.
            return std::string(LogEvent_Battle_LevelThrough_Prefix) + songID;
        }
    };
};

}  // namespace Game

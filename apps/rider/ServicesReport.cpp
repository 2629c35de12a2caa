/*
 * Prints what the game's services have stored in the data folder, without changing it. Run takes
 * the fetch file from the settings, has Read collect the report, and then prints it. Read puts a
 * read-only copy of the preferences in place as the process's default store, because the game's
 * own offer readers go through that default, and takes it away again at the end. Each section
 * appends to one Printout: `lines` is the report, while `problems` holds the stores that could not
 * be read and decides the exit code.
 */
#include "ServicesReport.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "CommandLine.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/JsonNode.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OfflineLocalNotifications.h"
#include "engine/services/OfflineRemoteConfig.h"
#include "engine/services/Services.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/screens/UI_SongListFull.h"
#include "game/services/ServiceAPI.h"
#include "game/services/VIPManager.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/utilitys/Utility.h"

namespace rider {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using Game::VIPManager;

namespace {

// What the game stores from the remote values, in the order they are applied, and where: the
// platform's store directly, or the preference facade (same file, but in the cloud snapshot).
struct StoredRemoteValue {
    const char* key;
    // Text for the report only: every value is looked up in the same preference store, whichever
    // way the game wrote it.
    const char* where;
};
constexpr StoredRemoteValue kStoredRemoteValues[] = {
    {Game::CameraController::PP_CameraType, "platform store"},
    {VIPManager::PP_Interstitial_CoolDown, "platform store"},
    {Game::Player::PP_InvincibleWhileEasy, "platform store"},
    {Game::SongSaveDataManager::kBadgeKey, "preferences"},
    {Game::ServiceAPI::PP_AdProvider, "platform store"},
    {Game::UI_SongListFull::kNativeAdOrTVPackKey, "platform store"},
};

// Writing the text as JSON adds the quotes and escapes line breaks and inner quotes, so a value
// stays on one line and an empty one shows as "".
std::string Quoted(const std::string& text) {
    return engine::JsonNode::Text(text).Dump();
}

std::string FloatText(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.1f prints as 0.1, not 0.100000001. It writes no terminating zero, so the string is cut at
    // the returned end.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The value a key of the store holds, as written in the report, or "none".
std::string StoredValue(const PreferenceStore& store, const char* key) {
    // The kind is asked first, so that a key that is not there reads as "none" and not as the 0 or
    // "" that the getters take as their default.
    const auto kind = store.KindOf(key);
    if (!kind) return "none";
    switch (*kind) {
        case PreferenceStore::Kind::Text:
            return Quoted(store.GetString(key, ""));
        case PreferenceStore::Kind::Int:
            return std::to_string(store.GetInt(key, 0));
        case PreferenceStore::Kind::Float:
            // Leaves the switch for the shared return below, which also gives the function a value
            // on every path.
            break;
    }
    return FloatText(store.GetFloat(key, 0.0f));
}

// One wording for both the report line and the problem, so the two outputs name the same file and
// reason.
std::string Unreadable(const fs::path& file, const std::string& why) {
    return file.string() + " cannot be read (" + why + "); it is left as it is";
}

void RemoteValues(const fs::path& folder, bool exists, const std::optional<fs::path>& fetchFile,
                  const PreferenceStore& store, ServicesReport::Printout& out) {
    auto& lines = out.lines;
    lines.push_back(fetchFile ? "remote configuration: a fetch reads " + fetchFile->string()
                              : std::string("remote configuration: no file is set to fetch "
                                            "from (a fetch fails)"));
    const fs::path file = folder / engine::Services::kRemoteConfigFile;
    lines.push_back(std::string("activated remote values (") + engine::Services::kRemoteConfigFile +
                    "):");
    // A missing folder is turned into the same NotFound result as a missing file, so the tests
    // below need no case of their own for it.
    auto activated = exists ? engine::OfflineRemoteConfig::ReadActivated(file)
                            : engine::Fail("no folder", engine::ErrorKind::NotFound);
    // NotFound is ordinary, since nothing may have been activated yet. Other errors go into the
    // report and into the problems, which makes the exit code a failure.
    if (!activated && activated.kind() != engine::ErrorKind::NotFound) {
        const std::string problem = Unreadable(file, activated.why());
        lines.push_back("  unreadable: " + problem);
        out.problems.push_back("the remote configuration store " + problem);
    } else if (!activated || activated->empty()) {
        // No file and a file with no values both read as "none".
        lines.push_back("  none");
    } else {
        for (const auto& [key, value] : *activated)
            lines.push_back("  " + key + " = " + value.Dump());
    }
    lines.push_back("stored from the remote values:");
    // Printed even when the activated values could not be read, because these come from the
    // preference store and not from that file.
    for (const auto& stored : kStoredRemoteValues) {
        lines.push_back(std::string("  ") + stored.key + " = " + StoredValue(store, stored.key) +
                        " (" + stored.where + ")");
    }
}

void Notifications(const fs::path& folder, bool exists, ServicesReport::Printout& out) {
    auto& lines = out.lines;
    const fs::path file = folder / engine::LocalNotifications::kFileName;
    lines.push_back(std::string("pending notifications (") + engine::LocalNotifications::kFileName +
                    "):");
    auto list = exists ? engine::OfflineLocalNotifications::ReadList(file)
                       : engine::Fail("no folder", engine::ErrorKind::NotFound);
    if (!list && list.kind() != engine::ErrorKind::NotFound) {
        const std::string problem = Unreadable(file, list.why());
        lines.push_back("  unreadable: " + problem);
        out.problems.push_back("the notification list " + problem);
        // Leaves here so that an unreadable list is not also reported as "none".
        return;
    }
    const auto& clock = engine::WallClock::Current();
    // Taken once, so that all entries are judged against the same instant.
    const int64_t now = clock.NowUnixMillis();
    // Counts the printed entries, because a list that is not empty may hold nothing but
    // notifications that are already due.
    size_t listed = 0;
    if (list) {
        for (const auto& n : *list) {
            // Those due by now count as shown, as the service has it.
            if (n.dueUnixMillis <= now) continue;
            ++listed;
            lines.push_back("  " + std::to_string(n.id) + "  due " +
                            ServicesReport::LocalTime(n.dueUnixMillis, clock.LocalOffsetSeconds()) +
                            "  title " + Quoted(n.title) + "  text " + Quoted(n.text) +
                            "  channel " + Quoted(n.channel));
        }
    }
    if (listed == 0) lines.push_back("  none");
}

void Offers(const PreferenceStore& store, ServicesReport::Printout& out) {
    auto& lines = out.lines;
    int32_t now = 0;
    try {
        // The clock in the game's own stamps, so it can be compared directly with the end times
        // read below.
        now = QuillbeamGames::Utility::GetTimeStamp();
    } catch (const std::overflow_error&) {
        // The game's stamps are 32-bit: a clock beyond them reads as the last stamp.
        now = std::numeric_limits<int32_t>::max();
    }
    const int32_t doubleEnd = VIPManager::NextDoubleRewardEffectTime();
    // The key is tested apart from the time, to tell an offer that never started from one that has
    // ended.
    if (!store.HasKey(VIPManager::pp_ad_limit_double)) {
        // The end itself no longer counts as running: with an end of 1000, 999 is running and 1000
        // has ended. The free double follows the same rule, being "(passed)" from its stamp on.
        lines.push_back("coin double: not running (never started)");
    } else if (now < doubleEnd) {
        lines.push_back("coin double: running until " + ServicesReport::StampTime(doubleEnd));
    } else {
        lines.push_back("coin double: not running (ended " + ServicesReport::StampTime(doubleEnd) +
                        ")");
    }
    if (!store.HasKey(VIPManager::pp_ad_limit_double_free)) {
        lines.push_back("next free double: none (never claimed)");
    } else {
        const int32_t next = VIPManager::NextAvailableFreeDoubleTime();
        lines.push_back("next free double: " + ServicesReport::StampTime(next) +
                        (next <= now ? " (passed)" : ""));
    }
    // The number alone cannot show whether it was stored or is the getter's default, so the key is
    // checked as well.
    auto counter = [&](const char* key, int32_t value) {
        return std::string(key) + " " + std::to_string(value) +
               (store.HasKey(key) ? "" : " (none stored)");
    };
    lines.push_back(
        "play counters: " + counter(VIPManager::PP_PlayGameTime, VIPManager::PlayGameTime()) +
        ", " + counter(VIPManager::PP_PassSongTime, VIPManager::PassSongTime()));
    // A key that was never stored reads as 0 and so counts as not shown.
    const bool shownRate = EntityToPrefs::PrefsProvider::GetInt(VIPManager::pp_show_rate, 0) != 0;
    lines.push_back(shownRate ? std::string("rate-us: shown")
                    : VIPManager::AllowToShowRate()
                        ? std::string("rate-us: not shown (it may show now)")
                        : std::string("rate-us: not shown (it waits for a second passed song)"));
}

}  // namespace

// Moves the instant by the offset, reads the date fields from the result and writes the offset
// after them. Instant 0 with an offset of 19800 seconds gives "1970-01-01T05:30:00+05:30": 19800 /
// 3600 is 5, and 19800 / 60 % 60 is 30.
std::string ServicesReport::LocalTime(int64_t unixMillis, int32_t offsetSeconds) {
    const auto local = engine::DateTime::FromUnixMillis(unixMillis + int64_t{offsetSeconds} * 1000);
    // The sign is printed by itself, so hours and minutes are worked out without it: -12600
    // becomes "-03:30", not a minus in both fields.
    const int32_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                  static_cast<long long>(local.Year()), local.Month(), local.Day(), local.Hour(),
                  local.Minute(), local.Second(), offsetSeconds < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60);
    return buffer;
}

std::string ServicesReport::StampTime(int64_t stamp) {
    // A stamp counts seconds of the UTC+8 clock: the instant is that much earlier in UTC.
    const int64_t unixSeconds = stamp - QuillbeamGames::Utility::kUtcOffsetSeconds;
    // Shown in the local zone of the clock, like the notification times, so times in the report
    // can be compared with each other.
    return LocalTime(unixSeconds * 1000, engine::WallClock::Current().LocalOffsetSeconds());
}

// Swaps the process-wide default store and preference provider while it runs, so other code must
// not use either of them at the same time.
ServicesReport::Printout ServicesReport::Read(const fs::path& dataFolder,
                                              const std::optional<fs::path>& fetchFile) {
    Printout out;
    std::error_code ec;
    // The error_code form returns false where the plain one would throw, so a path that cannot be
    // examined is treated as a missing folder.
    const bool exists = fs::is_directory(dataFolder, ec);
    out.lines.push_back("rider: data folder " + dataFolder.string() +
                        (exists ? "" : " does not exist: nothing is stored"));
    std::shared_ptr<PreferenceStore> store;
    if (exists) {
        // Read into memory: the file is not opened for writing, and nothing is made beside it.
        auto read = PreferenceStore::OpenReadOnly(dataFolder / PreferenceStore::kFileName);
        if (read) {
            // A missing preference file is passed over in silence below, as a folder in which
            // nothing was saved yet; other errors become a problem and a line.
            store = std::move(read).value();
        } else if (read.kind() != engine::ErrorKind::NotFound) {
            out.problems.push_back(read.why() + "; it is left as it is");
            out.lines.push_back("preferences: unreadable (" + read.why() + ")");
        }
    }
    // An empty store stands in for a missing or unreadable one, so the later sections need no null
    // check: their keys read as "none" or "never".
    if (!store) store = PreferenceStore::OpenInMemory();
    // The offers' own readers read the copy while the report runs; the process's store and
    // preference provider are opened afresh on their next use after it.
    PreferenceStore::SetDefault(store);
    // Drops the provider already in use, which could still read from the earlier store. It comes
    // after SetDefault so that the next use opens on the copy.
    EntityToPrefs::PrefsProvider::Provider(nullptr);
    RemoteValues(dataFolder, exists, fetchFile, *store, out);
    Notifications(dataFolder, exists, out);
    Offers(*store, out);
    // The provider goes before the default store is reset, so none that was opened on the copy
    // remains afterwards.
    EntityToPrefs::PrefsProvider::Provider(nullptr);
    PreferenceStore::ResetDefault();
    return out;
}

int ServicesReport::Run() {
    const auto& settings = engine::Settings::Current();
    std::optional<fs::path> fetchFile;
    // Leaving the key out is allowed and is reported as having no fetch file; a key whose path
    // cannot be worked out is a settings error and stops before anything is read.
    if (settings.Has(engine::SettingsKeys::kRemoteConfigFile)) {
        auto named = settings.Path(engine::SettingsKeys::kRemoteConfigFile);
        if (!named) {
            std::fprintf(stderr, "rider services: %s\n", named.why().c_str());
            return CommandLine::kUsage;
        }
        fetchFile = *named;
    }
    const Printout out = Read(engine::DataFolder::Root(), fetchFile);
    for (const auto& line : out.lines) std::printf("%s\n", line.c_str());
    for (const auto& problem : out.problems)
        std::fprintf(stderr, "rider services: %s\n", problem.c_str());
    // The whole report is printed even when a store was unreadable; the exit code and stderr carry
    // the failure.
    return out.problems.empty() ? CommandLine::kOk : kUnreadableStore;
}

}  // namespace rider

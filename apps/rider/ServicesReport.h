#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rider {

// `rider services`: what the outside services and the reward offers keep in the player's data
// folder, read without changing it (no file is made, moved or written there; the preference
// store is read into memory):
//   - the remote configuration: the file the next fetch reads (from the settings), the values
//     activated by earlier fetches (remote_config.json) and what the game stored from them;
//   - the pending local notifications (notifications.json) in due order, due times in the wall
//     clock's local time;
//   - the coin double (running until, or not running) and the next free double;
//   - the play counters and the rate-us flag.
// A store file that cannot be read is named, with why, and left as it is. Times come from
// engine::WallClock. Main thread.
class ServicesReport {
  public:
    // The exit code when a store file of the folder cannot be read (the rest is printed).
    static constexpr int kUnreadableStore = 1;

    struct Printout {
        std::vector<std::string> lines;     // for stdout
        std::vector<std::string> problems;  // for stderr: store files that cannot be read
    };

    // `fetchFile`: the remote configuration's fetch file named by the settings, if any. While it
    // reads, the process's preference store (PreferenceStore::Default) and the preference
    // facade's provider are the in-memory copy, so that the offers' own readers read it; both
    // are forgotten afterwards and open afresh on their next use.
    static Printout Read(const std::filesystem::path& dataFolder,
                         const std::optional<std::filesystem::path>& fetchFile);
    // Read() for the data folder and settings of the process, printed; the exit code: 0, 1
    // when a store file cannot be read, 2 when the settings' fetch file entry is not a text.
    static int Run();

    // An instant as local time of the given zone offset: "2037-01-02T08:00:00+08:00" (whole
    // seconds, rounded down).
    static std::string LocalTime(int64_t unixMillis, int32_t offsetSeconds);
    // A time stamp of the game's UTC+8 clock (GlobalTimer) as the wall clock's local time.
    static std::string StampTime(int64_t stamp);
};

}  // namespace rider

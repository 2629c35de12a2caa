#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "entity_to_prefs/PrefsProvider.h"

namespace Game {

// The rules of the cloud save that need no store: the cool-down texts and periods, the download
// stamp, which user ids may name a cloud object, and the whole check of downloaded snapshot
// bytes. Stateless; any thread.
class CloudSaveRules {
  public:
    // An upload is refused this long after the save object last changed (seconds).
    static constexpr int64_t uploadCdTime = 1800;
    // A download is refused this long after the account's last download (seconds).
    static constexpr int64_t eachDownloadMinInterval = 86400;
    // Downloads larger than this are not fetched at all (bytes, 256 MiB).
    static constexpr size_t maxAllowedSize = 268435456;
    // What a downloaded snapshot may inflate to unless the settings say otherwise (16 MiB).
    static constexpr size_t kDefaultMaxInflatedBytes = size_t{16} << 20;
    // The settings entry of that cap (a whole number of bytes, at least 1).
    static constexpr const char* kMaxInflatedBytesKey = "cloudSave.maxSnapshotBytes";

    // The remaining-time text of an upload refused `elapsedMillis` after the save object changed:
    // what is left of uploadCdTime, truncated to whole seconds, as "H h M min", "M min S s" or
    // "S s" in the localised units.
    static std::string ColdDownText(int64_t elapsedMillis);
    // The stamp of the "LastDownloadTime" metadata text: seconds of the UTC+8 clock, or none
    // when the text is not a 32-bit decimal integer.
    static std::optional<int64_t> ParseDownloadStamp(std::string_view text);
    // Whether a download may run at `localNowSeconds` (the device's local clock, seconds since
    // 1970 of that clock) after a download stamped `stamp` (seconds of the UTC+8 clock). The
    // two clocks are compared as they read, so a device west of UTC+8 waits longer.
    static bool DownloadPeriodOver(int64_t stamp, int64_t localNowSeconds);

    // The text in lower case (ASCII letters only), as the store keeps metadata names.
    static std::string Lower(std::string_view text);

    // The inflated-size cap from the current settings (kDefaultMaxInflatedBytes without an
    // entry; a value that is not a whole number of at least 1 is logged and the default used).
    static size_t MaxInflatedBytes();
    // The snapshot in downloaded bytes, checked whole: gzip that is complete and inflates to at
    // most maxInflatedBytes, JSON of a snapshot with every value of its map's type and every
    // float finite. The reason when the bytes are anything else; nothing is written either way.
    static engine::Result<EntityToPrefs::PrefsProvider::SnapShotData> ReadSnapShot(
        std::span<const uint8_t> bytes, size_t maxInflatedBytes);
};

}  // namespace Game

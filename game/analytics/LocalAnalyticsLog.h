#pragma once
#include <any>
#include <filesystem>
#include <optional>
#include <string>

#include "game/analytics/IAnalyticsSink.h"

namespace Game {

// The analytics service that works offline: appends one JSON object per line to a log file in
// the player's data folder ("analytics.jsonl" by default), flushed after every line:
//   {"time":<unix ms>,"kind":"event","name":"Battle_Start","parameters":{"SongId":"...",...}}
//   {"time":<unix ms>,"kind":"user_property","name":"Camera_Type","value":"..."}
//   {"time":<unix ms>,"kind":"tutorial_start"} / "tutorial_complete"
// Times come from engine::WallClock. Parameter values become JSON texts, numbers or true/false;
// enumeration values their member names. A file that cannot be written is logged once as a
// warning and the lines are dropped. Main thread.
class LocalAnalyticsLog : public IAnalyticsSink {
  public:
    static constexpr const char* kDefaultFile = "analytics.jsonl";

    // `relativePath` is checked by the data folder's resolver; a refused path is logged and
    // nothing is written.
    explicit LocalAnalyticsLog(const std::string& relativePath = kDefaultFile);

    void LogCustomEvent(const std::string& name,
                        const AnalyticsManager::Parameters& parameters) override;
    void LogUserProperty(const std::string& name, const std::string& value) override;
    void LogTutorialStart() override;
    void LogTutorialComplete() override;

    // The file written to, or nothing when the path was refused.
    const std::optional<std::filesystem::path>& File() const { return m_file; }

  private:
    void Append(const std::string& line);

    std::optional<std::filesystem::path> m_file;
    bool m_warned = false;
};

}  // namespace Game

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/ICloudAnalytics.h"

namespace engine {

// The cloud analytics service that works offline: appends one JSON object per call to a log
// file in the player's data folder ("analytics.jsonl" by default), flushed after every line:
//   {"time":<unix ms>,"kind":"event","name":"Battle_Start","parameters":{"SongId":"...",...}}
//   {"time":<unix ms>,"kind":"user_property","name":"Camera_Type","value":"..."}
//   {"time":<unix ms>,"kind":"tutorial_begin"} / "tutorial_complete"
// Integer parameters are written as JSON integers, floating-point ones always with a fraction
// or an exponent (2.0), texts as texts. Times come from engine::WallClock. A file that cannot be
// written is logged once as a warning and the lines are dropped; while the data folder takes no
// writes (DataFolder::Writable) they are dropped silently. Main thread.
class LocalAnalyticsLog : public ICloudAnalytics {
  public:
    static constexpr const char* kDefaultFile = "analytics.jsonl";

    // `relativePath` is checked by the data folder's resolver; a refused path is logged and
    // nothing is written.
    explicit LocalAnalyticsLog(const std::string& relativePath = kDefaultFile);

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogTutorialBegin() override;
    void LogTutorialComplete() override;

    // The file written to, or nothing when the path was refused.
    const std::optional<std::filesystem::path>& File() const { return m_file; }

  private:
    void Append(const std::string& line);

    std::optional<std::filesystem::path> m_file;
    bool m_warned = false;
};

}  // namespace engine

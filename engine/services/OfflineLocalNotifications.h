#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/services/ILocalNotifications.h"

namespace engine {

// Local notifications kept in one JSON file instead of a device's scheduler:
//   {"version":1,"pending":[{"id":22222,"channel":"ChannelId","title":"...","text":"...",
//                            "due":<unix ms>},...]}
// The file is read when the service opens and written whole after every change, through a
// sibling temporary file renamed over it, so a crash leaves the old list or the new one.
// A notification whose due time has passed by the wall clock counts as shown: it leaves the
// pending list. A file that cannot be read (not JSON, another shape, unreadable) is renamed
// aside to "<name>.unreadable" (".unreadable.2", ... when that is taken), never overwritten,
// and logged; the list then starts empty. A file that cannot be written is logged, the change
// stands in memory and Schedule returns why it is not kept. Main thread.
class OfflineLocalNotifications : public ILocalNotifications {
  public:
    static constexpr int kVersion = 1;

    explicit OfflineLocalNotifications(std::filesystem::path file);

    // The list a file holds, by due time (then id), passed ones included; the file is only
    // read. NotFound when there is none, Malformed (with what is wrong) when it is not a list
    // of this version, Failed when it cannot be read.
    static Result<std::vector<LocalNotification>> ReadList(const std::filesystem::path& file);

    Result<void> RegisterChannel(const NotificationChannel& channel) override;
    Result<void> Schedule(const LocalNotification& notification) override;
    void Cancel(int64_t id) override;
    std::vector<LocalNotification> Pending() const override;

    const std::filesystem::path& file() const { return m_file; }
    // The channels registered since the service opened (devices keep them; this one need not).
    const std::map<std::string, NotificationChannel>& channels() const { return m_channels; }

  private:
    void Open();
    void SetAside(const std::string& why);
    Result<void> Save();

    std::filesystem::path m_file;
    std::map<std::string, NotificationChannel> m_channels;
    std::vector<LocalNotification> m_pending;  // by due time, then id
};

}  // namespace engine

/*
 * Keeps a sorted list of pending notifications in memory and mirrors it to a JSON file.
 * Construction loads the file through ReadList, and a file that is there but not usable goes to
 * SetAside. Schedule and Cancel change the list, then call Save, which also drops entries already
 * due. Once m_file has been cleared, changes stay in memory.
 */
#include "engine/services/OfflineLocalNotifications.h"

#include <algorithm>

#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {

bool Earlier(const LocalNotification& a, const LocalNotification& b) {
    // The id breaks ties, so the order is definite: (due 500, id 3) comes before (due 500, id 7).
    return a.dueUnixMillis != b.dueUnixMillis ? a.dueUnixMillis < b.dueUnixMillis : a.id < b.id;
}

// One entry of the file, or why it is not one.
Result<LocalNotification> Entry(const JsonNode& node) {
    LocalNotification n;
    if (!node.IsObject()) return Fail("an entry is not an object");
    struct Text {
        const char* key;
        std::string* out;
    };
    // Each key is paired with its target field so that the three texts share one check.
    for (const Text& t :
         {Text{"channel", &n.channel}, Text{"title", &n.title}, Text{"text", &n.text}}) {
        const JsonNode* v = node.Find(t.key);
        if (!v || v->Read(*t.out) != JsonNode::Fit::Ok)
            return Fail(std::string("an entry's \"") + t.key + "\" is not a text");
    }
    const JsonNode* id = node.Find("id");
    if (!id || id->Read(n.id) != JsonNode::Fit::Ok)
        return Fail("an entry's \"id\" is not an integer");
    const JsonNode* due = node.Find("due");
    if (!due || due->Read(n.dueUnixMillis) != JsonNode::Fit::Ok)
        return Fail("an entry's \"due\" is not an integer");
    return n;
}

}  // namespace

OfflineLocalNotifications::OfflineLocalNotifications(std::filesystem::path file)
    : m_file(std::move(file)) {
    Open();
}

Result<std::vector<LocalNotification>> OfflineLocalNotifications::ReadList(
    const std::filesystem::path& file) {
    auto root = StoreFile::Read(file);
    // The error keeps its own kind, which lets Open tell an absent file from a broken one.
    if (!root) return root.error();
    auto malformed = [](std::string why) { return Fail(std::move(why), ErrorKind::Malformed); };
    int32_t version = 0;
    const JsonNode* v = root->Find("version");
    if (!v || v->Read(version) != JsonNode::Fit::Ok)
        return malformed("it has no \"version\" number");
    if (version != kVersion)
        return malformed("it is of version " + std::to_string(version) + ", this build reads " +
                         std::to_string(kVersion));
    const JsonNode* pending = root->Find("pending");
    if (!pending || pending->type() != JsonNode::Type::Array)
        return malformed("it has no \"pending\" list");
    std::vector<LocalNotification> read;
    for (const JsonNode& e : pending->elements()) {
        auto n = Entry(e);
        // One bad entry rejects the whole list, so a caller never gets part of it.
        if (!n) return malformed(n.why());
        read.push_back(std::move(n).value());
    }
    // The file's order is not relied on, because Schedule's binary search needs a sorted list.
    std::sort(read.begin(), read.end(), Earlier);
    return read;
}

void OfflineLocalNotifications::Open() {
    auto read = ReadList(m_file);
    if (!read) {
        // An absent file is a normal first start: nothing is logged and the list stays empty.
        if (read.kind() != ErrorKind::NotFound) SetAside(read.why());
        return;
    }
    m_pending = std::move(read).value();
}

void OfflineLocalNotifications::SetAside(const std::string& why) {
    auto aside = StoreFile::SetAside(m_file);
    if (!aside) {
        Log::Warning("The notification list " + m_file.string() + " cannot be read (" + why +
                     ") nor moved aside (" + aside.why() + "); none is pending");
        // Left where it is: a write would replace it, so this service writes nothing.
        m_file.clear();
        return;
    }
    Log::Warning("The notification list " + m_file.string() + " cannot be read (" + why +
                 "); it is kept as " + aside->string() + " and none is pending");
}

Result<void> OfflineLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) return Fail("a notification channel needs an id");
    m_channels[channel.id] = channel;
    return {};
}

Result<void> OfflineLocalNotifications::Schedule(const LocalNotification& notification) {
    // Removing the id first makes a repeated Schedule replace the earlier entry.
    Cancel(notification.id);
    // The list is sorted by Earlier, and inserting at the upper bound keeps it so without a new
    // sort.
    auto at = std::upper_bound(m_pending.begin(), m_pending.end(), notification, Earlier);
    m_pending.insert(at, notification);
    return Save();
}

void OfflineLocalNotifications::Cancel(int64_t id) {
    const auto before = m_pending.size();
    std::erase_if(m_pending, [id](const LocalNotification& n) { return n.id == id; });
    // An unknown id leaves the file untouched. Cancel returns nothing, so the result of Save is
    // dropped.
    if (m_pending.size() != before) (void)Save();
}

std::vector<LocalNotification> OfflineLocalNotifications::Pending() const {
    const int64_t now = WallClock::NowUnixMillis();
    std::vector<LocalNotification> due;
    for (const auto& n : m_pending) {
        // Filters without removing: a passed entry stays in m_pending until the next Save. With
        // now = 1000, due 1000 is left out and due 1001 is returned.
        if (n.dueUnixMillis > now) due.push_back(n);
    }
    return due;
}

Result<void> OfflineLocalNotifications::Save() {
    // Those shown by now are dropped as the list is written.
    const int64_t now = WallClock::NowUnixMillis();
    // The boundary matches Pending: due equal to now counts as shown. A notification scheduled for
    // a past time is therefore dropped here, and Schedule can still succeed.
    std::erase_if(m_pending, [now](const LocalNotification& n) { return n.dueUnixMillis <= now; });
    // The path is empty after SetAside could not move the file. The failure tells Schedule's
    // caller that the change will not outlive this run.
    if (m_file.empty()) return Fail("the notification list is kept in memory only");
    JsonNode list = JsonNode::Array();
    for (const auto& n : m_pending) {
        list.Append(JsonNode::Object({{"id", JsonNode::Integer(n.id)},
                                      {"channel", JsonNode::Text(n.channel)},
                                      {"title", JsonNode::Text(n.title)},
                                      {"text", JsonNode::Text(n.text)},
                                      {"due", JsonNode::Integer(n.dueUnixMillis)}}));
    }
    const std::string text =
        JsonNode::Object({{"version", JsonNode::Integer(kVersion)}, {"pending", std::move(list)}})
            .Dump();
    auto written = StoreFile::WriteAtomically(m_file, text);
    if (!written && written.kind() == ErrorKind::ReadOnly) return {};  // kept for this run only
    if (!written) Log::Warning("The notification list cannot be written: " + written.why());
    return written;
}

}  // namespace engine

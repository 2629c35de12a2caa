/*
 * Keeps log lines in a list guarded by one mutex, so one thread can write while another reads.
 * What is read comes back as a copy that later writes or a clear do not touch.
 */
#include "engine/MemoryLogSink.h"

namespace engine {

void MemoryLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
}

std::vector<LogEntry> MemoryLogSink::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> MemoryLogSink::Messages(LogLevel atLeast) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& e : m_entries) {
        if (e.level >= atLeast) out.push_back(e.message);
    }
    return out;
}

// Takes no lock here: Count locks the mutex, and a thread must not lock a std::mutex it already
// holds.
bool MemoryLogSink::Contains(const std::string& fragment, LogLevel atLeast) const {
    return Count(fragment, atLeast) > 0;
}

size_t MemoryLogSink::Count(const std::string& fragment, LogLevel atLeast) const {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    for (auto& e : m_entries) {
        if (e.level >= atLeast && e.message.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

}  // namespace engine

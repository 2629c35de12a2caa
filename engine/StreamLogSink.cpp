/*
 * Prints log entries to a stdio stream, dropping those below a threshold.
 */
#include "engine/StreamLogSink.h"

namespace engine {

void StreamLogSink::Write(const LogEntry& entry) {
    if (entry.level < m_atLeast) return;
    std::fprintf(m_out, "[%s] %s\n", LogLevelName(entry.level), entry.message.c_str());
}

}  // namespace engine

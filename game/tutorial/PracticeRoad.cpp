/*
 * Loads the path notes of the tutorial's practice road by reusing the song file reader. Load
 * fetches the text, has Parse extract the records and logs whatever goes wrong.
 */
#include "game/tutorial/PracticeRoad.h"

#include "engine/Log.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongFileReader.h"

namespace Game {

bool PracticeRoad::Parse(const std::string& text, std::vector<PathNoteData>& out,
                         std::string* why) {
    // The road's file is a song file that holds only path records.
    RuntimeSongData holder;
    // On failure `out` is left as it was; only a successful read replaces its contents.
    if (!SongFileReader::ReadSong(text, holder, why)) return false;
    out = std::move(holder.pathNoteDatas);
    return true;
}

std::vector<PathNoteData> PracticeRoad::Load(std::string_view relative) {
    std::vector<PathNoteData> entries;
    auto text = SongContent::FetchText(relative, true);
    if (!text) {
        engine::Log::Error("TutorialManager: the practice road " + std::string(relative) +
                           " cannot be read; the path lesson will be skipped");
        return entries;
    }
    std::string why;
    if (!Parse(*text, entries, &why)) {
        engine::Log::Error("TutorialManager: the practice road " + std::string(relative) +
                           " is malformed: " + why + "; the path lesson will be skipped");
        entries.clear();
        return entries;
    }
    // An incomplete road is logged but still returned, so a non-empty result alone does not prove
    // a usable road; IsComplete does.
    if (!IsComplete(entries)) {
        engine::Log::Error("TutorialManager: the practice road " + std::string(relative) +
                           " has no road from a Start to an End entry; the path lesson will be "
                           "skipped");
    }
    return entries;
}

// Order matters: Start followed later by End passes, while an End ahead of the first Start does
// not count. An empty list is incomplete.
bool PracticeRoad::IsComplete(const std::vector<PathNoteData>& entries) {
    bool started = false;
    for (const auto& e : entries) {
        if (e.notePathStat == PathStat::Start) started = true;
        if (e.notePathStat == PathStat::End && started) return true;
    }
    return false;
}

}  // namespace Game

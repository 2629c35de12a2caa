#include "game/songs/SongData.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// The lanes as names: a column part ("Left", "", "Right") and a row part ("Top", "",
// "Buttom"). Swapping the words of a name is swapping the column or the row of its lane.
NormalNoteTrack MirrorLeftRight(NormalNoteTrack track) {
    const int t = static_cast<int>(track);
    if (t < 0 || t > 8) return track;
    const int column = t % 3;
    if (column == 1) return track;
    return static_cast<NormalNoteTrack>(t - column + (2 - column));
}

NormalNoteTrack MirrorTopBottom(NormalNoteTrack track) {
    const int t = static_cast<int>(track);
    if (t < 0 || t > 8) return track;
    const int row = t / 3;
    if (row == 1) return track;
    return static_cast<NormalNoteTrack>((2 - row) * 3 + t % 3);
}

}  // namespace

std::vector<NormalNoteTrack> SongData::GetRandomContinuesTrackArray(
    const AlgorithmPathData& algorithmData, float seed) {
    std::vector<NormalNoteTrack> tracks = algorithmData.trackData;
    const bool mirrorColumns = std::fmod(seed, 2.0f) <= 1.0f;
    const bool mirrorRows = std::fmod(seed, 4.0f) <= 2.0f;
    for (auto& track : tracks) {
        if (mirrorColumns) track = MirrorLeftRight(track);
        if (mirrorRows) track = MirrorTopBottom(track);
    }
    if (std::fmod(seed, 8.0f) <= 4.0f) std::reverse(tracks.begin(), tracks.end());
    return tracks;
}

}  // namespace Game

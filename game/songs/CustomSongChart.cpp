// The own-music chart generator of the song library. Every figure is single precision, as the
// charts of the shipped game were made; fmod keeps the sign of its first operand.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "game/songs/SongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/utilitys/Utf8.h"

namespace Game {

// The own-music song being built or last built. The import replaces it before it runs the
// generator, and the generator writes the chart through it. It also keeps the song alive after the
// import routine has ended, while a run uses the plain pointer it was given.
std::shared_ptr<RuntimeSongData> SongSaveDataManager::customSongData;
// A plain pointer that this class does not own. While it is null, PrepareCustomSong logs an error
// and stops the import.
IMusicAnalyzer* SongSaveDataManager::musicAnalyzer = nullptr;

namespace {

constexpr float kPi = 3.1415927f;
// The middle of the range BaseAngle returns, and the angle a road calculation holds before its
// first road starts.
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kNoteMinShowTime = 1.5f;
constexpr const char* kSegmentsTrack = "Segments";

// Both ends count as inside. The finite check also rejects NaN, which would otherwise upset the
// sorting and rounding further on.
bool InClip(float time, float length) {
    return std::isfinite(time) && time >= 0.0f && time <= length;
}

// The non-negative remainder of an integer division; the lane index of a note can never leave
// the sequence, whatever its time.
int32_t Wrap(int64_t value, int32_t m) {
    // The C++ remainder takes the sign of the dividend: -1 % 9 is -1, which becomes lane index 8
    // here. The divisor must be positive, which GetNormalNoteData ensures by leaving early on an
    // empty sequence.
    const int64_t r = value % m;
    return static_cast<int32_t>(r < 0 ? r + m : r);
}

// Where a road starts pointing: between pi and 2 pi, from the time and s.
float BaseAngle(float t, int32_t s) {
    // For times and s of zero or more, r lies in 0 to 2 and maps evenly onto pi to 2 pi. With t =
    // 3.5 and s = 3 the product is 10.5, r is 0.5, and the angle is 1.5 pi - 0.25 pi = 1.25 pi.
    // With s = 0 every road starts at pi.
    const float r = std::fmod(t * static_cast<float>(s), 2.0f);
    return ((r - 1.0f) * 2.0f) * kPi * 0.25f + kThreeHalfPi;
}

}  // namespace

// Made on first use and then shared by every own-music song. The manager keeps ownership; callers
// get a plain pointer.
RuntimePackData* SongSaveDataManager::tmpCustomPackData() {
    if (!_tmpCustomPackData) {
        _tmpCustomPackData = std::make_shared<RuntimePackData>();
        _tmpCustomPackData->id = "Custom";
    }
    return _tmpCustomPackData.get();
}

const CustomSongSetting* SongSaveDataManager::GetCustomSongSetting(SongPackType difficulty) const {
    // A negative difficulty turns into a huge unsigned index, so the one upper bound check refuses
    // it too.
    const auto index = static_cast<size_t>(difficulty);
    if (index >= customSongSetting.size()) {
        engine::Log::Error("The own-music chart has no setting for difficulty " +
                           std::to_string(static_cast<int>(difficulty)));
        return nullptr;
    }
    // Points into the settings instead of copying them, and PrepareCustomSong holds the pointer
    // across its yields, so the settings must stay in place during an import.
    return &customSongSetting[index];
}

// Adds up the UTF-16 units of the name, so the same file name gives the same chart variant on each
// import. The order of letters has no effect: "ab" and "ba" both give 97 + 98 = 195. An empty name
// gives 0.
int32_t SongSaveDataManager::GetCustomSongSeed(const std::string& clipName) {
    int32_t seed = 0;
    for (char16_t unit : QuillbeamGames::Utf8::ToUtf16(clipName)) seed += unit;
    return seed;
}

// Takes the highest usable tempo, not an average: beats of 90 and 128 give 128. Starting from 0
// drops zero and negative tempos, and the default covers a song without a usable beat, because
// later steps divide by this figure.
float SongSaveDataManager::GetCustomSongBPM(const std::vector<AnalysisBeat>& beats, float length) {
    float bpm = 0.0f;
    for (const auto& beat : beats) {
        if (!InClip(beat.timestamp, length) || !std::isfinite(beat.bpm)) continue;
        bpm = std::max(bpm, beat.bpm);
    }
    return bpm > 0.0f ? bpm : kDefaultCustomBPM;
}

// Makes one note per time by moving along the lane sequence at a steady speed and placing each
// note on the line between two neighbouring lanes. Notes close in time therefore land close
// together on the grid.
std::vector<NormalNoteData> SongSaveDataManager::GetNormalNoteData(
    const std::vector<float>& beatTimes, float bpm, int32_t randomSeed, float algorithmBPMScale,
    const AlgorithmPathData& algorithmPathData) {
    std::vector<NormalNoteData> notes;
    const auto tracks =
        SongData::GetRandomContinuesTrackArray(algorithmPathData, static_cast<float>(randomSeed));
    const auto m = static_cast<int32_t>(tracks.size());
    // Must come before the first time is read and before any remainder by m, both of which need a
    // non-empty input.
    if (m == 0 || beatTimes.empty()) {
        if (m == 0) engine::Log::Error("The own-music lane sequence is empty; no normal notes");
        return notes;
    }
    // Slow songs count at double tempo so the walk does not crawl: 70 becomes 140. The bound is
    // strict, so 80 itself becomes 160.
    const float b2 = bpm > 80.0f ? bpm : 2.0f * bpm;
    // The first note's offset within a beat shifts the whole walk. With b2 = 120 a beat lasts 0.5
    // s, so a first note at 1.3 s gives 0.3.
    const float a = std::fmod(beatTimes[0], 60.0f / b2);
    const int32_t off = Wrap(randomSeed, m);
    // Lanes walked per second: b2 = 120 with a scale of 0.5 gives 1.
    const float k = (b2 * algorithmBPMScale) / 60.0f;
    notes.reserve(beatTimes.size());
    for (float t : beatTimes) {
        const float position = a + k * t;
        // The lane position with the seed offset, wrapped to the sequence; only its fraction
        // matters below. With a = 0.3, k = 1, t = 2.4, off = 2 and m = 9, position is 2.7 and u is
        // 4.7, so j = 4, j2 = 5 and f = 0.7: the note sits 70% of the way from the fifth lane to
        // the sixth.
        const float u = std::fmod(a + (k * t + static_cast<float>(off)), static_cast<float>(m));
        // Converting an infinite or NaN float to an integer is undefined, so such a position
        // counts as 0.
        const float whole = std::isfinite(position) ? std::floor(position) : 0.0f;
        const int32_t j = Wrap(static_cast<int64_t>(whole) + off, m);
        const int32_t j2 = (j + 1) % m;
        // u and j come from separately rounded sums and can disagree next to a whole number, for
        // example when u has wrapped to 0 while j is still the last lane. The clamp keeps the note
        // between its two lanes.
        const float f = std::clamp(u - static_cast<float>(j), 0.0f, 1.0f);
        const auto P = NormalNoteData::GetDestinationPointByNoteTrack(tracks[j]);
        const auto Q = NormalNoteData::GetDestinationPointByNoteTrack(tracks[j2]);
        notes.emplace_back(t, P.x + f * (Q.x - P.x), P.y + f * (Q.y - P.y));
    }
    return notes;
}

std::vector<TapNoteData> SongSaveDataManager::GetTapNoteData(const std::vector<float>& beatTimes,
                                                             float bpm) const {
    std::vector<TapNoteData> taps;
    // The gap is measured from the last tap kept, not the last time seen. With merge_tap_beat = 1
    // at 120 BPM it is 0.5 s, so times 1.0, 1.3 and 1.6 keep 1.0 and 1.6. The times must be
    // ascending.
    const float minGap = merge_tap_beat * 60.0f / bpm;
    for (float t : beatTimes) {
        if (taps.empty() || t - taps.back().beatTime >= minGap) taps.push_back({t});
    }
    return taps;
}

// One change per time, with the values running 1, 2, 3, 0 and round again.
std::vector<EnviromentChange> SongSaveDataManager::GetEnvironmentData(
    const std::vector<float>& beatTimes) {
    std::vector<EnviromentChange> changes;
    changes.reserve(beatTimes.size());
    for (size_t i = 0; i < beatTimes.size(); ++i)
        changes.push_back({beatTimes[i], static_cast<int32_t>((i + 1) % 4)});
    engine::Log::Info("ETS LENGTH: " + std::to_string(changes.size()));
    return changes;
}

// Splits ascending times into roads and single taps. A time whose gap to the next is within the
// limit starts or continues a road, the first time followed by a longer gap ends it, and a time
// outside a road becomes a tap. With a limit of 0.5 s, times 1.0, 1.4, 1.8 and 5.0 give a start, a
// middle and an end, then a tap at 5.0.
SongSaveDataManager::SegmentNotes SongSaveDataManager::GetSegmentNotes(const std::vector<float>& L,
                                                                       float bpm, int32_t s) const {
    SegmentNotes out;
    const size_t n = L.size();
    // A single time has no gap to judge by, so it yields neither a road nor a tap.
    if (n < 2) return out;
    const float beat = 60.0f / bpm;
    const float limit = beat * customSongPathBPMRange;
    float angle = kThreeHalfPi;
    PathStat last = PathStat::End;
    bool open = false;
    // The parity of s picks the side. The sign flips before each use, so an even s makes the first
    // turn negative. It is not reset between roads.
    float d = (s % 2 != 0) ? -1.0f : 1.0f;
    for (size_t i = 0; i + 1 < n; ++i) {
        const float t = L[i];
        const float gap = L[i + 1] - L[i];
        if (gap <= limit) {
            PathStat stat = PathStat::Middle;
            if (last == PathStat::End) {
                stat = PathStat::Start;
                angle = BaseAngle(t, s);
            }
            d = -d;
            // The turn in radians equals the gap in beats: 0.25 s at 120 BPM is half a beat, so
            // 0.5. Alternating signs make the road swing from side to side.
            angle = angle + gap * d / beat;
            out.paths.push_back({t, angle, stat});
            last = stat;
            open = true;
        } else if (open) {
            d = -d;
            angle = angle + gap * d / beat;
            out.paths.push_back({t, angle, PathStat::End});
            last = PathStat::End;
            open = false;
        } else {
            out.tapTimes.push_back(t);
        }
    }
    // The loop stops one short because the last time has no following gap. An open road is closed
    // here with the previous gap and the opposite sign, so no road is left without an end.
    if (open)
        out.paths.push_back({L[n - 1], angle + (L[n - 1] - L[n - 2]) * (-d) / beat, PathStat::End});
    else
        out.tapTimes.push_back(L[n - 1]);
    return out;
}

// Clears normal notes that would collide with roads and taps. A kind that is switched off loses
// its own notes instead, and the normal notes around them stay.
RuntimeSongData& SongSaveDataManager::RemoveOverlayNote(RuntimeSongData& songData) const {
    auto& normals = songData.normalNoteDatas;
    const float bpm = songData.bpm;
    if (isPathAvailable) {
        const float spread = removeNormalSpread_Path * 60.0f / bpm;
        float start = 0.0f;
        for (const auto& path : songData.pathNoteDatas) {
            // Relies on the path notes being in order, each start before its end; the middle notes
            // have no effect. With a spread of 0.25 s, a road from 10 to 12 removes normal notes
            // after 9.75 up to and including 12.25.
            if (path.notePathStat == PathStat::Start) start = path.beatTime - spread;
            if (path.notePathStat != PathStat::End) continue;
            const float end = path.beatTime + spread;
            std::erase_if(normals, [&](const NormalNoteData& note) {
                return start < note.beatTime && note.beatTime <= end;
            });
        }
    } else {
        songData.pathNoteDatas.clear();
    }
    if (isTapAvailable) {
        const float spread = removeNormalSpread_Tap * 60.0f / bpm;
        for (const auto& tap : songData.tapNoteDatas) {
            std::erase_if(normals, [&](const NormalNoteData& note) {
                // Strict on both sides: a note exactly one spread away from the tap stays.
                return std::fabs(note.beatTime - tap.beatTime) < spread;
            });
        }
    } else {
        songData.tapNoteDatas.clear();
    }
    return songData;
}

// Runs as a step of the import routine: it waits for the analysis, then fills customSongData in
// place. On failure the note lists stay empty, which is how the import recognises it.
engine::Block SongSaveDataManager::PrepareCustomSong(SongSaveDataManager* self,
                                                     std::shared_ptr<RuntimeSongData> songData,
                                                     std::function<void(float)> OnProgressChange,
                                                     SongPackType difficulty) {
    engine::Log::Info("PlaySongDataByCustomMusic");
    // Only fills an empty slot. The chart goes to customSongData, not to the parameter, so a
    // caller must set the slot first when an older song is in it.
    if (!customSongData) customSongData = songData;
    const CustomSongSetting* setting = self->GetCustomSongSetting(difficulty);
    auto clip = songData ? songData->_song : nullptr;
    std::shared_ptr<IMusicAnalysis> analysis;
    if (clip && setting && self->musicAnalyzer) analysis = self->musicAnalyzer->Analyze(clip);
    if (!analysis) {
        engine::Log::Error(!clip                  ? "The own-music song has no clip to analyse"
                           : !self->musicAnalyzer ? "No music analysis is available"
                           : !setting             ? "The own-music chart has no setting"
                                                  : "The music analysis could not start");
        // Stops the routine this block runs in. The yield hands control to the host so the stop
        // can take hold before the import would continue.
        self->StopLoadingCustomSong();
        co_yield nullptr;
        co_return;
    }
    if (OnProgressChange) OnProgressChange(0.0f);
    while (!analysis->isDone()) {
        const float progress = analysis->progress();
        if (OnProgressChange) OnProgressChange(progress);
        engine::Log::Debug("Music analysis progress " + std::to_string(progress));
        co_yield nullptr;
    }
    co_yield nullptr;

    const float length = clip->length();
    const float bpm = GetCustomSongBPM(analysis->Beats(), length);
    engine::Log::Info("BPM: " + std::to_string(bpm));
    const int32_t seed = GetCustomSongSeed(clip->GetName());
    // With a seed of zero or more this is 0 to 4, one for each stage look before Count. The same
    // figure also offsets the lanes and bends the roads. A name summing to 196 gives 1, BlueGreen.
    const int32_t s = seed % 5;

    auto& song = *customSongData;
    song.bpm = bpm;
    song.noteMinShowTime = kNoteMinShowTime;
    song.runtimeParantPack = self->tmpCustomPackData();
    song.songPackType = SongPackType::Last;
    song.envSetType = static_cast<EnvSetType>(s);
    engine::Log::Info("Environment set: " + std::to_string(s));

    std::vector<float> noteTimes;
    for (const auto& onset : analysis->Onsets()) {
        if (!InClip(onset.timestamp, length) || !std::isfinite(onset.length)) continue;
        // The note sits in the middle of the onset: one at 2.0 s lasting 0.2 s gives 2.1 s.
        noteTimes.push_back(onset.timestamp + onset.length * 0.5f);
    }
    if (noteTimes.empty()) {
        engine::Log::Warning("The music analysis found no onset; no chart is made");
        self->StopLoadingCustomSong();
        co_yield nullptr;
        co_return;
    }
    song.normalNoteDatas = GetNormalNoteData(noteTimes, bpm, s, setting->algorithmBPMScale,
                                             setting->algorithmPathData);

    auto values = analysis->TrackValues(kSegmentsTrack);
    // Filtering comes before the sort because a NaN timestamp would break the ordering the sort
    // needs. GetSegmentNotes in turn needs ascending times, or its gaps would be negative.
    std::erase_if(values,
                  [&](const AnalysisTrackValue& v) { return !InClip(v.timestamp, length); });
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& x, const auto& y) { return x.timestamp < y.timestamp; });
    std::vector<float> L;
    L.reserve(values.size());
    for (const auto& v : values) L.push_back(v.timestamp);
    auto segments = self->GetSegmentNotes(L, bpm, s);
    song.pathNoteDatas = std::move(segments.paths);
    song.tapNoteDatas = self->GetTapNoteData(segments.tapTimes, bpm);
    // Takes the tap times before merging, so there can be more stage changes than taps.
    song.enviromentChangeSet = GetEnvironmentData(segments.tapTimes);
    // Comes last because it compares the finished normal, path and tap lists with each other.
    self->RemoveOverlayNote(song);
    co_yield nullptr;
}

}  // namespace Game

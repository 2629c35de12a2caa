#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "RiderProcess.h"

using rider_test::FreshUser;
using rider_test::Outcome;
using rider_test::ScratchFolder;

namespace {

void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A made song as a 16-bit mono WAV: a click every half second (120 BPM) over a quiet hum whose
// pitch changes every 20 seconds, so the analysis finds onsets, a tempo and sections.
// Without sound: silence.
std::string MadeSong(double seconds, bool sound = true, int rate = 22050) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string pcm;
    pcm.reserve(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double sinceClick = std::fmod(t, 0.5);
        double v = 0.1 * std::sin(2 * M_PI * (t < 20 ? 110.0 : t < 40 ? 165.0 : 220.0) * t);
        if (sinceClick < 0.03)
            v += 0.7 * std::exp(-sinceClick * 150) * std::sin(2 * M_PI * 2000 * t);
        if (!sound) v = 0;
        Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(v * 32000)));
    }
    std::string wav = "RIFF";
    Put32(wav, 36 + static_cast<uint32_t>(pcm.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 1);
    Put32(wav, rate);
    Put32(wav, rate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, static_cast<uint32_t>(pcm.size()));
    return wav + pcm;
}

class RiderImport : public ::testing::Test {
  protected:
    Outcome Run(std::vector<std::string> args) {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    std::string Data() const { return (scratch.path() / "data").string(); }
    ScratchFolder scratch;
};

}  // namespace

TEST_F(RiderImport, AMadeSongPlaysToItsEndWithAutoplayAndStoresNoScore) {
    rider_test::WriteFile(scratch.path() / "My Song.wav", MadeSong(60));
    const Outcome o = Run({"import", "My Song.wav", "--data", Data(), "--difficulty", "B"});
    ASSERT_EQ(o.exitCode, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("rider: import title \"My Song.wav\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: import 20."), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: import 100.00%"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: import chart: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: playing My Song.wav \"My Song.wav\""), std::string::npos) << o.out;
    const size_t result = o.out.find("rider: result My Song.wav: score ");
    ASSERT_NE(result, std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("(new best)", result), std::string::npos) << o.out;
    // Nothing of the song is kept among the player's preferences.
    for (const char* file : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        const auto path = scratch.path() / "data" / file;
        if (!std::filesystem::exists(path)) continue;
        EXPECT_EQ(rider_test::ReadFile(path).find("My Song"), std::string::npos) << file;
    }
    // A later launch opens the lobby first: its first gift is answered, then the import runs.
    const Outcome later = Run({"import", "My Song.wav", "--data", Data()});
    ASSERT_EQ(later.exitCode, 0) << later.out << later.err;
    EXPECT_NE(later.out.find("rider: first gift claimed"), std::string::npos) << later.out;
    EXPECT_NE(later.out.find("rider: result My Song.wav: score "), std::string::npos) << later.out;
}

TEST_F(RiderImport, TheChartAloneIsTheSameBytesEachTimeAndBadFilesSayWhy) {
    rider_test::WriteFile(scratch.path() / "short.wav", MadeSong(8));
    const Outcome first = Run({"import", "short.wav", "--chart-only"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Outcome second = Run({"import", "short.wav", "--chart-only"});
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"title\": \"short.wav\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"normalNoteDatas\": [\n  {\"beatTime\": "), std::string::npos)
        << first.out;
    const Outcome hard = Run({"import", "short.wav", "--chart-only", "--difficulty", "C"});
    EXPECT_EQ(hard.exitCode, 0) << hard.err;
    EXPECT_NE(hard.out, first.out);

    rider_test::WriteFile(scratch.path() / "noise.mp3", "not audio at all");
    rider_test::WriteFile(scratch.path() / "quiet.wav", MadeSong(3, false));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"import", "missing.wav", "--chart-only"}, 1, "Unable to locate converted song file."},
        {{"import", "noise.mp3", "--chart-only"}, 1, "Load Custom Song Faild "},
        {{"import", "quiet.wav", "--chart-only"}, 1, "found no onset"},
        {{"import", "quiet.wav", "--data", Data()}, 1, "found no onset"},
        {{"import", "missing.wav", "--data", Data()}, 1, "Unable to locate converted song file."},
        {{"import"}, 2, "rider import: no FILE given"},
        {{"import", "a.wav", "--difficulty", "D"}, 2, "--difficulty takes A, B or C"},
        {{"ui", "--pick", "", "script.txt"}, 2, "--pick needs a file"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args.back() << o.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
}

// The workshop's bar, tapped by a script: the load button, the file picker's source (the pick is
// --pick's file), the progress as the bar shows it, and the run of the imported song.
TEST_F(RiderImport, TappingTheWorkshopBarWithAPickedFileImportsItAndStartsItsRun) {
    // A short song: its analysis (on a worker, in the machine's time) ends well within the
    // script's game-time wait.
    rider_test::WriteFile(scratch.path() / "My Song.wav", MadeSong(6));
    rider_test::WriteFile(scratch.path() / "ui.txt",
                          "tap Welcome NavigationBar Buttons/Btn4\nwait 1\n"
                          "tap Workshop AISongBar Normal/BtnLoadSong\nwait 1\n"
                          "tap SelectMusicSource SelectMusicSource FileBrowserBtn\nwait 1\n"
                          "pages\n"
                          "text WorkshopLoading AISongBar Loading/ProgressText\nwait 3\n"
                          "text WorkshopLoading AISongBar Loading/ProgressText\nwait 60\n"
                          "pages\n");
    ASSERT_EQ(Run({"ui", "--data", Data(), "ui.txt"}).exitCode, 0);  // the first launch's run
    const Outcome o = Run({"ui", "--data", Data(), "--pick", "My Song.wav", "ui.txt"});
    ASSERT_EQ(o.exitCode, 0) << o.out << o.err;
    const size_t loading = o.out.find("[page] WorkshopLoading\n", o.out.find("rider: lobby "));
    ASSERT_NE(loading, std::string::npos) << o.out;
    // A second after the pick the import has counted a tenth up; three seconds later, 0.4.
    const size_t first = o.out.find("10.", loading);
    ASSERT_NE(first, std::string::npos) << o.out;
    const size_t second = o.out.find("40.", first);
    ASSERT_NE(second, std::string::npos) << o.out;
    EXPECT_EQ(o.out.substr(second + 5, 2), "%\n") << o.out.substr(first);
    EXPECT_NE(o.out.find("[page] Play", second), std::string::npos) << o.out.substr(second);
}

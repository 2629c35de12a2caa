#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Count;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::RiderProcess;
using rider_test::ScratchFolder;
using rider_test::WriteFile;

// A finger held at the centre of the screen from the start: the rider stays on the centre lane,
// hits what comes there and misses the rest, so on a B song the hearts run out.
const char* kCentreFinger = "0 down 0 0.5 0.5\n";

// The counts of a result line.
struct ResultLine {
    std::string hitRate;
    int perfect = -1, good = -1, ok = -1, miss = -1, heartsLost = -1, accepted = -1, declined = -1;
};

std::optional<ResultLine> ParseResult(const std::string& out) {
    // The result line, not the result page's line after it.
    size_t line = out.rfind("rider: result ");
    while (line != std::string::npos && out.compare(line, 19, "rider: result page:") == 0)
        line = line == 0 ? std::string::npos : out.rfind("rider: result ", line - 1);
    if (line == std::string::npos) return std::nullopt;
    const std::string text = out.substr(line, out.find('\n', line) - line);
    ResultLine r;
    const size_t rate = text.find("hit rate ");
    const size_t ratings = text.find("Perfect ");
    if (rate == std::string::npos || ratings == std::string::npos) return std::nullopt;
    r.hitRate = text.substr(rate + 9, text.find(',', rate) - rate - 9);
    if (std::sscanf(text.c_str() + ratings,
                    "Perfect %d, Good %d, OK %d, Miss %d, hearts lost %d, continues %d accepted, "
                    "%d declined",
                    &r.perfect, &r.good, &r.ok, &r.miss, &r.heartsLost, &r.accepted,
                    &r.declined) != 7) {
        return std::nullopt;
    }
    return r;
}

std::string Percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100.0 * part / whole);
    return text;
}

// A fresh user: a home and a data home of the test's own, and no variable of the program set.
class RiderProgram : public ::testing::Test {
  protected:
    RiderProcess Rider(std::vector<std::string> args) const {
        return FreshUser(RIDER_PROGRAM, scratch, std::move(args));
    }
    Outcome Run(std::vector<std::string> args) const { return Rider(std::move(args)).Run(); }
    std::string Data() const { return (scratch.path() / "data").string(); }
    std::string Script(const std::string& text) const {
        WriteFile(scratch.path() / "touches.txt", text);
        return (scratch.path() / "touches.txt").string();
    }

    ScratchFolder scratch;
};

// ---- options ----

struct OptionCase {
    std::vector<std::string> args;
    int exitCode;
    const char* err;  // in standard error; for exit 0, the text is in standard output instead
};

TEST_F(RiderProgram, OptionsAreParsedGetoptStyleAndMistakesExitTwoWithTheUsage) {
    const OptionCase cases[] = {
        {{}, 2, "rider: no command given"},
        {{"dance"}, 2, "unknown command 'dance'"},
        {{"--fast", "play"}, 2, "rider: unknown option '--fast'"},
        {{"--version=2"}, 2, "option '--version' takes no value"},
        {{"--help=all"}, 2, "option '--help' takes no value"},
        {{"-x", "play"}, 2, "rider: unknown option '-x'"},
        {{"play", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"play", "-x"}, 2, "unknown option '-x'"},
        {{"play", "--song"}, 2, "option '--song' needs a value"},
        {{"play", "--song="}, 2, "--song needs a song id"},
        {{"play", "--data", ""}, 2, "--data needs a folder"},
        {{"play", "--wav"}, 2, "option '--wav' needs a value"},
        {{"play", "--wav="}, 2, "--wav needs a file"},
        {{"play", "--quiet=yes"}, 2, "option '--quiet' takes no value"},
        {{"play", "--difficulty=D"}, 2, "--difficulty takes A, B or C, got 'D'"},
        {{"play", "--camera", "Wobbly"},
         2,
         "--camera takes SmallMotion, Fixed, HugeMotion, SmallRotation or HugeRotation, got "
         "'Wobbly'"},
        {{"play", "--camera=fixed"}, 2, "--camera takes SmallMotion, Fixed,"},
        {{"play", "--camera"}, 2, "option '--camera' needs a value"},
        {{"play", "--max-frames", "ten"}, 2, "--max-frames needs a whole number"},
        {{"play", "--max-frames=0"}, 2, "--max-frames needs a whole number"},
        {{"play", "EDM_A_01"}, 2, "unexpected argument 'EDM_A_01'"},
        {{"play", "--account", "a b"}, 2, "--account: the account name \"a b\" holds a character"},
        {{"ui", "--account=", "x"}, 2, "--account: the account name is empty"},
        {{"play", "--sign-in", "maybe"}, 2, "--sign-in: \"maybe\" is no sign-in outcome"},
        {{"ui", "--sign-in"}, 2, "option '--sign-in' needs a value"},
        {{"play", "--help"}, 0, "--account NAME     the account the offline Apple, Google"},
        {{"ui", "--help"}, 0, "--sign-in OUTCOME  how those sign-ins end"},
        {{"help", "dance"}, 2, "no command 'dance'"},
        {{"help", "import"}, 0, "usage: rider import FILE"},
        {{"help", "midi"}, 0, "usage: rider midi FILE"},
        {{"help", "report"}, 0, "usage: rider report --summary S"},
        {{"help", "cloud"}, 0, "usage: rider cloud status|upload|download"},
        {{"help", "debug"}, 0, "usage: rider debug list"},
        {{"--help"}, 0, "usage: rider [-h|--help] [--version] <command>"},
        {{"-h"}, 0, "usage: rider [-h|--help]"},
        {{"help"}, 0, "usage: rider [-h|--help]"},
        {{"--version"}, 0, "rider 0."},
        {{"play", "--help"}, 0, "--wav FILE         write what was heard as a WAV file"},
        {{"play", "--help"}, 0, "--camera TYPE      the camera's behaviour"},
        {{"play", "-h"}, 0, "exit status:"},
        {{"help", "play"}, 0, "  3  the run ended but the data folder cannot be written"},
        // The lines of the pages and of the presses.
        {{"play", "--help"}, 0, "  [page] NAME          the full page changed to NAME"},
        {{"help", "play"}, 0, "  [overlay] NAME       the overlay NAME showed above it"},
        {{"help", "play"}, 0, "  [overlay left] NAME  the overlay NAME left\n"},
        {{"play", "--help"},
         0,
         "  [overlay] MessageBox \"Missing a note costs a heart. ...\" [Confirm]"},
        {{"help", "play"}, 0, "(\"rider: message box answered [Confirm]\")"},
    };
    for (const OptionCase& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE("rider " + line);
        Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        if (c.exitCode == 0) {
            EXPECT_NE(o.out.find(c.err), std::string::npos) << o.out;
            EXPECT_EQ(o.err, "");
        } else {
            EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
            EXPECT_NE(o.err.find("usage: rider"), std::string::npos) << o.err;
            EXPECT_EQ(o.out, "");
        }
    }
    // Nothing was played, so nothing was stored.
    EXPECT_FALSE(fs::exists(scratch.path() / "xdg"));
}

TEST_F(RiderProgram, AValueIsTakenWithOrWithoutAnEqualsSignAndAWavFileIsAccepted) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"play", "--quiet", "--data", Data(), "--song=Nope_Z_99"},
          std::vector<std::string>{"play", "--quiet", "--data=" + Data(), "--wav", "heard.wav",
                                   "--song", "Nope_Z_99"}}) {
        Outcome o = Run(args);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.err.find("no song has the id 'Nope_Z_99'"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("usage"), std::string::npos) << o.err;
    }
}

TEST_F(RiderProgram, ALockedSongIsRefusedWithItsPriceAndNothingIsPlayed) {
    // Chill_A_02 ships locked; Rock_A_01 at difficulty B leads to the locked Rock_B_02? No: to
    // Rock_B_01, which is open, so only the second songs are refused.
    for (const auto& [song, difficulty, price] :
         {std::tuple{"Chill_A_02", "", 200}, std::tuple{"Rock_A_02", "C", 300}}) {
        std::vector<std::string> args{"play", "--quiet", "--data", Data(), "--song", song};
        if (*difficulty) args.insert(args.end(), {"--difficulty", difficulty});
        Outcome o = Run(args);
        EXPECT_EQ(o.exitCode, 2) << song;
        EXPECT_NE(o.err.find(std::string(difficulty[0] ? "Rock_C_02" : song) + "' is locked"),
                  std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("is locked: it unlocks for " + std::to_string(price) + " coins"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(o.out.find("rider: result"), std::string::npos) << o.out;
    }
}

// ---- runs and the result line ----

struct RunCase {
    const char* name;
    std::vector<std::string> args;  // after `rider play --quiet --data <folder>`
    bool centreFinger;              // a touch script holding the centre, else the autoplay player
    std::function<void(const ResultLine&, const std::string& line)> check;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RiderRuns : public RiderProgram, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RiderRuns, TheResultLineCountsWhatTheRunRecorded) {
    const RunCase& c = GetParam();
    std::vector<std::string> args = {"play", "--quiet", "--data", Data()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.centreFinger) {
        // The first launch forgives every miss; a run that loses hearts comes after it.
        Outcome first = Run({"play", "--quiet", "--data", Data()});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        args.push_back("--input");
        args.push_back(Script(kCentreFinger));
        // The centre finger cannot play the lessons of songs with tap notes.
        args.push_back("--skip-tutorial");
    }
    Outcome o = Run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // The result line, the run GIF's line, what the result page and its top bar show, then where
    // the lobby lands.
    EXPECT_EQ(Count(o.out, "\n"), 6u) << "--quiet prints only the result: " << o.out;
    // Right after the result line: the run's GIF, or why there is none.
    EXPECT_NE(o.out.find("\nrider: no run GIF: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nrider: result page: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nrider: coins +"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nrider: top bar: level "), std::string::npos) << o.out;
    // A run that is not a battle goes home, with the bar's home button raised (the first
    // launch's welcome gift is claimed there: 500 coins more).
    EXPECT_NE(o.out.find("\nrider: lobby SongList_Full: Store | Skin | [Home] | Battle | Workshop, "
                         "coins "),
              std::string::npos)
        << o.out;
    auto r = ParseResult(o.out);
    ASSERT_TRUE(r) << o.out;
    c.check(*r, o.out);
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "prefs.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RiderRuns,
    ::testing::Values(
        // The autoplay player hits every note: the result page shows 100% on a full combo even
        // where path notes that do not count make the raw rate larger.
        RunCase{"AutoplayFullCombo",
                {},
                false,
                [](const ResultLine& r, const std::string& line) {
                    EXPECT_EQ(r.hitRate, "100%");
                    EXPECT_NE(line.find("result EDM_A_01: score 100000"), std::string::npos)
                        << line;
                    EXPECT_NE(line.find(", full combo,"), std::string::npos) << line;
                    // The first launch: 12 sodas and 42 coins of the result (12 + 10 for the hit
                    // rate + 10 for the score + 10 for the full combo), level 1 to 2 by 100000.
                    EXPECT_NE(line.find(", coins 54 (new best)\n"
                                        "rider: no run GIF: the effects level is the lowest\n"
                                        "rider: result page: EDM_A_01 (Easy), score 100000, new "
                                        "best, hit rate 100%, full combo, flawless\n"
                                        "rider: coins +42 (Result_Coin), balance 54\n"
                                        "rider: top bar: level 2 (up from 1), experience "
                                        "45000/62000, rank #1\n"
                                        "rider: lobby SongList_Full: Store | Skin | [Home] | "
                                        "Battle | Workshop, coins 554\n"),
                              std::string::npos)
                        << line;
                    EXPECT_GT(r.perfect, 0);
                    EXPECT_EQ(r.miss, 0);
                    EXPECT_EQ(r.heartsLost, 0);
                    EXPECT_EQ(r.accepted + r.declined, 0);
                }},
        // Every heart goes, the continue is taken: each continue gives four hearts back, so the
        // hearts lost lie between four per continue and four more.
        RunCase{"ContinueAccepted",
                {"--song", "EDM_B_01"},
                true,
                [](const ResultLine& r, const std::string& line) {
                    EXPECT_GE(r.accepted, 1);
                    EXPECT_EQ(r.declined, 0);
                    EXPECT_GE(r.heartsLost, 4 * r.accepted);
                    EXPECT_LT(r.heartsLost, 4 * (r.accepted + 1));
                    EXPECT_GT(r.miss,
                              r.heartsLost);  // misses in the invincible seconds take no heart
                    // Every note of the song was judged once: the ratings give the hit rate.
                    const int hits = r.perfect + r.good + r.ok;
                    EXPECT_EQ(r.hitRate, Percent(hits, hits + r.miss)) << line;
                    EXPECT_NE(line.find("no full combo"), std::string::npos) << line;
                }},
        // Declined: the run ends at the prompt with exactly the four hearts it had lost.
        RunCase{"ContinueDeclined",
                {"--song=EDM_B_01", "--give-up"},
                true,
                [](const ResultLine& r, const std::string&) {
                    EXPECT_EQ(r.accepted, 0);
                    EXPECT_EQ(r.declined, 1);
                    EXPECT_EQ(r.heartsLost, 4);
                    EXPECT_GE(r.miss, 4);
                }},
        // Another difficulty of the same pack place, on a C song.
        RunCase{"OtherDifficultyDeclined",
                {"--song", "Rock_A_01", "--difficulty", "C", "--give-up"},
                true,
                [](const ResultLine& r, const std::string& line) {
                    EXPECT_NE(line.find("result Rock_C_01"), std::string::npos) << line;
                    EXPECT_EQ(r.declined, 1);
                    EXPECT_EQ(r.heartsLost, 4);
                }}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A touch script that loses every heart: the continue page comes up and is answered by a tap
// on its accept button, or with --give-up on its decline button, at their drawn places; the
// progress lines read the HUD (score label, bar, hearts shown).
TEST_F(RiderProgram, TheContinuePageIsAnsweredThroughItsButtonsBothWays) {
    Outcome first = Run({"play", "--quiet", "--data", Data()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    struct Case {
        std::vector<std::string> extra;
        const char* answer;
        int accepted, declined;
    };
    const Case cases[] = {{{}, "rider: all hearts lost: continuing\n", 1, 0},
                          {{"--give-up"}, "rider: all hearts lost: giving up\n", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<std::string> args = {"play",
                                         "--data",
                                         Data(),
                                         "--song",
                                         "EDM_B_01",
                                         "--input",
                                         Script(kCentreFinger),
                                         "--skip-tutorial"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        Outcome o = Run(args);
        ASSERT_EQ(o.exitCode, 0) << o.err;
        const size_t shown = o.out.find("[overlay] Continue\n");
        const size_t answered = o.out.find(c.answer);
        const size_t left = o.out.find("[overlay left] Continue\n");
        ASSERT_NE(shown, std::string::npos) << o.out;
        EXPECT_LT(shown, answered) << o.out;
        EXPECT_LT(answered, left) << o.out;
        EXPECT_EQ(Count(o.out, "rider: all hearts lost"), 1u) << o.out;
        auto r = ParseResult(o.out);
        ASSERT_TRUE(r) << o.out;
        EXPECT_EQ(r->accepted, c.accepted);
        EXPECT_EQ(r->declined, c.declined);
        // The first line: a heart lost by 5 s, the bar a little way in.
        EXPECT_NE(o.out.find("[   5.0 s] score      0  combo    0  progress   5%  hearts 3"),
                  std::string::npos)
            << o.out;
    }
}

// ---- input scripts ----

// The run says its backdrop and camera when it starts and the backdrop's step in every
// progress line; --camera stores the type over what the remote configuration stored at start-up,
// and the next run without the option has the remote configuration's again (its default, Fixed,
// when the fetch fails).
TEST_F(RiderProgram, TheRunSaysItsStageAndCameraAndTheStepInItsProgressLines) {
    struct Case {
        std::vector<std::string> extra;
        const char* start;
    };
    const Case cases[] = {
        {{}, "rider: stage Purple, camera Fixed\n"},
        {{"--camera", "HugeRotation"}, "rider: stage Purple, camera HugeRotation\n"},
        {{}, "rider: stage Purple, camera Fixed\n"},
        {{"--camera=SmallMotion"}, "rider: stage Purple, camera SmallMotion\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"play", "--data", Data(), "--song", "EDM_A_01"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        SCOPED_TRACE(c.start);
        Outcome o = Run(args);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        const size_t start = o.out.find(c.start);
        ASSERT_NE(start, std::string::npos) << o.out;
        EXPECT_LT(o.out.find("rider: playing EDM_A_01"), start);
        EXPECT_EQ(rider_test::Count(o.out, "rider: stage "), 1u);
        // The chart steps the stage at 3.9 s (0), 11.6 s (1) and 19.4 s (2).
        EXPECT_NE(o.out.find("[   5.0 s] score"), std::string::npos) << o.out;
        for (const char* line : {"hearts 4  stage 0\n[  10.0 s]", "[  15.0 s]",
                                 "hearts 4  stage 1\n[  20.0 s]", "hearts 4  stage 2\n[  25.0 s]"})
            EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out;
    }
}

TEST_F(RiderProgram, AnInputScriptThatCannotBeUsedIsRefusedBeforeTheRun) {
    fs::create_directories(scratch.path() / "a folder");
    struct Case {
        std::string script;
        const char* err;
    };
    const Case cases[] = {
        {(scratch.path() / "a folder").string(), "is a folder, not a file"},
        {Script("# only a comment\n\n"), "has no touch events"},
        {(scratch.path() / "missing.txt").string(), "cannot read input script"},
    };
    for (const Case& c : cases) {
        Outcome o = Run({"play", "--data", Data(), "--input", c.script});
        EXPECT_EQ(o.exitCode, 2) << c.script;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.script), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "") << "refused before the run";
    }
    Outcome bad = Run({"play", "--data", Data(), "--input", Script("0 down 0 0.5 0.5\n1 tap 0\n")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("touches.txt' line 2: unknown event 'tap'"), std::string::npos)
        << bad.err;
}

TEST_F(RiderProgram, ARunWaitingForATouchSaysSoOnceAndStopsWhenTheScriptCanGiveNoMore) {
    struct Case {
        const char* script;
        int exitCode;
        const char* said;  // once in standard output
    };
    const Case cases[] = {
        // The first touch never comes.
        {"0 up 0\n", 1, "the run waits for the first touch"},
        // It comes later: the run waits, then plays.
        {"3 down 0 0.5 0.5\n", 0, "the run waits for the first touch"},
        // On the first launch the run pauses when the finger lifts, and no touch follows.
        {"0 down 0 0.5 0.5\n5 up 0\n", 1,
         "the run is paused until the input script touches the screen again"},
        {"0 down 0 0.5 0.5\n5 up 0\n8 down 0 0.5 0.5\n", 0,
         "the run is paused until the input script touches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(Data());  // a first launch each time
        // The lessons are skipped: their notes never come to the centre finger.
        Outcome o = Run({"play", "--data", Data(), "--input", Script(c.script), "--skip-tutorial"});
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        EXPECT_EQ(Count(o.out, c.said), 1u) << o.out;
        if (c.exitCode == 0) {
            EXPECT_NE(o.out.find("rider: result "), std::string::npos) << o.out;
        } else {
            EXPECT_NE(o.err.find("the input script ended while the run waits for a touch"),
                      std::string::npos)
                << o.err;
        }
    }
}

// ---- the data folder ----

TEST_F(RiderProgram, TheDataFolderIsTheOptionThenRiderDataDirThenTheDataHomeThenHome) {
    const fs::path s = scratch.path();
    struct Case {
        bool option;
        const char* riderDataDir;
        const char* xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {true, "env", "xdg", s / "option"},
        {false, "env", "xdg", s / "env"},
        {false, nullptr, "xdg", s / "xdg" / "rider"},
        {false, nullptr, nullptr, s / "home" / ".local/share/rider"},
    };
    for (const Case& c : cases) {
        RiderProcess p = Rider({"play", "--song=Nope_Z_99"});
        if (c.option) p.args.push_back("--data=" + (s / "option").string());
        p.environment.erase("XDG_DATA_HOME");
        if (c.riderDataDir) p.environment["RIDER_DATA_DIR"] = (s / c.riderDataDir).string();
        if (c.xdgDataHome) p.environment["XDG_DATA_HOME"] = (s / c.xdgDataHome).string();
        Outcome o = p.Run();
        EXPECT_EQ(o.exitCode, 2) << o.err;  // the unknown song, once the data folder is open
        EXPECT_NE(o.out.find("rider: data folder " + c.expected.string() + " (first launch)"),
                  std::string::npos)
            << o.out;
        EXPECT_TRUE(fs::exists(c.expected / "prefs.sqlite")) << c.expected;
        fs::remove_all(c.expected);
    }
}

TEST_F(RiderProgram, ADataFolderThatCannotBeMadeStillPlaysSaysOnceThatNothingIsKeptAndExitsThree) {
    WriteFile(scratch.path() / "a file", "where the data folder's parent should be");
    const std::string folder = (scratch.path() / "a file" / "data").string();
    Outcome o = Run({"play", "--data", folder});
    EXPECT_EQ(o.exitCode, 3);
    EXPECT_NE(o.out.find("rider: result EDM_A_01"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("(first launch) (progress not kept)"), std::string::npos) << o.out;
    EXPECT_EQ(Count(o.err, "\n"), 1u) << "one message: " << o.err;
    EXPECT_NE(o.err.find("this run's progress will not be kept"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(folder), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--data DIR or RIDER_DATA_DIR"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile(scratch.path() / "a file"), "where the data folder's parent should be");
    // A file where the folder should be.
    Outcome onFile = Run({"play", "--quiet", "--data", (scratch.path() / "a file").string()});
    EXPECT_EQ(onFile.exitCode, 3);
    EXPECT_NE(onFile.err.find("it is a file, not a folder"), std::string::npos) << onFile.err;
    EXPECT_EQ(ReadFile(scratch.path() / "a file"), "where the data folder's parent should be");
}

// A store of an earlier run that can be read but not written. The cases hold for root, who may
// write any file whatever its mode: the journal's place is taken by a folder; or the program
// runs as the unprivileged user, for whom the folder and the file are read-only.
class UnwritableDataFolder : public RiderProgram {
  protected:
    void SetUp() override {
        Outcome first = Run({"play", "--quiet", "--data", Data()});
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_NE(first.out.find("(new best)"), std::string::npos) << first.out;
        stored = ReadFile(StoreFile());
        ASSERT_FALSE(stored.empty());
        fs::remove(fs::path(Data()) / "analytics.jsonl");
    }
    fs::path StoreFile() const { return fs::path(Data()) / "prefs.sqlite"; }
    // The second launch: the stored values are read (no first launch, the best score is known),
    // the run is played, one message says that its progress is not kept, and the file is as it was.
    void ExpectReadNotKept(const Outcome& o) {
        EXPECT_EQ(o.exitCode, 3) << o.err;
        EXPECT_NE(o.out.find("rider: data folder " + Data() + " (progress not kept)"),
                  std::string::npos)
            << o.out;
        EXPECT_EQ(o.out.find("first launch"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("rider: result EDM_A_01: score 100000"), std::string::npos) << o.out;
        EXPECT_EQ(o.out.find("(new best)"), std::string::npos)
            << "the stored best was read: " << o.out;
        EXPECT_EQ(Count(o.err, "\n"), 1u) << "one message: " << o.err;
        EXPECT_NE(o.err.find("this run's progress will not be kept"), std::string::npos) << o.err;
        EXPECT_EQ(ReadFile(StoreFile()), stored);
        EXPECT_FALSE(fs::exists(fs::path(Data()) / "analytics.jsonl"));
    }
    std::string stored;
};

TEST_F(UnwritableDataFolder, AJournalThatCannotBeMade) {
    fs::create_directory(fs::path(Data()) / "prefs.sqlite-wal");
    ExpectReadNotKept(Run({"play", "--data", Data()}));
}

TEST_F(UnwritableDataFolder, AReadOnlyFolderAndFileForAnUnprivilegedUser) {
    const uid_t nobody = 65534;
    RiderProcess probe = Rider({"--version"});
    if (::geteuid() == 0) {
        probe.user = nobody;
        if (probe.Run().exitCode != 0)
            GTEST_SKIP() << "the unprivileged user cannot run " << RIDER_PROGRAM;
    }
    fs::permissions(StoreFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    RiderProcess p = Rider({"play", "--data", Data()});
    if (::geteuid() == 0) p.user = nobody;
    ExpectReadNotKept(p.Run());
}

// ---- content and install ----

TEST_F(RiderProgram, MissingContentNamesTheFolderAndTheVariable) {
    struct Case {
        fs::path root;
        const char* why;
    };
    fs::create_directories(scratch.path() / "empty");
    for (const Case& c : {Case{scratch.path() / "nowhere", "the folder does not exist"},
                          Case{scratch.path() / "empty", "it has no PackData folder"}}) {
        RiderProcess p = Rider({"play", "--data", Data()});
        p.environment["RIDER_CONTENT"] = c.root.string();
        Outcome o = p.Run();
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.err.find("no game content in " + c.root.string()), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.why), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("RIDER_CONTENT"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("no song has the id"), std::string::npos) << o.err;
    }
}

TEST_F(RiderProgram, AnInstalledRiderFindsItsContentAndLibraryUnderItsPrefix) {
    const fs::path prefix = scratch.path() / "prefix";
    RiderProcess install;
    install.program = RIDER_CMAKE;
    install.args = {"--install", RIDER_BUILD_DIR, "--prefix", prefix.string()};
    install.environment = {{"PATH", "/usr/bin:/bin"}};
    Outcome installed = install.Run();
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_TRUE(fs::exists(prefix / "bin/rider"));
    EXPECT_TRUE(fs::exists(prefix / "lib/liboboevale.so"));
    EXPECT_TRUE(fs::exists(prefix / "share/rider/content/PackData"));

    RiderProcess p = Rider({"play", "--quiet"});
    p.program = prefix / "bin/rider";
    fs::create_directories(scratch.path() / "elsewhere");
    p.workingFolder = scratch.path() / "elsewhere";
    Outcome o = p.Run();
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("rider: result EDM_A_01: score 100000"), std::string::npos) << o.out;
    EXPECT_TRUE(fs::exists(scratch.path() / "xdg/rider/prefs.sqlite"));

    // Without its content the installed program names the folder under its prefix: it does not
    // fall back to the build tree.
    fs::remove_all(prefix / "share/rider/content");
    Outcome bare = p.Run();
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_NE(bare.err.find((prefix / "share/rider/content").string()), std::string::npos)
        << bare.err;
}

}  // namespace

TEST_F(RiderProgram, AFirstLaunchWithAChosenSongPlaysThatSongAndNotTheDefault) {
    Outcome o = Run({"play", "--quiet", "--data", Data(), "--song", "Chill_A_01"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The result line and the result page name the song that was played: the run data's.
    EXPECT_NE(o.out.find("rider: result Chill_A_01: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("rider: result page: Chill_A_01 (Easy)"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("EDM_A_01"), std::string::npos) << o.out;
}

/*
 * Turns the program's arguments into a Play that describes what to run, or ends the matter here by
 * printing a help text, the version or an error. Parse scans the options in front of the command
 * word, then passes the rest of the line, command word first, to that command's parser, which
 * starts a new getopt scan with its own option table. An empty result means that the program is
 * done and that exitCode holds its status; a filled one comes with kOk from the parsers below. The
 * scans share getopt's globals (optind, optarg, optopt, opterr), and the error helper reads them
 * too, so scans have to run one after another and an error has to be worded before the next scan
 * starts.
 */
#include "CommandLine.h"

#include <getopt.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "DifficultyLetter.h"
#include "ImportCommand.h"
#include "StageReport.h"

namespace rider {

namespace {

// Goes to stdout when help was asked for and to stderr, through UsageError, after a mistake made
// before or at the command word. A new command needs a line here as well as a branch in Parse.
const char* kUsageText =
    "usage: rider [-h|--help] [--version] <command> [options]\n"
    "\n"
    "commands:\n"
    "  play      boot the game and play a song\n"
    "  ui        boot the game into the lobby and run a script of taps and questions\n"
    "  songs     boot the game into the lobby and print what its song lists hold\n"
    "  services  print what the outside services and reward offers keep in the data folder\n"
    "  import    play the player's own song: `rider import FILE`\n"
    "  midi      print the tracks and events of a MIDI file: `rider midi FILE`\n"
    "  report    fill the problem-report form and send it (`rider report --help`)\n"
    "  cloud     sign in and upload, download or show the account's cloud save\n"
    "  debug     list or run the debug panel's commands (builds with the debug panel)\n"
    "  help      show this help, or a command's: `rider help play` (or any command above)\n"
    "\n"
    "Run `rider <command> --help` for the options of a command.\n";

// --now, for `rider play` and `rider ui`.
#define NOW_OPTION_HELP                                                                        \
    "  --now TIME         the device's clock starts at TIME, an ISO date-time with its zone\n" \
    "                     (2026-12-27T09:30:00+01:00; Z for UTC), and runs on from there in\n" \
    "                     that zone: days, resets and daily gifts follow it across launches\n"

// A macro and not a constant, because adjacent string literals are joined by the compiler: the
// same synopsis opens both the short error text and the full help, so the two cannot drift apart.
// The other commands' synopsis macros work the same way.
#define RIDER_PLAY_SYNOPSIS                                                                     \
    "usage: rider play [--song ID] [--difficulty A|B|C] [--unlock coins|ad] [--input FILE]\n"   \
    "       rider play --battle [--pack ID] [--difficulty A|B|C] [--input FILE]\n"              \
    "                  [--give-up] [--data DIR] [--settings FILE]\n"                            \
    "                  [--max-frames N] [--real-time] [--wav FILE] [--window]\n"                \
    "                  [--shot TIME:FILE.png]... [--camera TYPE] [--skip-tutorial] [--quiet]\n" \
    "                  [--offline] [--now TIME] [--account NAME] [--sign-in OUTCOME]\n"

// What a mistake on the command line of `rider play` prints after the message.
const char* kPlayErrorText = RIDER_PLAY_SYNOPSIS "Run `rider play --help` for the options.\n";

// Printed whole on stdout for `rider play --help` and `rider help play`. The option list repeats
// what the table and the checks in ParsePlay enforce, so an option or a limit changed there has to
// be changed here too.
const char* kPlayUsageText = RIDER_PLAY_SYNOPSIS
    "\n"
    "Boots the game headless (or in a window: --window) at 60 frames per second and plays one\n"
    "run. On the first launch the default song starts at once. The autoplay player plays unless\n"
    "a touch script is given or the game plays in a window.\n"
    "Options take their value as --song ID or --song=ID.\n"
    "\n"
    "  --song ID          the song to play (default: the default song), started by its row's\n"
    "                     play button in the home list (scrolled to it) or, when the home\n"
    "                     list leaves it out, in its pack's song list\n"
    "  --difficulty X     the song at the same place in difficulty A, B or C of its pack\n"
    "  --unlock coins|ad  a locked song is unlocked by its row's button, for coins or by a\n"
    "                     rewarded ad (default: a locked song is refused)\n"
    "  --battle           play the next battle stage instead: the Battle page is opened by the\n"
    "                     navigation bar's button, the pack and difficulty are chosen there\n"
    "                     (the pack panel's pack-list button and the list's entry, its\n"
    "                     difficulty tab) and the battle bar's start button is pressed; after the\n"
    "                     run the bar's reward overlays are tapped through (\"rider: battle\n"
    "                     stage 1 of 2 passed: TITLE\", \"rider: pack complete: PACK B\"). Not\n"
    "                     with --song or --unlock. A first launch plays only its own song and\n"
    "                     says that the battle is left for the next launch\n"
    "  --pack ID          with --battle: the pack (default: the selected one); it must be in\n"
    "                     the pack list (unlocked, of a valid licence)\n"
    "  --difficulty X     with --battle: the difficulty of the pack, A, B or C (default: the\n"
    "                     selected one); a group whose every stage is passed is refused\n"
    "  --input FILE       a recorded touch script: lines \"TIME down|move|up FINGER [X Y]\"\n"
    "                     (seconds; viewport units 0 to 1; '#' starts a comment line)\n"
    "  --give-up          decline the continue prompt (default: continue)\n"
    "  --data DIR         the player's data folder (default: $RIDER_DATA_DIR, else\n"
    "                     $XDG_DATA_HOME/rider, else ~/.local/share/rider)\n"
    "  --settings FILE    the deployment's settings, a JSON object (default: $RIDER_SETTINGS,\n"
    "                     else settings.json in the data folder; without one every outside\n"
    "                     service runs offline). A file that cannot be read or is not JSON\n"
    "                     is named and refused (status 2)\n"
    "                     Its ads.* entries give the ad ids and units, ads.simulation the\n"
    "                     simulated network's script file (default: Services/Ads.json of\n"
    "                     the content)\n"
    "  --max-frames N     stop after N frames if the run has not ended (default 72000)\n"
    "  --real-time        pace the frames to the clock (default: as fast as it runs)\n"
    "  --wav FILE         write what was heard as a WAV file (music and sound effects)\n"
    "  --window           play in a window on the display ($DISPLAY), paced to the clock, the\n"
    "                     sound on the audio device (silent, said once, when there is none);\n"
    "                     the mouse (and a touch screen) plays instead of the autoplay player\n"
    "                     unless --input is given. Closing the window stops the run (status 1)\n"
    "  --shot TIME:FILE   write the screen at TIME seconds of the run's clock (as the progress\n"
    "                     lines count it) to FILE, an 8-bit RGBA PNG (FILE ends in .png; its\n"
    "                     folder must exist); the first frame that reaches TIME is taken. May\n"
    "                     be given more than once. Needs OpenGL (headless unless --window)\n"
    "  --skip-tutorial    mark every lesson of the tutorial as done before the run, so that\n"
    "                     none is shown (a first launch still plays the default song)\n"
    "  --camera TYPE      the camera's behaviour, stored under \"Camera_Type\" as the remote\n"
    "                     configuration would: SmallMotion, Fixed, HugeMotion, SmallRotation or\n"
    "                     HugeRotation (default: what is stored, else Fixed)\n"
    "  --quiet            print only the result\n"
    "  --offline          the device has no network: the network reachability reports none\n"
    "                     (\"rider: offline: the network reports NotReachable\")\n" NOW_OPTION_HELP
        ACCOUNT_OPTION_HELP
    "  -h, --help         show this help\n"
    "      --version      show the version\n"
    "\n"
    "When the run starts it says the stage's backdrop and the camera type (\"rider: stage\n"
    "Purple, camera Fixed\"); every 5 s of the run's clock a progress line gives the score, the\n"
    "combo, the hearts and the backdrop's step (\"stage 2\").\n"
    "The last line is the result: score, hit rate (as the result page shows it), full combo or\n"
    "not, best combo, the ratings (Perfect, Good, OK, Miss), hearts lost, continues accepted and\n"
    "declined, coins.\n"
    "\n"
    "Once the game has its pages, every change of them is printed as it happens:\n"
    "  [page] NAME          the full page changed to NAME (\"[page] Play\")\n"
    "  [overlay] NAME       the overlay NAME showed above it (\"[overlay] Continue\")\n"
    "  [overlay left] NAME  the overlay NAME left\n"
    "Each ad is printed when its result comes: its kind, the tag its caller gave, its unit,\n"
    "the result as the ad facade names it (Success, Declined, Faild, Error) and the seconds\n"
    "from the request on the loop's clock:\n"
    "  rider: ad Rewarded \"UnlockSong\" (default unit) -> Success (2.1 s)\n"
    "A message box is printed with its text in quotes and its buttons in brackets:\n"
    "  [overlay] MessageBox \"Missing a note costs a heart. ...\" [Confirm]\n"
    "The run presses what a player would, by a tap at the button's place on the screen (other\n"
    "fingers leave the screen for it and come back): the first death's box is confirmed\n"
    "(\"rider: message box answered [Confirm]\") and the tap lesson closed (\"rider: the tap\n"
    "lesson closed\"), each after half a second. A button that a tap there cannot press (hidden,\n"
    "covered, not interactable) is named with the reason, and the run stops (status 1).\n"
    "\n"
    "environment:\n"
    "  RIDER_DATA_DIR     the data folder when --data is not given\n"
    "  RIDER_SETTINGS     the settings file when --settings is not given\n"
    "  RIDER_CONTENT      the game's content (the folder holding PackData/); by default the\n"
    "                     build tree's, or share/rider/content under the install prefix\n"
    "  RIDER_NATIVE_DIR   the folder of liboboevale.so; by default the build tree's, or lib/\n"
    "                     under the install prefix\n"
    "\n"
    "exit status:\n"
    "  0  the run ended and its progress is kept in the data folder\n"
    "  1  the game could not run: its content is missing, the run did not end within\n"
    "     --max-frames, the input script ended while the run waited for a touch, there is no\n"
    "     OpenGL or no display for --shot or --window, the window was closed, or a shot was\n"
    "     not taken or its file could not be written (the run itself goes on), or a button\n"
    "     the run must press could not be pressed\n"
    "  2  a bad command line, a settings file (or its ad script) that cannot be used, an\n"
    "     unknown song, or an input script that cannot be used; with\n"
    "     --battle, a pack or difficulty the game does not have, a locked pack, or a group\n"
    "     whose every stage is passed (nothing is pressed then)\n"
    "  3  the run ended but the data folder cannot be written: this run's progress is not kept\n"
    "     (what was stored before is still read)\n";

#define RIDER_UI_SYNOPSIS                                                                 \
    "usage: rider ui [--data DIR] [--settings FILE] [--skip-tutorial] [--quiet] SCRIPT\n" \
    "                [--now TIME] [--account NAME] [--sign-in OUTCOME] [--pick FILE]\n"

// The text after a mistake is kept to the synopsis and one pointer line, so that the message
// printed above it stays in view and is not scrolled away by the full help.
const char* kUiErrorText = RIDER_UI_SYNOPSIS "Run `rider ui --help` for the script's lines.\n";

// The two shared macros near the end insert the help of --now and of the account options, which
// ParsePlay also accepts. Each has to sit between complete lines, since literals are joined with
// nothing added between them.
const char* kUiUsageText = RIDER_UI_SYNOPSIS
    "\n"
    "Boots the game headless into the lobby (a first launch plays its run first, with the\n"
    "autoplay player) and runs the lines of SCRIPT in order, at 60 frames per second:\n"
    "\n"
    "  tap PAGE ITEM [PATH]   a finger's tap at the centre of the element's drawn rectangle\n"
    "                         (what is drawn there takes it, as a player's tap)\n"
    "  key escape             the phone's back key\n"
    "  wait SECONDS           let that much game time pass\n"
    "  text PAGE ITEM [PATH]  print the label's text\n"
    "  shot FILE.png          write the screen as an 8-bit RGBA PNG (needs OpenGL)\n"
    "  pages                  print the live full page and overlays\n"
    "  continue               tap the reward overlay's \"tap to continue\" (it must be\n"
    "                         waiting for a tap)\n"
    "  gifts                  print the store's daily gifts: each one's coins and whether it\n"
    "                         can be claimed, or the local date it was claimed on\n"
    "  luckydraw              open the daily lucky draw as the home page's lucky-draw\n"
    "                         button does (it shows only in the view state \"Welcome\")\n"
    "  swipe left|right       a quick horizontal drag across the screen's middle (left: the\n"
    "                         next page of the navigation bar)\n"
    "  drag X1 Y1 X2 Y2 SECONDS  a finger pressed at (X1, Y1), moved to (X2, Y2) over SECONDS\n"
    "                         and lifted; viewport units, 0 to 1 from the bottom left\n"
    "\n"
    "PAGE is a page's name (or a state's), ITEM the name of an element on it, PATH a child\n"
    "below the element (\"Buttons/Confirm\"). Empty lines and lines starting with '#' are\n"
    "skipped. Page changes are printed as they happen (\"[page] NAME\", \"[overlay] NAME\",\n"
    "\"[overlay left] NAME\"; a message box with its text and buttons), and so is each prize\n"
    "of a reward overlay as it shows (\"[reward] NAME (KIND)\").\n"
    "\n"
    "  --data DIR         the player's data folder (as for `rider play`)\n"
    "  --settings FILE    the deployment's settings (as for `rider play`)\n"
    "  --skip-tutorial    mark every lesson as done before the first launch's run\n"
    "  --quiet            print only what the script asks for (and the first run's "
    "result)\n" NOW_OPTION_HELP ACCOUNT_OPTION_HELP
    "  -h, --help         show this help\n"
    "\n"
    "exit status:\n"
    "  0  every line ran\n"
    "  1  the game could not run, or a shot could not be taken or written\n"
    "  2  a bad command line, a settings file that cannot be used, or a script line that is\n"
    "     unknown, names no live element or taps\n"
    "     what a player could not press: the line is named (FILE:LINE) and nothing after it\n"
    "     runs; a script with a bad line is refused before the game starts\n"
    "  3  the data folder cannot be written: the progress is not kept\n";

// The bars show which choices exclude each other: a tab, a pack with its optional difficulty, or
// the pack list. ParseSongs checks these combinations after its scan, because getopt itself knows
// nothing of options that exclude one another.
#define RIDER_SONGS_SYNOPSIS                                                                \
    "usage: rider songs [--tab N | --pack ID [--difficulty A|B|C] | --packs] [--data DIR] " \
    "[--settings FILE] [--skip-tutorial]\n"

const char* kSongsErrorText = RIDER_SONGS_SYNOPSIS "Run `rider songs --help` for the options.\n";

// The range 0 to 5 given for --tab is written out again in the check and in the error message of
// ParseSongs; the three have to be changed together.
const char* kSongsUsageText = RIDER_SONGS_SYNOPSIS
    "\n"
    "Boots the game headless into the lobby (a first launch plays its run first, with the\n"
    "autoplay player) and prints what a song list of the lobby holds, entry by entry, as the\n"
    "list itself holds it: the home page's list for one of its tabs, or one pack's song list.\n"
    "Each song line gives its place, id, title, pack, difficulty, \"available\" or \"locked\"\n"
    "with its price, the best score, and the marks full-combo, full-score and new; special\n"
    "cells of the home list print as \"(feedback)\".\n"
    "\n"
    "  --tab N            the home list's tab, 0 to 5 (default 0), chosen by a tap on it\n"
    "  --pack ID          the song list of the pack ID instead, as its info button opens it\n"
    "  --difficulty X     with --pack: that difficulty's songs, A, B or C (default A)\n"
    "  --packs            the pack list instead: each pack's score and, per difficulty, the\n"
    "                     battle stages passed of its songs (\"A 1/2\")\n"
    "  --data DIR         the player's data folder (as for `rider play`)\n"
    "  --settings FILE    the deployment's settings (as for `rider play`)\n"
    "  --skip-tutorial    mark every lesson as done before the first launch's run\n"
    "  -h, --help         show this help\n"
    "\n"
    "exit status:\n"
    "  0  the list was printed\n"
    "  1  the game could not run, or the list is not shown\n"
    "  2  a bad command line, a settings file that cannot be used, or a pack or difficulty\n"
    "     the game does not have\n"
    "  3  the data folder cannot be written: the progress is not kept\n";

#define RIDER_SERVICES_SYNOPSIS "usage: rider services [--data DIR] [--settings FILE]\n"

const char* kServicesErrorText =
    RIDER_SERVICES_SYNOPSIS "Run `rider services --help` for what it prints.\n";

// The exit statuses listed here cover the whole command. Parsing accounts only for status 2 on a
// bad command line and for 0 when help is printed; the others come from running it.
const char* kServicesUsageText = RIDER_SERVICES_SYNOPSIS
    "\n"
    "Prints what the outside services and the reward offers keep in the player's data folder,\n"
    "without starting the game and without changing the folder (nothing is made, moved or\n"
    "written there; a missing folder is said and everything reads as \"none\"):\n"
    "\n"
    "  remote configuration  the file a fetch reads (the settings' remoteConfig.file), the\n"
    "                        values activated by earlier fetches (remote_config.json) and what\n"
    "                        the game stored from them: Camera_Type, InterstitialCD,\n"
    "                        IsInvincibleWhileEasy, PP_SongBadge, PP_AdProvider,\n"
    "                        PP_NativeAdOrTVPack (\"none\" where nothing is stored)\n"
    "  notifications         the pending local notifications (notifications.json) in due\n"
    "                        order: id, due time in local time (ISO 8601 with the zone\n"
    "                        offset), title, text and channel\n"
    "  coin double           running until (local time) or not running; the next free double\n"
    "  play counters         PlayGameTime (finished runs), PassSongTime (passed songs) and\n"
    "                        the rate-us flag\n"
    "\n"
    "  --data DIR         the player's data folder (as for `rider play`)\n"
    "  --settings FILE    the deployment's settings (as for `rider play`)\n"
    "  -h, --help         show this help\n"
    "\n"
    "exit status:\n"
    "  0  everything was read (also from a missing data folder)\n"
    "  1  a store file of the data folder cannot be read: it is named on stderr (with why) and\n"
    "     left as it is; the rest is printed\n"
    "  2  a bad command line, or a settings file that cannot be used\n";

// Codes for options that have only a long form. They start at 256, above the value of a
// single-byte character, so that they cannot clash with 'h' or with getopt's ':' and '?' results.
// GetoptError relies on the same boundary to tell a known long option from an unknown letter, so
// new codes belong at the end of this list and never below 256.
enum Option : int {
    kSong = 256,
    kDifficulty,
    kInput,
    kGiveUp,
    kSkipTutorial,
    kData,
    kMaxFrames,
    kRealTime,
    kWav,
    kQuiet,
    kWindow,
    kShot,
    kCamera,
    kVersion,
    kTab,
    kPack,
    kUnlock,
    kPacks,
    kBattle,
    kSettings,
    kOffline,
    kNow,
    kAccount,
    kSignIn,
    kPick,
};

// Reads a whole decimal number from 1 to 100000000 and leaves `out` as it was on failure. "500"
// gives 500, while "", "0", "-3", "12x" and "100000001" are refused.
bool ParseFrames(const char* text, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // An empty text needs its own test, because strtol then stops at once on the terminating zero
    // and *end alone would look like a full match. For "12x" the scan stops at the 'x', so *end is
    // not zero. The upper bound also makes the cast to int below free of loss.
    if (!*text || *end || errno || v <= 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

// TIME:FILE of --shot: TIME a finite number of seconds >= 0, FILE a .png file in a folder that
// exists. False with the reason in `why`.
bool ParseShot(const std::string& text, PlayDriver::Options::Shot& shot, std::string& why) {
    // The first colon splits the text, so the file name may hold more of them: "1.5:a:b.png" gives
    // the time "1.5" and the file "a:b.png".
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        why = "--shot takes TIME:FILE.png, got '" + text + "' (no ':')";
        return false;
    }
    const std::string time = text.substr(0, colon);
    const std::string file = text.substr(colon + 1);
    char* end = nullptr;
    errno = 0;
    // strtod takes more than plain decimals: "1e2" is 100, and "inf" and "nan" are read as numbers
    // too, which is why finiteness is tested separately below.
    const double seconds = std::strtod(time.c_str(), &end);
    // The isfinite test is what catches "nan", since comparing a NaN with 0 is false and `seconds
    // < 0` would let it through. "1e999" overflows and sets errno. As in ParseFrames, an empty
    // text has to be tested apart from *end.
    if (time.empty() || *end || errno || !std::isfinite(seconds) || seconds < 0) {
        why = "--shot needs a time in seconds, a number from 0 up, got '" + time + "'";
        return false;
    }
    if (file.empty()) {
        why = "--shot needs a file after the ':', got '" + text + "'";
        return false;
    }
    const std::filesystem::path path(file);
    std::string extension = path.extension().string();
    // Only this copy of the extension is lowered, so "A.PNG" is accepted and the file keeps the
    // spelling it was given. The cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF, which a plain char above 127 can be.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // std::filesystem counts a leading dot as part of the name, so a file called just ".png" has
    // an empty extension and is refused, as is "shot" or "shot.png.txt".
    if (extension != ".png" || path.stem().empty()) {
        why = "--shot writes PNG files: '" + file + "' does not end in .png";
        return false;
    }
    // A bare name such as "a.png" has an empty parent, which means the current folder, and the
    // folder test is skipped for it. For "out/a.png" the folder is "out".
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    // The overload with an error code does not throw: a folder that cannot be examined gives false
    // and is reported like one that is not there. Checking now means that a mistyped folder is
    // refused before the game is started.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        why = "--shot: the folder '" + folder.string() + "' of '" + file + "' does not exist";
        return false;
    }
    // The result is filled only after every check has passed, so a caller that gets false finds
    // `shot` untouched.
    shot.time = seconds;
    shot.path = file;
    return true;
}

// The option as the user wrote it, without a value given with '='.
std::string Written(const char* arg) {
    // A null argument becomes an empty text, since building a std::string from a null pointer is
    // undefined. For "--song=ID" the text is cut at the '=' and "--song" is left; a word without
    // '=' comes back whole.
    std::string text = arg ? arg : "";
    if (auto eq = text.find('='); eq != std::string::npos) text.resize(eq);
    return text;
}

// What getopt's ':' (an option without its value) or '?' (an unknown option, or a value given to
// an option that takes none) means, naming the option as it was written.
std::string GetoptError(int c, char** argv) {
    // getopt has already moved past the word it complains about, so the word is the one before
    // optind. For an option whose value is missing this is the last word of the line.
    const std::string written = Written(argv[optind - 1]);
    // This has to come before the test of optopt: with a missing value, as in `--song` at the end
    // of the line, optopt holds kSong, which is above 256 too, and the message would say the
    // opposite of what is wrong.
    if (c == ':') return "option '" + written + "' needs a value";
    // For `--quiet=1` getopt returns '?' and puts the option's own code, here kQuiet, into optopt.
    // --help is the long option whose code is a letter, so `--help=1` needs the extra comparison
    // with 'h'.
    if (optopt >= 256 || optopt == 'h') return "option '" + written + "' takes no value";
    // For an unknown letter the message is built from optopt and not from the word, because
    // letters can be joined: in "-xh" the word may not be finished when 'x' is reported, and
    // optind still points at it.
    if (optopt) return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    // An unknown long option leaves optopt at 0. A shortened name that fits several options also
    // ends here.
    return "unknown option '" + written + "'";
}

// Prints the message, an empty line and the usage on stderr, so that stdout stays free for what a
// command prints. It returns the status, which lets a caller report and set its exit code in one
// statement.
int UsageError(const char* command, const std::string& message, const char* usage) {
    std::fprintf(stderr, "%s: %s\n\n%s", command, message.c_str(), usage);
    return CommandLine::kUsage;
}

}  // namespace

// The name and the version are joined at compile time, so RIDER_VERSION has to be defined as a
// string literal. The result has static storage and need not be freed or copied.
const char* CommandLine::Version() {
    return "rider " RIDER_VERSION;
}

// Handles the program's own options and picks the parser for the command word. The caller should
// look at exitCode when nothing is returned: it is kOk after a help or version text and kUsage
// after a mistake reported here.
std::optional<CommandLine::Play> CommandLine::Parse(int argc, char** argv, int& exitCode) {
    // Only what may stand in front of the command is listed. The all-zero row ends the table;
    // getopt_long reads on until it finds it, so it has to stay last.
    static const option kTop[] = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    // Stops getopt from writing its own messages to stderr, since the errors are worded here and
    // followed by the usage.
    opterr = 0;
    optind = 0;  // a full restart of getopt's scan
    for (;;) {
        // '+': the first word that is not an option is the command; its options are its own.
        int c = getopt_long(argc, argv, "+:h", kTop, nullptr);
        // The scan ends at the command word or at the end of the line, with optind at the word. In
        // `rider play --quiet` it stops at "play", so --quiet is not looked up in this table.
        if (c == -1) break;
        if (c == 'h') {
            std::fputs(kUsageText, stdout);
            exitCode = kOk;
            return std::nullopt;
        }
        if (c == kVersion) {
            std::printf("%s\n", Version());
            exitCode = kOk;
            return std::nullopt;
        }
        // What is left is an error result. This loop words it itself and does not use GetoptError,
        // since no option in this table takes a value and the ':' case cannot occur.
        const char* arg = argv[optind - 1];
        // A long option is named from its word and a short one from optopt: `--version=2` gives
        // "--version" and the "takes no value" message through kVersion, while `-x` gives "-x" and
        // is called unknown.
        const std::string written = std::strncmp(arg, "--", 2) == 0
                                        ? Written(arg)
                                        : std::string("-") + static_cast<char>(optopt);
        exitCode = UsageError(
            "rider",
            (optopt == 'h' || optopt == kVersion ? "option '" + written + "' takes no value"
                                                 : "unknown option '" + written + "'"),
            kUsageText);
        return std::nullopt;
    }
    // Reached for `rider` alone, and for `rider --`, where getopt skips the dashes and nothing
    // follows.
    if (optind >= argc) {
        exitCode = UsageError("rider", "no command given", kUsageText);
        return std::nullopt;
    }
    const std::string command = argv[optind];
    // The command word stays in as the first element, because getopt skips index 0 as the
    // program's name. `rider play --song X` gives {"play", "--song", "X"}. The strings are not
    // copied, only the pointers, so they live as long as argv does.
    std::vector<char*> rest(argv + optind, argv + argc);
    if (command == "play") return ParsePlay(rest, exitCode);
    if (command == "ui") return ParseUi(rest, exitCode);
    if (command == "songs") return ParseSongs(rest, exitCode);
    // The import parser fills the same Play that the other commands use, so that the caller has
    // one kind of result to deal with. On false, its parser has already dealt with exitCode.
    if (command == "import") {
        Play play;
        if (!ImportCommand::Parse(rest, play, exitCode)) return std::nullopt;
        return play;
    }
    if (command == "services") return ParseServices(rest, exitCode);
    // The cloud command needs the game in its lobby and prints its own lines, so both options are
    // set before its parser runs. That parser writes the folder, the settings file, the tutorial
    // flag and the sign-in straight into the Play.
    if (command == "cloud") {
        Play play;
        play.options.lobbyOnly = true;
        play.options.quiet = true;
        play.cloud = CloudCommand::Parse(rest, play.dataFolder, play.settingsFile,
                                         play.options.skipTutorial, play.signIn, exitCode);
        // An empty request means that the cloud parser printed its help or an error and set
        // exitCode, so the partly filled Play is dropped.
        if (!play.cloud) return std::nullopt;
        return play;
    }
    if (command == "debug") return ParseDebug(rest, exitCode);
    // `rest` still begins with "help" itself, so a size of 1 means that no command was named and 2
    // means that one was. The topics are compared as plain words and no option scan takes place.
    if (command == "help") {
        if (rest.size() == 1) {
            std::fputs(kUsageText, stdout);
            exitCode = kOk;
        } else if (rest.size() == 2 && std::strcmp(rest[1], "play") == 0) {
            std::fputs(kPlayUsageText, stdout);
            exitCode = kOk;
        } else if (rest.size() == 2 && std::strcmp(rest[1], "ui") == 0) {
            std::fputs(kUiUsageText, stdout);
            exitCode = kOk;
        } else if (rest.size() == 2 && std::strcmp(rest[1], "songs") == 0) {
            std::fputs(kSongsUsageText, stdout);
            exitCode = kOk;
        } else if (rest.size() == 2 && std::strcmp(rest[1], "services") == 0) {
            std::fputs(kServicesUsageText, stdout);
            exitCode = kOk;
        } else if (rest.size() == 2 && std::strcmp(rest[1], "cloud") == 0) {
            std::fputs(CloudCommand::UsageText(), stdout);
            exitCode = kOk;
        } else {
            // The size is at least 2 here, since the first branch took 1, so rest[1] exists. The
            // result is a usage error and goes to stderr, unlike the help texts above.
            exitCode =
                UsageError("rider help", std::string("no command '") + rest[1] + "'", kUsageText);
        }
        // Help has nothing to run, so the result is empty whether a text was found or not;
        // exitCode tells the two apart.
        return std::nullopt;
    }
    exitCode = UsageError("rider", "unknown command '" + command + "'", kUsageText);
    return std::nullopt;
}

// Scans the options into a Play first and checks how they fit together afterwards. The vector is
// taken by value because the scan needs a null added at its end and may reorder its elements. When
// --song or --data is repeated the last value stays; --shot adds up.
std::optional<CommandLine::Play> CommandLine::ParsePlay(std::vector<char*> args, int& exitCode) {
    // With a null flag column, getopt_long returns the code in the last column, and the switch
    // below works on it. It also accepts a shortened name when only one option fits, such as
    // `--diff B`, so a new entry can turn a short form that used to work into an ambiguous one.
    static const option kPlay[] = {
        {"song", required_argument, nullptr, kSong},
        {"difficulty", required_argument, nullptr, kDifficulty},
        {"input", required_argument, nullptr, kInput},
        {"give-up", no_argument, nullptr, kGiveUp},
        {"unlock", required_argument, nullptr, kUnlock},
        {"battle", no_argument, nullptr, kBattle},
        {"pack", required_argument, nullptr, kPack},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"max-frames", required_argument, nullptr, kMaxFrames},
        {"real-time", no_argument, nullptr, kRealTime},
        {"wav", required_argument, nullptr, kWav},
        {"quiet", no_argument, nullptr, kQuiet},
        {"window", no_argument, nullptr, kWindow},
        {"shot", required_argument, nullptr, kShot},
        {"camera", required_argument, nullptr, kCamera},
        {"offline", no_argument, nullptr, kOffline},
        {"now", required_argument, nullptr, kNow},
        {"account", required_argument, nullptr, kAccount},
        {"sign-in", required_argument, nullptr, kSignIn},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    const char* kCommand = "rider play";
    // Returns nullopt so that a case can write `return error(...)` and leave the parser in one
    // step, with exitCode set through the captured reference.
    auto error = [&](const std::string& message) {
        exitCode = UsageError(kCommand, message, kPlayErrorText);
        return std::nullopt;
    };
    // A value that must not be empty (--song= or --data "").
    auto nonEmpty = [&](const char* name, const char* what, std::string& out) {
        // optarg is not null here, as getopt reports a required value that is missing as ':' and
        // does not reach the case. It can still be empty, from `--song=` or `--song ""`, and that
        // is refused with `out` unchanged.
        if (!*optarg) {
            exitCode =
                UsageError(kCommand, std::string("--") + name + " needs " + what, kPlayErrorText);
            return false;
        }
        out = optarg;
        return true;
    };
    Play play;
    // These are kept outside the Play until the scan is over, since options may come in any order:
    // in `--pack P --battle` the pack is read before it is known to be allowed.
    bool battle = false, unlockGiven = false;
    std::optional<std::string> pack;
    // getopt expects the array to end in a null pointer, as main's argv does. For {"play",
    // "--battle"} the vector then has 3 elements and argc is 2, which leaves the null out of the
    // count.
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    // Taken after push_back, which may move the elements to new storage and would leave an earlier
    // pointer dangling.
    char** argv = args.data();
    opterr = 0;
    // Parse's own scan has left optind and getopt's hidden position set for a different array.
    // Zero makes it forget both and begin again at the word after the command.
    optind = 0;
    for (;;) {
        // The leading ':' makes getopt return ':' for a missing value and '?' for other mistakes,
        // which GetoptError needs to tell apart. There is no '+' here, so options are also found
        // after a stray word; GNU getopt moves such words to the end of the array.
        int c = getopt_long(argc, argv, ":h", kPlay, nullptr);
        if (c == -1) break;
        switch (c) {
            // Acts as soon as it is met: options after --help are not looked at, while a mistake
            // in front of it is reported first.
            case 'h':
                std::fputs(kPlayUsageText, stdout);
                exitCode = kOk;
                return std::nullopt;
            case kVersion:
                std::printf("%s\n", Version());
                exitCode = kOk;
                return std::nullopt;
            case kSong:
                if (!nonEmpty("song", "a song id", play.options.songId)) return std::nullopt;
                break;
            case kDifficulty:
                // An empty result means that the letter was not one of those accepted. Whether the
                // value is for a song or for a battle is settled only after the scan.
                play.options.difficulty = ParseDifficultyLetter(optarg);
                if (!play.options.difficulty)
                    return error(std::string("--difficulty takes A, B or C, got '") + optarg + "'");
                break;
            case kInput:
                if (!nonEmpty("input", "a touch script file", play.options.inputPath))
                    return std::nullopt;
                break;
            case kGiveUp:
                play.options.acceptContinue = false;
                break;
            case kUnlock: {
                const std::string how = optarg;
                if (how == "coins") {
                    play.options.unlock = SongPicker::Unlock::Coins;
                } else if (how == "ad") {
                    play.options.unlock = SongPicker::Unlock::Ad;
                } else {
                    return error("--unlock takes coins or ad, got '" + how + "'");
                }
                // Remembered apart from the chosen way of unlocking, so that the check with
                // --battle below turns on the option having been given and not on its value.
                unlockGiven = true;
                break;
            }
            case kBattle:
                battle = true;
                break;
            case kPack:
                if (!*optarg) return error("--pack needs a pack id");
                pack = optarg;
                break;
            case kSkipTutorial:
                play.options.skipTutorial = true;
                break;
            case kData: {
                // A plain local string takes the value because dataFolder is optional: it stays
                // empty when the option is absent, which is different from holding an empty name.
                std::string folder;
                if (!nonEmpty("data", "a folder", folder)) return std::nullopt;
                play.dataFolder = folder;
                break;
            }
            case kOffline:
                play.offline = true;
                break;
            case kNow: {
                std::string why;
                // The parser gives nothing for a time it cannot use and puts the reason into
                // `why`; the option's name is added here.
                play.now = StartTime::Parse(optarg, why);
                if (!play.now) return error("--now: " + why);
                break;
            }
            // The two options share one body since both fill play.signIn and report in the same
            // way; c still tells which of them was met. Their reasons are printed as they come,
            // with no option name put in front.
            case kAccount:
            case kSignIn: {
                std::string why;
                bool taken = c == kAccount ? play.signIn.ParseAccount(optarg, why)
                                           : play.signIn.ParseOutcome(optarg, why);
                if (!taken) return error(why);
                break;
            }
            case kSettings: {
                std::string file;
                if (!nonEmpty("settings", "a file", file)) return std::nullopt;
                play.settingsFile = file;
                break;
            }
            case kMaxFrames:
                if (!ParseFrames(optarg, play.options.maxFrames)) {
                    return error(
                        std::string(
                            "--max-frames needs a whole number from 1 to 100000000, got '") +
                        optarg + "'");
                }
                break;
            case kRealTime:
                play.options.realTime = true;
                break;
            case kWav:
                if (!nonEmpty("wav", "a file", play.options.wavPath)) return std::nullopt;
                break;
                break;
            case kQuiet:
                play.options.quiet = true;
                break;
            case kWindow:
                play.options.window = true;
                break;
            case kShot: {
                PlayDriver::Options::Shot shot;
                std::string why;
                if (!ParseShot(optarg, shot, why)) return error(why);
                // Shots are collected in the order of the command line and none replaces another.
                // Their times are not sorted or compared here.
                play.options.shots.push_back(std::move(shot));
                break;
            }
            case kCamera:
                // The check and the list in the message both come from StageReport, so a camera
                // type added there needs no change in this case.
                if (!StageReport::IsCameraType(optarg)) {
                    return error("--camera takes " + StageReport::CameraTypeList() + ", got '" +
                                 optarg + "'");
                }
                play.options.cameraType = optarg;
                break;
            default:  // ':' or '?'
                return error(GetoptError(c, argv));
        }
    }
    // After the scan, optind is at the first word that is neither an option nor an option's value.
    // This command takes no such word, so `rider play mysong` is refused with "mysong" named.
    if (optind < argc) return error(std::string("unexpected argument '") + argv[optind] + "'");
    // The checks on combinations come after the loop so that the order of the options does not
    // matter. A pack without --battle is refused and not silently ignored.
    if (pack && !battle) return error("--pack needs --battle");
    if (battle) {
        if (!play.options.songId.empty()) return error("--battle and --song cannot go together");
        if (unlockGiven) return error("--battle and --unlock cannot go together");
        // The difficulty is the battle's, chosen on its page, not another place of a song.
        play.options.battle = BattlePicker::Request{pack.value_or(""), play.options.difficulty};
        // The value was copied into the battle request just above, so the reset has to come
        // second. `--battle --pack P --difficulty B` ends with a request for P and B and with no
        // song difficulty; left in place, it would also ask for a song at another place of its
        // pack.
        play.options.difficulty.reset();
    }
    exitCode = kOk;
    return play;
}

// Works like ParsePlay but expects exactly one word besides the options, the script's name. The
// script is not opened here; only its name is checked.
std::optional<CommandLine::Play> CommandLine::ParseUi(std::vector<char*> args, int& exitCode) {
    static const option kUi[] = {
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"quiet", no_argument, nullptr, kQuiet},
        {"now", required_argument, nullptr, kNow},
        {"account", required_argument, nullptr, kAccount},
        {"sign-in", required_argument, nullptr, kSignIn},
        {"pick", required_argument, nullptr, kPick},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    const char* kCommand = "rider ui";
    auto error = [&](const std::string& message) {
        exitCode = UsageError(kCommand, message, kUiErrorText);
        return std::nullopt;
    };
    Play play;
    // Set before the scan and not tied to an option: a script always starts from the lobby.
    play.options.lobbyOnly = true;
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    opterr = 0;
    optind = 0;
    for (;;) {
        int c = getopt_long(argc, argv, ":h", kUi, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kUiUsageText, stdout);
                exitCode = kOk;
                return std::nullopt;
            case kData:
                // Tested before the assignment, so that a value given as `--data=` is an error and
                // does not become a folder with an empty name.
                if (!*optarg) return error("--data needs a folder");
                play.dataFolder = optarg;
                break;
            case kSettings:
                if (!*optarg) return error("--settings needs a file");
                play.settingsFile = optarg;
                break;
            case kSkipTutorial:
                play.options.skipTutorial = true;
                break;
            case kQuiet:
                play.options.quiet = true;
                break;
            case kNow: {
                std::string why;
                play.now = StartTime::Parse(optarg, why);
                if (!play.now) return error("--now: " + why);
                break;
            }
            case kAccount:
            case kSignIn: {
                std::string why;
                // As in ParsePlay, the two sign-in options differ only in which part of
                // play.signIn they fill.
                bool taken = c == kAccount ? play.signIn.ParseAccount(optarg, why)
                                           : play.signIn.ParseOutcome(optarg, why);
                if (!taken) return error(why);
                break;
            }
            case kPick:  // the file the player picks when the script opens the file picker
                if (!*optarg) return error("--pick needs a file");
                play.pickFile = optarg;
                break;
            default:  // ':' or '?'
                return error(GetoptError(c, argv));
        }
    }
    // Words that are not options have been moved behind the options by now, so the script may
    // stand before or after them: `rider ui s.txt --quiet` and `rider ui --quiet s.txt` give the
    // same result.
    if (optind >= argc) return error("no SCRIPT given");
    // With "a.txt b.txt", optind is at a.txt and the word after it exists, so b.txt is the one
    // named as unexpected.
    if (optind + 1 < argc)
        return error(std::string("unexpected argument '") + argv[optind + 1] + "'");
    play.uiScript = argv[optind];
    // `rider ui ""` does give a word and so passes the count above; without this check the empty
    // name would be accepted as a script.
    if (play.uiScript.empty()) return error("the SCRIPT's name is empty");
    exitCode = kOk;
    return play;
}

// Builds the request for one of three lists: a home tab, a pack's songs or the packs. Each option
// is checked alone in the loop and the combinations after it, and the request is put into the Play
// only when all of that has passed.
std::optional<CommandLine::Play> CommandLine::ParseSongs(std::vector<char*> args, int& exitCode) {
    // Both "pack" and "packs" can stand here because an exact name wins over a longer one that
    // begins with it. The shorter `--pac` fits both and is refused.
    static const option kSongs[] = {
        {"tab", required_argument, nullptr, kTab},
        {"pack", required_argument, nullptr, kPack},
        {"difficulty", required_argument, nullptr, kDifficulty},
        {"packs", no_argument, nullptr, kPacks},
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    const char* kCommand = "rider songs";
    auto error = [&](const std::string& message) {
        exitCode = UsageError(kCommand, message, kSongsErrorText);
        return std::nullopt;
    };
    Play play;
    play.options.lobbyOnly = true;
    play.options.quiet = true;  // only the list, and a first launch's result
    SongsReport::Request request;
    // Tab 0 is a valid choice, so the number alone cannot show whether --tab was given; the checks
    // below need this flag.
    bool tabGiven = false;
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    opterr = 0;
    optind = 0;
    for (;;) {
        int c = getopt_long(argc, argv, ":h", kSongs, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kSongsUsageText, stdout);
                exitCode = kOk;
                return std::nullopt;
            case kTab: {
                const std::string tab = optarg;
                // One character from '0' to '5' is all that is taken, so "", "-1", "03" and "10"
                // fail on the length and "6" on the range. No number parser is needed, and the
                // subtraction below turns '3' into 3.
                if (tab.size() != 1 || tab[0] < '0' || tab[0] > '5')
                    return error("--tab takes 0 to 5, got '" + tab + "'");
                request.tab = tab[0] - '0';
                tabGiven = true;
                break;
            }
            case kPack:
                if (!*optarg) return error("--pack needs a pack id");
                request.pack = optarg;
                break;
            case kDifficulty: {
                // The letter is read into a local first, so that the request is changed only by a
                // value that was accepted.
                const auto d = ParseDifficultyLetter(optarg);
                if (!d)
                    return error(std::string("--difficulty takes A, B or C, got '") + optarg + "'");
                request.difficulty = *d;
                break;
            }
            case kPacks:
                request.packs = true;
                break;
            case kData:
                if (!*optarg) return error("--data needs a folder");
                play.dataFolder = optarg;
                break;
            case kSettings:
                if (!*optarg) return error("--settings needs a file");
                play.settingsFile = optarg;
                break;
            case kSkipTutorial:
                play.options.skipTutorial = true;
                break;
            default:  // ':' or '?'
                return error(GetoptError(c, argv));
        }
    }
    if (optind < argc) return error(std::string("unexpected argument '") + argv[optind] + "'");
    // An empty pack name stands for no --pack, which is reliable because the loop refuses an empty
    // id.
    if (tabGiven && !request.pack.empty()) return error("--tab and --pack cannot go together");
    // The pack list covers all packs, so neither a tab nor a single pack has a meaning beside it.
    if (request.packs && (tabGiven || !request.pack.empty()))
        return error("--packs goes with neither --tab nor --pack");
    // A difficulty narrows the songs of one pack and nothing else. Since --packs with --pack was
    // refused above, this also stops a difficulty given with --packs.
    if (request.difficulty && request.pack.empty()) return error("--difficulty needs --pack");
    play.songs = request;
    exitCode = kOk;
    return play;
}

// The smallest of these parsers: it takes the two file locations and no other choice. No lobby
// option is set, as the services report is made without starting the game.
std::optional<CommandLine::Play> CommandLine::ParseServices(std::vector<char*> args,
                                                            int& exitCode) {
    static const option kServices[] = {
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    auto error = [&](const std::string& message) {
        exitCode = UsageError("rider services", message, kServicesErrorText);
        return std::nullopt;
    };
    Play play;
    // The command has no request of its own, so this flag is what marks the Play as a services
    // report.
    play.services = true;
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    opterr = 0;
    // The restart is needed here as in the other parsers, because Parse has already used getopt on
    // the full command line.
    optind = 0;
    for (;;) {
        int c = getopt_long(argc, argv, ":h", kServices, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kServicesUsageText, stdout);
                exitCode = kOk;
                return std::nullopt;
            case kData:
                if (!*optarg) return error("--data needs a folder");
                play.dataFolder = optarg;
                break;
            case kSettings:
                if (!*optarg) return error("--settings needs a file");
                play.settingsFile = optarg;
                break;
            default:  // ':' or '?'
                return error(GetoptError(c, argv));
        }
    }
    if (optind < argc) return error(std::string("unexpected argument '") + argv[optind] + "'");
    // Set only once the whole line has been accepted, so a caller that receives a Play also finds
    // a defined status.
    exitCode = kOk;
    return play;
}

}  // namespace rider

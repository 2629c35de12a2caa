/*
 * Runs one cloud save action from the command line by driving the game's own manager and turning
 * its callbacks into an exit code. Parse checks the words and fills the request; Run then
 * initialises the manager, signs in if there is no user, and carries out the action. The manager
 * answers through callbacks while frames are stepped, so each wait goes through Pump or PumpUntil,
 * and a local variable records the answer. Progress and toasts go to standard output, command line
 * errors to standard error.
 */
#include "CloudCommand.h"

#include <getopt.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "CommandLine.h"
#include "engine/Engine.h"
#include "engine/auth/AuthServices.h"
#include "engine/auth/LocalAuthentication.h"
#include "game/GameScene.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_CloudSaveBox.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"

namespace rider {

namespace {

using Game::CloudSaveAndAuthManager;
constexpr float kFrame = 1.0f / 60.0f;

// A macro and not a constant, so that the compiler can join it with the literals of the help text
// below.
#define RIDER_CLOUD_SYNOPSIS                                                                   \
    "usage: rider cloud status|upload|download [--provider apple|google|facebook] [--account " \
    "NAME]\n"                                                                                  \
    "                   [--sign-in OUTCOME] [--data DIR] [--settings FILE] [--skip-tutorial]\n"

const char* kCloudUsage = RIDER_CLOUD_SYNOPSIS
    "\n"
    "Boots the game into the lobby, signs in when nobody is signed in, and runs what the cloud\n"
    "save window runs, printing its toasts:\n"
    "  status    the signed-in user, its linked providers, the last upload and download times\n"
    "            and whether a download is allowed now\n"
    "  upload    the preferences read or written since start go up as the account's save\n"
    "            (refused for 30 minutes after the save last changed)\n"
    "  download  the account's save is written over the preferences and the game restarts from\n"
    "            the splash; the coins it restored are printed (once every 24 hours)\n"
    "Options:\n"
    "  --provider P       the provider to sign in with: apple, google (default) or "
    "facebook\n" ACCOUNT_OPTION_HELP
    "  --data DIR         the player's data folder\n"
    "  --settings FILE    the deployment's settings (auth.folder, cloud.folder, cloud.s3.*)\n"
    "  --skip-tutorial    mark every lesson done before a first launch's run\n"
    "Exit codes: 0 done; 1 no sign-in, or the transfer was refused or failed; 2 a bad command\n"
    "line or settings.\n";

// Starts at 1000 so that no value meets a character getopt_long can return, such as 'h', ':' or
// '?'.
enum CloudOption : int { kProvider = 1000, kAccount, kSignIn, kData, kSettings, kSkipTutorial };

// Returns a value so that Parse can write `return Error(...), std::nullopt;`, where the comma
// drops the code and returns the empty request. The code itself reaches the caller through
// `exitCode`.
int Error(const std::string& message, int& exitCode) {
    std::fprintf(stderr, "rider cloud: %s\n%sRun `rider cloud --help` for the options.\n",
                 message.c_str(), RIDER_CLOUD_SYNOPSIS);
    exitCode = CommandLine::kUsage;
    return exitCode;
}

// Null when the authentication service in use is another implementation; Pump then has nothing of
// it to wait for.
engine::LocalAuthentication* LocalAuth() {
    return dynamic_cast<engine::LocalAuthentication*>(&engine::AuthServices::Authentication());
}

// Goes through the flags in a fixed order: a set with Apple and Google gives "Apple | Google", and
// one with none of the three gives "none".
std::string Providers(CloudSaveAndAuthManager::Provider set) {
    using P = CloudSaveAndAuthManager::Provider;
    std::string out;
    for (auto [flag, name] : {std::pair{P::Apple, "Apple"}, std::pair{P::Google, "Google"},
                              std::pair{P::Facebook, "Facebook"}}) {
        if (!Game::HasFlag(set, flag)) continue;
        if (!out.empty()) out += " | ";
        out += name;
    }
    return out.empty() ? "none" : out;
}

// Asks for the current controller at every call. This matters after a download, when the restarted
// game has a new one.
Game::SongSaveDataManager* Library() {
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<Game::SongSaveDataManager>() : nullptr;
}

}  // namespace

const char* CloudCommand::UsageText() {
    return kCloudUsage;
}

// An empty result does not always mean an error: --help returns none as well, with kOk in
// `exitCode`, so the caller must go by that code. The output parameters are written as the options
// are met, so they may be set even when a later word is refused. A repeated --data, --settings or
// --provider takes its last value.
std::optional<CloudCommand::Request> CloudCommand::Parse(std::vector<char*> args,
                                                         std::optional<std::string>& dataFolder,
                                                         std::optional<std::string>& settingsFile,
                                                         bool& skipTutorial, AccountOption& signIn,
                                                         int& exitCode) {
    static const option kOptions[] = {
        {"provider", required_argument, nullptr, kProvider},
        {"account", required_argument, nullptr, kAccount},
        {"sign-in", required_argument, nullptr, kSignIn},
        {"data", required_argument, nullptr, kData},
        {"settings", required_argument, nullptr, kSettings},
        {"skip-tutorial", no_argument, nullptr, kSkipTutorial},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    Request request;
    // getopt expects a null pointer after the last argument, as in main; `argc` leaves it out of
    // the count.
    args.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) - 1;
    char** argv = args.data();
    // Silences getopt's own messages, since Error prints them in this command's form.
    opterr = 0;
    // getopt keeps its position in globals. Zero makes it start over, whatever was parsed earlier
    // in the process.
    optind = 0;
    for (;;) {
        // The leading colon makes a missing value come back as ':' and not as '?', which gives it
        // a message of its own below.
        const int c = getopt_long(argc, argv, ":h", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kCloudUsage, stdout);
                exitCode = CommandLine::kOk;
                return std::nullopt;
            case kProvider: {
                const std::string p = optarg;
                if (p != "apple" && p != "google" && p != "facebook") {
                    Error("--provider takes apple, google or facebook, got '" + p + "'", exitCode);
                    return std::nullopt;
                }
                request.provider = p;
                break;
            }
            case kAccount:
            case kSignIn: {
                std::string why;
                const bool ok = c == kAccount ? signIn.ParseAccount(optarg, why)
                                              : signIn.ParseOutcome(optarg, why);
                if (!ok) {
                    Error(why, exitCode);
                    return std::nullopt;
                }
                break;
            }
            case kData:
                // An empty value, as in `--data ""`, satisfies getopt, so it has to be refused
                // here.
                if (!*optarg) return Error("--data needs a folder", exitCode), std::nullopt;
                dataFolder = optarg;
                break;
            case kSettings:
                if (!*optarg) return Error("--settings needs a file", exitCode), std::nullopt;
                settingsFile = optarg;
                break;
            case kSkipTutorial:
                skipTutorial = true;
                break;
            case ':':
                Error(std::string("option '") + argv[optind - 1] + "' needs a value", exitCode);
                return std::nullopt;
            default:
                Error(std::string("unknown option '") + argv[optind - 1] + "'", exitCode);
                return std::nullopt;
        }
    }
    // argv[0] is "cloud"; the words that are no options come last: the action, and nothing more.
    if (optind >= argc) return Error("no action given", exitCode), std::nullopt;
    // getopt_long has moved the options to the front by now. For `cloud upload --data d`, optind
    // is 3 and argc is 4, so argv[3] is "upload" and nothing follows it.
    if (optind + 1 < argc)
        return Error(std::string("unexpected argument '") + argv[optind + 1] + "'", exitCode),
               std::nullopt;
    const std::string action = argv[optind];
    if (action == "status") {
        request.action = Action::Status;
    } else if (action == "upload") {
        request.action = Action::Upload;
    } else if (action == "download") {
        request.action = Action::Download;
    } else {
        return Error("unknown action '" + action + "' (status, upload or download)", exitCode),
               std::nullopt;
    }
    exitCode = CommandLine::kOk;
    return request;
}

CloudCommand::CloudCommand(engine::Engine& engine, Request request)
    : m_engine(engine), m_request(std::move(request)) {}

void CloudCommand::Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Both waits come before the step, so that work finished during them can be taken up in
        // the same frame. Each is skipped when its object does not exist.
        if (auto* local = LocalAuth()) local->WaitIdle();
        if (auto* m = CloudSaveAndAuthManager::ExistingInstance()) m->WaitForStore();
        m_engine.Step(kFrame);
    }
}

template <class Predicate>
bool CloudCommand::PumpUntil(Predicate done) {
    // The limit is 20 s of real time and not a number of frames, because the waits in Pump make a
    // frame's length vary. The condition is tested first, so one that already holds costs no
    // frame; the clock is looked at only between frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Pump(1);
    }
    return true;
}

// Success is judged by the stored user. The event serves to notice a failure early, without
// sitting out the whole time limit.
bool CloudCommand::SignIn() {
    auto* m = CloudSaveAndAuthManager::Instance();
    bool failed = false;
    // A finish with none while a user is stored is the state change; without one, a failure.
    auto token =
        m->OnLoginProgressFinish.Add([&failed, m](const std::optional<engine::AuthUser>& u) {
            if (!u && !m->User()) failed = true;
        });
    if (m_request.provider == "apple")
        m->Apple_SignIn();
    else if (m_request.provider == "facebook")
        m->Facebook_SignIn();
    else
        m->Google_SignIn();
    const bool ended = PumpUntil([&] { return failed || m->User().has_value(); });
    // The listener refers to the local `failed`, so it has to go before this function returns.
    m->OnLoginProgressFinish.Remove(token);
    if (!ended || failed || !m->User()) {
        std::printf("rider: cloud: the sign-in with %s did not complete\n",
                    m_request.provider.c_str());
        return false;
    }
    std::printf("rider: cloud: signed in as %s with %s\n", m->User()->userId.c_str(),
                m_request.provider.c_str());
    return true;
}

// Needs a signed-in user; Run calls it after its sign-in test. The time of the last upload is the
// update time in the cached metadata, so without cached metadata both the save and the upload are
// shown as missing.
void CloudCommand::PrintStatus() {
    auto* m = CloudSaveAndAuthManager::Instance();
    const auto& user = m->User();
    std::printf("rider: cloud user %s (%s), providers %s\n", user->userId.c_str(),
                user->displayName.c_str(), Providers(m->CurrentAuthProvider()).c_str());
    const auto& cached = CloudSaveAndAuthManager::CachedMetadata();
    const auto downloaded = m->LastDownloadTime();
    std::printf("rider: cloud save %s, last upload %s UTC, last download %s (UTC+8), download %s\n",
                cached ? "present" : "none", cached ? cached->updated.ToString().c_str() : "never",
                downloaded ? downloaded->ToString().c_str() : "never",
                m->CheckCanDownload() ? "allowed now" : "not allowed yet");
}

int CloudCommand::Run() {
    // Set before Init, so that toasts raised during the start are printed too.
    CloudSaveAndAuthManager::showToast = [](const std::string& text) {
        std::printf("rider: toast: %s\n", text.c_str());
    };
    auto* m = CloudSaveAndAuthManager::Instance();
    m->Init();
    // The user is looked at only after these frames, so a session that comes back during them
    // makes a new sign-in unnecessary.
    Pump(10);
    if (!m->User() && !SignIn()) return CommandLine::kCannotRun;
    // The state change's metadata fetch, and a new account's first save.
    Pump(30);
    switch (m_request.action) {
        case Action::Status:
            PrintStatus();
            return CommandLine::kOk;
        case Action::Upload: {
            // Empty means no answer yet. The wait ends with any answer, and only Success becomes
            // kOk.
            std::optional<CloudSaveAndAuthManager::UploadResult> result;
            m->Upload([&result](CloudSaveAndAuthManager::UploadResult r, const std::string& text) {
                CloudSaveAndAuthManager::ShowToast(
                    Game::UI_CloudSaveBox::GetUploadResultString(r, text));
                result = r;
            });
            if (!PumpUntil([&] { return result.has_value(); })) return CommandLine::kCannotRun;
            return *result == CloudSaveAndAuthManager::UploadResult::Success
                       ? CommandLine::kOk
                       : CommandLine::kCannotRun;
        }
        case Action::Download: {
            // Has three states: empty while the transfer runs, then true or false. It is
            // dereferenced below only when the wait ended with an answer.
            std::optional<bool> ok;
            // Taken before the download begins. The restart puts another controller in place, and
            // comparing with this one keeps the old, still running game from passing as the new
            // one.
            auto* before = QuillbeamGames::GameSystem::ApplicationController::Instance;
            m->Download([&ok](bool done) {
                CloudSaveAndAuthManager::ShowToast(done ? "Success" : "Faild");
                ok = done;
            });
            if (!PumpUntil([&] { return ok.has_value(); }) || !*ok) return CommandLine::kCannotRun;
            // The game starts again: a new game scene, its library loaded.
            const bool restarted = PumpUntil([&] {
                auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
                auto* library = Library();
                return app && app != before && library && library->IsInit;
            });
            if (!restarted) {
                std::printf("rider: cloud: the game did not start again\n");
                return CommandLine::kCannotRun;
            }
            // Read only after the restart, so the coins are those of the newly loaded game and not
            // the ones held before the download.
            auto* run = Game::GameScene::RunData();
            const Game::Currency* coins =
                run->currencySystem ? run->currencySystem->GetCurrency(Game::Currency::Type::Coin)
                                    : nullptr;
            // Names the splash while that scene exists and the game scene otherwise. Without a
            // currency system or a coin entry the amount is printed as "?".
            std::printf("rider: cloud: the game started again from %s, coins %s\n",
                        m_engine.HasScene("Splash") ? "Splash" : Game::GameScene::kName,
                        coins ? std::to_string(coins->amount).c_str() : "?");
            return CommandLine::kOk;
        }
    }
    return CommandLine::kOk;
}

}  // namespace rider

/*
 * Sends one problem report from the command line by driving the game's own form. Arguments and
 * settings are checked first, so a usage error returns before an engine exists. After that the
 * form is built in a new scene, opened, filled and its upload button pressed, with engine steps in
 * between because the form reacts in its frames. The result comes back through the form's
 * UserReportSent event, and the reporting client tells where the report went.
 */
#include "ReportCommand.h"

#include <getopt.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "engine/report/UserReportingClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_UserReportingScript.h"
#include "game/screens/UserReportingForm.h"

namespace rider {

namespace {

const char* kReportUsageText =
    "usage: rider report --summary S --description D --email E [--category C]\n"
    "                    [--data DIR] [--settings FILE]\n"
    "\n"
    "Fills the problem-report form and sends it as the settings window does: with two\n"
    "screenshots, the device data and a sample attachment. With `reports.endpoint` in the\n"
    "settings the report is POSTed there; otherwise it is written to the data folder's outbox.\n"
    "Prints where it went. Exit 0 sent, 1 the send failed, 2 a bad command line or settings.\n";

constexpr float kFrame = 1.0f / 60.0f;

// The values start above the range of a char, so a long option cannot be mistaken for 'h' or for
// the '?' that getopt_long returns on an error.
enum { kSummary = 1000, kDescription, kEmail, kCategory, kData, kSettings };

}  // namespace

int ReportCommand::Run(int argc, char** argv) {
    static const option kOptions[] = {{"summary", required_argument, nullptr, kSummary},
                                      {"description", required_argument, nullptr, kDescription},
                                      {"email", required_argument, nullptr, kEmail},
                                      {"category", required_argument, nullptr, kCategory},
                                      {"data", required_argument, nullptr, kData},
                                      {"settings", required_argument, nullptr, kSettings},
                                      {"help", no_argument, nullptr, 'h'},
                                      {nullptr, 0, nullptr, 0}};
    std::optional<std::string> summary, description, email, category, data, settingsFile;
    // Zero makes getopt start afresh even if the process has parsed another command line before;
    // opterr = 0 silences its own messages, since the default case prints one.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading "+" stops parsing at the first word that is not an option. With `report
        // extra --email E` the loop ends at once, optind points at "extra", and the check after
        // the loop rejects it.
        const int c = getopt_long(argc, argv, "+h", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'h':
                std::fputs(kReportUsageText, stdout);
                return CommandLine::kOk;
            case kSummary:
                summary = optarg;
                break;
            case kDescription:
                description = optarg;
                break;
            case kEmail:
                email = optarg;
                break;
            case kCategory:
                category = optarg;
                break;
            case kData:
                data = optarg;
                break;
            case kSettings:
                settingsFile = optarg;
                break;
            default:
                // For a long option optind has already moved past the offending word, so the word
                // is one place back.
                std::fprintf(stderr, "rider report: unknown option or missing value '%s'\n%s",
                             argv[optind - 1], kReportUsageText);
                return CommandLine::kUsage;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "rider report: unexpected argument '%s'\n%s", argv[optind],
                     kReportUsageText);
        return CommandLine::kUsage;
    }
    std::string missing;
    // Pointers let one loop look at all three options and name every gap in a single message. An
    // empty value counts as a gap: `--summary "" --email E` gives "missing --summary,
    // --description".
    const std::pair<const char*, const std::optional<std::string>*> needed[] = {
        {"--summary", &summary}, {"--description", &description}, {"--email", &email}};
    for (const auto& [name, value] : needed) {
        if (*value && !(*value)->empty()) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (!missing.empty()) {
        std::fprintf(stderr, "rider report: missing %s (each must not be empty)\n%s",
                     missing.c_str(), kReportUsageText);
        return CommandLine::kUsage;
    }
    if (data) engine::DataFolder::SetRoot(*data);
    // Has to come before Load, which would otherwise not read the file named on the command line.
    if (settingsFile) engine::Settings::SetFile(*settingsFile);
    if (auto loaded = engine::Settings::Load(); !loaded) {
        std::fprintf(stderr, "rider: %s\n", loaded.why().c_str());
        return CommandLine::kUsage;
    }
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Warning));

    // Failure is the starting value, and the one place that changes it is the successful send, so
    // each error branch below just prints and falls through.
    int code = CommandLine::kCannotRun;
    {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::Engine eng;
        engine::Screen::SetResolution(1080, 1920);  // the phone screen the form is laid out for
        eng.CreateScene("Report");
        std::vector<std::string> categories;
        if (category) categories.push_back(*category);
        auto* form =
            Game::UserReportingForm::Build(engine::GameObject::Create("SettingWindow"), categories);
        eng.Step(kFrame);  // the form starts: the client is configured and the ping goes
        form->CreateUserReport();
        // Opening takes several frames; 30 of them is half a second. The loop ends on either
        // condition, so the state is tested again afterwards.
        for (int i = 0; i < 30 && form->State() != Game::UserReportingState::ShowingForm; ++i)
            eng.Step(kFrame);
        if (form->State() != Game::UserReportingState::ShowingForm) {
            std::fprintf(stderr, "rider report: the form did not open\n");
        } else {
            form->SummaryInput.Get()->SetText(*summary);
            form->DescriptionInput.Get()->SetText(*description);
            form->EmailInput.Get()->SetText(*email);
            eng.Step(kFrame);  // the upload button follows the fields
            // Empty means that no result has come yet, which a plain bool could not tell from a
            // failed send.
            std::optional<bool> sent;
            form->UserReportSent.Add([&](bool ok) { sent = ok; });
            auto* upload = form->UploadButton.Get();
            // Waiting is entered after a successful press only: without one no send starts, and
            // the event that ends the loop would not come.
            if (!upload || !upload->Press()) {
                std::fprintf(stderr, "rider report: the upload button could not be pressed\n");
            } else {
                auto& client = engine::UserReportingClient::Current();
                while (!sent) {
                    // The client finishes its work first, then a frame lets the form take up the
                    // outcome and raise the event that sets `sent`.
                    client.WaitIdle();
                    eng.Step(kFrame);
                }
                if (*sent) {
                    // An empty endpoint means the report went to the outbox file, hence the
                    // different verb for the same destination string.
                    const bool posted = !client.endpoint().empty();
                    std::printf("rider: report %s %s\n", posted ? "sent to" : "written to",
                                client.lastDestination().c_str());
                    code = CommandLine::kOk;
                } else {
                    std::fprintf(stderr, "rider report: the report could not be sent\n");
                }
            }
        }
        // Stays inside the block so that the wait is over while `eng` still exists.
        engine::UserReportingClient::Reset();  // waits for the ping
    }
    return code;
}

}  // namespace rider

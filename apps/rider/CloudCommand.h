#pragma once
#include <optional>
#include <string>
#include <vector>

#include "AccountOption.h"

namespace engine {
class Engine;
}

namespace rider {

// `rider cloud status|upload|download [--provider apple|google|facebook] [--account NAME]`:
// boots the game into the lobby, signs in with the provider when nobody is (the local providers
// sign in NAME, "player" by default), then runs what the cloud save window runs and prints its
// toasts. After a download the game restarts from the splash in the same process, and the line
// says the coins it restored.
class CloudCommand {
  public:
    enum class Action { Status, Upload, Download };
    struct Request {
        Action action = Action::Status;
        std::string provider = "google";
    };

    // Parses the arguments after "cloud"; nothing (exit code set, the error or help printed) when
    // the program is done. --data, --settings, --skip-tutorial, --account and --sign-in land in
    // the given places.
    static std::optional<Request> Parse(std::vector<char*> args,
                                        std::optional<std::string>& dataFolder,
                                        std::optional<std::string>& settingsFile,
                                        bool& skipTutorial, AccountOption& signIn, int& exitCode);
    static const char* UsageText();

    CloudCommand(engine::Engine& engine, Request request);
    // The exit code: 0 when the action was done, 1 when it could not be (no sign-in, a refused
    // or failed transfer).
    int Run();

  private:
    // Steps frames (and waits for the services) until `done` holds or 20 s of real time passed.
    template <class Predicate>
    bool PumpUntil(Predicate done);
    void Pump(int frames);
    bool SignIn();
    void PrintStatus();

    engine::Engine& m_engine;
    Request m_request;
};

}  // namespace rider

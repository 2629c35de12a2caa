// rider: the game, headless. `rider play` boots the game scene and plays a song.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CommandLine.h"
#include "PlayDriver.h"
#include "engine/ApplicationPaths.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines show as they come, also in a pipe
    int exitCode = rider::CommandLine::kOk;
    auto play = rider::CommandLine::Parse(argc, argv, exitCode);
    if (!play) return exitCode;
    if (play->dataFolder) engine::DataFolder::SetRoot(*play->dataFolder);
    // Run from the build tree, the program finds that tree's content and native library (named
    // in the file the build leaves beside it); an installed one finds them under its prefix.
    engine::ApplicationPaths::LoadBuildTreeFile();
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Warning));
    rider::PlayDriver driver(play->options);
    return driver.Run();
}

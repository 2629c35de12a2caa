#pragma once

namespace rider {

// `rider report --summary S --description D --email E [--category C] [--data DIR]
// [--settings FILE]`: fills the problem-report form and sends it as the settings window's form
// does (two screenshots, the device data, the sample attachment), then prints where the report
// went: the endpoint of the settings, or the file in the data folder's outbox. Exit 0 when it
// arrived, 1 when the send failed, 2 for a bad command line or settings.
class ReportCommand {
  public:
    // argv[0] is "report".
    static int Run(int argc, char** argv);
};

}  // namespace rider

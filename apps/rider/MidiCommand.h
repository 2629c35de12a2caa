#pragma once

namespace rider {

// `rider midi FILE`: reads a Standard MIDI File and prints its header, then each track's text
// and channel/meta events with their tick times. Exit 0 when read, 1 when the file cannot be
// read or is not such a file (the reason on stderr), 2 for a usage error.
class MidiCommand {
  public:
    // args: "midi" and what follows it.
    static int Run(int argc, char** argv);
};

}  // namespace rider

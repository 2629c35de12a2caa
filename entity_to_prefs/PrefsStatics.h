#pragma once

namespace EntityToPrefs {

// The process-wide state of the preference layer and of the engine storage under it.
class PrefsStatics {
  public:
    PrefsStatics() = delete;

    // Forgets it all: the facade's provider and key lists, the saved-member cache, the field
    // encoders, the default preference store, the data folder, the wall clock and the enum
    // table. The type registry is not touched (whoever registers types resets it).
    static void Reset();
};

}  // namespace EntityToPrefs

#pragma once
#include <cstdint>

namespace QuillbeamGames {

// A rough stamp from one clock reading plus the whole seconds of game time since then.
class TimeStampHelper {
  public:
    enum class TimeStampUnit : int32_t { Second = 0, Minute = 1, Hour = 2, Day = 3 };

    // Reads the clock (Utility::GetTimeStamp) and notes the floored game time.
    static void RefreshTimeStampReference();
    // The reading plus the whole game seconds since it; refreshes first when never read.
    static int RoughTimeStamp();
    // The rough stamp in the unit, each step floored from the previous whole value. Throws
    // std::invalid_argument("Invalid TimeStampUnit") for any other unit.
    static int GetRoughTimeStamp(TimeStampUnit unit);

    // Back to "never read". Test fixtures call it.
    static void ResetForTests();

  private:
    static inline int s_firstTimeStamp = 0;  // 0 means never read
    static inline int s_firstEngineTime = 0;
};

}  // namespace QuillbeamGames

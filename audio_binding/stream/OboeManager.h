#pragma once

namespace Oboe::Stream {

// Registers the stream layer's reverse callbacks with the native library. Call once before the
// first stream with a callback is opened (the game itself never does).
class OboeManager {
  public:
    static void Initialize();
};

}  // namespace Oboe::Stream

#pragma once

namespace engine::detail {

// In a sanitized build (address or thread checker) Mesa is asked, before its driver starts, to
// run in the calling thread: no llvmpipe rasterizer threads, no GL thread and no shader-cache
// writer. The thread checker cannot see through the driver's own synchronisation, and the leak
// checker's stop-the-world pass at exit can crash while those threads are being torn down. A
// value already set in the environment is kept. Elsewhere this does nothing.
void KeepDriverInCallingThread();

}  // namespace engine::detail

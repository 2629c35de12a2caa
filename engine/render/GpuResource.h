#pragma once

namespace engine {

// A GPU copy of an engine object (a mesh's buffers, a texture), owned by that object and freed
// with it. Made by the GL back end; dropped when the device's context goes.
class GpuResource {
  public:
    virtual ~GpuResource() = default;
};

}  // namespace engine

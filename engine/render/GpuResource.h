#pragma once
#include <memory>

namespace engine {

// A GPU copy of an engine object (a mesh's buffers, a texture), owned by that object and freed
// with it. Made by the GL back end; dropped when the device's context goes.
class GpuResource {
  public:
    virtual ~GpuResource() = default;
};

// Where a copyable object keeps its GPU copy: a copy of the object starts without one (the
// back end makes its own when the copy is drawn).
struct GpuSlot {
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        resource.reset();
        return *this;
    }
    GpuSlot(GpuSlot&&) = default;
    GpuSlot& operator=(GpuSlot&&) = default;
    std::unique_ptr<GpuResource> resource;
};

}  // namespace engine

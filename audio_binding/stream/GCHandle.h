#pragma once
#include <cstddef>
#include <memory>

namespace Oboe::Stream {

class NativeInstance;

// A pointer-sized value that the native library keeps and hands back to the reverse callbacks,
// from which the binding finds its object again. A strong handle holds its object alive until
// Free; a plain handle only finds it (its object frees it before it goes). Values are never 0
// and never reused, so a value handed back after Free finds nothing. Safe from any thread:
// the audio thread looks objects up while the main thread allocates and frees.
class GCHandle {
  public:
    GCHandle() = default;
    GCHandle(const GCHandle&) = delete;
    GCHandle& operator=(const GCHandle&) = delete;
    GCHandle(GCHandle&& other) noexcept;
    GCHandle& operator=(GCHandle&& other) noexcept;
    ~GCHandle();

    static GCHandle Strong(std::shared_ptr<NativeInstance> object);
    static GCHandle Plain(NativeInstance* object);

    bool IsAllocated() const { return m_value != nullptr; }
    void* Value() const { return m_value; }
    // Frees the handle; answers what a strong handle held, so that the caller decides when the
    // object goes.
    std::shared_ptr<NativeInstance> Free();

    // The live object of a value; null for 0 or a freed value. A plain handle's object comes
    // without ownership.
    static std::shared_ptr<NativeInstance> Find(void* value);
    // Handles allocated and not freed.
    static size_t LiveCount();

  private:
    explicit GCHandle(void* value) : m_value(value) {}
    void* m_value = nullptr;
};

}  // namespace Oboe::Stream

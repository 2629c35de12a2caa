#pragma once

namespace Oboe::Stream {

// Owns one native object of the library through its opaque handle and deletes it with the
// delete entry point of its kind, in Dispose or, at the latest, on destruction. A second Dispose
// does nothing; an instance without a delete function only marks itself disposed.
class NativeInstance {
  public:
    using CreateFunction = void* (*)();
    using DeleteFunction = void (*)(void*);

    virtual ~NativeInstance();
    NativeInstance(const NativeInstance&) = delete;
    NativeInstance& operator=(const NativeInstance&) = delete;

    void* NativePointer() const { return m_nativePointer; }
    virtual void Dispose();

  protected:
    // Calls create at once; its answer is the native pointer.
    NativeInstance(CreateFunction create, DeleteFunction nativeDelete);
    // Takes over a native object made elsewhere.
    NativeInstance(void* nativePointer, DeleteFunction nativeDelete);

    bool disposed() const { return m_disposed; }

  private:
    void* m_nativePointer = nullptr;
    DeleteFunction m_nativeDelete = nullptr;
    bool m_disposed = false;
};

}  // namespace Oboe::Stream

#pragma once
#include <memory>
#include <mutex>

namespace QuillbeamGames {

// The global instance of a plain class T, made with its constructor that takes no argument on
// first use. Instance() locks on every call and is safe from any thread; the instance lives until
// the process ends (or a test resets it).
template <class T>
class Singleton {
  public:
    static T* Instance() {
        std::lock_guard lock(s_lock);
        if (!s_instance) s_instance = std::make_unique<T>();
        return s_instance.get();
    }

    // Drops the instance; the next Instance() makes a new one. Test fixtures call it.
    static void ResetInstance() {
        std::lock_guard lock(s_lock);
        s_instance.reset();
    }

  protected:
    Singleton() = default;

  private:
    static inline std::unique_ptr<T> s_instance;
    static inline std::mutex s_lock;
};

}  // namespace QuillbeamGames

#pragma once
#include <exception>

namespace engine {

// A receiver of a sequence of values pushed by a producer: any number of OnNext calls, then at
// most one OnError or OnCompleted. Called on the producer's thread.
template <class T>
class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void OnNext(T value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

}  // namespace engine

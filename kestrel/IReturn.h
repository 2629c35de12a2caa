#pragma once
#include <exception>

namespace Dunmere::Kestrel {

// Where a block reports its outcome: Accept for success with a result, Fail for a failure.
template <class T>
class IReturn {
  public:
    virtual ~IReturn() = default;
    virtual void Accept(T result) = 0;
    virtual void Fail(std::exception_ptr error) = 0;
};

}  // namespace Dunmere::Kestrel

#pragma once
#include <exception>

namespace Dunmere::Kestrel {

// The sink through which a block reports its outcome.
template <class T>
class IReturn {
public:
    virtual ~IReturn() = default;
    virtual void Accept(T result) = 0;
    virtual void Fail(std::exception_ptr error) = 0;
};

}  // namespace Dunmere::Kestrel

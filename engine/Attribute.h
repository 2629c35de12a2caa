#pragma once
#include <memory>
#include <vector>

namespace engine {

// A typed record attached to a registered type or member. Any library can define its own.
class Attribute {
  public:
    virtual ~Attribute() = default;
};

using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

template <class A>
const A* FindAttribute(const AttributeList& list) {
    for (const auto& a : list) {
        if (auto* p = dynamic_cast<const A*>(a.get())) return p;
    }
    return nullptr;
}

}  // namespace engine

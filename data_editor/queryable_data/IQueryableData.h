#pragma once
#include <string>

// Data that carries a string id by which it is looked up in a sequence or a group.
class IQueryableData {
  public:
    virtual ~IQueryableData() = default;
    virtual std::string GetID() const = 0;
};

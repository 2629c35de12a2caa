#pragma once
#include <string>
#include <utility>

#include "engine/Attribute.h"

namespace ViewSystem {

// Names the editor group of an element's events; no run-time behaviour.
class ViewEventGroup : public engine::Attribute {
  public:
    explicit ViewEventGroup(std::string groupName) : groupName(std::move(groupName)) {}
    const std::string& GetGroupName() const { return groupName; }
    std::string groupName;
};

}  // namespace ViewSystem

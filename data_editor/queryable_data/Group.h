#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data_editor/queryable_data/QueryableData.h"

namespace BrindleCollections::DataEditor {

// A data asset that is a sequence of engine objects, read by position. Its id is its title.
class Group : public QueryableData {
  public:
    static constexpr const char* kMenuName = "Brindle Data Editor/Group";
    static constexpr const char* kFileName = "Group";

    std::string title;
    std::string description;
    std::vector<std::shared_ptr<engine::Object>> data;

    std::string GetID() const override { return title; }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }
    int Count() const { return static_cast<int>(data.size()); }

    // The element at `position` (from 0); std::out_of_range outside the group.
    engine::Object* GetElementAt(int position) const;
    engine::Object* operator[](int position) const { return GetElementAt(position); }
};

}  // namespace BrindleCollections::DataEditor

/*
 * Gives bounds-checked access to a group's elements by position.
 */
#include "data_editor/queryable_data/Group.h"

#include <stdexcept>

namespace BrindleCollections::DataEditor {

engine::Object* Group::GetElementAt(int position) const {
    if (position < 0 || position >= Count()) {
        throw std::out_of_range("position " + std::to_string(position) + " is outside the group");
    }
    // The group keeps its ownership; an empty slot gives null.
    return data[static_cast<std::size_t>(position)].get();
}

}  // namespace BrindleCollections::DataEditor

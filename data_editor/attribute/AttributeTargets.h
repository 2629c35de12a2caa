#pragma once

namespace BrindleCollections::DataEditor {

// Where a marker may stand, as bit flags.
enum class AttributeTargets : unsigned {
    Class = 1u << 0,
    Field = 1u << 1,
    Property = 1u << 2,
    Method = 1u << 3,
    FieldOrProperty = Field | Property,
};

constexpr bool Allows(AttributeTargets set, AttributeTargets target) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(target)) != 0;
}

}  // namespace BrindleCollections::DataEditor

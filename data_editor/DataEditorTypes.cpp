/*
 * Describes the queryable data types to a type registry, going from the interface through the
 * common base class to the two concrete kinds, so that each base declared here is registered
 * before a type names it.
 */
#include "data_editor/DataEditorTypes.h"

#include <memory>

#include "data_editor/attribute/NodeElementAttribute.h"
#include "data_editor/attribute/OpenWithBrindleDataEditorAttribute.h"
#include "data_editor/queryable_data/Group.h"
#include "data_editor/queryable_data/QueryableGroup.h"

using BrindleCollections::DataEditor::Group;
using BrindleCollections::DataEditor::NodeElementAttribute;
using BrindleCollections::DataEditor::OpenWithBrindleDataEditorAttribute;
using BrindleCollections::DataEditor::QueryableGroup;

void RegisterDataEditorTypes(engine::TypeRegistry& registry) {
    registry.Interface<IQueryableData>("IQueryableData");
    registry.Class<QueryableData>("QueryableData").Base<engine::Object>().Base<IQueryableData>();
    // The class marker's true lets these assets open in the data-editing tool. The marker on data
    // makes its entries the node's children; title and description carry none.
    registry.Class<QueryableGroup>("BrindleCollections.DataEditor.QueryableGroup")
        .Base<QueryableData>()
        .Attr(std::make_shared<OpenWithBrindleDataEditorAttribute>(true))
        .Field("title", &QueryableGroup::title)
        .Field("description", &QueryableGroup::description)
        .Field("data", &QueryableGroup::data, engine::Access::Public,
               {std::make_shared<NodeElementAttribute>()});
    // Has the same fields and markers as QueryableGroup, registered separately under its own name.
    registry.Class<Group>("BrindleCollections.DataEditor.Group")
        .Base<QueryableData>()
        .Attr(std::make_shared<OpenWithBrindleDataEditorAttribute>(true))
        .Field("title", &Group::title)
        .Field("description", &Group::description)
        .Field("data", &Group::data, engine::Access::Public,
               {std::make_shared<NodeElementAttribute>()});
}

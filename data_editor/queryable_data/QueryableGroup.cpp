/*
 * Looks up one element by id by passing the group itself, as a range, to the shared query.
 */
#include "data_editor/queryable_data/QueryableGroup.h"

#include "data_editor/utilities/QueryableDataExtensions.h"

namespace BrindleCollections::DataEditor {

QueryableData* QueryableGroup::QueryByID(const std::string& id) const {
    return QueryableDataExtensions::QueryByID<QueryableData>(*this, id);
}

}  // namespace BrindleCollections::DataEditor

#pragma once
#include "data_editor/queryable_data/IQueryableData.h"
#include "engine/Object.h"

// A data asset that can be looked up by its id.
class QueryableData : public engine::Object, public IQueryableData {
  public:
    std::string GetID() const override = 0;
};

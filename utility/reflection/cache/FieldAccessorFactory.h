#pragma once
#include "utility/reflection/cache/CacheTypes.h"

namespace QuillbeamGames {

// Builds a new FieldAccessor for a field.
class FieldAccessorFactory : public IAccessorFactory {
  public:
    AccessorPtr Create(const MemberKey& key) override;
};

}  // namespace QuillbeamGames

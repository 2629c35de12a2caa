#pragma once
#include "utility/reflection/cache/CacheTypes.h"

namespace QuillbeamGames {

// Builds a new PropertyAccessor for a property.
class PropertyAccessorFactory : public IAccessorFactory {
  public:
    AccessorPtr Create(const MemberKey& key) override;
};

}  // namespace QuillbeamGames

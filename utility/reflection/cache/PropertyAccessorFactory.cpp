/*
 * Returns a new PropertyAccessor on every call and keeps no hold on it afterwards.
 */
#include "utility/reflection/cache/PropertyAccessorFactory.h"

#include "utility/reflection/PropertyAccessor.h"

namespace QuillbeamGames {

AccessorPtr PropertyAccessorFactory::Create(const MemberKey& key) {
    return std::make_shared<PropertyAccessor>(key);
}

}  // namespace QuillbeamGames

#include "utility/reflection/cache/FieldAccessorFactory.h"

#include "utility/reflection/FieldAccessor.h"

namespace QuillbeamGames {

// Returns a separate FieldAccessor on every call; the cache provides the reuse per key.
AccessorPtr FieldAccessorFactory::Create(const MemberKey& key) {
    return std::make_shared<FieldAccessor>(key);
}

}  // namespace QuillbeamGames

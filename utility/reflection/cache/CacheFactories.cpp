/*
 * Holds the three installed factories in one process-wide struct whose member initialisers are the
 * defaults. Getters expose its slots, setters overwrite one slot, and Reset overwrites them all.
 */
#include "utility/reflection/cache/CacheFactories.h"

#include "utility/reflection/cache/FieldAccessorFactory.h"
#include "utility/reflection/cache/MethodInvokerFactory.h"
#include "utility/reflection/cache/PropertyAccessorFactory.h"

namespace QuillbeamGames {

namespace {

struct Installed {
    std::shared_ptr<IInvokerFactory> methodInvoker =
        std::make_shared<QuillbeamGames::MethodInvokerFactory>();
    std::shared_ptr<IAccessorFactory> propertyAccessor =
        std::make_shared<QuillbeamGames::PropertyAccessorFactory>();
    std::shared_ptr<IAccessorFactory> fieldAccessor =
        std::make_shared<QuillbeamGames::FieldAccessorFactory>();
};

Installed& State() {
    // Built on the first call, so a static initialiser in another source file can already use it.
    static Installed installed;
    return installed;
}

}  // namespace

const std::shared_ptr<IInvokerFactory>& CacheFactories::MethodInvokerFactory() {
    // This refers to the slot itself, so a reference kept by a caller shows a later replacement.
    return State().methodInvoker;
}
void CacheFactories::SetMethodInvokerFactory(std::shared_ptr<IInvokerFactory> factory) {
    // Null is accepted here; it surfaces as a logic_error at the next cache miss.
    State().methodInvoker = std::move(factory);
}
const std::shared_ptr<IAccessorFactory>& CacheFactories::PropertyAccessorFactory() {
    return State().propertyAccessor;
}
void CacheFactories::SetPropertyAccessorFactory(std::shared_ptr<IAccessorFactory> factory) {
    State().propertyAccessor = std::move(factory);
}
const std::shared_ptr<IAccessorFactory>& CacheFactories::FieldAccessorFactory() {
    return State().fieldAccessor;
}
void CacheFactories::SetFieldAccessorFactory(std::shared_ptr<IAccessorFactory> factory) {
    State().fieldAccessor = std::move(factory);
}

void CacheFactories::Reset() {
    // Assigns into the same object, so references from the getters stay valid.
    State() = Installed{};
}

}  // namespace QuillbeamGames

/*
 * Holds the three installed accessor caches in one process-wide struct, built with empty caches on
 * first use. Callers reach a cache through its getter, and tests can swap a single one or reset
 * them all.
 */
#include "utility/reflection/cache/ReflectorCaches.h"

#include "utility/reflection/cache/FieldAccessorCache.h"
#include "utility/reflection/cache/MethodInvokerCache.h"
#include "utility/reflection/cache/PropertyAccessorCache.h"

namespace QuillbeamGames {

namespace {

struct Installed {
    std::shared_ptr<IInvokerCache> methodInvoker =
        std::make_shared<QuillbeamGames::MethodInvokerCache>();
    std::shared_ptr<IAccessorCache> propertyAccessor =
        std::make_shared<QuillbeamGames::PropertyAccessorCache>();
    std::shared_ptr<IAccessorCache> fieldAccessor =
        std::make_shared<QuillbeamGames::FieldAccessorCache>();
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

const std::shared_ptr<IInvokerCache>& ReflectorCaches::MethodInvokerCache() {
    // Copy the shared_ptr to keep using one particular cache; the returned reference follows the
    // slot when it is replaced.
    return State().methodInvoker;
}
void ReflectorCaches::SetMethodInvokerCache(std::shared_ptr<IInvokerCache> cache) {
    // Entries of the previous cache are not carried over, so the new one starts with whatever it
    // already holds.
    State().methodInvoker = std::move(cache);
}
const std::shared_ptr<IAccessorCache>& ReflectorCaches::PropertyAccessorCache() {
    return State().propertyAccessor;
}
void ReflectorCaches::SetPropertyAccessorCache(std::shared_ptr<IAccessorCache> cache) {
    State().propertyAccessor = std::move(cache);
}
const std::shared_ptr<IAccessorCache>& ReflectorCaches::FieldAccessorCache() {
    return State().fieldAccessor;
}
void ReflectorCaches::SetFieldAccessorCache(std::shared_ptr<IAccessorCache> cache) {
    State().fieldAccessor = std::move(cache);
}

void ReflectorCaches::Reset() {
    // Drops the old caches' entries with them, though accessors that callers still hold stay alive
    // through their own shared_ptr.
    State() = Installed{};
}

}  // namespace QuillbeamGames

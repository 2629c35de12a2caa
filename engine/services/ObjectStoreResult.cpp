/*
 * Gives each failure its name as a string literal, so callers have nothing to free.
 */
#include "engine/services/ObjectStoreResult.h"

namespace engine {

const char* ToString(ObjectStoreFailure failure) {
    switch (failure) {
        case ObjectStoreFailure::None:
            return "None";
        case ObjectStoreFailure::Missing:
            return "Missing";
        case ObjectStoreFailure::OverCap:
            return "OverCap";
        case ObjectStoreFailure::Denied:
            return "Denied";
        case ObjectStoreFailure::Network:
            return "Network";
        case ObjectStoreFailure::Server:
            return "Server";
        case ObjectStoreFailure::Malformed:
            return "Malformed";
        case ObjectStoreFailure::Refused:
            return "Refused";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn about an enumerator left out above.
    return "Unknown";
}

}  // namespace engine

#include <cstdint>
#include <string>

#include "engine/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Value<bool>("System.Boolean");
    registry.Value<int>("System.Int32");
    registry.Value<int64_t>("System.Int64");
    registry.Value<float>("System.Single");
    registry.Value<double>("System.Double");
    registry.Value<std::string>("System.String");
    registry.Class<Object>("System.Object");
}

}  // namespace engine

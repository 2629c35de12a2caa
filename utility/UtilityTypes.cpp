#include "utility/UtilityTypes.h"

#include <string>

#include "engine/DataAsset.h"
#include "engine/TypeRegistry.h"
#include "utility/variable/FloatVariable.h"
#include "utility/variable/IntVariable.h"

namespace QuillbeamGames {

void RegisterUtilityTypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.";
    registry.Class<FloatVariable>(ns + "FloatVariable").Base<engine::DataAsset>().Field("Value", &FloatVariable::Value);
    registry.Class<IntVariable>(ns + "IntVariable").Base<engine::DataAsset>().Field("value", &IntVariable::value);
}

}  // namespace QuillbeamGames

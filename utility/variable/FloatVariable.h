#pragma once
#include "engine/Object.h"

namespace QuillbeamGames {

// A data asset holding one float, authored in content.
class FloatVariable : public engine::Object {
public:
    float Value = 0.0f;
};

}  // namespace QuillbeamGames

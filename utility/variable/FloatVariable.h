#pragma once
#include "engine/DataAsset.h"

namespace QuillbeamGames {

// A data asset holding one float, authored in content.
class FloatVariable : public engine::DataAsset {
  public:
    float Value = 0;
};

}  // namespace QuillbeamGames

#pragma once
#include "engine/DataAsset.h"

namespace QuillbeamGames {

// A data asset holding one int, authored in content.
class IntVariable : public engine::DataAsset {
  public:
    int value = 0;
};

}  // namespace QuillbeamGames

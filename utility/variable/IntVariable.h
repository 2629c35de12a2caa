#pragma once
#include "engine/Object.h"

namespace QuillbeamGames {

// A data asset holding one int, authored in content.
class IntVariable : public engine::Object {
public:
    int value = 0;
};

}  // namespace QuillbeamGames

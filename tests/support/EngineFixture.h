#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "support/LogCapture.h"

namespace testing_support {

// A fresh engine, a fresh type registry with the engine's types, and a captured log.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        engine::TypeRegistry::Global().Reset();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        eng = std::make_unique<engine::Engine>();
    }
    ~EngineTest() override {
        eng.reset();
        engine::TypeRegistry::Global().Reset();
    }

    engine::Engine& E() { return *eng; }

    LogCapture log;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support

/*
 * Checks that the float and int value assets start at zero and can be created and filled through
 * type information alone. The fixture fills a registry of its own, and the test then looks up a
 * type by its qualified name, creates an instance and writes its member through a std::any.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "engine/TypeRegistry.h"
#include "utility/UtilityTypes.h"
#include "utility/variable/FloatVariable.h"
#include "utility/variable/IntVariable.h"

using namespace QuillbeamGames;

namespace {
class ValueAssetTest : public testing::Test {
  protected:
    void SetUp() override {
        // Starts from an empty registry and adds the engine types first, among them the DataAsset
        // base that the float asset is checked against.
        registry.Reset();
        engine::RegisterEngineTypes(registry);
        RegisterUtilityTypes(registry);
    }
    engine::TypeRegistry registry;
};
}  // namespace

TEST_F(ValueAssetTest, StartAtZero) {
    EXPECT_EQ(FloatVariable().Value, 0.0f);
    EXPECT_EQ(IntVariable().value, 0);
}

TEST_F(ValueAssetTest, AreDataAssetsThatContentCanCreateAndFillByName) {
    const engine::TypeInfo* floatType = registry.FindByName("QuillbeamGames.FloatVariable");
    // An assertion, because the lines below dereference the pointer.
    ASSERT_NE(floatType, nullptr);
    EXPECT_TRUE(floatType->IsSubclassOf(*registry.Find<engine::DataAsset>()));
    std::shared_ptr<engine::Object> f = floatType->CreateInstance();
    ASSERT_TRUE(floatType->FindMember("Value")->Set(f.get(), std::any(2.5f)));
    EXPECT_EQ(std::dynamic_pointer_cast<FloatVariable>(f)->Value, 2.5f);

    const engine::TypeInfo* intType = registry.FindByName("QuillbeamGames.IntVariable");
    ASSERT_NE(intType, nullptr);
    std::shared_ptr<engine::Object> i = intType->CreateInstance();
    ASSERT_TRUE(intType->FindMember("value")->Set(i.get(), std::any(-4)));
    // any_cast throws unless the stored type is exactly int, so this also checks the member's
    // type.
    EXPECT_EQ(std::any_cast<int>(intType->FindMember("value")->Get(i.get())), -4);
    EXPECT_EQ(intType->FindMember("Value"), nullptr) << "the int asset's field is lower case";
}

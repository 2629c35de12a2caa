/*
 * Checks how type names given as text are turned into registered types. Utility::GetType looks a
 * name up in a type registry, the global one unless another is passed, and gives null when nothing
 * matches. The fixture fills the global registry for each test, and the second test passes a local
 * registry to show that a name depends on what was registered there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "utility/UtilityTypes.h"
#include "utility/components/globaltimer/GlobalTimerSetting.h"
#include "utility/utilitys/Utility.h"
#include "utility/variable/FloatVariable.h"

using QuillbeamGames::Utility;

namespace {

// The global registry is shared by the whole process, so it is reset before it is filled and again
// afterwards. Otherwise types registered by other tests could decide the result.
class TypeLookupTest : public testing::Test {
  protected:
    TypeLookupTest() {
        engine::TypeRegistry::Global().Reset();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
    }
    ~TypeLookupTest() override { engine::TypeRegistry::Global().Reset(); }
};

}  // namespace

TEST_F(TypeLookupTest, ResolvesShortNamesFullNamesNestedNamesAndModuleNames) {
    struct Case {
        std::string name;
        std::string fullName;  // empty: none
    };
    // A nested type is joined with '+', and a dot in its place finds nothing. A module may follow
    // a comma, with or without a space. Case counts ("Int" fails), the namespace is required, and
    // "long" is no short name here although System.Int64 is registered.
    const std::vector<Case> cases = {
        {"int", "System.Int32"},
        {"float", "System.Single"},
        {"string", "System.String"},
        {"double", "System.Double"},
        {"bool", "System.Boolean"},
        {"System.Int64", "System.Int64"},
        {"QuillbeamGames.FloatVariable", "QuillbeamGames.FloatVariable"},
        {"QuillbeamGames.SpriteList", "QuillbeamGames.SpriteList"},
        {"Engine.Texture2D", "Engine.Texture2D"},
        {"QuillbeamGames.GlobalTimerSetting+RefreshTimeMethod",
         "QuillbeamGames.GlobalTimerSetting+RefreshTimeMethod"},
        {"QuillbeamGames.FloatVariable, QuillbeamGames", "QuillbeamGames.FloatVariable"},
        {"QuillbeamGames.FloatVariable,QuillbeamGames", "QuillbeamGames.FloatVariable"},
        // Unknown and malformed names name nothing.
        {"QuillbeamGames.NoSuchType", ""},
        {"QuillbeamGames.NoSuchType, QuillbeamGames", ""},
        {"QuillbeamGames.GlobalTimerSetting.RefreshTimeMethod", ""},
        {"FloatVariable", ""},
        {"Int", ""},
        {"long", ""},
        {"", ""},
        {", QuillbeamGames", ""},
        {"quillbeamgames.floatvariable", ""},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* type = Utility::GetType(c.name);
        if (c.fullName.empty()) {
            EXPECT_EQ(type, nullptr) << c.name;
        } else {
            // The name is read through the pointer next, so a null has to stop the test here.
            ASSERT_NE(type, nullptr) << c.name;
            EXPECT_EQ(type->FullName(), c.fullName) << c.name;
        }
    }
    // The name alone could be right while bound to a wrong C++ type, so the bound type is compared
    // too. These names were resolved in the loop above, whose ASSERT would have ended the test on
    // a null.
    EXPECT_EQ(Utility::GetType("int")->CppType(), std::type_index(typeid(int32_t)));
    EXPECT_EQ(Utility::GetType("QuillbeamGames.FloatVariable")->CppType(),
              std::type_index(typeid(QuillbeamGames::FloatVariable)));
    EXPECT_EQ(Utility::GetType("QuillbeamGames.GlobalTimerSetting+RefreshTimeMethod")->CppType(),
              std::type_index(typeid(QuillbeamGames::GlobalTimerSetting::RefreshTimeMethod)));
}

TEST_F(TypeLookupTest, NamesResolveOnlyOnceTheirTypeIsRegistered) {
    // A separate registry that starts without types; the fixture's global one, which knows both
    // names, must not be used as a fallback.
    engine::TypeRegistry empty;
    EXPECT_EQ(Utility::GetType("int", empty), nullptr);
    EXPECT_EQ(Utility::GetType("QuillbeamGames.FloatVariable", empty), nullptr);
    QuillbeamGames::RegisterUtilityTypes(empty);
    ASSERT_NE(Utility::GetType("QuillbeamGames.FloatVariable", empty), nullptr);
    EXPECT_EQ(Utility::GetType("int", empty), nullptr);  // the engine's value types are not in it
}

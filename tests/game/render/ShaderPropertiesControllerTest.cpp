/*
 * Checks the mapping from an enum of shader properties to engine property ids, the cache behind it
 * and the setters that write global shader values through it. The tests write through the
 * controller and read back from engine::Shader by property name, so a wrong id shows up as a
 * missing value. Both the globals and the cache are static.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/Texture2D.h"
#include "engine/render/Shader.h"
#include "game/GameFixture.h"
#include "game/render/ShaderPropertiesController.h"

namespace {

using Game::ShaderPropertiesController;
using P = ShaderPropertiesController::ShaderProperty;

class ShaderPropertiesControllerTest : public game_test::GameTest {
  protected:
    // The globals outlive a test, so they are reset on both sides: no test sees older values or
    // leaves its own behind.
    ShaderPropertiesControllerTest() { engine::Shader::ResetGlobals(); }
    ~ShaderPropertiesControllerTest() override { engine::Shader::ResetGlobals(); }
};

TEST_F(ShaderPropertiesControllerTest, EachMemberIsTheIdOfThePropertyNamedLikeIt) {
    struct Case {
        P property;
        int value;
        const char* name;
    };
    // The numbers are pinned as well as the names, so inserting or reordering members makes this
    // test fail.
    const Case cases[] = {
        {P::_MainTex, 0, "_MainTex"},
        {P::_Color, 1, "_Color"},
        {P::_Black, 2, "_Black"},
        {P::_Invert, 3, "_Invert"},
        {P::_ColorIntensity, 4, "_ColorIntensity"},
        {P::_MainTexColor, 5, "_MainTexColor"},
        {P::_ShadowColor, 6, "_ShadowColor"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.property), c.value) << c.name;
        EXPECT_EQ(ShaderPropertiesController::GetID(c.property),
                  engine::Shader::PropertyToID(c.name))
            << c.name;
    }
    // Each of the seven lookups added one entry under its own key.
    EXPECT_EQ(ShaderPropertiesController::query.size(), 7u);
}

TEST_F(ShaderPropertiesControllerTest, TheIdIsComputedOnFirstUseAndThenTakenFromTheCache) {
    // The test needs an empty cache at its start; otherwise the lookup below would not be a first
    // use.
    EXPECT_TRUE(ShaderPropertiesController::query.empty());
    const int id = ShaderPropertiesController::GetID(P::_Invert);
    ASSERT_EQ(ShaderPropertiesController::query.count(P::_Invert), 1u);
    EXPECT_EQ(ShaderPropertiesController::query.at(P::_Invert), id);
    // What the cache holds is what is answered.
    ShaderPropertiesController::query[P::_Invert] = 424242;
    // A lookup that worked the id out again would return the real id instead of the planted
    // number.
    EXPECT_EQ(ShaderPropertiesController::GetID(P::_Invert), 424242);
}

TEST_F(ShaderPropertiesControllerTest, TheSettersSetTheGlobalValueOfTheMembersProperty) {
    // 0.75 has an exact binary form, so the value can be compared without a tolerance.
    ShaderPropertiesController::SetGlobalFloat(P::_Invert, 0.75f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_Invert")), 0.75f);

    ShaderPropertiesController::SetGlobalVector(P::_ColorIntensity, {1, 2, 3, 4});
    const auto v = engine::Shader::GetGlobalVector(engine::Shader::PropertyToID("_ColorIntensity"));
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.w, 4.0f);

    ShaderPropertiesController::SetGlobalColor(P::_ShadowColor, {0.25f, 0.5f, 0.75f, 1});
    EXPECT_EQ(engine::Shader::GetGlobalColor(engine::Shader::PropertyToID("_ShadowColor")),
              engine::Color(0.25f, 0.5f, 0.75f, 1));

    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    ShaderPropertiesController::SetGlobalTexture(P::_MainTex, texture);
    const auto t = engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_MainTex"));
    // The global texture is a variant; the kind is asserted first because std::get throws on a
    // mismatch.
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<engine::Texture2D>>(t));
    EXPECT_EQ(std::get<std::shared_ptr<engine::Texture2D>>(t), texture);
    // The other members are untouched.
    EXPECT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_Black")), 0.0f);
}

}  // namespace

/*
 * Clones an object carrying a button, image, gradient, palette control, particle system and juicy
 * text, then compares the clone with its source. Plain settings must be equal, references between
 * components must lead to the clone's own components, and the palette must remain one shared
 * object.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "utility/UIFixture.h"
#include "utility/components/JuicyText.h"
#include "utility/components/palette/Gradient.h"
#include "utility/components/palette/PaletteControl.h"

namespace {

using namespace QuillbeamGames;
using testing_support::UITest;

TEST_F(UITest, InstantiateCopiesTheSettingsOfTheUIComponentsAndRemapsTheirReferences) {
    auto* original = UIObject("Button");
    original->AddComponent<engine::Button>();
    original->AddComponent<engine::Image>();
    auto* g = original->AddComponent<Gradient>();
    // Local is not the default mode, so a clone that merely started with defaults would fail.
    g->_gradientMode = GradientMode::Local;
    g->_vertex1 = {0.25f, 0.5f, 0.75f, 1};
    g->_overwriteAllColor = true;
    auto* control = original->AddComponent<PaletteControl>();
    control->gradient.Reset(g);
    control->palette = std::make_shared<SelectablePalette>();
    // The copy's control applies the normal colours when it is enabled: keep them the gradient's.
    control->palette->normalColorV1 = g->_vertex1;
    control->palette->normalColorV2 = g->_vertex2;
    auto* particle = original->AddComponent<engine::ParticleSystem>();
    auto* juicy = original->AddComponent<JuicyText>();
    juicy->animationDuration = 0.25f;
    juicy->numberEaseType = EaseStyle::QuadEaseIn;
    juicy->_particleToPlay.Reset(particle);

    auto* copy = E().Instantiate(*original);
    auto* g2 = copy->GetComponent<Gradient>();
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->_gradientMode, GradientMode::Local);
    EXPECT_EQ(g2->_vertex1, g->_vertex1);
    EXPECT_TRUE(g2->_overwriteAllColor);
    // Must be the clone's image: a reference left on the original would make the clone tint the
    // wrong graphic.
    EXPECT_EQ(g2->targetGraphic.Get(), copy->GetComponent<engine::Image>());
    auto* control2 = copy->GetComponent<PaletteControl>();
    EXPECT_EQ(control2->gradient.Get(), g2);
    // The palette is held by shared pointer and is not cloned, so a change to its colours concerns
    // both objects.
    EXPECT_EQ(control2->palette, control->palette);
    auto* juicy2 = copy->GetComponent<JuicyText>();
    EXPECT_FLOAT_EQ(juicy2->animationDuration, 0.25f);
    EXPECT_EQ(juicy2->numberEaseType, EaseStyle::QuadEaseIn);
    // The particle system is a component of the source object, so it is remapped like the
    // gradient.
    EXPECT_EQ(juicy2->_particleToPlay.Get(), copy->GetComponent<engine::ParticleSystem>());
}

}  // namespace

/*
 * Checks how an override tints one renderer without touching the mesh it shares. Enabling makes a
 * mesh of its own, and applying a colour fills that mesh and hands it to the renderer as an
 * additional vertex stream. A colour is dropped when it is too close to the last applied one or
 * when one was already applied in the same frame. The tests read lastFrameCount to see whether an
 * apply took place, and step the engine to open the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/render/VertexColorOverride.h"

namespace {

using engine::Color;
using Game::VertexColorOverride;

class VertexColorOverrideTest : public game_test::GameTest {
  protected:
    VertexColorOverrideTest() {
        scene = E().CreateScene("Game");
        shared = std::make_shared<engine::Mesh>("quad");
        shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        shared->SetColors({Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0)});
        shared->SetTriangles({0, 1, 2});
    }

    // An object with a filter and a renderer, and the override added (and enabled) last with
    // `color`.
    VertexColorOverride* Make(const Color& color) {
        auto* go = engine::GameObject::Create("Tinted", scene);
        // Activating the object runs the enable, so the mesh, the renderer and the colour have to
        // be in place first.
        go->SetActive(false);
        go->AddComponent<engine::MeshFilter>()->mesh = shared;
        renderer = go->AddComponent<engine::MeshRenderer>();
        auto* vco = go->AddComponent<VertexColorOverride>();
        vco->vertexColor = color;
        go->SetActive(true);
        return vco;
    }

    // One entry for each of the three vertices of the shared mesh.
    static std::vector<Color> Filled(const Color& c) { return {c, c, c}; }

    engine::Scene* scene = nullptr;
    std::shared_ptr<engine::Mesh> shared;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(VertexColorOverrideTest, WhiteOnTheFirstEnableAppliesNothingAndTheMeshKeepsItsColours) {
    auto* vco = Make(Color::White());
    EXPECT_TRUE(vco->meshFilter);
    EXPECT_EQ(vco->meshRenderer.Get(), renderer);
    ASSERT_NE(vco->meshEdited, nullptr);
    EXPECT_NE(vco->meshEdited, shared);
    EXPECT_EQ(vco->meshEdited->vertices(), shared->vertices());
    // The override's own mesh has the vertices but no colours yet, although the buffer for three
    // colours is ready. With no stream set, the renderer still shows the red of the shared mesh.
    EXPECT_TRUE(vco->meshEdited->colors().empty());
    EXPECT_EQ(vco->colorsEdited.size(), 3u);
    EXPECT_EQ(renderer->additionalVertexStreams, nullptr);
    // The value -1 stands for no apply so far; an apply in the first frame would have left 0.
    EXPECT_EQ(vco->lastFrameCount, -1);
    EXPECT_EQ(shared->colors(), Filled(Color(1, 0, 0)));
}

TEST_F(VertexColorOverrideTest, AColourOnEnableGoesIntoTheRenderersOwnStreamAndIsUploaded) {
    const Color blue(0, 0, 1, 1);
    auto* vco = Make(blue);
    ASSERT_NE(vco->meshEdited, nullptr);
    EXPECT_EQ(renderer->additionalVertexStreams, vco->meshEdited);
    EXPECT_EQ(vco->meshEdited->colors(), Filled(blue));
    EXPECT_EQ(vco->colorsEdited, Filled(blue));
    // The upload leaves the mesh unreadable, yet colors() still returns what was set, which the
    // check above relies on.
    EXPECT_FALSE(vco->meshEdited->isReadable());
    EXPECT_EQ(vco->lastApplyColor, blue);
    EXPECT_EQ(vco->lastFrameCount, 0);
    EXPECT_EQ(shared->colors(), Filled(Color(1, 0, 0)));  // the shared mesh is untouched
}

TEST_F(VertexColorOverrideTest, AColourAppliesAtMostOncePerFrame) {
    // White applies nothing on enable, so the first frame is still free for green.
    auto* vco = Make(Color::White());
    const Color green(0, 1, 0, 1), blue(0, 0, 1, 1);
    VertexColorOverride::SetVertexColor(vco, green);
    EXPECT_EQ(vco->meshEdited->colors(), Filled(green));
    VertexColorOverride::SetVertexColor(vco, blue);  // same frame: dropped
    EXPECT_EQ(vco->vertexColor, green);
    EXPECT_EQ(vco->meshEdited->colors(), Filled(green));
    E().Step(1.0f / 60);
    VertexColorOverride::SetVertexColor(vco, blue);
    EXPECT_EQ(vco->vertexColor, blue);
    EXPECT_EQ(vco->meshEdited->colors(), Filled(blue));
    EXPECT_EQ(vco->lastFrameCount, 1);
}

TEST_F(VertexColorOverrideTest, AColourCloserThanTheThresholdToTheLastOneIsNotApplied) {
    auto* vco = Make(Color(0, 1, 0, 1));
    struct Case {
        float green;  // the other channels stay as applied
        bool applied;
    };
    // Squared distances: 2.5e-11 and 4e-10 against the limit of 1e-10.
    const Case cases[] = {{1.0f - 5e-6f, false}, {1.0f - 2e-5f, true}};
    // A refused colour is not stored, so the second case is still measured from green 1.0: 2e-5
    // squared is 4e-10, above the limit. The step before each case opens a new frame, so only the
    // distance can hold a colour back.
    for (const auto& c : cases) {
        E().Step(1.0f / 60);
        const int before = vco->lastFrameCount;
        VertexColorOverride::SetVertexColor(vco, Color(0, c.green, 0, 1));
        EXPECT_EQ(vco->lastFrameCount != before, c.applied) << c.green;
        EXPECT_EQ(vco->vertexColor == Color(0, c.green, 0, 1), c.applied) << c.green;
    }
}

TEST_F(VertexColorOverrideTest, ARepeatedColourIsNotAppliedAgainAfterReEnabling) {
    const Color blue(0, 0, 1, 1);
    auto* vco = Make(blue);
    auto first = vco->meshEdited;
    E().Step(1.0f / 60);
    // The step came first so that the once-per-frame rule cannot be what stops the second apply.
    vco->SetEnabled(false);
    vco->SetEnabled(true);
    EXPECT_NE(vco->meshEdited, first);  // a new mesh, but the colour was applied already
    EXPECT_EQ(vco->lastFrameCount, 0);
    // The renderer keeps the first mesh, which already carries blue. The new one is not attached
    // until another colour is applied.
    EXPECT_EQ(renderer->additionalVertexStreams, first);
}

TEST_F(VertexColorOverrideTest, AColourSetBeforeTheFirstEnableIsAppliedByIt) {
    auto* go = engine::GameObject::Create("Tinted", scene);
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>()->mesh = shared;
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto* vco = go->AddComponent<VertexColorOverride>();
    // With the object still inactive the call only keeps the colour; the renderer gets its stream
    // when the enable runs.
    VertexColorOverride::SetVertexColor(vco, Color(1, 1, 0, 1));
    EXPECT_EQ(r->additionalVertexStreams, nullptr);
    go->SetActive(true);
    ASSERT_NE(r->additionalVertexStreams, nullptr);
    EXPECT_EQ(r->additionalVertexStreams->colors(), Filled(Color(1, 1, 0, 1)));
}

TEST_F(VertexColorOverrideTest, ResetTakesTheFilterAndRendererOfItsObject) {
    auto* go = engine::GameObject::Create("Tinted", scene);
    go->SetActive(false);
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto* vco = go->AddComponent<VertexColorOverride>();
    // Called by hand on an inactive object, so the references can only come from Reset and not
    // from an enable.
    vco->Reset();
    EXPECT_EQ(vco->meshFilter.Get(), filter);
    EXPECT_EQ(vco->meshRenderer.Get(), r);
}

}  // namespace

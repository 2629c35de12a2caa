/*
 * Checks tweens bound to a target: transforms, graphics, materials, cameras and shader globals.
 * The shortcut functions read the start from the target, or take it from From, and write back as
 * frames of 0.05 s pass. The manager can count, kill or complete tweens by their target. A tween
 * doesn't keep its target alive; when the target goes, the tween stops.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

class TweenTargetTest : public TweenTest {
  protected:
    // Two objects are made so that a test can act on the tweens of one and see that those of the
    // other carry on.
    TweenTargetTest() {
        scene = E().CreateScene("S");
        go = GameObject::Create("A", scene);
        other = GameObject::Create("B", scene);
    }
    Scene* scene;
    GameObject* go;
    GameObject* other;
};

void ExpectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-3f);
    EXPECT_NEAR(v.y, y, 1e-3f);
    EXPECT_NEAR(v.z, z, 1e-3f);
}

TEST_F(TweenTargetTest, ADestroyedObjectStopsItsTweenWithoutCallbacks) {
    int calls = 0;
    Tween t = LocalMoveTo(*go->transform(), {10, 0, 0}, 1.0f)
                  .OnUpdate([&] { ++calls; })
                  .OnComplete([&] { ++calls; })
                  .OnKill([&] { ++calls; });
    Frames(5);
    // The update callback runs once for each stepped frame.
    EXPECT_EQ(calls, 5);
    EngineObject::DestroyImmediate(go);
    // Enough frames for the 1 s move to finish, had it lived on. The count staying at 5 shows that
    // neither completion nor kill was called.
    Frames(30);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargetTest, ATweenOfAnObjectDestroyedAtTheEndOfTheFrameStopsFromTheNextFrame) {
    Tween t = LocalMoveTo(*go->transform(), {10, 0, 0}, 1.0f);
    EngineObject::Destroy(go);
    // Destroy takes effect at the end of this frame, so the tween may still step in it; the frames
    // after it must find the target gone.
    Frames(1);
    Frames(30);  // the object's memory is gone; the tween must not touch it (sanitizer builds)
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargetTest, KillByTargetReachesEveryTweenOfThatObjectOnly) {
    Transform* tr = go->transform();
    LocalMoveTo(*tr, {10, 0, 0}, 1.0f);
    ScaleTo(*tr, 2.0f, 1.0f);
    Tween others = LocalMoveTo(*other->transform(), {10, 0, 0}, 1.0f);
    Frames(5);
    EXPECT_EQ(Tweens().Count(tr), 2);
    // The kill comes at 0.25 s and freezes both values: 2.5 on the way to 10, and 1.25 on the way
    // from scale 1 to 2. The other object's move goes on to 5 at 0.5 s.
    EXPECT_EQ(Tweens().Kill(tr), 2);
    Frames(5);
    ExpectVector(tr->localPosition(), 2.5f, 0, 0);
    ExpectVector(tr->localScale(), 1.25f, 1.25f, 1.25f);
    EXPECT_TRUE(others.IsActive());
    ExpectVector(other->transform()->localPosition(), 5, 0, 0);
}

TEST_F(TweenTargetTest, CompleteByTargetPutsEveryTweenOfTheObjectAtItsEnd) {
    Transform* tr = go->transform();
    LocalMoveTo(*tr, {10, 0, 0}, 1.0f);
    // The delay has not run out when Complete is called. A waiting tween still counts as one of
    // the target's and jumps straight to its end.
    ScaleTo(*tr, Vector3{2, 3, 4}, 1.0f).SetDelay(5);
    EXPECT_EQ(Tweens().Complete(tr), 2);
    ExpectVector(tr->localPosition(), 10, 0, 0);
    ExpectVector(tr->localScale(), 2, 3, 4);
    EXPECT_FALSE(Tweens().IsTweening(tr));
}

TEST_F(TweenTargetTest, CompleteByTargetWithoutCallbacksJumpsToTheEndSilently) {
    Transform* tr = go->transform();
    int calls = 0;
    ScaleTo(*tr, 1.0f, 0.2f)
        .From(1.25f * Vector3{1, 1, 1})
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    Frames(1);
    // Passing false silences the kill callback as well as the completion, though the tween is
    // removed.
    EXPECT_EQ(Tweens().Complete(tr, false), 1);
    ExpectVector(tr->localScale(), 1, 1, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tweens().IsTweening(tr));
}

TEST_F(TweenTargetTest, AWorldMoveFollowsTheParentPlacement) {
    go->transform()->SetPosition({1, 0, 0});
    GameObject* child = GameObject::CreateChild("C", go);
    // The target is a world position. The child goes from world 1 to 3, so half way is world 2, or
    // 1 relative to its parent. Moving the local position to 3 instead would give world 2.5.
    MoveTo(*child->transform(), {3, 0, 0}, 1.0f);
    Frames(10);
    ExpectVector(child->transform()->position(), 2, 0, 0);
    ExpectVector(child->transform()->localPosition(), 1, 0, 0);
}

TEST_F(TweenTargetTest, AShortestRotationTurnsHalfWayAtHalfTime) {
    LocalRotateTo(*go->transform(), {0, 90, 0}, 1.0f);
    Frames(10);
    // Half way is 45 degrees about y, which turns forward (0, 0, 1) into (sin 45, 0, cos 45), or
    // 0.70711 on both axes.
    const Vector3 forward = go->transform()->localRotation() * Vector3{0, 0, 1};
    ExpectVector(forward, 0.70711f, 0, 0.70711f);
}

TEST_F(TweenTargetTest, AWholeTurnRotationKeepsItsTurnsFromAGivenStart) {
    LocalRotateTo(*go->transform(), {0, 0, 0}, 1.0f, RotateMode::WholeTurns)
        .From(Vector3{0, 0, -720});
    // A quarter of the way is -540 degrees: upside down (the short way would never leave the
    // rest orientation, -720 and 0 being the same).
    Frames(5);
    const Vector3 up = go->transform()->localRotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(up.y, -1.0f, 1e-4f);
    // Half way is -360 degrees, one whole turn, so up points up again.
    Frames(5);
    ExpectVector(go->transform()->localRotation() * Vector3{0, 1, 0}, 0, 1, 0);
}

TEST_F(TweenTargetTest, AFadeChangesOnlyTheAlphaOfAGraphic) {
    auto* g = go->AddComponent<Graphic>();
    g->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    FadeTo(*g, 0.0f, 1.0f);
    Frames(5);
    EXPECT_NEAR(g->color().r, 0.2f, 1e-5f);
    EXPECT_NEAR(g->color().g, 0.4f, 1e-5f);
    EXPECT_NEAR(g->color().b, 0.6f, 1e-5f);
    EXPECT_NEAR(g->color().a, 0.75f, 1e-4f);
    // Starts while the fade is still running. Red goes from 0.2 to 1 and is 0.6 half way; only red
    // is checked, since both tweens write alpha.
    ColorTo(*g, Color{1, 1, 1, 1}, 1.0f);
    Frames(10);
    EXPECT_NEAR(g->color().r, 0.6f, 1e-4f);
}

TEST_F(TweenTargetTest, MaterialPropertiesCameraFieldOfViewAndShaderGlobalsTween) {
    auto material = std::make_shared<Material>("m");
    material->SetFloat("_Cutoff", 1.0f);
    FloatTo(*material, "_Cutoff", 0.0f, 1.0f);
    // The tint is never set on the material here, so From supplies the start.
    ColorTo(*material, "_Tint", Color{1, 0, 0, 1}, 1.0f).From(Color{0, 0, 1, 1});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 55;
    FieldOfViewTo(*cam, 50, 1.0f);
    Shader::SetGlobalFloat(Shader::PropertyToID("Tween_Test_Light"), 5.0f);
    GlobalFloatTo("Tween_Test_Light", 0.0f, 1.0f);
    // A quarter of the way: 1 to 0 gives 0.75, blue to red gives r 0.25 and b 0.75, 55 to 50 gives
    // 53.75, and 5 to 0 gives 3.75.
    Frames(5);
    EXPECT_NEAR(material->GetFloat(Shader::PropertyToID("_Cutoff")), 0.75f, 1e-4f);
    EXPECT_NEAR(material->GetColor(Shader::PropertyToID("_Tint")).r, 0.25f, 1e-4f);
    EXPECT_NEAR(material->GetColor(Shader::PropertyToID("_Tint")).b, 0.75f, 1e-4f);
    EXPECT_NEAR(cam->fieldOfView, 53.75f, 1e-3f);
    EXPECT_NEAR(Shader::GetGlobalFloat(Shader::PropertyToID("Tween_Test_Light")), 3.75f, 1e-4f);
}

TEST_F(TweenTargetTest, AMaterialReleasedByItsOwnersStopsItsTween) {
    auto material = std::make_shared<Material>("m");
    Tween t = FloatTo(*material, "_Cutoff", 0.0f, 1.0f);
    // This was the only owner, so the material is destroyed here. At 0.25 s of 1 s the tween would
    // otherwise still be active.
    material.reset();
    Frames(5);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace

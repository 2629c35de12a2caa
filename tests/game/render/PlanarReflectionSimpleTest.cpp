/*
 * Checks the component that renders a floor reflection: the size of its texture, where it puts
 * that texture when it wakes, and how it places the reflection camera on each step. MakeReflection
 * builds the cameras, the floor material and the component, and the tests then move the view
 * cameras, step the engine and read the reflection camera back. The screen resolution has to be
 * set before MakeReflection, because the texture is sized on waking. The view comes from the run's
 * camera while its object is active and from the main camera otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Screen.h"
#include "game/GameFixture.h"
#include "game/render/PlanarReflectionSimple.h"

namespace {

using Custom::Rendering::PlanarReflectionSimple;

class PlanarReflectionTest : public game_test::GameTest {
  protected:
    PlanarReflectionTest() { scene = E().CreateScene("Game"); }

    engine::Camera* MakeCamera(const char* name) {
        return engine::GameObject::Create(name, scene)->AddComponent<engine::Camera>();
    }

    // A reflection set up like the lobby's: made inactive, filled in, then woken.
    PlanarReflectionSimple* MakeReflection(int outputHeight) {
        mainCam = MakeCamera("Main");
        // This camera starts active, so a test that wants the main camera's view must first switch
        // its object off.
        gameCam = MakeCamera("Game");
        reflectionCam = MakeCamera("Reflection");
        floor = std::make_shared<engine::Material>("floor");
        auto* go = engine::GameObject::Create("PlanarReflection", scene);
        go->SetActive(false);
        auto* r = go->AddComponent<PlanarReflectionSimple>();
        r->mainCam.Reset(mainCam);
        r->enterGameCam.Reset(gameCam);
        r->reflectionCamera.Reset(reflectionCam);
        r->outputHeight = outputHeight;
        r->targetMat = floor;
        // Waking creates the texture from outputHeight and hands it to the camera and the
        // material, so all the fields above have to be filled by now.
        go->SetActive(true);
        return r;
    }

    static float DegreesBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
        return engine::Quaternion::Angle(a, b);
    }

    // The camera pointers and the floor stay null until MakeReflection has run.
    engine::Scene* scene = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::Camera* gameCam = nullptr;
    engine::Camera* reflectionCam = nullptr;
    std::shared_ptr<engine::Material> floor;
};

TEST_F(PlanarReflectionTest, TheTextureWidthFollowsTheScreensAspectAndIsNeverZero) {
    struct Case {
        int screenWidth, screenHeight, outputHeight, width;
    };
    // The width is outputHeight x screenWidth / screenHeight without its fraction: 256 x 1920 /
    // 1080 = 455.1 gives 455, and 100 x 1080 / 1920 = 56.25 gives 56. The last two cases come out
    // below one texel (256 / 5000 = 0.05) and are raised to 1.
    const Case cases[] = {
        {1080, 2160, 256, 128}, {1080, 1920, 256, 144}, {1920, 1080, 256, 455},
        {1080, 1920, 100, 56},  {1, 5000, 256, 1},      {10, 100000, 256, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            PlanarReflectionSimple::TextureWidth(c.screenWidth, c.screenHeight, c.outputHeight),
            c.width)
            << c.screenWidth << "x" << c.screenHeight << " at " << c.outputHeight;
    }
}

TEST_F(PlanarReflectionTest, OnWakingItGivesTheReflectionCameraAndTheFloorATextureWithoutDepth) {
    engine::Screen::SetResolution(1080, 2160);
    auto* r = MakeReflection(256);
    auto texture = r->reflectionTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 128);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->depth(), 0);
    EXPECT_EQ(reflectionCam->targetTexture, texture);
    auto onFloor = floor->GetTexture(engine::Shader::PropertyToID("_ReflectionTex"));
    // The material returns a variant, and std::get would throw if it held another kind of texture,
    // so the kind is asserted first.
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<engine::RenderTexture>>(onFloor));
    EXPECT_EQ(std::get<std::shared_ptr<engine::RenderTexture>>(onFloor), texture);
}

TEST_F(PlanarReflectionTest, AVeryTallScreenStillGetsATextureOneTexelWide) {
    // 256 x 1 / 4000 = 0.064, so the lower bound of 1 decides the width here.
    engine::Screen::SetResolution(1, 4000);
    auto* r = MakeReflection(256);
    ASSERT_NE(r->reflectionTexture(), nullptr);
    EXPECT_EQ(r->reflectionTexture()->width(), 1);
    EXPECT_EQ(r->reflectionTexture()->height(), 256);
}

TEST_F(PlanarReflectionTest, AnOutputHeightBelowOneIsLoggedAndMakesNoTexture) {
    auto* r = MakeReflection(0);
    EXPECT_EQ(r->reflectionTexture(), nullptr);
    EXPECT_EQ(reflectionCam->targetTexture, nullptr);
    EXPECT_TRUE(log.sink->Contains("output height of 0", engine::LogLevel::Error));
}

TEST_F(PlanarReflectionTest, TheReflectionFollowsTheViewAcrossThePlaneTurnedUpsideDown) {
    auto* r = MakeReflection(256);
    // Set after waking and still expected in the result, so the offset is read while stepping.
    r->rotOffsetX = 10.0f;
    gameCam->gameObject()->SetActive(false);
    mainCam->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    // A start away from the expected place: x and z must change to the view's 1 and 3, while the
    // height of -5 must stay as it is.
    reflectionCam->transform()->SetPosition({7.0f, -5.0f, 9.0f});
    struct Case {
        engine::Vector3 view;       // Euler angles of the view camera
        engine::Vector3 reflected;  // Euler angles the reflection camera takes
    };
    // The expected angles come from the inverse of the view rotation: x plus the offset of 10, y
    // negated, z plus 180. In the last case 337.479 + 10 = 347.479, -315.905 is the same turn as
    // 44.095, and 20.361 + 180 = 200.361.
    const Case cases[] = {
        // Pitch alone: the inverse pitch 330 plus the offset, rolled over.
        {{30, 0, 0}, {340, 0, 180}},
        // Yaw alone: the inverse yaw 320 negated.
        {{0, 40, 0}, {10, 40, 180}},
        // Both: the inverse of yaw 40 after pitch 30 is (337.479, 315.905, 20.361).
        {{30, 40, 0}, {347.479f, 44.095f, 200.361f}},
    };
    for (const auto& c : cases) {
        mainCam->transform()->SetRotation(engine::Quaternion::Euler(c.view));
        E().Step(1.0f / 60);
        const auto p = reflectionCam->transform()->position();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.y, -5.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        // Compared as one angle between the rotations, because different Euler triples can stand
        // for the same rotation.
        EXPECT_LT(DegreesBetween(reflectionCam->transform()->rotation(),
                                 engine::Quaternion::Euler(c.reflected)),
                  0.1f)  // the angle's own float resolution is about 0.04 degrees
            << c.view.x << " " << c.view.y;
    }
}

TEST_F(PlanarReflectionTest, TheRunsCameraIsFollowedWhileItsObjectIsActive) {
    MakeReflection(256);
    mainCam->transform()->SetPosition({1.0f, 0.0f, 1.0f});
    gameCam->transform()->SetPosition({-4.0f, 0.0f, 6.0f});
    E().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(reflectionCam->transform()->position().x, -4.0f);
    EXPECT_FLOAT_EQ(reflectionCam->transform()->position().z, 6.0f);
    // With the run's camera switched off, the next step must fall back to the main camera without
    // waking the component again.
    gameCam->gameObject()->SetActive(false);
    E().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(reflectionCam->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(reflectionCam->transform()->position().z, 1.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/RunObjectsFixture.h"
#include "game/notes/NoteViewOffsetCurve.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Game::NoteViewOffsetCurve;

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// A note object at some z with its view child carrying the offset component: a curve from 0.2 at
// time 0 to 1 at time 1, the direction (3, 4) (normalised: (0.6, 0.8)), scale 2, far 20.
class NoteViewOffsetCurveTest : public game_test::RunObjectsTest {
  protected:
    NoteViewOffsetCurveTest() {
        note = engine::GameObject::Create("Note", scene);
        auto* view = engine::GameObject::CreateChild("View", note);
        offset = view->AddComponent<NoteViewOffsetCurve>();
        offset->curve = engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
        offset->offset = Vector2(3.0f, 4.0f);
        offset->offsetScale = 2.0f;
        offset->far = 20.0f;
    }
    Vector3 At(float z) {
        note->transform()->SetPosition(Vector3(0.5f, -1.0f, z));
        offset->Tick();
        return offset->transform()->localPosition();
    }
    engine::GameObject* note = nullptr;
    NoteViewOffsetCurve* offset = nullptr;
};

TEST_F(NoteViewOffsetCurveTest, TheViewMovesAlongTheDirectionByTheCurveOfItsDistance) {
    struct Case {
        float z;
        float c;  // the curve's value, by hand
    } cases[] = {
        {20.0f, 1.0f},   // at far: the curve at 1
        {0.0f, 0.2f},    // on the rider's plane: the curve at 0
        {10.0f, 0.6f},   // half way
        {40.0f, 1.0f},   // beyond far: the curve's last value
        {-10.0f, 0.2f},  // behind the rider: its first value
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("z = " + std::to_string(k.z));
        ExpectNear(At(k.z), Vector3(0.6f * k.c * 2.0f, 0.8f * k.c * 2.0f, 0.0f));
        // Sideways only: the view keeps the note's distance.
        EXPECT_NEAR(offset->transform()->position().z, k.z, 1e-5f);
    }
}

TEST_F(NoteViewOffsetCurveTest, NoDirectionOrNoFarLeavesTheViewOnItsNoteOrAtTheCurvesStart) {
    offset->offset = Vector2(0.000001f, 0.0f);  // shorter than 0.00001: none
    ExpectNear(At(20.0f), Vector3::Zero());
    offset->offset = Vector2(0.0f, -1.0f);
    offset->far = 0.0f;
    ExpectNear(At(20.0f), Vector3(0.0f, -0.2f * 2.0f, 0.0f));
}

TEST_F(NoteViewOffsetCurveTest, ItStepsItselfEveryFrame) {
    note->transform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    E().Step(1.0f / 60.0f);
    ExpectNear(offset->transform()->localPosition(), Vector3(1.2f, 1.6f, 0.0f));
}

TEST_F(NoteViewOffsetCurveTest, ASodaPlacedByItsIndexOffsetsItsViewAtOnce) {
    auto* soda = MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda", "Soda");
    auto* view = soda->viewRoot->AddComponent<NoteViewOffsetCurve>();
    view->offset = Vector2(0.0f, 1.0f);
    view->offsetScale = 1.5f;
    view->far = 20.0f;
    soda->offsetCurve.Reset(view);
    auto* clone = QuillbeamGames::ObjectPoolManager::GetObject<Game::NoteBehaviour_Soda>(
        soda, Vector3(0.0f, 0.0f, 10.0f), engine::Quaternion::Identity(), nullptr);
    ASSERT_NE(clone, nullptr);
    // The clone's reference is to its own view's component, with the template's values.
    ASSERT_NE(clone->offsetCurve.Get(), nullptr);
    EXPECT_NE(clone->offsetCurve.Get(), view);
    EXPECT_EQ(clone->offsetCurve->gameObject(), clone->viewRoot.Get());
    EXPECT_EQ(clone->offsetCurve->offsetScale, 1.5f);
    clone->Init(30.0f, 3);
    // Index 3 is a quarter turn on from the top: (-1, 0); the view is half way up its curve.
    EXPECT_NEAR(clone->destinationPos.x, -1.0f, 1e-5f);
    EXPECT_NEAR(clone->destinationPos.y, 0.0f, 1e-5f);
    ExpectNear(clone->viewRoot->transform()->localPosition(), Vector3(0.0f, 0.75f, 0.0f));
}

}  // namespace

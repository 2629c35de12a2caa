#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/RunObjectsFixture.h"
#include "game/SettingController.h"
#include "game/audio/BPMController.h"
#include "game/notes/NoteAgent_Normal.h"

namespace {

using Game::NoteBehaviour;
using Game::NoteBehaviour_Path;
using Game::NoteBehaviour_Tap;
using Rating = Game::NoteBehaviourBase::NoteRating;

class NoteJudgement : public game_test::RunObjectsTest {
  protected:
    NoteJudgement() { UnitScoring(); }
    bool Live(const Game::NoteBehaviourBase* note) const {
        return note->gameObject()->activeSelf();
    }
};

TEST_F(NoteJudgement,
       ANoteWithTheRiderOnItsLaneIsHitPerfectInTheFirstTickAfterItsBeatEvenWhenLate) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    auto* note = Take<NoteBehaviour>(t, 2.0f, engine::Vector3(1, 1, 0));
    SetRider(1, 1);
    SetClock(2.0f);  // on the beat: the window opens only after it
    note->Tick();
    EXPECT_TRUE(Live(note));
    SetClock(2.3f);  // the first tick inside the window comes late
    note->Tick();
    EXPECT_FALSE(Live(note));
    EXPECT_FLOAT_EQ(run->score, 1.0f);  // Perfect: the full note score
    EXPECT_EQ(run->comboCount, 1);
    EXPECT_EQ(run->hitCount, 1);
}

TEST_F(NoteJudgement, LaterCatchesRateByTheirDistanceFromTheBeat) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    struct Case {
        float after;
        Rating rating;
        float factor;
    };
    for (const Case& c : {Case{0.08f, Rating::Perfect, 1.0f}, Case{0.16f, Rating::Good, 0.66f},
                          Case{0.17f, Rating::OK, 0.33f}, Case{0.4f, Rating::OK, 0.33f}}) {
        auto* note = Take<NoteBehaviour>(t, 5.0f, engine::Vector3::Zero());
        note->isPerfectFrame = false;
        SetClock(5.0f + c.after);
        Rating rating = Rating::Perfect;
        EXPECT_FLOAT_EQ(note->GetAddScore(rating), c.factor) << c.after;
        EXPECT_EQ(rating, c.rating) << c.after;
        note->RecoverSelf();
    }
}

TEST_F(NoteJudgement, OffCentreLanesWidenTheHitAreaOnlyBeyondADistanceOfOne) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    struct Case {
        engine::Vector3 note;
        float riderOffset;
        bool hit;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 0.45f, true},   {{1.0f, 0.0f, 0.0f}, 0.5f, false},
        {{1.01f, 0.0f, 0.0f}, 0.5f, true},   {{1.01f, 0.0f, 0.0f}, 0.63f, true},
        {{1.01f, 0.0f, 0.0f}, 0.64f, false}, {{1.0f, 1.0f, 0.0f}, 0.6f, true},
    };
    for (const auto& c : cases) {
        auto* note = Take<NoteBehaviour>(t, 1.0f, c.note);
        note->transform()->SetPosition(c.note);
        SetRider(c.note.x, c.note.y + c.riderOffset);
        EXPECT_EQ(note->IsCollideWhenOnBeat(), c.hit)
            << c.note.x << "," << c.note.y << " +" << c.riderOffset;
        note->RecoverSelf();
    }
}

TEST_F(NoteJudgement, ANoteIsMissedOnlyInTheTickAfterTheClockPassedItsBeatByMoreThanTheWindow) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    auto* note = Take<NoteBehaviour>(t, 1.0f, engine::Vector3(-1, 0, 0));
    SetRider(1, 0);
    SetClock(1.4f);  // exactly 0.4 after the beat (1.4f - 1.0f rounds to no more than 0.4f)
    ASSERT_LE(run->gameTimeCounter - note->beatTime, 0.4f);
    note->Tick();
    EXPECT_TRUE(Live(note));
    EXPECT_EQ(run->heartCount, 4);
    SetClock(1.41f);
    note->Tick();
    EXPECT_FALSE(Live(note));
    EXPECT_EQ(run->heartCount, 3);
    EXPECT_GT(player->invincibleTimeCounter, 0.0f);
}

TEST_F(NoteJudgement, AMissWithinThreeSecondsOfTheLastCostlyMissCostsNoHeartAndOneAfterThemDoes) {
    // The rider stays on the far lane; three notes go by unhit, frame by frame as in a run.
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    std::vector<NoteBehaviour*> notes;
    for (float beat : {1.0f, 2.5f, 5.0f})
        notes.push_back(Take<NoteBehaviour>(t, beat, engine::Vector3(-1, 0, 0)));
    SetRider(1, 0);
    ASSERT_FALSE(player->isInvincible());
    constexpr float dt = 1.0f / 60.0f;
    std::vector<float> missedAt;
    std::vector<int> heartsAfter;
    std::vector<bool> invincibleBefore;
    float clock = 0.0f;
    for (int frame = 0; frame < 6 * 60; ++frame, clock += dt) {
        SetClock(clock);
        const int missesBefore = run->tally.miss;
        const bool wasInvincible = player->isInvincible();
        E().Step(dt);
        if (run->tally.miss != missesBefore) {
            missedAt.push_back(clock);
            heartsAfter.push_back(run->heartCount);
            invincibleBefore.push_back(wasInvincible);
        }
    }
    ASSERT_EQ(missedAt.size(), 3u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_NEAR(missedAt[i], notes[i]->beatTime + 0.4f, dt + 1e-4f) << i;
        EXPECT_FALSE(Live(notes[i])) << i;
    }
    // The first miss costs a heart and starts the three seconds; the second, 1.5 s later, falls
    // inside them; the third, 4 s after the first, comes after they ran out.
    EXPECT_EQ(heartsAfter, (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(invincibleBefore, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(run->comboCount, 0);
    EXPECT_TRUE(player->isInvincible());  // the third miss started the three seconds again
}

TEST_F(NoteJudgement, ATutorialNoteIsNeverMissedButStillGoesBackToItsPool) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    auto* note = Take<NoteBehaviour>(t, 1.0f, engine::Vector3(-1, 0, 0));
    note->SetIsTutorialUse(true);
    SetRider(1, 0);
    SetClock(1.5f);
    note->Tick();
    EXPECT_FALSE(Live(note));
    EXPECT_EQ(run->heartCount, 4);
}

TEST_F(NoteJudgement, NotesStayHiddenUntilTheirShowWindowAndWhileTheRunIsNotReady) {
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    auto* note = Take<NoteBehaviour>(t, 3.0f, engine::Vector3::Zero());
    SetClock(1.4f);  // 1.6 s ahead, show time 1.5
    note->Tick();
    EXPECT_FALSE(note->viewRoot->activeSelf());
    SetClock(1.5f);
    note->Tick();
    EXPECT_TRUE(note->viewRoot->activeSelf());
    EXPECT_NEAR(note->transform()->position().z, 0.35f + 25.0f,
                1e-3f);  // first shown 25 units away
    Game::MainGamePlayData::isGameReady = false;
    note->Tick();
    EXPECT_FALSE(note->viewRoot->activeSelf());
}

TEST_F(NoteJudgement, AShowTimeOfZeroPlacesNotesOnTheRiderPlaneWithoutDividingByZero) {
    run->note_minShowTime = 0.0f;
    auto* t = MakeNoteTemplate<NoteBehaviour>("Note");
    auto* note = Take<NoteBehaviour>(t, 1.0f, engine::Vector3(0, 1, 0));
    SetClock(1.0f);
    note->Tick();
    engine::Vector3 p = note->transform()->position();
    EXPECT_TRUE(std::isfinite(p.z));
    EXPECT_FLOAT_EQ(p.z, 0.35f);
    EXPECT_FLOAT_EQ(run->note_far(), 0.0f);
}

TEST_F(NoteJudgement, TapsRateByTheirDistanceFromTheNearestTapNote) {
    auto* t = MakeNoteTemplate<NoteBehaviour_Tap>("Tap");
    struct Case {
        float offset;
        float score;
    };
    for (const Case& c : {Case{-0.2f, 0.33f}, Case{-0.1f, 0.66f}, Case{0.05f, 1.0f}}) {
        run->score = 0;
        auto* note = Take<NoteBehaviour_Tap>(t, 10.0f, engine::Vector3::Zero());
        SetClock(9.7f);  // a tick inside the window clears the perfect frame
        note->Tick();
        SetClock(10.0f + c.offset);
        EXPECT_TRUE(NoteBehaviour_Tap::Tap());
        EXPECT_NEAR(run->score, c.score, 1e-4f) << c.offset;
        EXPECT_FALSE(Live(note));
    }
    EXPECT_TRUE(NoteBehaviour_Tap::allTapBehaviours.empty());
}

TEST_F(NoteJudgement, ATapHitsOnlyTheNearerOfTwoTapNotesAndNothingOutsideTheWindow) {
    auto* t = MakeNoteTemplate<NoteBehaviour_Tap>("Tap");
    auto* first = Take<NoteBehaviour_Tap>(t, 5.0f, engine::Vector3::Zero());
    auto* second = Take<NoteBehaviour_Tap>(t, 5.1f, engine::Vector3::Zero());
    SetClock(5.06f);
    EXPECT_TRUE(NoteBehaviour_Tap::Tap());
    EXPECT_TRUE(Live(first));
    EXPECT_FALSE(Live(second));
    SetClock(4.5f);  // 0.5 s early: the nearest is out of its window
    EXPECT_FALSE(NoteBehaviour_Tap::Tap());
    EXPECT_TRUE(Live(first));
    // The rider's position never hits a tap note.
    SetClock(5.01f);
    first->Tick();
    EXPECT_TRUE(Live(first));
}

TEST_F(NoteJudgement, APathNoteIsHitOnlyAwayFromTheCentreAndWithinThirtyDegreesOfItsDirection) {
    struct Case {
        float length;
        float degrees;
        bool hit;
    };
    const engine::Vector3 note(5, 0, 0);
    for (const Case& c :
         {Case{0.0f, 0.0f, false}, Case{0.32f, 0.0f, false}, Case{0.34f, 0.0f, true},
          Case{1.0f, 29.0f, true}, Case{1.0f, -29.0f, true}, Case{1.0f, 31.0f, false},
          Case{1.0f, 180.0f, false}}) {
        float a = c.degrees * 3.14159265f / 180.0f;
        engine::Vector3 rider(c.length * std::cos(a), c.length * std::sin(a), 0.0f);
        EXPECT_EQ(NoteBehaviour_Path::IsOnPath(rider, note, 0.33f, 30.0f), c.hit)
            << c.length << " " << c.degrees;
    }
}

TEST_F(NoteJudgement, AHitPathNoteAddsOneComboStepAndOneHitAndNeverShowsAgain) {
    auto* t = MakeNoteTemplate<NoteBehaviour_Path>("PathNote");
    t->isCountHit = false;
    auto* note = Take<NoteBehaviour_Path>(t, 2.0f, engine::Vector3(0, 5, 0));
    SetRider(0, 1);
    SetClock(1.9f);  // placed on its approach
    note->Tick();
    SetClock(2.05f);
    note->Tick();
    EXPECT_FALSE(Live(note));
    EXPECT_EQ(run->comboCount, 1);
    EXPECT_EQ(run->hitCount, 1);
    EXPECT_NEAR(run->score, 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(player->pathProgress, 0.3f);
    E().StepFrames(3);  // back in its pool: no further tick judges it
    EXPECT_FALSE(Live(note));
    EXPECT_EQ(run->comboCount, 1);
}

TEST_F(NoteJudgement, ASodaHitGivesOneCoinAndTheRingSitsThirtyDegreesApart) {
    auto* t = MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda", "Soda");
    EXPECT_NEAR(t->GetDestinationPosByIndex(0).y, 1.0f, 1e-6f);
    EXPECT_NEAR(t->GetDestinationPosByIndex(3).x, -1.0f, 1e-6f);
    EXPECT_NEAR(t->GetDestinationPosByIndex(1).x, -0.5f, 1e-6f);
    auto* note = Take<Game::NoteBehaviour_Soda>(t, 1.0f, t->GetDestinationPosByIndex(0));
    SetRider(0, 1);
    SetClock(0.9f);
    note->Tick();
    SetClock(1.02f);
    note->Tick();
    EXPECT_FALSE(Live(note));
    EXPECT_EQ(run->accumlateCurrencyAmount, 1);
}

TEST_F(NoteJudgement, ANoteBackInItsPoolTakesItsTemplatesComboCountingAgain) {
    auto* t = MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda", "Soda");
    t->isCountHit = false;
    auto* note = Take<Game::NoteBehaviour_Soda>(t, 1.0f, engine::Vector3::Zero());
    note->isCountHit = true;
    note->RecoverSelf();
    EXPECT_FALSE(note->isCountHit);
}

}  // namespace

namespace {

class NoteArrow : public game_test::RunObjectsTest {
  protected:
    NoteArrow() {
        Game::BPMController::BPM(120.0f);  // one beat: 0.5 s
        Game::SettingController::SetSetting(Game::SettingController::BoolSetting::ArrowHint, true);
        note = MakeNoteTemplate<NoteBehaviour>("Note");
        auto* arrow = engine::GameObject::CreateChild("Arrow", note->viewRoot.Get());
        note->indicadeTransform.Reset(arrow->transform());
        note->indicatorMeshFilter.Reset(arrow->AddComponent<engine::MeshFilter>());
        note->centerIndicater.Reset(
            engine::GameObject::CreateChild("Centre", note->viewRoot.Get()));
        note->edgeMesh = std::make_shared<engine::Mesh>("edge");
        note->conerMesh = std::make_shared<engine::Mesh>("corner");
    }
    NoteBehaviour* note = nullptr;
};

TEST_F(NoteArrow, AnArrowPointsToANextNoteWithinOneBeatOnAnEdgeOrCornerMesh) {
    struct Case {
        float after;
        engine::Vector3 next;
        const char* mesh;  // nullptr: no arrow
        float degrees;
    };
    const Case cases[] = {
        {0.25f, {1, 1, 0}, "corner", 270.0f},  // 45 degrees: 225, a diagonal
        {0.25f, {1, 0, 0}, "edge", 180.0f},    {0.25f, {0, -1, 0}, "edge", 90.0f},
        {0.6f, {1, 0, 0}, nullptr, 0.0f},       // more than a beat later
        {0.25f, {0.05f, 0, 0}, nullptr, 0.0f},  // too close
    };
    for (const auto& c : cases) {
        auto* n = Take<NoteBehaviour>(note, 1.0f, engine::Vector3::Zero());
        EXPECT_TRUE(n->centerIndicater->activeSelf());
        auto next =
            std::make_shared<Game::NoteAgent_Normal>(1.0f + c.after, c.next, note, nullptr, false);
        n->SetNextNote(next);
        EXPECT_EQ(n->nextNote(), next);
        if (c.mesh) {
            EXPECT_TRUE(n->indicadeTransform->gameObject()->activeSelf());
            EXPECT_FALSE(n->centerIndicater->activeSelf());
            EXPECT_EQ(n->indicatorMeshFilter->mesh->name, c.mesh);
            EXPECT_NEAR(n->indicadeTransform->localEulerAngles().z, c.degrees, 1e-2f);
        } else {
            EXPECT_FALSE(n->indicadeTransform->gameObject()->activeSelf());
        }
        n->RecoverSelf();
    }
}

}  // namespace

// The beat hint of the normal, tap and soda notes: hidden while the note is farther than
// beatHintFar, switched on once it comes within it and sized by the curve at the note's z.
class BeatHint : public game_test::RunObjectsTest {
  protected:
    // Takes a note of kind T whose template has a hidden hint, far 20 and sizes 1 to 2 on a
    // linear curve; then checks the hint at the start of the note's approach and on its beat.
    template <class T>
    void CheckApproach(const char* kind) {
        auto* t = MakeNoteTemplate<T>(kind);
        auto* hint = engine::GameObject::CreateChild("Hint", t->gameObject());
        hint->SetActive(false);
        t->beatHintRenderer.Reset(hint->template AddComponent<engine::Renderer>());
        t->beatHintFar = 20.0f;
        t->sizeMin = 1.0f;
        t->sizeMax = 2.0f;
        auto* note = Take<T>(t, 5.0f, engine::Vector3::Zero());
        engine::GameObject* shown = note->beatHintRenderer->gameObject();
        ASSERT_NE(shown, hint) << kind;  // the copy's own hint

        // At the start of the approach the note is at z = 0.35 + show time x 25 / 1.5, beyond 20
        // for every kind (normal 25.35, tap 37.85, soda 33.68).
        SetClock(5.0f - note->GetMinShowTime());
        note->Tick();
        EXPECT_FALSE(shown->activeSelf()) << kind;
        EXPECT_TRUE(note->isPending) << kind;

        // On the beat the note is at z = 0.35: the hint shows at 1 + 0.35 / 20 = 1.0175.
        SetClock(5.0f);
        note->Tick();
        EXPECT_TRUE(shown->activeSelf()) << kind;
        EXPECT_FALSE(note->isPending) << kind;
        EXPECT_NEAR(shown->transform()->localScale().x, 1.0175f, 1e-5f) << kind;

        // Out of range again: the next approach shows the hint anew.
        SetClock(5.0f - note->GetMinShowTime());
        note->Tick();
        EXPECT_TRUE(note->isPending) << kind;
    }
};

TEST_F(BeatHint, NormalTapAndSodaNotesShowTheirHintWithinItsReachSizedByTheCurve) {
    CheckApproach<NoteBehaviour>("Note");
    CheckApproach<NoteBehaviour_Tap>("TapNote");
    CheckApproach<Game::NoteBehaviour_Soda>("SodaNote");
}

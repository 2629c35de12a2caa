/*
 * Drives the rider with made-up touches, clock values and note hits, steps the engine frame by
 * frame and reads back positions, hearts, lights and counters. The fixture fixes what the numbers
 * depend on: a 1000 x 2000 screen, a sensitivity of 10, an anchor in the middle and an empty
 * preference store in memory. Touches steer the rider only after InitInput has started the input
 * routine, and some tests step one frame first so that the timer service has a frame delta. Tests
 * about pausing, tapping or the end of play also start the app, since they depend on its play
 * phase.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/DeviceBridge.h"
#include "engine/PreferenceStore.h"
#include "game/RunObjectsFixture.h"
#include "game/SettingController.h"

namespace {

using Game::Player;

class PlayerTest : public game_test::RunObjectsTest {
  protected:
    PlayerTest() {
        // The store in memory keeps saved settings out of the tests and starts each one with
        // default values.
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenInMemory());
        engine::Screen::SetResolution(1000, 2000);  // 2:1 portrait: ratio 0.5
        player->SetMoveSensitivity(10.0f);
        player->mouseAnchor = engine::Vector3(0.5f, 0.5f, 0.0f);
    }
    // The default store is global, so it is cleared for whatever test comes next.
    ~PlayerTest() override { engine::PreferenceStore::SetDefault(nullptr); }
    engine::Vector3 Rider() const { return player->transform()->position(); }
    // Turns a viewport position into pixels, (0.7, 0.5) into (700, 1000); the factors must match
    // the resolution set in the constructor.
    static engine::Vector2 Screen(float vx, float vy) {
        return engine::Vector2(vx * 1000.0f, vy * 2000.0f);
    }
};

TEST_F(PlayerTest, DragsMapFromTheAnchorBySensitivityAndScreenRatioWithinTheGameArea) {
    struct Case {
        float vx, vy;
        float x, y;
    };
    // Sideways the drag is multiplied by 10 x 0.5 = 5 and upwards by 10, so 0.2 of the width and
    // 0.1 of the height both give 1. The last two rows would reach 2.5 and -5 and are held at 1.5
    // and -1.5.
    const Case cases[] = {
        {0.7f, 0.5f, 1.0f, 0.0f},    // 20% of the width to the right: the right lanes
        {0.5f, 0.6f, 0.0f, 1.0f},    // a tenth of the height up: one lane up
        {0.3f, 0.4f, -1.0f, -1.0f},  //
        {1.0f, 0.5f, 1.5f, 0.0f},    // beyond the bounds: clamped to the game size
        {0.5f, 0.0f, 0.0f, -1.5f},
    };
    for (const auto& c : cases) {
        engine::Vector3 t = player->DragTarget(engine::Vector3(c.vx, c.vy, 0.0f));
        EXPECT_NEAR(t.x, c.x, 1e-4f) << c.vx << "," << c.vy;
        EXPECT_NEAR(t.y, c.y, 1e-4f) << c.vx << "," << c.vy;
        EXPECT_FLOAT_EQ(t.z, 0.0f);
    }
}

TEST_F(PlayerTest, WhileSurfingEveryDragLandsOnThePathRingAndAZeroDragOnTheCentre) {
    player->pathR = 1.2f;
    // Progress above zero puts the rider on the path: the length of the drag no longer matters,
    // and both a short drag of 0.05 and a long one of 0.4 end at the distance pathR.
    player->pathProgress = 0.2f;
    for (auto v : {engine::Vector3(0.55f, 0.5f, 0), engine::Vector3(0.5f, 0.9f, 0),
                   engine::Vector3(0.2f, 0.1f, 0)}) {
        engine::Vector3 t = player->DragTarget(v);
        EXPECT_NEAR(std::hypot(t.x, t.y), 1.2f, 1e-4f);
    }
    // A zero drag has no direction to place on the ring, so the centre is expected instead.
    EXPECT_EQ(player->DragTarget(engine::Vector3(0.5f, 0.5f, 0)), engine::Vector3::Zero());
}

TEST_F(PlayerTest, TheSensitivitySettingMapsLinearlyThroughTheMediumAndHighValues) {
    // 25 steps of the setting are worth 5 of sensitivity: 10 gives 5, 35 gives 10 and 60 gives 15.
    for (auto [setting, value] :
         {std::pair{35, 10.0f}, std::pair{60, 15.0f}, std::pair{10, 5.0f}}) {
        Game::SettingController::SetSetting(Game::SettingController::IntSetting::SensitiveInt,
                                            setting);
        player->LoadSensitiveSetting();
        EXPECT_FLOAT_EQ(player->moveSensitivity(), value) << setting;
    }
    // The literal is split because a hex escape takes in every hex digit that follows it: joined,
    // the 10 would become part of the escape. The setting looked for is the last one of the loop.
    EXPECT_TRUE(
        log.sink->Contains("Sensitivity Setting\xEF\xBC\x9A"
                           "10Value\xEF\xBC\x9A"));
}

TEST_F(PlayerTest, TheFirstTouchOpensTheRunAndTheRiderMovesSixTenthsOfTheWayPerSixtieth) {
    player->InitInput();
    EXPECT_TRUE(player->moveTipShown());
    EXPECT_FALSE(Player::isTutorialClosed());
    E().Step(1.0f / 60.0f);  // the timer service has a frame delta from now on
    // The touch lands on the anchor, so the drag is zero and the rider is still at the centre when
    // the finger moves.
    engine::Input::TouchDown(0, Screen(0.5f, 0.5f));
    E().Step(1.0f / 60.0f);
    EXPECT_TRUE(Player::isTutorialClosed());
    EXPECT_FALSE(player->moveTipShown());
    engine::Input::TouchMove(0, Screen(0.7f, 0.5f));  // target x = 1
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(Rider().x, 0.6f, 1e-3f);
    // Each sixtieth leaves 0.4 of the remaining way: 0.6 after one frame, then 0.6 + 0.6 x 0.4 =
    // 0.84.
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(Rider().x, 0.84f, 1e-3f);
    E().Step(1.0f / 30.0f);  // a long frame moves farther: 1 - 0.4^2 of the rest
    EXPECT_NEAR(Rider().x, 0.84f + 0.16f * 0.84f, 1e-3f);
}

TEST_F(PlayerTest, LiftingTheFingerLetsTheRiderDriftBackFivePercentPerSixtieth) {
    // No touch is sent in this test; the routine treats that like a lifted finger and scales both
    // axes by 0.95 a frame.
    player->InitInput();
    E().Step(1.0f / 60.0f);
    player->transform()->SetPosition(engine::Vector3(1.0f, -1.0f, 0.0f));
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(Rider().x, 0.95f, 1e-4f);
    EXPECT_NEAR(Rider().y, -0.95f, 1e-4f);
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(Rider().x, 0.95f * 0.95f, 1e-4f);
}

TEST_F(PlayerTest, LiftingTheFingerInTheFirstRunPausesItUntilTheScreenIsPressedAgain) {
    auto* app = StartGameApp();
    auto* controller = app->GetGamePlayController();
    run->SetGamePlayController(controller);
    player->SetMoveSensitivity(10.0f);
    player->mouseAnchor = engine::Vector3(0.5f, 0.5f, 0.0f);
    E().StepFrames(3);
    ASSERT_TRUE(controller->IsGaming());
    ASSERT_TRUE(run->IsFirstTime());
    // The pause applies while the clock is within this range: 5 lies inside it, and 11, used at
    // the end, lies past it.
    run->nodeTimeRange = engine::Vector2(0.0f, 10.0f);
    SetClock(5.0f);
    player->InitInput();
    engine::Input::TouchDown(0, Screen(0.5f, 0.5f));
    E().Step(1.0f / 60.0f);
    ASSERT_TRUE(Player::isTutorialClosed());
    engine::Input::TouchUp(0);
    E().StepFrames(2);
    EXPECT_TRUE(controller->IsPause());
    E().StepFrames(5);
    EXPECT_TRUE(controller->IsPause());  // stays paused without a touch
    engine::Input::TouchDown(0, Screen(0.5f, 0.6f));
    E().StepFrames(2);
    EXPECT_FALSE(controller->IsPause());
    // The new touch anchors a new drag: the rider heads for the centre, not one lane up.
    engine::Input::TouchMove(0, Screen(0.5f, 0.7f));
    E().StepFrames(8);
    // The drag from 0.6 to 0.7 gives 0.1 x 10 = 1. Measured from the old anchor at 0.5 it would
    // give 2, clamped to 1.5, so this value shows that the anchor moved. Eight frames leave 0.4^8,
    // under a thousandth of the way.
    EXPECT_NEAR(Rider().y, 1.0f, 1e-2f);
    // After the last note, lifting the finger no longer pauses.
    SetClock(11.0f);
    engine::Input::TouchUp(0);
    E().StepFrames(3);
    EXPECT_FALSE(controller->IsPause());
}

TEST_F(PlayerTest, TheInputRoutineEndsWithThePlayPhaseEvenWhileTheFingerStaysDown) {
    auto* app = StartGameApp();
    auto* controller = app->GetGamePlayController();
    run->SetGamePlayController(controller);
    E().StepFrames(3);
    player->InitInput();
    engine::Input::TouchDown(0, Screen(0.5f, 0.5f));
    E().Step(1.0f / 60.0f);
    controller->SuccessGamePlay();
    // Gives the input routine frames in which to notice that the play phase is over.
    E().StepFrames(2);
    // A running routine would pull the rider towards the centre, where the held finger points, or
    // let it drift to 0.95; staying at exactly 1 rules out both.
    player->transform()->SetPosition(engine::Vector3(1, 0, 0));
    engine::Input::TouchMove(0, Screen(0.5f, 0.5f));
    E().StepFrames(3);
    EXPECT_FLOAT_EQ(Rider().x, 1.0f);  // nothing moves the rider any more
}

TEST_F(PlayerTest, InvincibilityCoversTheTimerTheFirstRunAndEasySongsWhileTheSwitchIsOn) {
    EXPECT_FALSE(player->isInvincible());
    player->SetInvincible();
    EXPECT_FLOAT_EQ(player->invincibleTimeCounter, 3.0f);
    EXPECT_TRUE(player->isInvincible());
    // Each source of invincibility is switched off before the next is tried, so that every check
    // rests on one source alone.
    player->invincibleTimeCounter = 0;
    Player::SetIsFirstTime(true);
    EXPECT_TRUE(player->isInvincible());
    Player::SetIsFirstTime(false);

    Game::RuntimeSongData easy;
    easy.songPackType = Game::SongPackType::A;
    Game::MainGamePlayData::currentSongData = &easy;
    EXPECT_TRUE(Player::GetIsInvincibleWhileEasy());  // default "true"
    player->Init();
    EXPECT_TRUE(player->isInvincible());
    // Only the exact text "true" switches the protection on. Other spellings count as off, yet
    // they are stored unchanged.
    for (const char* value : {"false", "True", "1"}) {
        Player::SetIsInvincibleWhileEasy(value);
        EXPECT_FALSE(player->isInvincible()) << value;
        EXPECT_EQ(engine::PreferenceStore::Default()->GetString("IsInvincibleWhileEasy", ""),
                  value);
        EXPECT_FALSE(Player::GetIsInvincibleWhileEasy());
    }
    Player::SetIsInvincibleWhileEasy("true");
    // Init is not called again: the pack type is read from the current song at the time of the
    // question.
    easy.songPackType = Game::SongPackType::B;
    EXPECT_FALSE(player->isInvincible());
}

TEST_F(PlayerTest, MissesOnAnEasySongWithTheSwitchOnCostNoHeart) {
    Game::RuntimeSongData easy;
    easy.songPackType = Game::SongPackType::A;
    Game::MainGamePlayData::currentSongData = &easy;
    run->OnNoteMiss(engine::Vector3::Zero());
    run->OnNoteMiss(engine::Vector3::Zero());
    EXPECT_EQ(run->heartCount, 4);
    // The timer at zero shows that the hearts were kept by the easy song and the switch, which is
    // on by default in the empty store, and not by a timed invincibility.
    EXPECT_FLOAT_EQ(player->invincibleTimeCounter, 0.0f);
}

TEST_F(PlayerTest, HeartChangesShowTheHeartsForTwoSecondsAndBreakOnlyTheLostOnes) {
    auto* root = engine::GameObject::Create("Hearts", scene);
    for (int i = 0; i < 4; ++i) {
        player->heartImages.emplace_back(
            engine::GameObject::CreateChild("Heart", root)->AddComponent<engine::Graphic>());
    }
    auto* fx =
        engine::GameObject::CreateChild("Break", root)->AddComponent<engine::ParticleSystem>();
    player->vfxHeartBreak.Reset(fx);
    player->heartEmptyColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Takes the current count as the starting point, so that the first frame does not see a change
    // and play the break effect.
    player->ResetHeartView();
    EXPECT_FALSE(fx->isPlaying());
    run->heartCount = 2;  // two lost at once
    E().Step(1.0f / 60.0f);
    EXPECT_TRUE(fx->isPlaying());
    // Going from four hearts to two empties indices 2 and 3; indices 0 and 1 stay white. The lost
    // ones remain opaque, so the player sees the empty places too.
    EXPECT_EQ(player->heartImages[1]->color(), engine::Color::White());
    EXPECT_FLOAT_EQ(player->heartImages[2]->color().r, 0.2f);
    EXPECT_FLOAT_EQ(player->heartImages[3]->color().a, 1.0f);
    E().StepFrames(100);  // 1.67 s: still shown
    EXPECT_FLOAT_EQ(player->heartImages[0]->color().a, 1.0f);
    E().StepFrames(40);  // past 2.3 s: faded
    EXPECT_FLOAT_EQ(player->heartImages[0]->color().a, 0.0f);
    // Stopped by hand, so that an effect found playing after the gain could only have been started
    // by it.
    fx->Stop();
    run->heartCount = 3;  // a heart gained: no break
    E().Step(1.0f / 60.0f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(player->heartImages[2]->color(), engine::Color::White());
    EXPECT_EQ(player->heartCountCache, 3);
    // Hiding disables the images, whereas the fade above only takes their alpha to zero.
    player->SetHeartVisible(false);
    EXPECT_FALSE(player->heartImages[0]->enabled());
}

TEST_F(PlayerTest, EveryPathHitVibratesLightlyUnlessVibrationIsOff) {
    // The vibration record and its switch are shared by the whole process, so they are reset
    // before and after the test.
    engine::DeviceBridge::Reset();
    auto* t = MakeNoteTemplate<Game::NoteBehaviour_Path>("PathNote");
    for (bool enabled : {true, false}) {
        engine::DeviceBridge::SetVibrationEnable(enabled);
        // The second argument follows the switch, so the first pass has both on and the second has
        // both off; one record must remain.
        player->OnHitPathNote(Take<Game::NoteBehaviour_Path>(t, 1.0f, engine::Vector3(5, 0, 0)),
                              enabled);
    }
    const auto& vibrations = engine::DeviceBridge::Vibrations();
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(vibrations[0].kind, engine::DeviceBridge::VibrationKind::Light);
    engine::DeviceBridge::Reset();
}

TEST_F(PlayerTest, PathHitsLessThanHalfASecondApartShineOnceAndAnEndNoteStopsTheSurf) {
    auto* t = MakeNoteTemplate<Game::NoteBehaviour_Path>("PathNote");
    // Every call takes a fresh note, because a hit deactivates the note it was given.
    auto hit = [&](bool end) {
        auto* note = Take<Game::NoteBehaviour_Path>(t, 1.0f, engine::Vector3(5, 0, 0));
        note->SetIsLast(end);
        player->OnHitPathNote(note, true);
        EXPECT_FALSE(note->gameObject()->activeSelf());
    };
    E().StepFrames(4);  // the timer service (made on first use) runs the cool-down below 0
    hit(false);
    EXPECT_EQ(player->shineCount(), 1);
    EXPECT_FLOAT_EQ(Player::globalPathAddLight, 5.0f);
    // A hit sets the progress to 0.3 and the frames run it down; after 0.6 s without another hit
    // it is used up and the surf is over.
    EXPECT_FLOAT_EQ(player->pathProgress, 0.3f);
    E().StepFrames(12);  // 0.2 s
    hit(false);
    EXPECT_EQ(player->shineCount(), 1);
    E().StepFrames(36);  // 0.6 s without a hit
    EXPECT_LE(player->pathProgress, 0.0f);
    // This hit comes 0.8 s after the first and 0.6 s after the second, beyond half a second from
    // either, so it shines again.
    hit(false);
    EXPECT_EQ(player->shineCount(), 2);
    // An end note drops the progress to zero at once instead of letting it run down, while the
    // added light fades over the following frames.
    hit(true);
    EXPECT_FLOAT_EQ(player->pathProgress, 0.0f);
    E().StepFrames(70);
    EXPECT_NEAR(Player::globalPathAddLight, 0.0f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(PlayerTest, ATouchThatBeginsSpinsTheRiderOnlyWhenItHitsATapNoteDuringARun) {
    StartGameApp();
    auto* tap = MakeNoteTemplate<Game::NoteBehaviour_Tap>("Tap");
    UnitScoring();
    auto* note = Take<Game::NoteBehaviour_Tap>(tap, 10.0f, engine::Vector3::Zero());
    // Touches begin inside the frame's input phase, as a device reports them.
    std::function<void()> next;
    // The stored action runs once and is then cleared, so a touch begins in exactly one frame and
    // the later frames do not repeat it.
    E().AddInputDriver([&next] {
        if (next) next();
        next = nullptr;
    });
    SetClock(5.0f);  // far from the note: the tap hits nothing
    next = [this] { engine::Input::TouchDown(1, Screen(0.5f, 0.5f)); };
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(player->tapSpinCount(), 0);
    next = [] { engine::Input::TouchUp(1); };
    E().Step(1.0f / 60.0f);
    // The clock now stands at the note's own time, so the same touch that hit nothing at 5 takes
    // the note.
    SetClock(10.0f);
    next = [this] { engine::Input::TouchDown(2, Screen(0.5f, 0.5f)); };
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(player->tapSpinCount(), 1);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    EXPECT_GT(run->score, 0.0f);
}

TEST_F(PlayerTest, ATouchOutsideARunTakesNoTapNote) {
    auto* tap = MakeNoteTemplate<Game::NoteBehaviour_Tap>("Tap");
    auto* note = Take<Game::NoteBehaviour_Tap>(tap, 10.0f, engine::Vector3::Zero());
    // The clock is at the note's time, so timing cannot be the reason why the note is left alone.
    SetClock(10.0f);
    E().AddInputDriver([this] { engine::Input::TouchDown(1, Screen(0.5f, 0.5f)); });
    E().Step(1.0f / 60.0f);  // no application controller: no run is on
    // Without a touch that really began, the two checks below would pass without proving anything.
    ASSERT_TRUE(engine::Input::AnyTouchBegan());
    EXPECT_EQ(player->tapSpinCount(), 0);
    EXPECT_TRUE(note->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(PlayerTest, TheWaterFollowsTheRiderSidewaysAndGrowsAsTheRiderSinksEveryFourthFrame) {
    auto* rig = engine::GameObject::Create("Rig", scene);
    auto* rider = engine::GameObject::Create("Rider2", scene);
    // The rider needs a parent of its own, since the water moves from the rider to that parent at
    // the start.
    rider->SetParent(rig);
    auto* water = engine::GameObject::CreateChild("Water", rider);
    water->transform()->SetPosition(engine::Vector3(0, -2, 0));
    auto* left = engine::GameObject::CreateChild("Left", water);
    left->transform()->SetLocalPosition(engine::Vector3(-1, 0, 0));
    auto* right = engine::GameObject::CreateChild("Right", water);
    right->transform()->SetLocalPosition(engine::Vector3(1, 0, 0));
    auto* p = rider->AddComponent<Player>();
    p->waterWaveRoot.Reset(water->transform());
    p->waterWave = {engine::Handle<engine::Transform>(left->transform()),
                    engine::Handle<engine::Transform>(right->transform())};
    // The depth t is 0 at the top and 1 at the bottom: y = -1 gives (1 + 1) / 2 = 1, and y = 0
    // gives 0.5.
    p->waterWaveYRangeTop = 1.0f;
    p->waterWaveYRangeBottom = -1.0f;
    p->waterRippleSizeMulti = 2.0f;
    E().Step(1.0f / 60.0f);  // Start: the water leaves the rider
    ASSERT_TRUE(p->waterWaveInited);
    EXPECT_EQ(water->parent(), rig);
    rider->transform()->SetPosition(engine::Vector3(1.0f, -1.0f, 0.0f));  // at the bottom: t = 1
    // The water is updated every fourth frame, so four frames contain one update wherever the
    // count stands.
    E().StepFrames(4);
    EXPECT_NEAR(water->transform()->position().x, 0.9f, 1e-4f);
    EXPECT_NEAR(water->transform()->position().y, -2.0f, 1e-4f);
    // The size is 1 + 0.5 t: 1.5 at the bottom and 1.25 half way. The ripple is the factor 2 times
    // t, which gives 2 and then 1.
    EXPECT_NEAR(left->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(right->transform()->localScale().x, -1.5f, 1e-4f);  // mirrored on the right
    EXPECT_NEAR(p->waterRippleStartSizeMultiplier, 2.0f, 1e-4f);
    rider->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));  // half way: t = 0.5
    E().StepFrames(4);
    EXPECT_NEAR(left->transform()->localScale().y, 1.25f, 1e-4f);
    EXPECT_NEAR(p->waterRippleStartSizeMultiplier, 1.0f, 1e-4f);
}

}  // namespace

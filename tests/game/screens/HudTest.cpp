/*
 * Checks that the parts of the play page's HUD follow the run's values. Most tests show the page,
 * point a component at the fixture's run data, write a value and step one frame, then read the
 * label, image or slider, so a change has to arrive within that frame. The song line is written
 * when the page is shown instead, and the combo effects are driven by direct calls on the screens.
 * The tables of cases run in order on one page, so state carries from row to row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/screens/UI_ComboText.h"
#include "game/screens/UI_GameplayScore.h"
#include "game/screens/UI_Heart.h"
#include "game/screens/UI_MusicTimeline.h"
#include "game/songs/RuntimeSongData.h"
#include "utility/components/JuicyText.h"

namespace game_test {
namespace {

using Game::MainGamePlayData;

TEST_F(HudTest, TheScoreLabelShowsTheRunsScoreEveryFrame) {
    ShowPlay();
    // The component gets a plain pointer; the fixture's shared pointer keeps the run alive.
    Hud<Game::UI_GameplayScore>()->mainGamePlayData = run.get();
    struct Case {
        float score;
        const char* shown;  // the ceiling, clamped to 0 ... 100000
    };
    // Fractions round up, so 0.2 shows 1 and 2597.4 shows 2598; 123456 is held at 100000 and -3 at
    // 0. The closing 41 shows that the label leaves both limits again.
    const Case cases[] = {
        {0, "0"},           {0.2f, "1"}, {2597.4f, "2598"}, {2598, "2598"}, {99999.5f, "100000"},
        {123456, "100000"}, {-3, "0"},   {41, "41"}};
    for (const Case& c : cases) {
        run->score = c.score;
        ui.StepFrames(1);
        EXPECT_EQ(ui.LabelText("Play", "Play", "Score"), c.shown) << c.score;
        // The label must also agree with the run's own GetScore, so the rounding and limits cannot
        // drift apart between the two.
        EXPECT_EQ(ui.LabelText("Play", "Play", "Score"), std::to_string(run->GetScore()));
    }
}

// Which heart images show and how often each burst has played.
struct Hearts {
    std::vector<bool> shown;
    std::vector<int> bursts;
};

// Play counts add up over the hud's life and are never reset here, so the expected bursts are
// running totals.
Hearts Read(const Game::UI_Heart& hud) {
    Hearts h;
    for (auto& image : hud.heartImages) h.shown.push_back(image->gameObject()->activeInHierarchy());
    for (auto& burst : hud.heartParticles) h.bursts.push_back(burst->playCount());
    return h;
}

TEST_F(HudTest, HeartsLostInOneFrameHideTheirImagesAndBurstWhileGainsBurstNone) {
    ShowPlay();
    auto* hud = Hud<Game::UI_Heart>("Hearts");
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->heartImages.size(), 4u);
    ASSERT_EQ(hud->heartParticles.size(), 4u);
    // The bursts start in the hearts' own colour (a start colour set in the page's content).
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(hud->heartParticles[i]->startColor, hud->heartImages[i]->color());
    // Without its run data the images stay as they are.
    ui.StepFrames(2);
    EXPECT_EQ(Read(*hud).shown, (std::vector<bool>{true, true, true, true}));
    hud->mainGamePlayData = run.get();

    struct Step {
        int hearts;
        std::vector<bool> shown;
        std::vector<int> bursts;  // plays so far, per heart
    };
    // Each row starts from the count the row before left, so the rows cannot be reordered. Hearts
    // go from the highest index down: 4 to 3 bursts index 3, and 4 to 0 adds one to every total,
    // turning 0, 1, 1, 1 into 1, 2, 2, 2.
    const Step steps[] = {
        {4, {true, true, true, true}, {0, 0, 0, 0}},      // the run's first frame: no bursts
        {3, {true, true, true, false}, {0, 0, 0, 1}},     // one lost
        {1, {true, false, false, false}, {0, 1, 1, 1}},   // 3 -> 1: hearts 1 and 2 burst
        {2, {true, true, false, false}, {0, 1, 1, 1}},    // a regained heart: no burst
        {4, {true, true, true, true}, {0, 1, 1, 1}},      // the continue's refill: none
        {0, {false, false, false, false}, {1, 2, 2, 2}},  // all four at once
    };
    for (const Step& s : steps) {
        run->heartCount = s.hearts;
        ui.StepFrames(1);
        SCOPED_TRACE(s.hearts);
        const Hearts h = Read(*hud);
        EXPECT_EQ(h.shown, s.shown);
        EXPECT_EQ(h.bursts, s.bursts);
        // The remembered count has to catch up in the same frame, or the next row would not start
        // from this one.
        EXPECT_EQ(hud->heartCountCache, s.hearts);
    }
    // A count that stays the same plays nothing more.
    ui.StepFrames(3);
    EXPECT_EQ(Read(*hud).bursts, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(HudTest, TheSongLineIsTheTitleWithTheDifficultyAtThreeQuartersSize) {
    struct Case {
        Game::SongPackType type;
        const char* line;
    };
    const Case cases[] = {{Game::SongPackType::A, "Neon Drive<size=75%> (Easy)</size>"},
                          {Game::SongPackType::B, "Neon Drive<size=75%> (Normal)</size>"},
                          {Game::SongPackType::C, "Neon Drive<size=75%> (Hard)</size>"}};
    Game::RuntimeSongData song;
    song.title = "Neon Drive";
    song.author = "Quill Ensemble";
    // The static pointer refers to a local, so the song must outlive every show of the page. It is
    // set before ShowPlay because showing the page reads it.
    MainGamePlayData::currentSongData = &song;
    ShowPlay();
    for (const Case& c : cases) {
        song.songPackType = c.type;
        // Each show of the page writes the line before it shows.
        ASSERT_TRUE(RunBlock(Screens().ShowFullPage("Result")));
        // Play is already up after ShowPlay; passing through Result makes this a fresh show that
        // picks up the new difficulty.
        ASSERT_TRUE(RunBlock(Screens().ShowFullPage("Play")));
        EXPECT_EQ(ui.LabelText("Play", "Play", "SongName"), c.line);
        EXPECT_EQ(ui.LabelText("Play", "Play", "Author"), "Quill Ensemble");
    }
}

TEST_F(HudTest, TheProgressBarFollowsTheClockBetweenTheFirstAndLastNote) {
    ShowPlay();
    auto* hud = Hud<Game::UI_MusicTimeline>();
    ASSERT_NE(hud, nullptr);
    hud->mainGamePlayData = run.get();
    auto* slider = Root()->Find("Timeline")->GetComponent<engine::Slider>();
    auto* fill = engine::RectTransform::Of(Root()->Find("Timeline/Fill"));
    struct Case {
        float first, last, clock, value;
    };
    // The value is (clock - first) / (last - first), held to 0 ... 1: at clock 15 in 10 ... 30 it
    // is 5 / 20 = 0.25, and at 99 it would be 4.45 but stays 1. A range of no length has nothing
    // to divide by and gives 0 even at clock 40.
    const Case cases[] = {
        {10, 30, 0, 0},     {10, 30, 10, 0}, {10, 30, 15, 0.25f},
        {10, 30, 20, 0.5f}, {10, 30, 30, 1}, {10, 30, 99, 1},  // past the last note
        {5, 5, 0, 0},       {5, 5, 5, 0},    {5, 5, 40, 0},    // first = last: stays at 0
    };
    for (const Case& c : cases) {
        run->nodeTimeRange = {c.first, c.last};
        run->gameTimeCounter = c.clock;
        ui.StepFrames(1);
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last << " " << c.clock);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        // The fill's right anchor is the same fraction, so the drawn bar grows with the slider's
        // value.
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.value);
    }
}

TEST_F(HudTest, TheRunsComboTextAndParticleTiersReachTheComboLabel) {
    ShowPlay();
    auto* combo = Hud<Game::UI_ComboText>("Combo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->allParticles.size(), 2u);
    const engine::Color rest{1, 1, 1, 1}, one{0.2f, 0.4f, 0.6f, 1}, two{0.9f, 0.1f, 0.3f, 1};
    // The tier is the index into this list, with the resting colour at 0. Three distinct colours
    // make each pick recognisable.
    combo->tierColors = {rest, one, two};
    auto colours = [&] {
        std::vector<engine::Color> out;
        for (auto& p : combo->allParticles) out.push_back(p->startColor);
        return out;
    };
    auto playing = [&] {
        std::vector<bool> out;
        for (auto& p : combo->allParticles) out.push_back(p->isPlaying());
        return out;
    };
    // Tier 5 is past the three colours: the last one, and the effects play.
    Screens().SetAndPlayParticleTier(5);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{two, two}));
    EXPECT_EQ(playing(), (std::vector<bool>{true, true}));
    // Tier 1 takes colour 1 and stops them.
    Screens().SetAndPlayParticleTier(1);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{one, one}));
    // Effects start at tier 2: tier 1 changes the colour but leaves them stopped.
    EXPECT_EQ(playing(), (std::vector<bool>{false, false}));
    // Tier 2 plays; a negative tier takes the resting colour; stopping rests them.
    Screens().SetAndPlayParticleTier(2);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{two, two}));
    EXPECT_EQ(playing(), (std::vector<bool>{true, true}));
    Screens().SetAndPlayParticleTier(-4);
    EXPECT_EQ(colours(), (std::vector<engine::Color>{rest, rest}));
    // Tier 3 brings back the last colour and a playing tier first, so that the stop has something
    // to undo.
    Screens().SetAndPlayParticleTier(3);
    Screens().StopComboParticles();
    EXPECT_EQ(colours(), (std::vector<engine::Color>{rest, rest}));
    EXPECT_EQ(playing(), (std::vector<bool>{false, false}));

    Screens().SetComboText("Miss");
    EXPECT_EQ(ui.LabelText("Play", "Play", "Combo/Label"), "Miss");
}

TEST_F(HudTest, AComboLabelWithoutEffectsTakesTiersWithoutChange) {
    ShowPlay();
    auto* combo = Hud<Game::UI_ComboText>("Combo");
    ASSERT_NE(combo, nullptr);
    // The copy keeps hold of the effects after the component's own list is emptied, so they can
    // still be asked whether they play.
    auto kept = combo->allParticles;
    combo->allParticles.clear();
    // Tier 4 is high enough to play effects, so with an empty list the call must pass through and
    // leave the kept ones still.
    Screens().SetAndPlayParticleTier(4);
    for (auto& p : kept) EXPECT_FALSE(p->isPlaying());
}

}  // namespace
}  // namespace game_test

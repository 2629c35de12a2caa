/*
 * Checks how a chart becomes the run's list of note agents, and how those agents later spawn
 * notes. Tests fill the song's note lists and call Generate, which writes agents, score, combo
 * count and times into the run; the spawn task then works through the agents as the clock moves.
 * Twelve sodas are added to every generated run, which is why the expected totals exceed the
 * chart's own notes by 12. The last test builds agents directly to check how a very long chain is
 * released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/RunObjectsFixture.h"
#include "game/notes/NoteAgent_Normal.h"
#include "game/notes/NoteAgent_Path.h"
#include "game/notes/NoteGenerator.h"

namespace {

using Game::NoteAgent;
using Game::NoteAgent_Normal;
using Game::NoteGenerator;
using Game::PathNoteData;
using Game::PathStat;

class NoteGeneration : public game_test::RunObjectsTest {
  protected:
    // The templates must be on the run before Generate, whose agents and roads are made from them.
    // Sodas are set not to count as hits, so the combo totals below come from the chart's notes
    // alone.
    NoteGeneration() {
        run->noteObjectTemplate = MakeNoteTemplate<Game::NoteBehaviour>("Note");
        run->noteObjectTemplate_tap = MakeNoteTemplate<Game::NoteBehaviour_Tap>("Tap");
        soda = MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda", "Soda");
        soda->isCountHit = false;
        run->sodaObjectTemplate = soda;
        run->pathRoadTemplate = MakeRoadTemplate();
    }
    // The angle comes last here so that it can be left out, while the record itself holds it
    // between beat and stat.
    static PathNoteData Path(float beat, PathStat stat, float angle = 0.0f) {
        return PathNoteData{beat, angle, stat};
    }

    Game::NoteBehaviour_Soda* soda = nullptr;
    Game::RuntimeSongData song;
};

TEST_F(NoteGeneration, ElevenCountingNotesGiveAFullScoreOf38AndAHalf) {
    for (int i = 0; i < 11; ++i)
        song.normalNoteDatas.emplace_back(1.0f + i * 0.5f, Game::NormalNoteTrack::Center);
    NoteGenerator::Generate(*run, song);
    EXPECT_FLOAT_EQ(run->score_Full, 38.5f);
    EXPECT_EQ(run->fullComboCount, 11);  // the sodas of this template do not count
    EXPECT_EQ(run->allLevelNoteAgent.size(), 11u + 12u);
}

// The chart order Left 2, Top 1, Right 1 comes out as Left 2, Right 1, Top 1. Notes on the same
// beat are reversed too, so following nextNote from the end of the list gives the chart order
// again.
TEST_F(NoteGeneration, NormalAgentsComeLatestFirstEachLinkedToTheNextLaterNote) {
    song.normalNoteDatas.emplace_back(2.0f, Game::NormalNoteTrack::Left);
    song.normalNoteDatas.emplace_back(1.0f, Game::NormalNoteTrack::Top);
    song.normalNoteDatas.emplace_back(
        1.0f, Game::NormalNoteTrack::Right);  // same beat, later in the chart
    NoteGenerator::Generate(*run, song);
    auto a0 = std::dynamic_pointer_cast<NoteAgent_Normal>(run->allLevelNoteAgent[0]);
    auto a1 = std::dynamic_pointer_cast<NoteAgent_Normal>(run->allLevelNoteAgent[1]);
    auto a2 = std::dynamic_pointer_cast<NoteAgent_Normal>(run->allLevelNoteAgent[2]);
    ASSERT_TRUE(a0 && a1 && a2);
    EXPECT_FLOAT_EQ(a0->beatTime, 2.0f);
    EXPECT_EQ(a0->nextNote, nullptr);
    EXPECT_EQ(a1->destinationPos, engine::Vector3(1, 0, 0));  // the later chart entry of beat 1
    EXPECT_EQ(a1->nextNote, a0);
    EXPECT_EQ(a2->destinationPos, engine::Vector3(0, 1, 0));
    EXPECT_EQ(a2->nextNote, a1);
}

TEST_F(NoteGeneration, PathRecordsAreGroupedByStartAndEndRecords) {
    struct Case {
        std::vector<PathStat> stats;
        std::vector<size_t> roadSizes;
    };
    // An End record closes a road but does not empty the group; a Start does. In the second case
    // the records after the first End therefore join the same group, giving roads of 3 and then 5.
    // In the third the leading Middle is dropped by the Start, and in the fourth nothing is
    // closed, so there is no road.
    const std::vector<Case> cases = {
        {{PathStat::Start, PathStat::Middle, PathStat::End, PathStat::Start, PathStat::End},
         {3, 2}},
        {{PathStat::Start, PathStat::Middle, PathStat::End, PathStat::Middle, PathStat::End},
         {3, 5}},
        {{PathStat::Middle, PathStat::Start, PathStat::End}, {2}},
        {{PathStat::Start, PathStat::Middle}, {}},
    };
    for (const auto& c : cases) {
        std::vector<PathNoteData> records;
        for (size_t i = 0; i < c.stats.size(); ++i) records.push_back(Path(1.0f + i, c.stats[i]));
        auto roads = NoteGenerator::GroupPathRecords(records);
        ASSERT_EQ(roads.size(), c.roadSizes.size());
        for (size_t r = 0; r < roads.size(); ++r) EXPECT_EQ(roads[r].size(), c.roadSizes[r]);
    }
}

TEST_F(NoteGeneration, EveryClosedGroupTakesARoadWhoseAgentsFollowTheTapAgents) {
    song.tapNoteDatas.push_back({0.5f});
    song.pathNoteDatas = {Path(1, PathStat::Start), Path(1.5f, PathStat::End),
                          Path(3, PathStat::Start), Path(3.5f, PathStat::End)};
    NoteGenerator::Generate(*run, song);
    auto* pool = QuillbeamGames::ObjectPoolManager::GetObjectPool(run->pathRoadTemplate);
    // One road is taken from the pool for each closed group.
    EXPECT_EQ(pool->UsingCount(), 2);
    ASSERT_GT(run->allLevelNoteAgent.size(), 2u);
    // The single tap agent comes first, so the path agents start at index 1.
    EXPECT_EQ(std::dynamic_pointer_cast<Game::NoteAgent_Path>(run->allLevelNoteAgent[0]), nullptr);
    auto firstPath = std::dynamic_pointer_cast<Game::NoteAgent_Path>(run->allLevelNoteAgent[1]);
    ASSERT_TRUE(firstPath);
    EXPECT_TRUE(firstPath->isFirst);
    EXPECT_FLOAT_EQ(firstPath->beatTime, 1.0f);
}

TEST_F(NoteGeneration, TheSodaRingStartsOneAndAHalfSecondsAfterTheLastNoteAndTheRunEndsAt4Point9) {
    song.normalNoteDatas.emplace_back(2.0f, Game::NormalNoteTrack::Center);
    song.tapNoteDatas.push_back({10.0f});  // the last note is a tap note
    NoteGenerator::Generate(*run, song);
    EXPECT_EQ(run->nodeTimeRange, engine::Vector2(2.0f, 10.0f));
    // The end follows the last note of any kind: 10 + 4.9 = 14.9.
    EXPECT_FLOAT_EQ(run->gameEndingTime, 14.9f);
    // One normal note, one tap note and twelve sodas, with the sodas last.
    ASSERT_EQ(run->allLevelNoteAgent.size(), 14u);
    for (int i = 0; i < 12; ++i) {
        const auto& s = run->allLevelNoteAgent[2 + static_cast<size_t>(i)];
        EXPECT_NEAR(s->beatTime, 11.5f + 0.2f * i, 1e-4f);
        // The ring starts at the top, 90 degrees, and moves 30 degrees counterclockwise for each
        // soda, so twelve of them close the circle. The last one is due at 11.5 + 0.2 * 11 = 13.7,
        // before the run ends.
        float a = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 6 * i;
        EXPECT_NEAR(s->destinationPos.x, std::cos(a), 1e-5f);
        EXPECT_NEAR(s->destinationPos.y, std::sin(a), 1e-5f);
        EXPECT_EQ(s->template_, soda);
    }
    EXPECT_NEAR(run->allLevelNoteAgent[5]->destinationPos.x, -1.0f, 1e-5f);  // index 3: 180 degrees
}

TEST_F(NoteGeneration, AChartWithoutCountedNotesOrWithOneIsScoredWithoutDividingByZero) {
    // An empty chart counts as ending at 0, so the run ends at 4.9 and still holds the twelve
    // sodas.
    NoteGenerator::Generate(*run, song);  // no notes at all
    EXPECT_EQ(run->nodeTimeRange, engine::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(run->gameEndingTime, 4.9f);
    EXPECT_FLOAT_EQ(run->score_Full, 0.0f);
    EXPECT_EQ(run->fullComboCount, 0);
    EXPECT_EQ(run->allLevelNoteAgent.size(), 12u);

    song.normalNoteDatas.emplace_back(3.0f, Game::NormalNoteTrack::Center);
    NoteGenerator::Generate(*run, song);
    EXPECT_FLOAT_EQ(run->score_Full, 1.0f);
    EXPECT_EQ(run->fullComboCount, 1);
}

TEST_F(NoteGeneration, TheSpawnTaskNeverSpawnsANoteEarlierThanItsBeatLessTheShowTime) {
    song.normalNoteDatas.emplace_back(1.0f, Game::NormalNoteTrack::Center);
    song.normalNoteDatas.emplace_back(2.0f, Game::NormalNoteTrack::Left);
    song.normalNoteDatas.emplace_back(4.0f, Game::NormalNoteTrack::Right);
    NoteGenerator::Generate(*run, song);
    SetClock(0.5f);  // 2.0 lies within 1.5 s; 4.0 does not
    engine::Block task = NoteGenerator::SpawnTask(run.get());
    // A step spawns the agents that are due and returns true while others remain. They appear
    // earliest first, though the normal agents are listed latest first.
    ASSERT_TRUE(task.MoveNext());
    ASSERT_EQ(NoteAgent::AllNoteBehaviourBase.size(), 2u);
    EXPECT_FLOAT_EQ(NoteAgent::AllNoteBehaviourBase[0]->beatTime, 1.0f);
    EXPECT_FLOAT_EQ(NoteAgent::AllNoteBehaviourBase[1]->beatTime, 2.0f);
    // 2.49 + 1.5 = 3.99 falls just short of the note at 4.0; at 2.5 the sum is exactly 4.0, and
    // the limit is inclusive.
    SetClock(2.49f);
    ASSERT_TRUE(task.MoveNext());
    EXPECT_EQ(NoteAgent::AllNoteBehaviourBase.size(), 2u);
    SetClock(2.5f);
    ASSERT_TRUE(task.MoveNext());
    EXPECT_EQ(NoteAgent::AllNoteBehaviourBase.size(), 3u);
    // Past the last soda, one step spawns all twelve, making 3 + 12 = 15, and the task ends.
    SetClock(100.0f);  // the ring
    EXPECT_FALSE(task.MoveNext());
    EXPECT_EQ(NoteAgent::AllNoteBehaviourBase.size(), 15u);
}

TEST_F(NoteGeneration, MarkingTheNextNoteBeforeItSpawnsMarksItAtItsSpawn) {
    // The materials and the renderer are put on the template before either Spawn, since the
    // spawned notes show them.
    auto* normal = static_cast<Game::NoteBehaviour*>(run->noteObjectTemplate);
    normal->normalMaterial = std::make_shared<engine::Material>("normal");
    normal->nextHintMaterial = std::make_shared<engine::Material>("next");
    normal->viewRenderer.Reset(normal->viewRoot->AddComponent<engine::Renderer>());
    auto agent =
        std::make_shared<NoteAgent_Normal>(3.0f, engine::Vector3::Zero(), normal, nullptr, false);
    // No note exists yet, so the agent has to remember the mark and apply it when it spawns.
    agent->MarkNextNoteHint();
    auto* note = dynamic_cast<Game::NoteBehaviour*>(agent->Spawn());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->viewRenderer->material->name, "next");
    // A second agent on the same template starts with the normal material, so the mark belongs to
    // the agent and does not leak through the template.
    auto other =
        std::make_shared<NoteAgent_Normal>(4.0f, engine::Vector3::Zero(), normal, nullptr, false);
    auto* plain = dynamic_cast<Game::NoteBehaviour*>(other->Spawn());
    EXPECT_EQ(plain->viewRenderer->material->name, "normal");
    other->MarkNextNoteHint();  // spawned: marked at once
    EXPECT_EQ(plain->viewRenderer->material->name, "next");
}

TEST_F(NoteGeneration, ClearingTheRegistryReturnsEveryLiveNoteToItsPool) {
    NoteAgent a(1.0f, run->noteObjectTemplate, false);
    NoteAgent b(2.0f, run->noteObjectTemplate, false);
    auto* na = a.Spawn();
    auto* nb = b.Spawn();
    nb->RecoverSelf();  // already back: stays there
    auto* pool = QuillbeamGames::ObjectPoolManager::GetObjectPool(run->noteObjectTemplate);
    EXPECT_EQ(pool->UsingCount(), 1);
    // One of the two notes is already in the pool, so the count must go from 1 to 0; returning
    // that note a second time would upset it.
    NoteAgent::ClearAllNoteBehaviourBase();
    EXPECT_TRUE(NoteAgent::AllNoteBehaviourBase.empty());
    EXPECT_EQ(pool->UsingCount(), 0);
    EXPECT_FALSE(na->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST(NoteAgentChain, AMillionLinkedNormalAgentsAreLetGoOfWithoutUnwindingTheChainOnTheStack) {
    // A chart's normal agents link each to the next later one, and the earliest holds the rest:
    // a recursive release of a million-note chain overflows the stack.
    std::shared_ptr<NoteAgent_Normal> next;
    std::weak_ptr<NoteAgent_Normal> last;
    // Agents are made latest first, from beat 1000000 down to 1. Moving next into the constructor
    // leaves each agent as the sole owner of the one after it, so releasing the earliest can
    // release the whole chain.
    for (int i = 0; i < 1000000; ++i) {
        next = std::make_shared<NoteAgent_Normal>(1000000.0f - static_cast<float>(i),
                                                  engine::Vector3::Zero(), nullptr, std::move(next),
                                                  false);
        // The weak pointer watches the end of the chain without keeping it alive.
        if (i == 0) last = next;
    }
    std::weak_ptr<NoteAgent_Normal> first = next;
    auto second = next->nextNote;  // a link held elsewhere stops the release there
    next.reset();
    // Only the agent at beat 1 goes. The one at beat 2 has another owner in second, and it keeps
    // everything after it alive.
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(last.expired());
    EXPECT_FLOAT_EQ(second->beatTime, 2.0f);
    // Drops the last outside owner, so the remaining 999999 agents are released here, again
    // without recursion.
    second.reset();
    EXPECT_TRUE(last.expired());
}

}  // namespace

/*
 * These tests load the real game scene and check that note templates draw with the very material
 * objects the stage controller holds, not with copies. That sharing is what lets a change of
 * backdrop recolour notes without visiting them. The first test compares the materials of the
 * templates, and the second follows one clone through a backdrop change, the next-note hint and a
 * new initialisation.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "game/notes/NoteBehaviour.h"
#include "game/path/PathRoad.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentSet.h"
#include "utility/components/nobjectpool/PoolableObject.h"

namespace {

using Game::EnvironmentController;

class NoteColoursTest : public game_test::GameSceneTest {
  protected:
    // Returns void because a gtest ASSERT can only leave a function of that kind. It leaves Boot
    // alone, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. The scene has
    // to be registered before it is loaded, and the run data is read after that.
    void Boot() {
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        run = Game::GameScene::RunData();
        ASSERT_NE(run, nullptr);
        stage = E().FindObjectOfType<EnvironmentController>(true);
        ASSERT_NE(stage, nullptr);
    }
    EnvironmentController* stage = nullptr;
};

TEST_F(NoteColoursTest, TheNoteTemplatesDrawWithTheStagesSharedMaterials) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto* lane = dynamic_cast<Game::NoteBehaviour*>(run->noteObjectTemplate);
    ASSERT_NE(lane, nullptr);
    auto* view = lane->viewRoot->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(lane->viewRenderer.Get(), view);
    // Compares the materials themselves. Equal colours in two separate materials would not do,
    // since a later recolouring would reach only one of them.
    EXPECT_EQ(lane->normalMaterial, stage->NoteBlock_Normal);
    EXPECT_EQ(lane->nextHintMaterial, stage->NoteBlock_HintCenter);
    EXPECT_EQ(view->material, stage->NoteBlock_Normal);
    // Gives null for an object that is not a note, so a template of the wrong type fails the
    // comparison instead of crashing.
    auto viewMaterial = [](QuillbeamGames::PoolableObject* note) {
        auto* n = dynamic_cast<Game::NoteBehaviourBase*>(note);
        return n ? n->viewRoot->GetComponent<engine::MeshRenderer>()->material : nullptr;
    };
    EXPECT_EQ(viewMaterial(run->noteObjectTemplate_tap), stage->NoteBlock_TapEdge);
    EXPECT_EQ(viewMaterial(run->sodaObjectTemplate), stage->NoteBlock_SodaBox);
    auto* road = dynamic_cast<Game::PathRoad*>(run->pathRoadTemplate);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->lineRenderer->material, stage->NotePath);
    // The road template carries a note template of its own, which must share the path material
    // with the road's line.
    EXPECT_EQ(viewMaterial(road->noteBehaviour_Path_Template), stage->NotePath);
}

// A lane note's clone marked as the next note shows the hint material, which the backdrop
// recolours like the rest; its next initialisation brings the normal one back.
TEST_F(NoteColoursTest, TheNextNoteHintTakesTheBackdropsHintColour) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    auto* lane = dynamic_cast<Game::NoteBehaviour*>(run->noteObjectTemplate);
    ASSERT_NE(lane, nullptr);
    auto* clone = E().Instantiate(*lane->gameObject())->GetComponent<Game::NoteBehaviour>();
    ASSERT_NE(clone, nullptr);
    auto* view = clone->viewRenderer.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, clone->viewRoot->GetComponent<engine::MeshRenderer>());
    // The backdrop changes after the clone was made, so the colours below show that an existing
    // clone follows the shared materials.
    stage->SetEnviromentSet("Orange");
    E().Step(1.0f / 60.0f);
    ASSERT_NE(stage->currentSet.Get(), nullptr);
    clone->MarkNextNoteHint();
    EXPECT_EQ(view->material, stage->NoteBlock_HintCenter);
    EXPECT_EQ(view->material->color(), stage->currentSet->NoteBlock_HintCenter->color());
    // Makes sure the hint and normal colours differ. If they were equal, the colour checks could
    // not tell which material is shown.
    EXPECT_NE(view->material->color(), stage->NoteBlock_Normal->color());
    clone->Init(1.0f, engine::Vector3::Zero());
    EXPECT_EQ(view->material, stage->NoteBlock_Normal);
    EXPECT_EQ(view->material->color(), stage->currentSet->NoteBlock_Normal->color());
}

}  // namespace

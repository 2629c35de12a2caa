/*
 * Checks how a rider's view turns skin ids into head models and materials, using the real
 * catalogue and a live engine scene. Views are driven either directly or through the change events
 * of the skin system, which reach each subscribed view. Subscribing needs the view's skin data to
 * be set, and happens on the first frame or, failing that, when the worn set is loaded.
 * Destruction takes effect only as a frame is stepped, so tests step the engine before they count
 * what is left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/MemoryLogSink.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "game/GameShapes.h"
#include "game/skin/PlayerSkinView.h"
#include "game/skin/SkinCatalogue.h"
#include "game/skin/SkinFixture.h"
#include "support/LogCapture.h"

namespace {

using Game::PlayerSkinData;
using Game::PlayerSkinView;
using Game::SkinChanger;

// The shipped catalogue (its heads have models), a run rider and a preview rider, each with its
// skin view, in a scene of their own.
class SkinViewTest : public game_test::SkinTest {
  protected:
    // The catalogue has to be read before Start, so that the skin system starts with these skins
    // in its lists.
    SkinViewTest() : SkinTest(0) {
        std::ifstream file(std::string(RIDER_SOURCE_CONTENT) + "/" +
                           PlayerSkinData::kDefaultCatalogueFile);
        std::stringstream text;
        text << file.rdbuf();
        Game::SkinCatalogue::Read(skins, text.str(), PlayerSkinData::kDefaultCatalogueFile);
        Start();
        E().RegisterScene("Riders", [](engine::Scene&) {});
        E().LoadScene("Riders");
    }

    PlayerSkinView* MakeRider(const std::string& name, bool preview) {
        auto* rider = engine::GameObject::Create(name);
        auto* view = PlayerSkinView::AddToModel(Game::GameShapes::AddRider(rider), preview);
        // Set before the first frame is stepped, so the view finds its skin system when it starts
        // up.
        view->playerSkinData = &skins;
        return view;
    }
    static engine::Transform* HeadRoot(PlayerSkinView& view) { return view.headRoot.Get(); }

    testing_support::LogCapture log;
};

TEST_F(SkinViewTest, SettingAHeadTwiceLeavesOneModelAndAnUnknownIdShowsTheDefaultHead) {
    auto* view = MakeRider("Rider", false);
    view->SetHead("Head_01");
    view->SetHead("Head_03");
    // The previous head must leave the root at once, before any frame is stepped, or two heads
    // would show together.
    ASSERT_EQ(HeadRoot(*view)->childCount(), 1);
    EXPECT_EQ(HeadRoot(*view)->GetChild(0)->gameObject()->GetName(), "Head_03");
    EXPECT_EQ(view->currentShownHead, "Head_03");
    view->SetHead("Head_Nobody_Has");
    ASSERT_EQ(HeadRoot(*view)->childCount(), 1);
    EXPECT_EQ(HeadRoot(*view)->GetChild(0)->gameObject()->GetName(), "Head_00");
    // The view remembers the id it was asked for, even though the model shown is the default's.
    EXPECT_EQ(view->currentShownHead, "Head_Nobody_Has");
    E().Step(1.0f / 60.0f);
    // The heads taken off are gone after the frame.
    int heads = 0;
    // The search includes inactive objects, so a head that was merely hidden would be counted. The
    // catalogue's own templates share the name prefix and are skipped.
    for (auto* t : E().FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->GetName().rfind("Head_0", 0) == 0 && !t->gameObject()->IsTemplate())
            ++heads;
    EXPECT_EQ(heads, 1);
}

TEST_F(SkinViewTest, AHeadIsPlacedByItsSkinAndThePreviewsCopyIsOnThePreviewLayer) {
    auto* run = MakeRider("Rider", false);
    auto* preview = MakeRider("Preview", true);
    auto* head = skins.GetHeadData("Head_02");
    // Position, rotation and scale are set on the skin before the views copy its model, since the
    // values are applied to the copy.
    head->position = {0.0f, 0.05f, 0.0f};
    head->rotation = {0.0f, 90.0f, 0.0f};
    head->scale = {1.5f, 1.5f, 1.5f};
    run->SetHead("Head_02");
    preview->SetHead("Head_02");
    auto* copy = HeadRoot(*run)->GetChild(0);
    EXPECT_EQ(copy->localPosition(), engine::Vector3(0.0f, 0.05f, 0.0f));
    // Euler angles are recomputed from the stored rotation, so a small tolerance is needed here,
    // unlike for position and scale.
    EXPECT_NEAR(copy->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(copy->gameObject()->layer(), 0);
    auto* previewCopy = HeadRoot(*preview)->GetChild(0);
    EXPECT_EQ(previewCopy->gameObject()->layer(), PlayerSkinView::kPreviewLayer);
    // The layer has to be set on each object below the copy, since a camera filters by the layer
    // of the object that holds the renderer and not by its parent's.
    for (auto* r : previewCopy->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(r->gameObject()->layer(), PlayerSkinView::kPreviewLayer);
}

TEST_F(SkinViewTest, PaintsGiveTheirMaterialsToTheBodyAndTheBoard) {
    auto* view = MakeRider("Rider", false);
    view->SetBodyPaint("BodyPaint_03");
    view->SetBoardPaint("BoardPaint_02");
    // Materials are compared by identity: the renderer takes the skin's own material.
    EXPECT_EQ(view->bodyRenderer->material, skins.GetBodyPaintData("BodyPaint_03")->material);
    EXPECT_EQ(view->boardRenderer->material, skins.GetBoardPaintData("BoardPaint_02")->material);
    view->SetBoardPaint("Nope");
    EXPECT_EQ(view->boardRenderer->material, skins.GetBoardPaintData("BoardPaint_00")->material);
    EXPECT_EQ(view->currentShownBoardPaint, "Nope");
}

TEST_F(SkinViewTest, ATryOnShowsOnBothRidersUntilThePreviewLoadsTheWornSet) {
    auto* run = MakeRider("Rider", false);
    auto* preview = MakeRider("Preview", true);
    // The first frame subscribes both views, and without it the try-on below would reach neither.
    E().Step(1.0f / 60.0f);
    run->LoadSavedSet();
    preview->LoadSavedSet();
    skins.GetHeadData("Head_01")->ApplySkin();  // locked: only tried on
    EXPECT_EQ(run->currentShownHead, "Head_01");
    EXPECT_EQ(preview->currentShownHead, "Head_01");
    EXPECT_EQ(HeadRoot(*preview)->GetChild(0)->gameObject()->GetName(), "Head_01");
    // The try-on never entered the worn set, so loading that set brings back Head_00. It acts on
    // this view alone, which is why the run rider keeps Head_01.
    preview->LoadSavedSet();
    EXPECT_EQ(preview->currentShownHead, "Head_00");
    EXPECT_EQ(HeadRoot(*preview)->GetChild(0)->gameObject()->GetName(), "Head_00");
    EXPECT_EQ(run->currentShownHead, "Head_01");
}

TEST_F(SkinViewTest, ADestroyedViewEndsItsSubscriptions) {
    auto* run = MakeRider("Rider", false);
    auto* preview = MakeRider("Preview", true);
    E().Step(1.0f / 60.0f);
    EXPECT_TRUE(run->IsSubscribed());
    EXPECT_EQ(skins.OnHeadChange.Count(), 2u);
    // The view sits on the model, whose parent is the rider, so this destroys the whole rider.
    // `run` must not be used after the next step.
    engine::EngineObject::Destroy(run->gameObject()->transform()->parent()->gameObject());
    E().Step(1.0f / 60.0f);
    // The counts show that the destroyed view left all three events and the other view's
    // subscriptions stayed.
    EXPECT_EQ(skins.OnHeadChange.Count(), 1u);
    EXPECT_EQ(skins.OnBodyChange.Count(), 1u);
    EXPECT_EQ(skins.OnBoardChange.Count(), 1u);
    // A change after that reaches the live view only (the sanitizer build would catch a
    // destroyed one).
    skins.SetHead("Head_02");
    skins.SetBody("BodyPaint_02");
    EXPECT_EQ(preview->currentShownHead, "Head_02");
    EXPECT_EQ(preview->currentShownBodyPaint, "BodyPaint_02");
}

TEST_F(SkinViewTest, AViewMadeBeforeTheSkinSystemSubscribesWhenItFirstLoadsTheWornSet) {
    auto* view = MakeRider("Rider", false);
    view->playerSkinData = nullptr;  // as in the scene: no controller yet
    E().Step(1.0f / 60.0f);
    // With no skin system at start-up there is nothing to subscribe to, and the view has to cope
    // with that quietly.
    EXPECT_FALSE(view->IsSubscribed());
    view->playerSkinData = &skins;
    view->LoadSavedSet();
    // Loading the worn set makes up for the missed subscription, so the later board change arrives
    // through the event.
    EXPECT_TRUE(view->IsSubscribed());
    EXPECT_EQ(view->currentShownBoardPaint, "BoardPaint_00");
    skins.SetBoard("BoardPaint_03");
    EXPECT_EQ(view->currentShownBoardPaint, "BoardPaint_03");
}

TEST_F(SkinViewTest, TheChangerShowsOneChildAndRefusesAnIndexPastTheLast) {
    auto* root = engine::GameObject::Create("Looks");
    for (int i = 0; i < 3; ++i) engine::GameObject::CreateChild("Look" + std::to_string(i), root);
    auto* changer = root->AddComponent<SkinChanger>();
    changer->skinRoot.Reset(root->transform());
    auto active = [root] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += root->transform()->GetChild(i)->gameObject()->activeSelf() ? "1" : "0";
        return s;
    };
    // The cases run in order on one changer, so a refused index shows the previous look: 3 keeps
    // "010" from index 1, and 7 keeps "100" from index 0. Index 3 is refused because the three
    // children end at 2. A negative index is accepted without an error and hides them all.
    const struct {
        int index;
        const char* expected;
        bool logged;
    } cases[] = {{1, "010", false}, {3, "010", true},  {0, "100", false},
                 {7, "100", true},  {2, "001", false}, {-1, "000", false}};
    for (const auto& c : cases) {
        // Messages of earlier cases are dropped, so the check below sees this call only.
        log.sink->Clear();
        changer->SetSkin(c.index);
        EXPECT_EQ(active(), c.expected) << c.index;
        const std::string message =
            "skinIndex : " + std::to_string(c.index) + " is bigger than skinRoot.childCount";
        EXPECT_EQ(log.sink->Contains(message, engine::LogLevel::Error), c.logged) << c.index;
    }
}

}  // namespace

/*
 * Follows view elements through the runtime pool. An instance is requested by template, shown,
 * left, put on a recycle queue and then moved in batches to the waiting queue of its template,
 * where the next request finds it. Unique templates skip the queue and share one instance. The
 * later tests cover the requested pool, which tracks the elements handed out for one template, and
 * the container that holds parked elements.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewSystemFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRequestedPool.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;

class Pools : public ViewSystemTest {
  protected:
    // The runtime pool is reached through a static of the controller class, so the controller has
    // to be made before the pool is read.
    Pools() {
        controller = MakeController(MakeData());
        pool = ViewController::runtimePool.Get();
        Frame();
    }
    ViewController* controller = nullptr;
    ViewElementRuntimePool* pool = nullptr;
};

// An instance comes out of the pool inactive, parented to the pool container and named like its
// template, without a clone suffix. The caller has to place and show it.
TEST_F(Pools, TwoRequestsOfOneTemplateWithAnEmptyQueueMakeTwoInactiveInstances) {
    auto* templ = MakeTemplate("Row");
    auto* a = pool->RequestViewElement(ElementOf(templ));
    auto* b = pool->RequestViewElement(ElementOf(templ));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (auto* e : {a, b}) {
        EXPECT_EQ(e->gameObject()->GetName(), "Row");
        EXPECT_FALSE(e->gameObject()->activeSelf());
        // The key is the instance ID of the template, not of the copy. It is how a returned
        // element finds the queue it belongs to.
        EXPECT_EQ(e->PoolKey, ElementOf(templ)->GetInstanceID());
        EXPECT_EQ(e->transform()->parent(), controller->viewElementPool()->transform());
    }
}

// For a unique template, request and prewarm lead to the same object. A prewarm after the first
// request returns that object with a warning, and a prewarm of an ordinary template returns null
// with a warning.
TEST_F(Pools, AUniqueTemplateHasOneSharedInstance) {
    auto* templ = MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true);
    auto* a = pool->RequestViewElement(ElementOf(templ));
    EXPECT_EQ(pool->RequestViewElement(ElementOf(templ)), a);
    EXPECT_EQ(pool->PrewarmUniqueViewElement(ElementOf(templ)), a);
    EXPECT_EQ(CountLog("ViewElement TopBar has been prewarmed", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(pool->PrewarmUniqueViewElement(ElementOf(MakeTemplate("Plain"))), nullptr);
    EXPECT_EQ(CountLog("is not an unique ViewElement", engine::LogLevel::Warning), 1u);
}

// Twelve rows leave together and come back in batches of five: 5 after the call, 10 after one
// frame, 12 after the next. This spreads the cost of a large page over several frames.
TEST_F(Pools, HandedBackElementsArePutBackFiveAFrame) {
    auto* templ = MakeTemplate("Row");
    auto* parent = MakeParent("Page");
    std::vector<ViewElement*> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(pool->RequestViewElement(ElementOf(templ)));
        rows.back()->ChangePage(true, parent, nullptr);
    }
    for (auto* r : rows) r->ChangePage(false, nullptr, nullptr);
    const int key = ElementOf(templ)->GetInstanceID();
    // Leaving only fills the recycle queue. Nothing is ready for reuse until a recovery moves it
    // on.
    EXPECT_EQ(pool->RecycleQueueCount(), 12u);
    EXPECT_EQ(pool->WaitingCount(key), 0u);
    // The first batch is handled inside the call itself, before any frame passes.
    pool->RecoveryQueuedViewElement(false);
    EXPECT_EQ(pool->WaitingCount(key), 5u);
    Frame();
    EXPECT_EQ(pool->WaitingCount(key), 10u);
    Frame();
    EXPECT_EQ(pool->WaitingCount(key), 12u);
    EXPECT_EQ(pool->RecycleQueueCount(), 0u);
    for (auto* r : rows) EXPECT_FALSE(r->gameObject()->activeSelf());
    // Reused, not made anew.
    EXPECT_EQ(pool->RequestViewElement(ElementOf(templ)), rows[0]);
}

// Seven exceeds the usual batch of five, yet a forced recovery moves all seven within the call,
// with no frame in between.
TEST_F(Pools, AForcedRecoveryTakesWhatWasQueuedInItsFirstStep) {
    auto* templ = MakeTemplate("Row");
    for (int i = 0; i < 7; ++i) {
        auto* r = pool->RequestViewElement(ElementOf(templ));
        r->OnShow();
        r->OnLeave(true, true);
    }
    pool->RecoveryQueuedViewElement(true);
    EXPECT_EQ(pool->WaitingCount(ElementOf(templ)->GetInstanceID()), 7u);
}

// Queuing the same element again has no effect. Two entries would let it be handed to two users at
// once.
TEST_F(Pools, AnElementHandedBackTwiceIsQueuedOnce) {
    auto* e = pool->RequestViewElement(ElementOf(MakeTemplate("Row")));
    pool->QueueViewElementToRecovery(e);
    pool->QueueViewElementToRecovery(e);
    EXPECT_EQ(pool->RecycleQueueCount(), 1u);
}

// Copied directly from the template, so its name has the "(Clone)" suffix that pooled elements
// lack, and its key matches no queue. Only the element component is removed; the game object lives
// on.
TEST_F(Pools, AnElementThatDidNotComeFromThePoolLosesItsElementComponent) {
    auto* templ = MakeTemplate("Stray");
    auto* copy = E().Instantiate(*templ);
    auto* e = ElementOf(copy);
    e->PoolKey = 12345;
    pool->RecoveryViewElement(e);
    EXPECT_EQ(CountLog("Cannot find pool of ViewElement Stray(Clone), Destroy directly.",
                       engine::LogLevel::Warning),
              1u);
    Frame();
    EXPECT_EQ(copy->GetComponent<ViewElement>(), nullptr);
    EXPECT_FALSE(copy->IsDestroyed());
}

// A unique element is hidden as soon as it leaves and never enters the recycle queue, so the next
// request gets it without waiting for a recovery.
TEST_F(Pools, AUniqueElementHandedBackIsHiddenAtOnce) {
    auto* templ = MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true);
    auto* e = pool->RequestViewElement(ElementOf(templ));
    e->ChangePage(true, MakeParent("Page"), nullptr);
    e->ChangePage(false, nullptr, nullptr);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(pool->RecycleQueueCount(), 0u);
    EXPECT_EQ(pool->RequestViewElement(ElementOf(templ)), e);
}

// Counts track what is in use: a, b and a third make 3, recovering b leaves 2, recovering all
// leaves 0. The callback runs once for each of the three.
TEST_F(Pools, ARequestedPoolTracksItsRowsAndSendsThemBack) {
    auto* templ = MakeTemplate("Row", ViewElement::TransitionType::CanvasGroupAlpha);
    // The typed request further down returns a component of this type from the new row, so the
    // template must have one.
    templ->AddComponent<engine::CanvasGroup>();
    std::vector<ViewElement*> recovered;
    ViewElementRequestedPool rows(ElementOf(templ),
                                  [&](ViewElement* e) { recovered.push_back(e); });
    auto* list = MakeParent("List");
    auto* a = rows.Request(list);
    auto* b = rows.Request(list);
    EXPECT_EQ(rows.GetCurrentInUseViewElementCount(), 2);
    EXPECT_TRUE(a->IsShowed());
    EXPECT_EQ(a->transform()->parent(), list);
    EXPECT_NE(rows.Request<engine::CanvasGroup>(list), nullptr);
    EXPECT_EQ(rows.GetCurrentInUseViewElementCount(), 3);

    rows.Recovery(b, false);  // its fade-out still runs
    EXPECT_EQ(rows.GetCurrentInUseViewElementCount(), 2);
    EXPECT_TRUE(b->OnLeaveWorking());
    // The callback runs when the row is handed back, not when its fade has ended.
    EXPECT_EQ(recovered, std::vector<ViewElement*>{b});

    rows.RecoveryAll();
    EXPECT_EQ(rows.GetCurrentInUseViewElementCount(), 0);
    EXPECT_EQ(recovered.size(), 3u);
    // Sent back after the forced recovery fixed its batch: they wait for the next one.
    EXPECT_EQ(pool->RecycleQueueCount(), 2u);
    rows.RecoveryQueuedItems();
    EXPECT_EQ(pool->RecycleQueueCount(), 0u);
}

// The pool is looked up by template, so separate callers using one template share the same
// tracking, while different templates stay apart.
TEST_F(Pools, GetPoolSharesOnePoolPerTemplate) {
    auto* a = MakeTemplate("A");
    auto* b = MakeTemplate("B");
    EXPECT_EQ(ViewElementRequestedPool::GetPool(ElementOf(a)),
              ViewElementRequestedPool::GetPool(ElementOf(a)));
    EXPECT_NE(ViewElementRequestedPool::GetPool(ElementOf(a)),
              ViewElementRequestedPool::GetPool(ElementOf(b)));
}

// Every match is removed, not just the first: both 2s go and 1, 3, 4 keep their order.
TEST_F(Pools, QueueRemoveKeepsTheOrderOfTheOthers) {
    std::deque<int> q{1, 2, 3, 2, 4};
    QueueExtension::Remove(q, 2);
    EXPECT_EQ(q, (std::deque<int>{1, 3, 4}));
}

TEST_F(Pools, TheContainerIsABehaviourThatCachesItsTransform) {
    const auto* type = engine::TypeRegistry::Global().Find<ViewElementPool>();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsSubclassOf(*engine::TypeRegistry::Global().Find<engine::Behaviour>()));
    EXPECT_EQ(controller->viewElementPool()->transformCache(),
              controller->viewElementPool()->transform());
}

TEST_F(Pools, TheContainerFollowsTheCanvasSize) {
    auto* container = controller->viewElementPool();
    auto* canvasRect = container->canvasUIRect();
    ASSERT_NE(canvasRect, nullptr);
    canvasRect->SetSizeDelta({800.0f, 600.0f});
    // The container picks up the canvas size during a frame, so the new size cannot be read right
    // after it is set.
    Frame();
    EXPECT_EQ(container->uiRect()->sizeDelta(), engine::Vector2(800, 600));
}

}  // namespace
}  // namespace viewsystem_test

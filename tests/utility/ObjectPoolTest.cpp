/*
 * Exercises two kinds of object pool on a running test engine: pools found through
 * ObjectPoolManager by their template, and the plain ObjectPool that a caller sets up itself. A
 * take removes an idle copy from the front of a queue or makes a new one when none is left, and a
 * recovery puts the copy at the back. Most checks therefore follow two numbers, the idle count and
 * the count in use. The fixture registers the component types, then builds a scene, a template and
 * a parent object. Time passes only when a test steps the engine, which delayed recovery depends
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "utility/components/nobjectpool/ObjectPool.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/components/nobjectpool/nObjectPool.h"

using namespace QuillbeamGames;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Counts the pool's callbacks and passes each on to the base class, so the normal handling still
// runs.
class Coin : public PoolableObject {
  public:
    int value = 1;
    int recoveries = 0;
    int reuses = 0;
    void OnRecovery() override {
        ++recoveries;
        PoolableObject::OnRecovery();
    }
    void OnReUse() override {
        ++reuses;
        PoolableObject::OnReUse();
    }
};

// Registered with the engine but not added to the coin template, so asking a coin copy for it
// finds nothing.
class Marker : public engine::Behaviour {};

// Never registered: the engine cannot copy it.
class Unregistered : public PoolableObject {};

class ObjectPoolTest : public testing_support::UtilityEngineTest {
  protected:
    ObjectPoolTest() {
        auto& r = engine::TypeRegistry::Global();
        // Types are registered before the template is built from them. Only value is declared as a
        // field; the two counters are not.
        r.Class<Coin>("Tests.Coin").Base<PoolableObject>().Field("value", &Coin::value);
        r.Class<Marker>("Tests.Marker").Base<engine::Behaviour>();
        E().RegisterScene("Run", [](engine::Scene&) {});
        E().LoadScene("Run");
        templateObject = E().CreateTemplate("Coin");
        // A position away from the origin lets a test tell the template's own placement from the
        // default one in Take.
        templateObject->transform()->SetPosition({5, 6, 7});
        coinTemplate = templateObject->AddComponent<Coin>();
        // Differs from the initial 1, so a copy holding 9 must have received it from the template.
        coinTemplate->value = 9;
        parent = engine::GameObject::Create("Canvas");
    }

    // Returns null both when the pool gives no copy and when the copy is not a Coin.
    Coin* Take(const Vector3& at = {}) {
        return dynamic_cast<Coin*>(ObjectPoolManager::GetObject(
            coinTemplate, at, Quaternion::Identity(), parent->transform()));
    }
    // Asks the manager again on each call, so a test does not keep a pointer to a pool that has
    // since been destroyed.
    nObjectPool* Pool() { return ObjectPoolManager::GetObjectPool(coinTemplate); }

    engine::GameObject* templateObject = nullptr;
    Coin* coinTemplate = nullptr;
    engine::GameObject* parent = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, FirstTakeMakesThePoolWithTwoIdleCopiesLeft) {
    const Quaternion turned = Quaternion::Euler({0, 90, 0});
    auto* coin = dynamic_cast<Coin*>(
        ObjectPoolManager::GetObject(coinTemplate, {1, 2, 3}, turned, parent->transform()));
    ASSERT_NE(coin, nullptr);
    // The template's instance ID identifies the pool. The same number appears in the log line, in
    // the root's name and in every copy's poolKey.
    const int key = coinTemplate->GetInstanceID();
    EXPECT_EQ(log.sink->Count("[PoolManager][CreateNewPool] 創建新池: " + std::to_string(key),
                              LogLevel::Info),
              1u);

    nObjectPool* pool = Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject(), ObjectPoolManager::Instance()->gameObject());
    engine::GameObject* root = pool->poolRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Pool_Coin_" + std::to_string(key));
    EXPECT_EQ(root->parent(), ObjectPoolManager::Instance()->gameObject());
    // A new pool starts with three copies and one has just been taken.
    EXPECT_EQ(pool->Count(), 2);
    for (auto& idle : root->children()) EXPECT_FALSE(idle->activeSelf());

    EXPECT_TRUE(coin->gameObject()->activeInHierarchy());
    EXPECT_EQ(coin->gameObject()->parent(), parent);
    const Vector3 at = coin->transform()->position();
    EXPECT_NEAR(at.x, 1, 1e-5);
    EXPECT_NEAR(at.y, 2, 1e-5);
    EXPECT_NEAR(at.z, 3, 1e-5);
    // A quaternion and its negative describe the same rotation, so only the absolute value of the
    // dot product has to be 1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(coin->transform()->rotation(), turned)), 1, 1e-5);
    EXPECT_EQ(coin->poolKey(), key);
    EXPECT_EQ(coin->value, 9);  // copied from the template
    EXPECT_EQ(coin->reuses, 1);
}

TEST_F(ObjectPoolTest, PoolGrowsByOneWhenEmptyAndKeepsEveryCopy) {
    std::vector<Coin*> taken;
    // Three takes use up the initial copies and the fourth adds one. That copy stays after
    // recovery, so the idle count ends at 4 and not 3.
    for (int i = 0; i < 4; ++i) taken.push_back(Take());
    EXPECT_TRUE(Pool()->isReachPoolMax());
    EXPECT_EQ(Pool()->UsingCount(), 4);
    for (auto* c : taken) c->RecoverSelf();
    EXPECT_EQ(Pool()->Count(), 4);
    EXPECT_FALSE(Pool()->isReachPoolMax());
    EXPECT_EQ(Pool()->UsingCount(), 0);
    EXPECT_EQ(log.sink->Count("[PoolManager][CreateNewPool]"), 1u);
}

TEST_F(ObjectPoolTest, IdleCopiesAreTakenFirstInFirstOut) {
    // Three takes empty the queue, so the order in which a and b return is the only order left in
    // it.
    Coin* a = Take();
    Coin* b = Take();
    Coin* c = Take();
    a->RecoverSelf();
    b->RecoverSelf();
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(Take(), b);
    EXPECT_NE(Take(), c);  // a fourth copy
}

TEST_F(ObjectPoolTest, RecoveringTwiceKeepsTheObjectOnceInTheQueue) {
    Coin* coin = Take();
    coin->RecoverSelf();
    coin->RecoverSelf();
    EXPECT_EQ(coin->recoveries, 2);  // once when the pool made it idle, once now
    // Two copies were idle and one came back. A second entry would make this 4 and let the same
    // object be handed out twice.
    EXPECT_EQ(Pool()->Count(), 3);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->gameObject()->parent(), Pool()->poolRoot.Get());
}

TEST_F(ObjectPoolTest, DelayedRecoveryWaitsGameTimeEvenWhenTheObjectIsInactive) {
    Coin* coin = Take();
    coin->RecoverSelf(1.5f);
    coin->gameObject()->SetActive(false);
    // Five frames make 1.25 seconds, short of the 1.5 asked for, and the sixth reaches it exactly.
    // Deactivating the object does not count as giving it back, so it is still in use until then.
    E().StepFrames(5, 0.25f);
    EXPECT_EQ(Pool()->UsingCount(), 1);
    E().Step(0.25f);
    EXPECT_EQ(Pool()->UsingCount(), 0);
    EXPECT_EQ(Pool()->Count(), 3);
}

TEST_F(ObjectPoolTest, DelayedRecoveryIsNotCancelledByATakeInBetween) {
    Coin* coin = Take();
    coin->RecoverSelf(1.0f);
    coin->RecoverSelf();
    Coin* again = nullptr;
    // The coin waits behind the two copies that were idle already, so it comes out on the third
    // take at the latest.
    for (int i = 0; i < 3 && again != coin; ++i) again = Take();
    ASSERT_EQ(again, coin);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    // Four frames complete the one second of the first call. That recovery is still pending and
    // takes the coin back although it has been handed out again.
    E().StepFrames(4, 0.25f);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->gameObject()->parent(), Pool()->poolRoot.Get());
}

TEST_F(ObjectPoolTest,
       CopiesGivenBackOutOfOrderLeaveTheRestInUseAndRecoveryAllKeepsTheHandOutOrder) {
    std::vector<Coin*> coins;
    for (int i = 0; i < 6; ++i) coins.push_back(Take());
    EXPECT_EQ(Pool()->UsingCount(), 6);
    // The six takes left the queue empty, so it now holds copy 3 and then copy 0. Recovering 3
    // again must not move it or count it twice.
    coins[3]->RecoverSelf();
    coins[0]->RecoverSelf();
    coins[3]->RecoverSelf();  // already idle: nothing changes
    EXPECT_EQ(Pool()->UsingCount(), 4);
    EXPECT_EQ(Pool()->Count(), 2);
    Coin* again = Take();  // the first given back
    EXPECT_EQ(again, coins[3]);
    EXPECT_EQ(Pool()->UsingCount(), 5);
    // Everything in use goes back in the order it was handed out: 1, 2, 4, 5, then 3 again.
    Pool()->RecoveryAll();
    EXPECT_EQ(Pool()->UsingCount(), 0);
    // Copy 0 was idle before RecoveryAll, so it stays at the front, with the recovered copies
    // queued behind it.
    std::vector<Coin*> order;
    for (int i = 0; i < 6; ++i) order.push_back(Take());
    EXPECT_EQ(order,
              (std::vector<Coin*>{coins[0], coins[1], coins[2], coins[4], coins[5], coins[3]}));
}

TEST_F(ObjectPoolTest, RecoveryAllReportsACopyDestroyedInUseAndGivesBackTheOthers) {
    Coin* a = Take();
    Coin* b = Take();
    Coin* c = Take();
    engine::EngineObject::Destroy(b->gameObject());
    // Runs a frame between the destruction and RecoveryAll, so that b is gone when the pool goes
    // through its copies.
    E().Step(0.25f);
    Pool()->RecoveryAll();
    const std::string root = Pool()->poolRoot->GetName();
    EXPECT_EQ(log.sink->Count(root + " 池內物件發生未回收就被刪除的情況", LogLevel::Warning), 1u);
    EXPECT_EQ(Pool()->UsingCount(), 0);
    // The destroyed copy is dropped from the use count and not replaced, so only two of the three
    // remain.
    EXPECT_EQ(Pool()->Count(), 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, ClearingANeverUsedTemplateMakesItsPoolFirst) {
    ObjectPoolManager::GetObjectPool(coinTemplate, ObjectPoolManager::DEFAULT_POOL_SIZE)
        ->RecoveryAll();
    // Nothing was taken, so all three copies are idle.
    EXPECT_EQ(Pool()->Count(), 3);
    EXPECT_EQ(ObjectPoolManager::PoolDict().size(), 1u);
}

TEST_F(ObjectPoolTest, TakeByComponentTypeUsesTheTemplatesPlacement) {
    Coin* coin = ObjectPoolManager::GetObject<Coin>(coinTemplate, parent->transform());
    ASSERT_NE(coin, nullptr);
    const Vector3 at = coin->transform()->position();
    EXPECT_NEAR(at.x, 5, 1e-5);
    EXPECT_NEAR(at.y, 6, 1e-5);
    EXPECT_NEAR(at.z, 7, 1e-5);
    // The lookup comes after the take: a missing component gives null, but a copy has already left
    // the queue. Hence two are in use below.
    EXPECT_EQ(ObjectPoolManager::GetObject<Marker>(coinTemplate, parent->transform()), nullptr);
    EXPECT_EQ(Pool()->UsingCount(), 2);  // the copy without a Marker stays taken
}

TEST_F(ObjectPoolTest, OnlyIdleCopyGivenBackIsTheNextOneTaken) {
    // Taking all three copies leaves the queue empty, so the one given back is the only idle copy.
    std::vector<Coin*> taken = {Take(), Take(), Take()};
    const int key = taken[1]->poolKey();
    taken[1]->RecoverSelf();
    EXPECT_EQ(Take(), taken[1]);
    EXPECT_EQ(taken[1]->poolKey(), key);
}

TEST_F(ObjectPoolTest, PooledCopyFindsThePoolOfItsTemplate) {
    Coin* coin = Take();
    // A copy has an instance ID of its own, and using that as the key would create a second pool.
    // The dictionary size checks that none appeared.
    EXPECT_EQ(ObjectPoolManager::GetObjectPool(coin), Pool());
    EXPECT_EQ(ObjectPoolManager::PoolDict().size(), 1u);
}

TEST_F(ObjectPoolTest, ObjectFromNoPoolDoesNotRecoverItself) {
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<Coin>();
    loose->RecoverSelf();
    EXPECT_TRUE(log.sink->Contains("came from no pool", LogLevel::Warning));
    EXPECT_TRUE(loose->gameObject()->activeSelf());
    // The failed recovery must not create a pool as a side effect.
    EXPECT_TRUE(ObjectPoolManager::PoolDict().empty());
}

TEST_F(ObjectPoolTest, ManagerObjectDestroyedMeansANewPoolOnTheNextTake) {
    Take();
    engine::EngineObject::Destroy(ObjectPoolManager::Instance()->gameObject());
    E().Step(0.25f);
    Coin* coin = Take();
    ASSERT_NE(coin, nullptr);
    // The second pool starts afresh with three copies, one of them taken. The log count of 2
    // covers both creations.
    EXPECT_EQ(Pool()->Count(), 2);
    EXPECT_EQ(log.sink->Count("[PoolManager][CreateNewPool]"), 2u);
}

TEST_F(ObjectPoolTest, TransformCacheFollowsTheComponentsOwnTransform) {
    Coin* coin = Take();
    // Asked twice, so that both the first answer and a repeated one are compared with the real
    // transform.
    EXPECT_EQ(coin->transformCache(), coin->transform());
    EXPECT_EQ(coin->transformCache(), coin->transform());
}

TEST_F(ObjectPoolTest, PlainPoolActivatesAndDeactivatesCopiesUnderItsRoot) {
    auto* holder = engine::GameObject::Create("Holder");
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->Init(templateObject, 2);
    EXPECT_EQ(pool->poolRoot->GetName(), "Pool_Coin");
    EXPECT_EQ(pool->Count(), 2);
    auto* a = pool->ReUse({1, 0, 0}, Quaternion::Identity());
    auto* b = pool->ReUse({2, 0, 0}, Quaternion::Identity());
    auto* c = pool->ReUse({3, 0, 0}, Quaternion::Identity());  // grows
    for (auto* o : {a, b, c}) {
        EXPECT_TRUE(o->activeSelf());
        // Copies of the plain pool stay under its root while in use, whereas the managed pool
        // moves them to the parent given by the caller.
        EXPECT_EQ(o->parent(), pool->poolRoot.Get());
    }
    EXPECT_NEAR(c->transform()->position().x, 3, 1e-5);
    pool->Recovery(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->Count(), 1);
    // Only b and c are still out, and a is already idle. The total of 3 shows that a is not queued
    // again and that the grown copy is kept.
    pool->RecoveryAll();
    EXPECT_EQ(pool->Count(), 3);
}

TEST_F(ObjectPoolTest, PlainPoolRefusesAMissingComponentWithAnError) {
    auto* pool = engine::GameObject::Create("Holder")->AddComponent<ObjectPool>();
    pool->Init(templateObject, 1);
    EXPECT_NE(pool->ReUse<Coin>({}, Quaternion::Identity()), nullptr);
    try {
        // The plain pool throws when the component is missing, where the manager's typed take
        // returns null.
        pool->ReUse<Marker>({}, Quaternion::Identity());
        FAIL() << "expected an error";
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Object doesn't contain given Components");
    }
}

TEST_F(ObjectPoolTest, PoolWithAutoInitFillsItselfWhenItWakes) {
    auto* holder = E().CreateTemplate("PoolHolder");
    auto* pool = holder->AddComponent<nObjectPool>();
    pool->poolableObject.Reset(coinTemplate);
    pool->initailSize = 2;
    // Set on the template before it is instantiated, because the copy reads its settings when it
    // wakes. The test never calls Init itself.
    pool->autoInit = true;
    auto* copy = E().Instantiate(*holder);
    auto* live = copy->GetComponent<nObjectPool>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->Count(), 2);
    EXPECT_EQ(live->poolKey(), coinTemplate->GetInstanceID());
}

TEST_F(ObjectPoolTest, TemplateOfAnUnregisteredTypeYieldsNoCopyAndAnError) {
    auto* bad = E().CreateTemplate("Bad")->AddComponent<Unregistered>();
    EXPECT_EQ(ObjectPoolManager::GetObject(bad, {}, Quaternion::Identity(), nullptr), nullptr);
    EXPECT_TRUE(
        log.sink->Contains("has no pooled component; is its type registered?", LogLevel::Error));
    // Lets a frame pass before looking for leftovers by name, so that the destruction has been
    // carried out.
    E().Step(0.25f);
    EXPECT_EQ(E().FindGameObject("Bad(Clone)"), nullptr);  // the partial copies are destroyed
}

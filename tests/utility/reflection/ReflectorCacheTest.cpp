/*
 * Checks the caches behind the fast accessors: one accessor per member, made by a replaceable
 * factory on the first lookup and reused afterwards. Most tests install a counting factory and
 * compare the number of creations with the number of lookups. A factory has to be installed before
 * the first lookup of a member, since later lookups no longer reach it. The last two tests use
 * several threads, one to race for a missing entry and one to share a finished accessor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "ReflectionFixture.h"
#include "utility/reflection/FieldAccessor.h"
#include "utility/reflection/PropertyAccessor.h"
#include "utility/reflection/ReflectionUtility.h"
#include "utility/reflection/cache/FieldAccessorCache.h"
#include "utility/reflection/cache/MethodInvokerCache.h"
#include "utility/reflection/cache/PropertyAccessorCache.h"
#include "utility/reflection/cache/PropertyAccessorFactory.h"

namespace reflection_test {
namespace {

using namespace QuillbeamGames;

// Counts the accessors it makes; can be told to fail the next ones.
class CountingPropertyFactory : public IAccessorFactory {
  public:
    // Counts the attempt before it may throw, so created includes failed calls. A normal call
    // returns a real PropertyAccessor, so reads and writes still work.
    AccessorPtr Create(const MemberKey& key) override {
        ++created;
        if (failures > 0) {
            --failures;
            throw std::runtime_error("factory failed");
        }
        return std::make_shared<PropertyAccessor>(key);
    }
    // Atomic because the cache may call the factory from several threads.
    std::atomic<int> created{0};
    std::atomic<int> failures{0};
};

TEST_F(ReflectionTest, CacheMakesOneAccessorPerMemberAndKeepsIt) {
    auto factory = std::make_shared<CountingPropertyFactory>();
    CacheFactories::SetPropertyAccessorFactory(factory);
    Sample sample;
    ReflectionUtility::FastGetValue(SampleMember("score"), &sample);
    ReflectionUtility::FastSetValue(SampleMember("score"), &sample, 4);
    ReflectionUtility::FastGetValue(SampleMember("score"), &sample, true);
    auto first = ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("score"));
    EXPECT_EQ(first, ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("score")));
    // Reads, a write and direct lookups all shared the accessor made by the first call.
    EXPECT_EQ(factory->created, 1);
    ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("answer"));
    EXPECT_EQ(factory->created, 2);
}

TEST_F(ReflectionTest, EachKindHasItsOwnCache) {
    auto field = ReflectorCaches::FieldAccessorCache()->Get(SampleMember("count"));
    auto property = ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("score"));
    auto method = ReflectorCaches::MethodInvokerCache()->Get(SampleMethod("Add"));
    // The caches hand out base pointers, so the casts show which concrete kind each one made.
    EXPECT_NE(dynamic_cast<FieldAccessor*>(field.get()), nullptr);
    EXPECT_NE(dynamic_cast<PropertyAccessor*>(property.get()), nullptr);
    EXPECT_NE(dynamic_cast<MethodInvoker*>(method.get()), nullptr);
    auto* fields = dynamic_cast<FieldAccessorCache*>(ReflectorCaches::FieldAccessorCache().get());
    ASSERT_NE(fields, nullptr);
    // Property and method lookups left no entry in the field cache.
    EXPECT_EQ(fields->Count(), 1u);
}

TEST_F(ReflectionTest, ReplacedFactoryServesOnlyMembersNotCachedYet) {
    Sample sample;
    // Looked up before the swap, so this accessor comes from the factory that SetUp put in place.
    auto before = ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("score"));
    auto factory = std::make_shared<CountingPropertyFactory>();
    CacheFactories::SetPropertyAccessorFactory(factory);
    EXPECT_EQ(ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("score")), before);
    EXPECT_EQ(factory->created, 0);
    ReflectorCaches::PropertyAccessorCache()->Get(SampleMember("answer"));
    EXPECT_EQ(factory->created, 1);
}

TEST_F(ReflectionTest, FailedCreationStoresNothingAndTheNextLookupTriesAgain) {
    auto factory = std::make_shared<CountingPropertyFactory>();
    // Exactly one creation fails: the first read throws, the second succeeds and returns 1, which
    // makes two attempts.
    factory->failures = 1;
    CacheFactories::SetPropertyAccessorFactory(factory);
    Sample sample;
    EXPECT_THROW(ReflectionUtility::FastGetValue(SampleMember("score"), &sample),
                 std::runtime_error);
    EXPECT_EQ(std::any_cast<int>(ReflectionUtility::FastGetValue(SampleMember("score"), &sample)),
              1);
    EXPECT_EQ(factory->created, 2);
}

TEST_F(ReflectionTest, AccessorOfTheWrongKindIsRefusedAndNotCached) {
    // Count() is called on the concrete class, so the shared pointer's target is cast to it first.
    auto* cache =
        dynamic_cast<PropertyAccessorCache*>(ReflectorCaches::PropertyAccessorCache().get());
    ASSERT_NE(cache, nullptr);
    // count is a field, so the property cache must refuse its accessor. A null key is refused too,
    // and neither leaves an entry.
    EXPECT_THROW(cache->Get(SampleMember("count")), std::invalid_argument);
    EXPECT_THROW(cache->Get(nullptr), std::invalid_argument);
    EXPECT_EQ(cache->Count(), 0u);
    EXPECT_THROW(ReflectorCaches::FieldAccessorCache()->Get(SampleMember("score")),
                 std::invalid_argument);
    EXPECT_THROW(ReflectorCaches::MethodInvokerCache()->Get(nullptr), std::invalid_argument);
}

TEST_F(ReflectionTest, MissingFactoryIsAnErrorNotACrash) {
    // Affects this test only, since the fixture resets the factories before and after each test.
    CacheFactories::SetFieldAccessorFactory(nullptr);
    EXPECT_THROW(ReflectorCaches::FieldAccessorCache()->Get(SampleMember("count")),
                 std::logic_error);
}

TEST_F(ReflectionTest, ThreadsMissingTheSameMemberAtOnceShareOneAccessor) {
    auto factory = std::make_shared<CountingPropertyFactory>();
    CacheFactories::SetPropertyAccessorFactory(factory);
    const engine::MemberInfo* score = SampleMember("score");
    constexpr int kThreads = 8;
    constexpr int kLookups = 200;
    // Holds the threads until all eight have arrived, so that their first lookups meet an empty
    // cache together. Without it, the first thread could fill the cache before the others had
    // started.
    std::latch start(kThreads);
    std::vector<AccessorPtr> first(kThreads);
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. Each thread writes only its
        // own slots, so the vectors need no lock.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            first[t] = ReflectorCaches::PropertyAccessorCache()->Get(score);
            for (int i = 0; i < kLookups; ++i) {
                if (ReflectorCaches::PropertyAccessorCache()->Get(score) != first[t])
                    ++mismatches[t];
            }
        });
    }
    // The results are read only after every thread has ended.
    for (auto& th : threads) th.join();
    // Eight threads made 201 lookups each, 1608 in all, and still just one accessor was created.
    EXPECT_EQ(factory->created, 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(first[t], first[0]);
        EXPECT_EQ(mismatches[t], 0);
    }
}

TEST_F(ReflectionTest, SharedAccessorReadsDifferentObjectsFromManyThreads) {
    constexpr int kThreads = 4;
    // Sized once and not changed while the threads run, so the addresses they take stay valid. The
    // scores are 0, 10, 20 and 30.
    std::vector<Sample> samples(kThreads);
    for (int t = 0; t < kThreads; ++t) samples[t].SetScore(t * 10);
    // -1 is none of the expected scores, so a thread that stored nothing would be noticed.
    std::vector<int> seen(kThreads, -1);
    const engine::MemberInfo* score = SampleMember("score");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                // Each thread passes its own object to the shared accessor. If the accessor kept
                // the object between calls, a thread could read another's score. The last of the
                // 100 reads is the one compared.
                seen[t] = std::any_cast<int>(ReflectionUtility::FastGetValue(score, &samples[t]));
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], t * 10);
}

}  // namespace
}  // namespace reflection_test

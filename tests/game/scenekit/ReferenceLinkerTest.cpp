/*
 * Checks a component that hands out scene objects, and components on them, by string key. The
 * links sit in a plain list of pairs, which the static ArrayDictionary helpers edit, while lookups
 * go through Get, the index operator and Has. Lookups remember what they found, so the order of
 * calls within a test matters: a link changed after its first read is no longer seen.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using Game::ReferenceLinker;

class ReferenceLinkerTest : public scenekit_test::SceneKitTest {
  protected:
    ReferenceLinkerTest() {
        auto* go = engine::GameObject::Create("MessageBox", scene);
        linker = go->AddComponent<ReferenceLinker>();
        title = engine::GameObject::Create("Title", scene);
        sprite = title->AddComponent<engine::SpriteRenderer>();
        // The link is made before any lookup, since a key that was already read would keep its old
        // answer.
        ReferenceLinker::ArrayDictionary::Set(linker->data, "title", title);
    }

    ReferenceLinker* linker = nullptr;
    engine::GameObject* title = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(ReferenceLinkerTest, AMissingKeyLogsOnceAndGivesNone) {
    EXPECT_EQ(linker->Get("close"), nullptr);
    EXPECT_EQ((*linker)["close"], nullptr);
    // Two misses through two different calls share one message, so a missing key asked for in each
    // frame does not flood the log.
    EXPECT_EQ(log.sink->Count("Can not find key(close) in [MessageBox]."), 1u);
    // The failed lookups must not leave behind an entry that Has would take for a link.
    EXPECT_FALSE(linker->Has("close"));
}

TEST_F(ReferenceLinkerTest, AKeyGivesItsObjectAndItsComponent) {
    EXPECT_TRUE(linker->Has("title"));
    EXPECT_EQ(linker->Get("title"), title);
    EXPECT_EQ(linker->Get<engine::SpriteRenderer>("title"), sprite);
}

TEST_F(ReferenceLinkerTest, WithoutTheCacheEachTypeIsLookedUpAndAMissingComponentIsLogged) {
    EXPECT_EQ(linker->Get<engine::LineRenderer>("title"), nullptr);
    EXPECT_EQ(linker->Get<engine::SpriteRenderer>("title"), sprite);
    // The one message belongs to LineRenderer, which the title lacks. Its failure does not stop
    // the next lookup from finding the sprite.
    EXPECT_EQ(log.sink->Count("Can not get Component with key(title) in [MessageBox]."), 1u);
}

TEST_F(ReferenceLinkerTest, WithTheCacheOneKeyServesOnlyTheFirstComponentType) {
    linker->useCache = true;
    EXPECT_EQ(linker->Get<engine::SpriteRenderer>("title"), sprite);
    EXPECT_EQ(linker->Get<engine::LineRenderer>("title"), nullptr);
    // Asking for the wrong type must not overwrite the cached component, so the first type still
    // gets its answer.
    EXPECT_EQ(linker->Get<engine::SpriteRenderer>("title"), sprite);
    // The second type is answered from the cache, not looked up: nothing is logged.
    EXPECT_EQ(log.sink->Count("Can not get Component"), 0u);
}

TEST_F(ReferenceLinkerTest, LinksAreNotReReadOnceCached) {
    EXPECT_EQ(linker->Get("title"), title);
    auto* other = engine::GameObject::Create("Other", scene);
    // The pair list now holds the other object, but the lookup above has already fixed the answer
    // for this key.
    ReferenceLinker::ArrayDictionary::Set(linker->data, "title", other);
    EXPECT_EQ(linker->Get("title"), title);
}

TEST_F(ReferenceLinkerTest, ThePairEditorReplacesAppendsAndRemovesEveryMatch) {
    std::vector<ReferenceLinker::PairStruct> pairs;
    auto* a = engine::GameObject::Create("A", scene);
    auto* b = engine::GameObject::Create("B", scene);
    ReferenceLinker::ArrayDictionary::Set(pairs, "k", a);
    ReferenceLinker::ArrayDictionary::Set(pairs, "k", b);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].value.Get(), b);
    // Pushed directly because Set would replace the existing pair. The list is now k:b, k:a, j:a,
    // so Remove has to take out two pairs and leave j.
    pairs.push_back({"k", a});
    pairs.push_back({"j", a});
    EXPECT_TRUE(ReferenceLinker::ArrayDictionary::Remove(pairs, "k"));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].key, "j");
    EXPECT_FALSE(ReferenceLinker::ArrayDictionary::Remove(pairs, "k"));
}

}  // namespace

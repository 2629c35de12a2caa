/*
 * Checks that instantiating a template tree or a data asset gives an independent copy, filled
 * through the fields registered for its type. The fixture registers Part and Settings before a
 * test body runs, since a component the registry doesn't know is dropped from the copy. The tests
 * build a template, set its fields, call Instantiate and compare both sides. A reference into the
 * tree must end at the copied counterpart, and one that leads out of it must still name the same
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class Part : public Behaviour {
  public:
    int value = 0;
    std::string label;
    Part* sibling = nullptr;     // inside the copied tree: remapped
    Handle<GameObject> outside;  // outside it: kept
    // Entries inside the copied tree are remapped, entries outside kept.
    std::vector<Handle<GameObject>> objects;
    // Left out of the registration, so a copy starts at 0 and the count shows the Awake calls it
    // received itself.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

class Settings : public DataAsset {
  public:
    float speed = 1;
    std::string title;
};

class Instantiation : public EngineTest {
  protected:
    // GoogleTest builds a new fixture object for each test, so these two names are registered
    // again every time. A field added to Part or Settings needs a line here before the copy tests
    // can rely on it.
    Instantiation() {
        auto& r = TypeRegistry::Global();
        r.Class<Part>("Tests.Part")
            .Field("value", &Part::value)
            .Field("label", &Part::label)
            .Field("sibling", &Part::sibling)
            .Field("outside", &Part::outside)
            .Field("objects", &Part::objects);
        r.Class<Settings>("Tests.Settings")
            .Field("speed", &Settings::speed)
            .Field("title", &Settings::title);
    }
};

TEST_F(Instantiation, CopiesTheTreeWithComponentsAndRemapsInnerReferences) {
    Scene* s = E().CreateScene("S");
    auto* world = GameObject::Create("World", s);
    auto* tmpl = E().CreateTemplate("Note");
    tmpl->transform()->SetLocalPosition({1, 2, 3});
    auto* a = tmpl->AddComponent<Part>();
    auto* child = GameObject::CreateChild("Child", tmpl);
    auto* b = child->AddComponent<Part>();
    a->value = 7;
    a->label = "seven";
    a->sibling = b;
    a->outside = world;
    EXPECT_EQ(a->awakeCount, 0);  // templates never wake

    // Instantiate isn't told about a scene, yet the copy is expected in the one created above.
    auto* copy = E().Instantiate(*tmpl);
    EXPECT_EQ(copy->GetName(), "Note(Clone)");
    EXPECT_EQ(copy->scene(), s);
    auto* ca = copy->GetComponent<Part>();
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca, a);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->label, "seven");
    EXPECT_EQ(ca->awakeCount, 1);
    // The child is found under its old name because only the root gets the "(Clone)" suffix. Still
    // pointing at b here would tie the copy to the template.
    EXPECT_EQ(ca->sibling, copy->Find("Child")->GetComponent<Part>());
    EXPECT_EQ(ca->outside.Get(), world);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().z, 3);
    EXPECT_TRUE(a->objects.empty());
    // The two are the Parts on the copied root and the copied child. The template's own two aren't
    // found, otherwise the size would be 4.
    EXPECT_TRUE(E().FindObjectsOfType<Part>().size() == 2u);
}

TEST_F(Instantiation, ListsOfHandlesPointAtTheCopiesOfTheObjectsInsideTheTree) {
    Scene* s = E().CreateScene("S");
    auto* world = GameObject::Create("World", s);
    auto* tmpl = E().CreateTemplate("Stack");
    auto* part = tmpl->AddComponent<Part>();
    auto* first = GameObject::CreateChild("First", tmpl);
    auto* second = GameObject::CreateChild("Second", first);
    // Mixes an object two levels down, one outside the tree, a direct child and an empty handle.
    // Second stands before its parent First, so remapping can't depend on the list following the
    // order of the tree.
    part->objects = {second, world, first, Handle<GameObject>()};

    auto* copy = E().Instantiate(*tmpl);
    auto* cp = copy->GetComponent<Part>();
    ASSERT_NE(cp, nullptr);
    ASSERT_EQ(cp->objects.size(), 4u);
    auto* copiedFirst = copy->Find("First");
    ASSERT_NE(copiedFirst, nullptr);
    EXPECT_EQ(cp->objects[0].Get(), copiedFirst->Find("Second"));
    EXPECT_EQ(cp->objects[1].Get(), world);
    EXPECT_EQ(cp->objects[2].Get(), copiedFirst);
    EXPECT_EQ(cp->objects[3].Get(), nullptr);
    // The template keeps its own.
    EXPECT_EQ(part->objects[0].Get(), second);
    EXPECT_EQ(part->objects[2].Get(), first);
}

// Copies go through the type registry only: no component or data asset can be copy-constructed,
// and what a behaviour holds beyond its registered fields (its enabled switch) is carried over
// by the instantiation itself.
TEST_F(Instantiation, ComponentsAndDataAssetsAreCopiedThroughTheRegistryOnly) {
    // These are checked at compile time. The derived types are tested too: a base with a merely
    // protected copy constructor would pass its own check and still let Part or Settings be
    // copied.
    static_assert(!std::is_copy_constructible_v<Component>);
    static_assert(!std::is_copy_constructible_v<Behaviour>);
    static_assert(!std::is_copy_constructible_v<DataAsset>);
    static_assert(!std::is_copy_constructible_v<Part>);
    static_assert(!std::is_copy_constructible_v<Settings>);
    static_assert(!std::is_copy_assignable_v<Component>);
    static_assert(!std::is_copy_assignable_v<DataAsset>);

    E().CreateScene("S");
    auto* tmpl = E().CreateTemplate("Switches");
    auto* on = tmpl->AddComponent<Part>();
    auto* off = GameObject::CreateChild("Off", tmpl)->AddComponent<Part>();
    // Only the child is switched off, so the copy has to carry the state of each component rather
    // than one state for the tree.
    off->SetEnabled(false);
    off->value = 3;
    auto* copy = E().Instantiate(*tmpl);
    auto* copiedOn = copy->GetComponent<Part>();
    auto* copiedOff = copy->Find("Off")->GetComponent<Part>();
    ASSERT_NE(copiedOn, nullptr);
    ASSERT_NE(copiedOff, nullptr);
    EXPECT_TRUE(on->enabled());
    EXPECT_TRUE(copiedOn->enabled());
    EXPECT_FALSE(copiedOff->enabled());
    EXPECT_EQ(copiedOff->value, 3);
    EXPECT_EQ(copiedOn->awakeCount, 1);
}

TEST_F(Instantiation, AnUnregisteredComponentIsLeftOutWithAnError) {
    class Unknown : public Behaviour {};
    auto* tmpl = E().CreateTemplate("T");
    tmpl->AddComponent<Unknown>();
    // The missing registration doesn't stop the instantiation: a copy still comes back, without
    // the component, and the log tells why.
    auto* copy = E().Instantiate(*tmpl);
    EXPECT_EQ(copy->GetComponent<Unknown>(), nullptr);
    EXPECT_TRUE(log.sink->Contains("not registered", LogLevel::Error));
}

TEST_F(Instantiation, DataAssetsGetARunTimeCopyAndResourcesLoadByPath) {
    auto original = std::make_shared<Settings>();
    original->SetName("Game");
    original->speed = 2.5f;
    original->title = "t";
    auto copy = E().InstantiateAsset(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_FLOAT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->title, "t");
    EXPECT_EQ(copy->GetName(), "Game(Clone)");
    // Changes the copy after the comparison to show that the two share no state.
    copy->speed = 9;
    EXPECT_FLOAT_EQ(original->speed, 2.5f);

    Resources::Register("Settings/Game", original);
    // Compares shared pointers: Load hands out the registered object itself, not a copy as
    // InstantiateAsset does.
    EXPECT_EQ(Resources::Load<Settings>("Settings/Game"), original);
    EXPECT_EQ(Resources::Load("Settings/None"), nullptr);
    // Resources is reached through static calls, so the entry is removed here to keep it from
    // later tests.
    Resources::Clear();
}

}  // namespace

/*
 * Supplies the classes, attributes and registry that the reflection tests share. Small model
 * classes are registered under names such as Tests.Sample, and tests fetch the member and method
 * records by name to pass them to the code under test. SetUp builds the registry anew and resets
 * the caches and the static values, so tests can write to them freely. The order of registration
 * matters, because several tests compare lists of names in that order.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/TypeRegistry.h"
#include "utility/reflection/cache/CacheFactories.h"
#include "utility/reflection/cache/ReflectorCaches.h"

namespace reflection_test {

// A filter for Marker must also accept DerivedMarker, but not the other way round, and Unrelated
// must match neither.
struct Marker : engine::Attribute {};
struct DerivedMarker : Marker {};
struct Unrelated : engine::Attribute {};

// Naming the element type lets pointers to different attribute classes share one braced list, each
// converting to a pointer to the base.
inline engine::AttributeList Attrs(
    std::initializer_list<std::shared_ptr<const engine::Attribute>> list) {
    return engine::AttributeList(list);
}

// Has a member for each case of the tests. touched and written record the effects of Touch and of
// the sink property, and Fail throws so that error passing can be checked.
class Sample : public engine::Object {
  public:
    int count = 5;
    std::string label = "x";
    Sample* link = nullptr;
    int touched = 0;
    int written = 0;
    static int s_total;
    static std::string s_mode;

    int Score() const { return m_score; }
    void SetScore(int v) { m_score = v; }
    int Answer() const { return 42; }
    int Add(int a, int b) { return a + b; }
    void Touch() { ++touched; }
    static int Twice(int x) { return 2 * x; }
    void Fail() { throw std::runtime_error("handler failed"); }

  private:
    int m_score = 1;
};

// Stands for the wrong object: it converts to engine::Object* but is no Sample.
class Stranger : public engine::Object {};

class BaseModel : public engine::Object {
  public:
    int Value() const { return m_value; }
    void SetValue(int v) { m_value = v; }
    int plain = 0;
    int hidden = 0;
    static int s_shared;
    void Ping() {}

  protected:
    int m_value = 0;
};

// Redeclares plain and Ping without attributes and inherits Value and SetValue, so tests can tell
// an override from a member that merely hides another.
class DerivedModel : public BaseModel {
  public:
    int plain = 0;
    int own = 0;
    void Ping() {}
};

// A fresh registry and fresh accessor caches for every test: cache keys are the registry's
// member records, so both go together.
class ReflectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QuillbeamGames::ReflectorCaches::Reset();
        QuillbeamGames::CacheFactories::Reset();
        // Tests write to these statics, and they outlive the fixture, so they are set again each
        // time.
        Sample::s_total = 10;
        Sample::s_mode = "calm";
        engine::RegisterEngineTypes(registry);
        // Access here is what the registry reports, not C++ access: link is public in the class
        // but registered as private. A null setter makes answer and version read-only, and a null
        // getter makes sink write-only.
        registry.Class<Sample>("Tests.Sample")
            .Field("count", &Sample::count)
            .Field("label", &Sample::label, engine::Access::Public,
                   Attrs({std::make_shared<Marker>()}))
            .Field("link", &Sample::link, engine::Access::Private,
                   Attrs({std::make_shared<DerivedMarker>()}))
            .StaticField("total", &Sample::s_total, engine::Access::Public,
                         Attrs({std::make_shared<Unrelated>()}))
            .Property("score", &Sample::Score, &Sample::SetScore, engine::Access::Public,
                      Attrs({std::make_shared<Marker>(), std::make_shared<DerivedMarker>()}))
            .Property<int>("answer", &Sample::Answer, nullptr)
            .PropertyFn<int>("sink", nullptr, [](Sample& s, int v) { s.written = v; })
            .StaticProperty<std::string>(
                "mode", [] { return Sample::s_mode; },
                [](std::string v) { Sample::s_mode = std::move(v); })
            .StaticProperty<int>(
                "version", [] { return 3; }, nullptr)
            .Method("Add", &Sample::Add)
            .Method("Touch", &Sample::Touch, Attrs({std::make_shared<DerivedMarker>()}))
            .Method("Fail", &Sample::Fail)
            .StaticMethod("Twice", &Sample::Twice, Attrs({std::make_shared<Marker>()}));
        registry.Class<Stranger>("Tests.Stranger");
        registry.Class<BaseModel>("Tests.BaseModel")
            .Base<engine::Object>()
            .Property("value", &BaseModel::Value, &BaseModel::SetValue, engine::Access::Public,
                      Attrs({std::make_shared<Marker>()}))
            .Field("plain", &BaseModel::plain, engine::Access::Public,
                   Attrs({std::make_shared<Marker>()}))
            .Field("hidden", &BaseModel::hidden, engine::Access::Private)
            .StaticField("shared", &BaseModel::s_shared)
            .Method("Ping", &BaseModel::Ping, Attrs({std::make_shared<Marker>()}));
        // No attributes are given here, so any that a filter finds on these members come from
        // BaseModel.
        registry.Class<DerivedModel>("Tests.DerivedModel")
            .Base<BaseModel>()
            .Property<int>("value", &BaseModel::Value, &BaseModel::SetValue)
            .Field("plain", &DerivedModel::plain)
            .Field("own", &DerivedModel::own)
            .Method("Ping", &DerivedModel::Ping);
    }

    // Runs before the registry is destroyed, so no cached accessor is left keyed by a record that
    // is gone.
    void TearDown() override {
        QuillbeamGames::ReflectorCaches::Reset();
        QuillbeamGames::CacheFactories::Reset();
    }

    // Searches the type's own members only, not those of its bases. The record belongs to the
    // registry and is valid as long as the fixture. An unknown member name fails the test and
    // gives null.
    const engine::MemberInfo* Member(const std::string& type, const std::string& name) const {
        auto* t = registry.FindByName(type);
        EXPECT_NE(t, nullptr);
        for (const auto& m : t->DeclaredMembers()) {
            if (m->name == name) return m.get();
        }
        ADD_FAILURE() << "no member " << name;
        return nullptr;
    }
    const engine::MemberInfo* SampleMember(const std::string& name) const {
        return Member("Tests.Sample", name);
    }
    const engine::MethodInfo* SampleMethod(const std::string& name) const {
        auto* m = registry.FindByName("Tests.Sample")->FindMethod(name);
        EXPECT_NE(m, nullptr) << name;
        return m;
    }

    // Every test has its own fixture object and so its own registry and record addresses.
    engine::TypeRegistry registry;
};

}  // namespace reflection_test

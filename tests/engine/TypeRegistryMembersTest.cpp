/*
 * Checks how a TypeRegistry describes and reaches methods, fields and static properties of a
 * registered class. SetUp registers Counter with a chain of builder calls, and the tests then look
 * members up by name and use them through type-erased values. Two kinds of failure are kept apart:
 * a value that does not fit makes Set return false, while a missing or foreign object throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/TypeRegistry.h"

namespace {

// Carries no data; the tests only ask whether it is attached.
struct Tag : engine::Attribute {};

class Counter : public engine::Object {
  public:
    int value = 0;
    static int s_limit;
    int Bump(int by) {
        value += by;
        return value;
    }
    void Clear() { value = 0; }
    static std::string Label(int n) { return "n" + std::to_string(n); }
};
int Counter::s_limit = 3;

class Unrelated : public engine::Object {};

class TypeRegistryMembers : public ::testing::Test {
  protected:
    void SetUp() override {
        // The static outlives the fixture, and one test writes 9 to it through the registry, so it
        // is put back before each test.
        Counter::s_limit = 3;
        engine::RegisterEngineTypes(registry);
        // The getter and setter of "limit" go straight to the static, so registry writes show in
        // Counter::s_limit. "fixed" has a null setter, which makes it read-only.
        registry.Class<Counter>("Tests.Counter")
            .Field("value", &Counter::value)
            .StaticProperty<int>(
                "limit", [] { return Counter::s_limit; }, [](int v) { Counter::s_limit = v; })
            .StaticProperty<int>(
                "fixed", [] { return 7; }, nullptr)
            .Method("Bump", &Counter::Bump, {std::make_shared<Tag>()})
            .Method("Clear", &Counter::Clear)
            .StaticMethod("Label", &Counter::Label);
        registry.Class<Unrelated>("Tests.Unrelated");
        type = registry.FindByName("Tests.Counter");
    }
    engine::TypeRegistry registry;
    // Points to data held by the registry above and is valid only as long as that lives.
    const engine::TypeInfo* type = nullptr;
};

TEST_F(TypeRegistryMembers, MethodsKnowTheirResultTypeDeclaringTypeAndAttributes) {
    const engine::MethodInfo* bump = type->FindMethod("Bump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->returnType, std::type_index(typeid(int)));
    EXPECT_EQ(bump->declaringType, type);
    EXPECT_NE(bump->GetAttribute<Tag>(), nullptr);
    EXPECT_FALSE(bump->isStatic);

    const engine::MethodInfo* clear = type->FindMethod("Clear");
    // A method without a result reports the type void, not a missing type.
    EXPECT_EQ(clear->returnType, std::type_index(typeid(void)));
    EXPECT_EQ(clear->GetAttribute<Tag>(), nullptr);

    const engine::MethodInfo* label = type->FindMethod("Label");
    EXPECT_TRUE(label->isStatic);
    EXPECT_EQ(label->returnType, std::type_index(typeid(std::string)));
    // A static method needs no object, so null is passed. The result is type-erased and must be
    // cast to its exact type, std::string.
    EXPECT_EQ(std::any_cast<std::string>(label->Invoke(nullptr, {4})), "n4");
}

TEST_F(TypeRegistryMembers, StaticPropertiesAreReadAndWrittenWithoutAnObject) {
    const engine::MemberInfo* limit = type->FindMember("limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(limit->isStatic);
    EXPECT_EQ(limit->kind, engine::MemberKind::Property);
    EXPECT_EQ(std::any_cast<int>(limit->Get(nullptr)), 3);
    EXPECT_TRUE(limit->Set(nullptr, 9));
    EXPECT_EQ(Counter::s_limit, 9);
    // A string cannot become an int: Set answers false and the 9 stays.
    EXPECT_FALSE(limit->Set(nullptr, std::string("many")));
    EXPECT_EQ(Counter::s_limit, 9);

    const engine::MemberInfo* fixed = type->FindMember("fixed");
    EXPECT_TRUE(fixed->canRead);
    EXPECT_FALSE(fixed->canWrite);
    // Writing a read-only property is refused with false, not with an exception.
    EXPECT_FALSE(fixed->Set(nullptr, 1));
    EXPECT_EQ(std::any_cast<int>(fixed->Get(nullptr)), 7);
}

TEST_F(TypeRegistryMembers, InstanceMembersRefuseAMissingOrForeignObject) {
    Unrelated other;
    EXPECT_THROW(type->FindMember("value")->Get(nullptr), std::invalid_argument);
    EXPECT_THROW(type->FindMember("value")->Set(nullptr, 1), std::invalid_argument);
    // Unrelated is an engine Object too, but not a Counter, so the object's real type has to be
    // checked before its memory is read as one.
    EXPECT_THROW(type->FindMember("value")->Get(&other), std::invalid_argument);
    EXPECT_THROW(type->FindMethod("Bump")->Invoke(nullptr, {1}), std::invalid_argument);
    Counter counter;
    // The fresh counter starts at 0, so bumping by 2 returns 2.
    EXPECT_EQ(std::any_cast<int>(type->FindMethod("Bump")->Invoke(&counter, {2})), 2);
}

}  // namespace

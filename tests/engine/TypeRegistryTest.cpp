/*
 * Checks how TypeRegistry models inheritance, interfaces, attributes and reference members. SetUp
 * registers a small hierarchy in a fresh registry, and the tests look types up by C++ type or by
 * name, create instances, set members and invoke methods. Values travel as Object pointers or
 * type-erased values, so the registry has to check and convert them to the member's declared type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/TypeRegistry.h"

namespace {

using namespace engine;

// The number tells attachments apart: 3 sits on the Derived type and 1 on its "ref" member.
struct Marker : Attribute {
    int order;
    explicit Marker(int o) : order(o) {}
};

// Does not derive from Object, so an Object pointer reaches it only through the object's dynamic
// type.
class IThing {
  public:
    virtual ~IThing() = default;
};
class Base : public Object {
  public:
    int shared = 0;
    int hidden = 0;
};
// Two bases mean that the IThing part lies at another address than the Object part, so setting
// "thing" needs a real pointer conversion.
class Derived : public Base, public IThing {
  public:
    struct Nested : Object {};
    Base* ref = nullptr;
    std::shared_ptr<Base> owned;
    IThing* thing = nullptr;
    float speed = 0;
    int Add(int a, int b) { return a + b + shared; }
};
class Other : public Object {
  public:
    int x = 0;
};

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        reg.Reset();
        RegisterEngineTypes(reg);
        reg.Interface<IThing>("Tests.IThing");
        reg.Class<Base>("Tests.Base")
            .Field("shared", &Base::shared, Access::Protected)
            .Field("hidden", &Base::hidden, Access::Private);
        reg.Class<Derived>("Tests.Derived")
            .Base<Base>()
            .Base<IThing>()
            .Attr(std::make_shared<Marker>(3))
            .Field("ref", &Derived::ref, Access::Public, {std::make_shared<Marker>(1)})
            .Field("owned", &Derived::owned)
            .Field("thing", &Derived::thing)
            .Field("speed", &Derived::speed)
            .Method("Add", &Derived::Add);
        reg.Class<Derived::Nested>("Tests.Derived+Nested");
        // Field x is left out on purpose: a later test tries to add it through a second
        // registration.
        reg.Class<Other>("Tests.Other");
    }
    TypeRegistry reg;
};

TEST_F(Registry, NamesBasesAndFactories) {
    const TypeInfo* d = reg.FindByName("Tests.Derived");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(reg.Find<Derived>(), d);
    // Name() drops the namespace and the outer class, keeping what follows the plus sign.
    EXPECT_EQ(reg.FindByName("Tests.Derived+Nested")->Name(), "Nested");
    EXPECT_TRUE(d->IsSubclassOf(*reg.Find<Base>()));
    EXPECT_TRUE(d->IsAssignableTo(*reg.Find<IThing>()));
    // Subclassing is strict: a type is not a subclass of itself.
    EXPECT_FALSE(d->IsSubclassOf(*d));
    EXPECT_FALSE(reg.Find<Base>()->IsAssignableTo(*d));
    EXPECT_EQ(d->BaseClass(), reg.Find<Base>());
    EXPECT_TRUE(reg.Find<IThing>()->IsInterface());
    auto made = d->CreateInstance();
    EXPECT_NE(dynamic_cast<Derived*>(made.get()), nullptr);
    EXPECT_EQ(d->GetAttribute<Marker>()->order, 3);
    // An interface is registered without a way to build it, so asking for an instance throws.
    EXPECT_THROW(reg.Find<IThing>()->CreateInstance(), std::runtime_error);
}

TEST_F(Registry, InheritedMembersLeaveOutPrivateOnesOfTheBases) {
    const TypeInfo* d = reg.Find<Derived>();
    std::vector<std::string> names;
    for (auto* m : d->Members()) names.push_back(m->name);
    // A type's own members come first in registration order, then the inherited ones. The private
    // "hidden" of Base is left out; passing true below adds it, making 5 + 1 = 6.
    EXPECT_EQ(names, (std::vector<std::string>{"ref", "owned", "thing", "speed", "shared"}));
    EXPECT_EQ(d->Members(true).size(), 6u);
    EXPECT_EQ(d->FindMember("ref")->GetAttribute<Marker>()->order, 1);
    // The member is a Base pointer, but its declared type is the pointed-to class.
    EXPECT_EQ(d->FindMember("ref")->DeclaredType(), reg.Find<Base>());
    EXPECT_TRUE(d->FindMember("ref")->isReference);
    EXPECT_EQ(d->FindMember("speed")->DeclaredType(), reg.Find<float>());
}

TEST_F(Registry, ReferenceMembersRefuseValuesOfAnotherType) {
    auto target = std::make_shared<Derived>();
    auto base = std::make_shared<Base>();
    Other other;
    const TypeInfo* d = reg.Find<Derived>();
    struct Case {
        const char* member;
        Object* value;
        bool accepted;
    };
    // The value goes in as a plain Object pointer, so its dynamic type decides. "thing" takes the
    // Derived object, which implements IThing, and refuses the Base object, which does not.
    for (const Case& c : {Case{"ref", base.get(), true}, Case{"ref", &other, false},
                          Case{"thing", target.get(), true}, Case{"thing", base.get(), false},
                          Case{"owned", base.get(), true}, Case{"owned", &other, false}}) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(d->FindMember(c.member)->Set(target.get(), c.value), c.accepted);
    }
    // For "ref" the refused value came after the accepted one, so this also shows that a refusal
    // leaves the member unchanged.
    EXPECT_EQ(target->ref, base.get());
    EXPECT_EQ(target->thing, static_cast<IThing*>(target.get()));
    EXPECT_EQ(target->owned, base);
    EXPECT_TRUE(d->FindMember("speed")->Set(target.get(), 3));  // numbers convert
    EXPECT_FLOAT_EQ(target->speed, 3.0f);
    EXPECT_FALSE(d->FindMember("speed")->Set(target.get(), std::string("x")));
    // Get hands references out as Object pointers; any_cast needs the exact type, so casting to a
    // Base pointer would throw.
    EXPECT_EQ(std::any_cast<Object*>(d->FindMember("ref")->Get(target.get())), base.get());
}

TEST_F(Registry, MethodsAreInvokedByName) {
    auto target = std::make_shared<Derived>();
    target->shared = 1;
    auto* m = reg.Find<Derived>()->FindMethod("Add");
    ASSERT_NE(m, nullptr);
    // 2 + 3 plus the object's shared value of 1 gives 6, which shows that the call ran on the
    // target.
    EXPECT_EQ(std::any_cast<int>(m->Invoke(target.get(), {2, 3})), 6);
    // The number of arguments must match the method's parameters.
    EXPECT_THROW(m->Invoke(target.get(), {2}), std::invalid_argument);
    EXPECT_EQ(reg.Find<Derived>()->FindMethod("Missing"), nullptr);
}

TEST_F(Registry, RegisteringATypeTwiceChangesNothing) {
    // The type is already known under this name, so the call is accepted but the added field is
    // ignored.
    reg.Class<Other>("Tests.Other").Field("x", &Other::x);
    EXPECT_TRUE(reg.Find<Other>()->DeclaredMembers().empty());
    // Another type under a taken name is an error, since a lookup by name could no longer tell the
    // two apart.
    struct Clash : Object {};
    EXPECT_THROW(reg.Class<Clash>("Tests.Other"), std::logic_error);
}

}  // namespace

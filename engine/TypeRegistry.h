#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Attribute.h"
#include "engine/Object.h"
#include "engine/ReflectValue.h"

namespace engine {

enum class MemberKind { Field, Property };
enum class Access { Public, Protected, Private };

class TypeInfo;
class TypeRegistry;

// One reflected field or property. Values travel as std::any: plain values as themselves,
// references to objects as Object* (see ReflectValue.h).
class MemberInfo {
  public:
    std::string name;
    MemberKind kind = MemberKind::Field;
    Access access = Access::Public;
    bool isStatic = false;
    bool canRead = true;
    bool canWrite = true;
    // True when the member refers to an object (pointer, shared pointer or handle); its
    // declared type is then the referred type.
    bool isReference = false;
    std::type_index valueType = typeid(void);
    const TypeInfo* declaringType = nullptr;
    AttributeList attributes;
    std::function<std::any(Object*)> getter;
    std::function<bool(Object*, const std::any&)> setter;
    // For a list of references: points its entries at the objects `map` gives (set for the
    // lists ReflectReferenceList knows; empty otherwise).
    std::function<void(Object*, const ReferenceMap&)> remapList;

    // The registered declared type, or nullptr when that type is not registered.
    const TypeInfo* DeclaredType() const;
    std::any Get(Object* target) const;
    // False when the value does not fit the member's declared type; the member then keeps
    // what it held.
    bool Set(Object* target, const std::any& value) const;

    template <class A>
    const A* GetAttribute() const {
        return FindAttribute<A>(attributes);
    }
};

// A handler method that data may name. Arguments travel as std::any.
class MethodInfo {
  public:
    std::string name;
    std::vector<std::type_index> parameterTypes;
    // typeid(void) for a method that returns nothing.
    std::type_index returnType = typeid(void);
    bool isStatic = false;
    const TypeInfo* declaringType = nullptr;
    AttributeList attributes;
    std::function<std::any(Object*, const std::vector<std::any>&)> invoker;

    std::any Invoke(Object* target, const std::vector<std::any>& args) const;

    template <class A>
    const A* GetAttribute() const {
        return FindAttribute<A>(attributes);
    }
};

class TypeInfo {
  public:
    TypeInfo(std::string fullName, std::type_index cppType, TypeRegistry* registry)
        : m_fullName(std::move(fullName)), m_cppType(cppType), m_registry(registry) {}

    const std::string& FullName() const { return m_fullName; }
    // The name after the last '.' or '+'.
    std::string Name() const;
    std::type_index CppType() const { return m_cppType; }
    bool IsInterface() const { return m_isInterface; }
    bool IsAbstract() const { return m_isAbstract || m_isInterface; }
    bool HasFactory() const { return static_cast<bool>(m_factory); }

    // Creates an object with the constructor that takes no argument. Throws when there is none.
    std::shared_ptr<Object> CreateInstance() const;

    // The base class (not an interface), or nullptr.
    const TypeInfo* BaseClass() const;
    // Direct bases: the base class and the implemented interfaces, as registered.
    std::vector<const TypeInfo*> Bases() const;
    // Strictly derived from, or implementing, `other`.
    bool IsSubclassOf(const TypeInfo& other) const;
    // The same type, or derived from or implementing it.
    bool IsAssignableTo(const TypeInfo& other) const;

    const std::vector<std::unique_ptr<MemberInfo>>& DeclaredMembers() const { return m_members; }
    // Members of this type and its base classes, most derived first; private members of the
    // base classes are left out unless asked for.
    std::vector<const MemberInfo*> Members(bool includeBasePrivate = false) const;
    const MemberInfo* FindMember(const std::string& name) const;
    const std::vector<std::unique_ptr<MethodInfo>>& DeclaredMethods() const { return m_methods; }
    // A handler method by name, here or in a base class.
    const MethodInfo* FindMethod(const std::string& name) const;

    const AttributeList& Attributes() const { return m_attributes; }
    template <class A>
    const A* GetAttribute(bool inherit = false) const {
        if (auto* a = FindAttribute<A>(m_attributes)) return a;
        if (inherit) {
            for (auto* b = BaseClass(); b; b = b->BaseClass()) {
                if (auto* a = FindAttribute<A>(b->m_attributes)) return a;
            }
        }
        return nullptr;
    }

  private:
    friend class TypeRegistry;
    friend class MemberInfo;
    template <class T>
    friend class ClassBuilder;

    std::string m_fullName;
    std::type_index m_cppType;
    TypeRegistry* m_registry;
    bool m_isInterface = false;
    bool m_isAbstract = false;
    std::vector<std::type_index> m_bases;
    std::function<std::shared_ptr<Object>()> m_factory;
    std::vector<std::unique_ptr<MemberInfo>> m_members;
    std::vector<std::unique_ptr<MethodInfo>> m_methods;
    AttributeList m_attributes;
};

template <class T>
class ClassBuilder;

// The one table of run-time type information. Each library registers its types in one explicit
// function called at start-up. Only registered names can be created or invoked.
class TypeRegistry {
  public:
    static TypeRegistry& Global();

    // Forgets every type. Test fixtures call it and register what they need again.
    void Reset();

    // Registers T (a class deriving from Object) under its full name. Registering a type again
    // changes nothing: the builder then writes into a record that is thrown away.
    template <class T>
    ClassBuilder<T> Class(const std::string& fullName);
    // Registers an interface (a class that need not derive from Object).
    template <class T>
    ClassBuilder<T> Interface(const std::string& fullName);
    // Registers a plain value type (numbers, text, enums, records) so that members can name it.
    template <class T>
    void Value(const std::string& fullName);

    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    const TypeInfo* FindByName(const std::string& fullName) const;
    // Registered types in registration order.
    std::vector<const TypeInfo*> AllTypes() const;

  private:
    TypeInfo* Add(const std::string& fullName, std::type_index type, bool& isNew);

    mutable std::shared_mutex m_mutex;
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::vector<std::unique_ptr<TypeInfo>> m_discarded;
};

template <class T>
class ClassBuilder {
  public:
    ClassBuilder(TypeInfo* info, bool live) : m_info(info), m_live(live) {}

    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        m_info->m_bases.push_back(typeid(B));
        return *this;
    }
    ClassBuilder& Abstract() {
        m_info->m_isAbstract = true;
        m_info->m_factory = nullptr;
        return *this;
    }
    // Drops the factory: the type has no constructor that takes no argument.
    ClassBuilder& NoFactory() {
        m_info->m_factory = nullptr;
        return *this;
    }
    ClassBuilder& Attr(std::shared_ptr<const Attribute> attribute) {
        m_info->m_attributes.push_back(std::move(attribute));
        return *this;
    }

    // A field; it may be declared in a base class of T.
    template <class F, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& Field(const std::string& name, F C::*field,
                                                         Access access = Access::Public,
                                                         AttributeList attributes = {}) {
        auto& m = NewMember(name, MemberKind::Field, access, std::move(attributes));
        SetValueType<F>(m);
        m.getter = [field](Object* o) { return ReflectValue<F>::Get(Self(o)->*field); };
        m.setter = [field](Object* o, const std::any& v) {
            return ReflectValue<F>::Set(Self(o)->*field, v);
        };
        if constexpr (ReflectReferenceList<F>::kIsList) {
            m.remapList = [field](Object* o, const ReferenceMap& map) {
                ReflectReferenceList<F>::Remap(Self(o)->*field, map);
            };
        }
        return *this;
    }

    template <class F>
    ClassBuilder& StaticField(const std::string& name, F* field, Access access = Access::Public,
                              AttributeList attributes = {}) {
        auto& m = NewMember(name, MemberKind::Field, access, std::move(attributes));
        m.isStatic = true;
        SetValueType<F>(m);
        m.getter = [field](Object*) { return ReflectValue<F>::Get(*field); };
        m.setter = [field](Object*, const std::any& v) { return ReflectValue<F>::Set(*field, v); };
        return *this;
    }

    // A property with a getter and an optional setter, given as member functions.
    template <class F>
    ClassBuilder& Property(const std::string& name, F (T::*get)() const, void (T::*set)(F),
                           Access access = Access::Public, AttributeList attributes = {}) {
        using V = std::remove_cvref_t<F>;
        auto& m = NewMember(name, MemberKind::Property, access, std::move(attributes));
        SetValueType<V>(m);
        m.canRead = get != nullptr;
        m.canWrite = set != nullptr;
        if (get) m.getter = [get](Object* o) { return ReflectValue<V>::Get((Self(o)->*get)()); };
        if (set) {
            m.setter = [set](Object* o, const std::any& v) {
                V value{};
                if (!ReflectValue<V>::Set(value, v)) return false;
                (Self(o)->*set)(value);
                return true;
            };
        }
        return *this;
    }

    // A property given as functions of the object (static when the functions ignore it).
    template <class V>
    ClassBuilder& PropertyFn(const std::string& name, std::function<V(T&)> get,
                             std::function<void(T&, V)> set, Access access = Access::Public,
                             AttributeList attributes = {}, bool isStatic = false) {
        auto& m = NewMember(name, MemberKind::Property, access, std::move(attributes));
        SetValueType<V>(m);
        m.isStatic = isStatic;
        m.canRead = static_cast<bool>(get);
        m.canWrite = static_cast<bool>(set);
        if (get) m.getter = [get](Object* o) { return ReflectValue<V>::Get(get(*Self(o))); };
        if (set) {
            m.setter = [set](Object* o, const std::any& v) {
                V value{};
                if (!ReflectValue<V>::Set(value, v)) return false;
                set(*Self(o), value);
                return true;
            };
        }
        return *this;
    }

    // A property of the type itself: the object handed to its getter and setter is not used.
    template <class V>
    ClassBuilder& StaticProperty(const std::string& name, std::function<V()> get,
                                 std::function<void(V)> set, Access access = Access::Public,
                                 AttributeList attributes = {}) {
        auto& m = NewMember(name, MemberKind::Property, access, std::move(attributes));
        SetValueType<V>(m);
        m.isStatic = true;
        m.canRead = static_cast<bool>(get);
        m.canWrite = static_cast<bool>(set);
        if (get) m.getter = [get](Object*) { return ReflectValue<V>::Get(get()); };
        if (set) {
            m.setter = [set](Object*, const std::any& v) {
                V value{};
                if (!ReflectValue<V>::Set(value, v)) return false;
                set(value);
                return true;
            };
        }
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& Method(const std::string& name, R (T::*method)(A...),
                         AttributeList attributes = {}) {
        auto m = NewMethod<R, A...>(name, std::move(attributes));
        m->invoker = [method](Object* o, const std::vector<std::any>& args) {
            return InvokeWith<R, A...>(
                [&](auto&&... xs) -> R {
                    return (Self(o)->*method)(std::forward<decltype(xs)>(xs)...);
                },
                args, std::index_sequence_for<A...>{});
        };
        m_info->m_methods.push_back(std::move(m));
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& StaticMethod(const std::string& name, R (*fn)(A...),
                               AttributeList attributes = {}) {
        auto m = NewMethod<R, A...>(name, std::move(attributes));
        m->isStatic = true;
        m->invoker = [fn](Object*, const std::vector<std::any>& args) {
            return InvokeWith<R, A...>(
                [&](auto&&... xs) -> R { return fn(std::forward<decltype(xs)>(xs)...); }, args,
                std::index_sequence_for<A...>{});
        };
        m_info->m_methods.push_back(std::move(m));
        return *this;
    }

    const TypeInfo& Info() const { return *m_info; }
    bool IsNew() const { return m_live; }

  private:
    // The object an instance member works on. A missing object or one of another type is refused
    // here, before any member is touched.
    static T* Self(Object* o) {
        if (!o)
            throw std::invalid_argument("instance member of " + DemangledName(typeid(T).name()) +
                                        " needs an object");
        auto* t = dynamic_cast<T*>(o);
        if (!t) throw std::invalid_argument("object is not a " + DemangledName(typeid(T).name()));
        return t;
    }

    template <class R, class... A>
    std::unique_ptr<MethodInfo> NewMethod(const std::string& name, AttributeList attributes) {
        auto m = std::make_unique<MethodInfo>();
        m->name = name;
        m->parameterTypes = {std::type_index(typeid(std::remove_cvref_t<A>))...};
        m->returnType = typeid(std::remove_cvref_t<R>);
        m->declaringType = m_info;
        m->attributes = std::move(attributes);
        return m;
    }

    template <class R, class... A, class Fn, std::size_t... I>
    static std::any InvokeWith(Fn&& fn, const std::vector<std::any>& args,
                               std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) throw std::invalid_argument("wrong number of arguments");
        std::tuple<std::remove_cvref_t<A>...> values;
        bool ok = (ReflectValue<std::remove_cvref_t<A>>::Set(std::get<I>(values), args[I]) && ...);
        if (!ok) throw std::invalid_argument("argument of the wrong type");
        if constexpr (std::is_void_v<R>) {
            fn(std::get<I>(values)...);
            return {};
        } else {
            return ReflectValue<std::remove_cvref_t<R>>::Get(fn(std::get<I>(values)...));
        }
    }

    template <class F>
    static void SetValueType(MemberInfo& m) {
        m.isReference = ReflectValue<F>::kIsReference;
        m.valueType = ReflectValue<F>::DeclaredType();
    }

    MemberInfo& NewMember(const std::string& name, MemberKind kind, Access access,
                          AttributeList attrs) {
        auto m = std::make_unique<MemberInfo>();
        m->name = name;
        m->kind = kind;
        m->access = access;
        m->declaringType = m_info;
        m->attributes = std::move(attrs);
        m_info->m_members.push_back(std::move(m));
        return *m_info->m_members.back();
    }

    TypeInfo* m_info;
    bool m_live;
};

template <class T>
ClassBuilder<T> TypeRegistry::Class(const std::string& fullName) {
    bool isNew = false;
    TypeInfo* info = Add(fullName, typeid(T), isNew);
    if (isNew) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                      std::is_base_of_v<Object, T>) {
            info->m_factory = [] {
                return std::static_pointer_cast<Object>(std::make_shared<T>());
            };
        }
        if constexpr (std::is_abstract_v<T>) info->m_isAbstract = true;
    }
    return ClassBuilder<T>(info, isNew);
}

template <class T>
ClassBuilder<T> TypeRegistry::Interface(const std::string& fullName) {
    bool isNew = false;
    TypeInfo* info = Add(fullName, typeid(T), isNew);
    info->m_isInterface = true;
    return ClassBuilder<T>(info, isNew);
}

template <class T>
void TypeRegistry::Value(const std::string& fullName) {
    bool isNew = false;
    Add(fullName, typeid(T), isNew);
}

// Registers the engine's own types (and the plain value types) into a registry.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine

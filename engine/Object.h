#pragma once
#include <memory>
#include <string>

namespace engine {

class TypeInfo;

// Root of every type the type registry knows: the run-time type of an object is found from its
// C++ dynamic type, so a class needs nothing but a registration to take part in reflection.
// Objects that are handed around by shared pointer are made with std::make_shared; shared_from_this
// works on them only.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // The registered run-time type, or nullptr when the dynamic type was never registered.
    const TypeInfo* GetType() const;
    // The registered full name, or the demangled C++ name when the type is not registered.
    std::string GetTypeName() const;
};

// Demangled C++ name of a type id ("engine::Object").
std::string DemangledName(const char* mangled);

}  // namespace engine

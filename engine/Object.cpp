/*
 * Looks up an object's type by its dynamic C++ type, falling back to the demangled C++ name.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/TypeRegistry.h"

namespace engine {

const TypeInfo* Object::GetType() const {
    return TypeRegistry::Global().Find(typeid(*this));
}

std::string Object::GetTypeName() const {
    if (auto* t = GetType()) return t->FullName();
    return DemangledName(typeid(*this).name());
}

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && out) ? out : mangled;
    // The demangler allocates with malloc, so the buffer is freed once copied; free accepts null.
    std::free(out);
    return name;
}

}  // namespace engine

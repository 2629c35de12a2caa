#pragma once
#include <any>
#include <stdexcept>

#include "engine/TypeRegistry.h"

namespace QuillbeamGames::detail {

// Writes a field or property through its registry description. The registry answers false for a
// member without a setter or a value that does not fit; here that is an error for the caller
// rather than a silent no-op. Static members ignore `target`.
inline void WriteMember(const engine::MemberInfo& member, engine::Object* target,
                        const std::any& value) {
    if (!member.canWrite || !member.setter) {
        throw std::invalid_argument("member " + member.name + " cannot be written");
    }
    if (!member.Set(member.isStatic ? nullptr : target, value)) {
        throw std::invalid_argument("value does not fit member " + member.name);
    }
}

}  // namespace QuillbeamGames::detail

/*
 * Builds an error whose message gives only the failure count, read by the base before the list is
 * moved.
 */
#include "kestrel/AggregateError.h"

#include <string>

namespace Dunmere::Kestrel {

AggregateError::AggregateError(std::vector<std::exception_ptr> innerErrors)
    : std::runtime_error("No member of the group succeeded (" + std::to_string(innerErrors.size()) +
                         " errors)"),
      m_innerErrors(std::move(innerErrors)) {}

}  // namespace Dunmere::Kestrel

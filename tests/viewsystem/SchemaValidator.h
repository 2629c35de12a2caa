#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace viewsystem_test {

// Checks a document against the subset of JSON Schema that the view data schema uses: type
// (one name or a list), properties, additionalProperties false, items, enum, minimum, maximum,
// minItems, maxItems and local references ("#/$defs/Name"). Returns the problems, each with
// the path of the offending value; empty when the document fits.
std::vector<std::string> Validate(const nlohmann::json& schema, const nlohmann::json& document);

}  // namespace viewsystem_test

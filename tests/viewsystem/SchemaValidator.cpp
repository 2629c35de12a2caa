/*
 * Walks a schema and a JSON value side by side and collects a message for each mismatch instead of
 * stopping at the first. Validate starts Check at the top with the path "$"; Check calls itself
 * for references, array items and object members, with a longer path for the last two, and all
 * calls add to one list. The root schema is passed along unchanged because references are looked
 * up from its top.
 */
#include "SchemaValidator.h"

namespace viewsystem_test {

namespace {
using nlohmann::json;

// An integer also counts as a "number", but 1.0 is stored as floating point and is no "integer".
// An unknown type name matches nothing.
bool HasType(const json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    return false;
}

void Check(const json& root, const json& schema, const json& value, const std::string& path,
           std::vector<std::string>& problems) {
    // A reference stands in for the whole schema node: keywords written beside it are not looked
    // at.
    if (auto ref = schema.find("$ref"); ref != schema.end()) {
        const std::string target = ref->get<std::string>();
        const std::string prefix = "#/$defs/";
        // rfind with position 0 tests whether the target starts with the prefix. It comes first so
        // that substr runs only on a target long enough to cut.
        if (target.rfind(prefix, 0) != 0 || !root["$defs"].contains(target.substr(prefix.size()))) {
            problems.push_back(path + ": unknown reference " + target);
            return;
        }
        Check(root, root["$defs"][target.substr(prefix.size())], value, path, problems);
        return;
    }
    if (auto type = schema.find("type"); type != schema.end()) {
        bool ok = false;
        if (type->is_string()) {
            ok = HasType(value, type->get<std::string>());
        } else {
            // One match in the list is enough, so ["string", "null"] accepts either.
            for (auto& t : *type) ok = ok || HasType(value, t.get<std::string>());
        }
        if (!ok) {
            problems.push_back(path + ": expected " + type->dump() + ", found " + value.dump());
            // A value of the wrong type gives this one problem and is not checked further.
            return;
        }
    }
    if (auto e = schema.find("enum"); e != schema.end()) {
        bool found = false;
        for (auto& option : *e) found = found || option == value;
        if (!found) problems.push_back(path + ": " + value.dump() + " is not one of " + e->dump());
    }
    // Both limits are inclusive and are applied to numbers only.
    if (value.is_number()) {
        if (auto m = schema.find("minimum");
            m != schema.end() && value.get<double>() < m->get<double>()) {
            problems.push_back(path + ": below the minimum " + m->dump());
        }
        if (auto m = schema.find("maximum");
            m != schema.end() && value.get<double>() > m->get<double>()) {
            problems.push_back(path + ": above the maximum " + m->dump());
        }
    }
    if (value.is_array()) {
        if (auto m = schema.find("minItems");
            m != schema.end() && value.size() < m->get<size_t>()) {
            problems.push_back(path + ": fewer than " + m->dump() + " items");
        }
        if (auto m = schema.find("maxItems");
            m != schema.end() && value.size() > m->get<size_t>()) {
            problems.push_back(path + ": more than " + m->dump() + " items");
        }
        if (auto items = schema.find("items"); items != schema.end()) {
            for (size_t i = 0; i < value.size(); ++i) {
                Check(root, *items, value[i], path + "[" + std::to_string(i) + "]", problems);
            }
        }
    }
    if (value.is_object()) {
        auto props = schema.find("properties");
        // Only a literal false closes the object; otherwise unknown keys pass unreported. The
        // contains test must come first, since a const json can't be indexed by a missing key.
        const bool closed =
            schema.contains("additionalProperties") && schema["additionalProperties"] == false;
        // The loop follows the keys the value has, so a property that is absent from it adds no
        // problem.
        for (auto& [key, member] : value.items()) {
            if (props != schema.end() && props->contains(key)) {
                Check(root, (*props)[key], member, path + "." + key, problems);
            } else if (closed) {
                problems.push_back(path + ": unknown key \"" + key + "\"");
            }
        }
    }
}
}  // namespace

std::vector<std::string> Validate(const json& schema, const json& document) {
    std::vector<std::string> problems;
    Check(schema, schema, document, "$", problems);
    return problems;
}

}  // namespace viewsystem_test

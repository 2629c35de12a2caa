/*
 * Turns the attributes attached to a registered type into a list of placement problems. Check
 * walks the class, then its declared members, then its declared methods, and hands each attribute
 * list to CheckTarget with the kind of target it belongs to. CheckTarget finds each attribute's
 * rule by runtime type in one shared table and appends to the caller's list, so the problems keep
 * the order of the walk.
 */
#include "data_editor/utilities/MarkerPlacement.h"

#include <typeindex>
#include <unordered_map>

#include "data_editor/attribute/LockableAttribute.h"
#include "data_editor/attribute/NodeActionAttribute.h"
#include "data_editor/attribute/NodeColorTagAttribute.h"
#include "data_editor/attribute/NodeDescriptionAttribute.h"
#include "data_editor/attribute/NodeElementAttribute.h"
#include "data_editor/attribute/NodeGroupedElementAttribute.h"
#include "data_editor/attribute/NodeIconAttribute.h"
#include "data_editor/attribute/NodeOnDoubleClickAttribute.h"
#include "data_editor/attribute/NodeOnSelectedAttribute.h"
#include "data_editor/attribute/NodeTitleAttribute.h"
#include "data_editor/attribute/OpenWithBrindleDataEditorAttribute.h"

namespace BrindleCollections::DataEditor {

namespace {

struct Rule {
    const char* name;
    AttributeTargets validOn;
};

// The name is passed in because the text typeid gives for a type depends on the compiler, while
// the messages need a stable one.
template <class A>
std::pair<std::type_index, Rule> RuleOf(const char* name) {
    return {std::type_index(typeid(A)), Rule{name, A::kValidOn}};
}

// Built on the first call and shared afterwards. A marker type without a row here is passed over
// by CheckTarget, so a new marker needs a row to be checked.
const std::unordered_map<std::type_index, Rule>& Rules() {
    static const std::unordered_map<std::type_index, Rule> rules{
        RuleOf<NodeTitleAttribute>("NodeTitleAttribute"),
        RuleOf<NodeDescriptionAttribute>("NodeDescriptionAttribute"),
        RuleOf<NodeIconAttribute>("NodeIconAttribute"),
        RuleOf<NodeColorTagAttribute>("NodeColorTagAttribute"),
        RuleOf<NodeElementAttribute>("NodeElementAttribute"),
        RuleOf<NodeGroupedElementAttribute>("NodeGroupedElementAttribute"),
        RuleOf<NodeActionAttribute>("NodeActionAttribute"),
        RuleOf<OpenWithBrindleDataEditorAttribute>("OpenWithBrindleDataEditorAttribute"),
        RuleOf<Editor::NodeOnDoubleClickAttribute>("NodeOnDoubleClickAttribute"),
        RuleOf<Editor::NodeOnSelectedAttribute>("NodeOnSelectedAttribute"),
        RuleOf<LockableAttribute>("LockableAttribute"),
    };
    return rules;
}

void CheckTarget(const engine::AttributeList& attributes, AttributeTargets target,
                 const std::string& where, std::vector<std::string>& problems) {
    // Counts restart for each target, so the same marker on a class and on one of its fields is no
    // repeat.
    std::unordered_map<std::type_index, int> seen;
    for (const auto& a : attributes) {
        if (!a) continue;
        // typeid on the dereferenced attribute gives its dynamic type, and the match is exact: a
        // class derived from a listed marker does not inherit its rule.
        auto it = Rules().find(std::type_index(typeid(*a)));
        if (it == Rules().end()) continue;
        const Rule& rule = it->second;
        if (!Allows(rule.validOn, target))
            problems.push_back(std::string(rule.name) + " cannot stand on " + where);
        // Testing for exactly 2 reports a repeat once however many copies there are: three copies
        // count 1, 2, 3 and add one line. The target rule above adds its line for each copy.
        if (++seen[it->first] == 2)
            problems.push_back(std::string(rule.name) + " stands more than once on " + where);
    }
}

}  // namespace

std::vector<std::string> MarkerPlacement::Check(const engine::TypeInfo& type) {
    std::vector<std::string> problems;
    CheckTarget(type.Attributes(), AttributeTargets::Class, "class " + type.FullName(), problems);
    for (const auto& m : type.DeclaredMembers()) {
        bool field = m->kind == engine::MemberKind::Field;
        CheckTarget(m->attributes, field ? AttributeTargets::Field : AttributeTargets::Property,
                    std::string(field ? "field " : "property ") + type.FullName() + "." + m->name,
                    problems);
    }
    for (const auto& m : type.DeclaredMethods()) {
        CheckTarget(m->attributes, AttributeTargets::Method,
                    "method " + type.FullName() + "." + m->name, problems);
    }
    return problems;
}

}  // namespace BrindleCollections::DataEditor

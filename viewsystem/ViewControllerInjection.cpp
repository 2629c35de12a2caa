// Unique-element fetches and model injection.
#include <map>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "utility/reflection/ReflectionUtility.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

// Model lists reach injection through this static list. PlaceItem overwrites it just before an
// element injects its models, and PageModel reads it during that injection, so it holds the models
// of the item placed last, not those of a whole page or of one controller.
ViewControllerBase::Models ViewController::pageModelsCache;

void ViewController::LogSingletonMissing() {
    ViewSystemLog::LogError(
        "Target type cannot been found, are you sure your ViewElement which attach target "
        "Component is unique?");
}

// Goes from the type to its registered full name, to the first table row with that name, to the
// row's template and then to an instance prewarmed by the pool. A gap at any of these steps gives
// null.
engine::Component* ViewController::WarmupUniqueViewElement(std::type_index type) {
    const auto* info = engine::TypeRegistry::Global().Find(type);
    const UniqueViewElementTableData* entry = nullptr;
    if (info && viewSystemSaveData) {
        for (auto& e : viewSystemSaveData->uniqueViewElementTable) {
            if (e.type == info->FullName()) {
                entry = &e;
                break;
            }
        }
    }
    if (!entry) {
        ViewSystemLog::Log("Cannot found matched type in the uniqueViewElementTable");
        return nullptr;
    }
    auto* templ = entry->viewElementTemplate.Get();
    auto* source = templ ? templ->GetComponent<ViewElement>() : nullptr;
    auto* pool = runtimePool.Get();
    ViewElement* instance = source && pool ? pool->PrewarmUniqueViewElement(source) : nullptr;
    if (!instance) return nullptr;
    // Registration covers the whole instance and comes before the component search, so it has
    // happened even when the search below finds nothing and null is returned.
    RegisterSingletons(instance);
    for (auto& c : instance->gameObject()->components()) {
        // The dynamic type must be equal, so a component of a derived class does not answer a
        // request for its base. Components already destroyed but still in the list are passed
        // over.
        if (!c->IsDestroyed() && std::type_index(typeid(*c)) == type) return c.get();
    }
    return nullptr;
}

// Models are keyed by their dynamic type, one per type. If a call passes two models of the same
// type, the second replaces the first with a warning. Null entries are skipped, and types already
// registered as singletons are refused.
void ViewController::SetSharedModels(const Models& models) {
    for (auto& model : models) {
        if (!model) continue;
        std::type_index type(typeid(*model));
        const std::string name = model->GetTypeName();
        if (SingletonViewElementDictionary.count(type)) {
            ViewSystemLog::LogWarning(name +
                                      " is SingletonViewElement no require to set from this API");
            continue;
        }
        if (sharedViewElementModel.count(type)) {
            ViewSystemLog::LogWarning(name +
                                      " is already in set before, will replace to new value");
        }
        sharedViewElementModel[type] = model;
    }
}

// Works in two passes: it collects the marked members, then groups them by member type, because
// the lookup must know whether a type occurs more than once on the target. A null target, or one
// without type information, is left as it is.
void ViewController::InjectModels(engine::Object* targetObject) {
    const auto* type = targetObject ? targetObject->GetType() : nullptr;
    if (!type) return;
    using QuillbeamGames::BindingFlags;
    const auto flags = BindingFlags::Instance | BindingFlags::Static | BindingFlags::Public |
                       BindingFlags::NonPublic;
    std::vector<std::pair<const engine::MemberInfo*, const ViewElementInjectAttribute*>> marked;
    for (const auto* m : QuillbeamGames::ReflectionUtility::GetMembers(*type, flags)) {
        if (auto* a = m->GetAttribute<ViewElementInjectAttribute>()) marked.emplace_back(m, a);
    }
    // Groups by member type, in the order the types first appear.
    std::vector<std::type_index> order;
    std::map<std::type_index,
             std::vector<std::pair<const engine::MemberInfo*, const ViewElementInjectAttribute*>>>
        groups;
    for (auto& entry : marked) {
        std::type_index t = QuillbeamGames::ReflectionUtility::GetMemberType(entry.first);
        if (!groups.count(t)) order.push_back(t);
        groups[t].push_back(entry);
    }
    for (auto& t : order) {
        const auto& group = groups[t];
        // Two members of the same type cannot be told apart by type, so the lookup then tries the
        // member name as a dictionary key first. With members a and b of type T the flag is true
        // for both; with a alone it is false.
        const bool multiple = group.size() > 1;
        for (auto& [member, attribute] : group) {
            std::any value = GetModelInstance(*member, attribute->injectScope, multiple);
            // When no source has a value the member keeps what it held before; it is not reset to
            // null.
            if (value.has_value())
                QuillbeamGames::ReflectionUtility::SetValue(member, targetObject, value);
        }
    }
}

std::any ViewController::GetModelInstance(const engine::MemberInfo& memberInfo,
                                          InjectScope injectScope, bool isMultiple) {
    return GetModelInstance(QuillbeamGames::ReflectionUtility::GetMemberType(&memberInfo),
                            memberInfo.name, injectScope, isMultiple);
}

namespace {
// Tries a dictionary lookup by member name when asked to, then a search by exact type. A
// dictionary without the key does not end the lookup, so a single plain instance of the type can
// still fill the member.
std::any PageModel(std::type_index typeToSearch, const std::string& memberNameKey,
                   bool tryDictionary) {
    const auto& models = ViewController::pageModelsCache;
    if (models.empty()) return {};
    if (tryDictionary) {
        if (memberNameKey.empty()) {
            throw std::invalid_argument(
                "If try search ViewInjectDictionary, the memberNameKey is required");
        }
        for (auto& m : models) {
            auto* dict = dynamic_cast<ViewInjectDictionary*>(m.get());
            if (dict && dict->ValueType() == typeToSearch) {
                if (dict->ContainsKey(memberNameKey)) return dict->GetValue(memberNameKey);
                // The first dictionary with the right value type decides: later ones of the same
                // value type are not consulted when the key is absent.
                break;
            }
        }
    }
    engine::Object* found = nullptr;
    for (auto& m : models) {
        if (!m || std::type_index(typeid(*m)) != typeToSearch) continue;
        // The scan goes on after the first hit just to detect a second one. Two page models of one
        // type are ambiguous and throw, and the exception also ends the search through the
        // remaining sources.
        if (found) {
            throw std::runtime_error(
                "When using ViewSystem model biding, each Type only available for one instance, if "
                "you would like to "
                "bind multiple instance of a Type use Collections(List, Array) or "
                "ViewInjectDictionary<T> instead.");
        }
        found = m.get();
    }
    return found ? std::any(found) : std::any();
}

std::any SharedModel(std::type_index typeToSearch) {
    auto it = ViewController::sharedViewElementModel.find(typeToSearch);
    if (it == ViewController::sharedViewElementModel.end() || !it->second) return {};
    // The cast fixes the type stored in the std::any as engine::Object*, the same pointer type the
    // search by type in PageModel returns. A std::any remembers the exact type put into it.
    return static_cast<engine::Object*>(it->second.get());
}

std::any UniqueComponent(std::type_index typeToSearch) {
    auto it = ViewController::SingletonViewElementDictionary.find(typeToSearch);
    if (it == ViewController::SingletonViewElementDictionary.end() || !it->second) return {};
    return static_cast<engine::Object*>(it->second.Get());
}
}  // namespace

std::any ViewController::GetModelInstance(std::type_index typeToSearch,
                                          const std::string& memberNameKey, InjectScope injectScope,
                                          bool isMultiple) {
    std::any v;
    // Sources are called one at a time and the first value wins. The laziness matters because the
    // page source can throw: under SharedFirst, duplicate page models go unnoticed as long as a
    // shared or unique one matches.
    auto firstOf = [&](std::initializer_list<std::function<std::any()>> sources) {
        for (auto& s : sources) {
            v = s();
            if (v.has_value()) return;
        }
    };
    auto page = [&] { return PageModel(typeToSearch, memberNameKey, isMultiple); };
    auto shared = [&] { return SharedModel(typeToSearch); };
    auto unique = [&] { return UniqueComponent(typeToSearch); };
    switch (injectScope) {
        case InjectScope::PageFirst:
            firstOf({page, shared, unique});
            break;
        case InjectScope::SharedFirst:
            firstOf({shared, unique, page});
            break;
        case InjectScope::PageOnly:
            firstOf({page});
            break;
        // Unique components count as shared here, so this scope differs from SharedFirst just in
        // leaving out the page models.
        case InjectScope::SharedOnly:
            firstOf({shared, unique});
            break;
        default:
            throw std::invalid_argument("Invalid scope");
    }
    return v;
}

}  // namespace ViewSystem

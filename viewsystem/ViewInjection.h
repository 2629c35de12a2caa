#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/Attribute.h"
#include "engine/Object.h"

namespace ViewSystem {

// Where a marked member looks for its model, in order.
enum class InjectScope : int32_t { PageFirst = 0, SharedFirst = 1, PageOnly = 2, SharedOnly = 3 };

// Marks a field or property of a life-cycle component that receives a model when its element
// is placed.
class ViewElementInjectAttribute : public engine::Attribute {
  public:
    ViewElementInjectAttribute() = default;
    explicit ViewElementInjectAttribute(InjectScope scope) : injectScope(scope) {}
    InjectScope injectScope = InjectScope::PageFirst;
};

// Page models keyed by member name, for several members of one model type.
class ViewInjectDictionary : public engine::Object {
  public:
    ~ViewInjectDictionary() override = default;
    // The value under the key (empty when there is none).
    virtual std::any GetValue(const std::string& key) const = 0;
    // Stores the value only when the key is new and the value is of the dictionary's type.
    virtual void TryAdd(const std::string& key, const std::any& value) = 0;
    virtual bool ContainsKey(const std::string& key) const = 0;
    // The model type T of the dictionary.
    virtual std::type_index ValueType() const = 0;
};

// T is the model type; values are shared pointers to T and travel as engine::Object* when T is
// an Object, else as std::shared_ptr<T>.
template <class T>
class ViewInjectDictionaryOf final : public ViewInjectDictionary {
  public:
    std::map<std::string, std::shared_ptr<T>> dictionary;

    std::any GetValue(const std::string& key) const override {
        auto it = dictionary.find(key);
        if (it == dictionary.end() || !it->second) return {};
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return static_cast<engine::Object*>(it->second.get());
        } else {
            return it->second;
        }
    }
    void TryAdd(const std::string& key, const std::any& value) override {
        if (dictionary.count(key)) return;
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&value)) dictionary.emplace(key, *p);
    }
    bool ContainsKey(const std::string& key) const override { return dictionary.count(key) > 0; }
    std::type_index ValueType() const override { return typeid(T); }
};

}  // namespace ViewSystem

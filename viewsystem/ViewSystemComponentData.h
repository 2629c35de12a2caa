#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {
class TypeInfo;
}

namespace ViewSystem {

// Addresses one member of one component inside an element.
struct ViewSystemComponentData {
    std::string targetTransformPath;  // below the element's root; empty: the root itself
    std::string targetComponentType;
    std::string targetPropertyName;
};

// The stored value of a property override.
struct PropertyOverride {
    enum class S_Type : int32_t {
        _bool = 0,
        _float = 1,
        _int = 2,
        _color = 3,
        _objcetReferenct = 4,
        _string = 5,
        _enum = 6,
        _vector3 = 7,
        _vector2 = 8,
        _enumFlag = 9,
    };
    bool IsShowRawContent = false;
    S_Type s_Type = S_Type::_string;
    engine::Handle<engine::EngineObject> ObjectReferenceValue;
    std::string StringValue;
    std::string ModelReflectValue;  // not read

    // A parsed model-binding pattern "{scope.Type[key]}".
    struct ReflectData {
        int32_t injectScope = 0;  // an InjectScope value
        const engine::TypeInfo* type = nullptr;
        std::string key;
        std::optional<int> index;  // never set
        bool isMultiple() const { return !key.empty() || index.has_value(); }
    };

    // The value to write: a model member for a binding pattern (falling back to the stored
    // value with an error line), else the stored value converted by its kind.
    std::any GetValue() const;
    // Stores a value and picks its kind.
    void SetValue(const std::any& value);
    void SetType(S_Type type) { s_Type = type; }
    bool IsSpecialPattern() const { return StringValue.find('{') != std::string::npos; }
    static std::any ConvertFromStringValue(S_Type type, const std::string& text);
    static std::string ConvertToStringValue(const std::any& value);
    static std::optional<ReflectData> ParseString(const std::string& text);
    std::any ConvertFromModelRefectString(const std::string& text) const;
};

struct ViewElementPropertyOverrideData : ViewSystemComponentData {
    PropertyOverride Value;
};

// Binds a UI event member to a handler method named by class and method.
struct ViewElementEventData : ViewSystemComponentData {
    std::string scriptName;
    std::string methodName;
};

// The navigation mode of one control.
struct ViewElementNavigationData : ViewSystemComponentData {
    ViewElementNavigationData() { targetPropertyName = "m_Navigation"; }
    engine::Navigation::Mode mode = engine::Navigation::Mode::None;

    // The toolkit's default navigation with this mode (no explicit neighbours).
    engine::Navigation navigation() const {
        engine::Navigation n = engine::Navigation::defaultNavigation();
        n.mode = mode;
        return n;
    }
};

// Names the page item whose control takes the first focus.
struct ViewElementNavigationTarget : ViewSystemComponentData {
    std::string viewPageItemId;
};

struct ViewElementNavigationDataViewState {
    std::string viewPageItemId;
    std::vector<ViewElementNavigationData> navigationDatas;
};

}  // namespace ViewSystem

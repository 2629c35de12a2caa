/*
 * Stores an override value as a type tag plus text, with a handle beside them for object
 * references, and turns it back into a std::any. SetValue picks the tag from the runtime type and
 * writes the text through ConvertToStringValue; GetValue reverses this through
 * ConvertFromStringValue, so the two conversions must agree on their text formats. Text of the
 * form {scope.Type[key]} names a model instead: ParseString splits it and
 * ConvertFromModelRefectString asks ViewController for the instance. Numbers and colours that fail
 * to parse become 0 and black.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/ColorUtility.h"
#include "engine/EngineObject.h"
#include "engine/EnumTable.h"
#include "engine/ReflectValue.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewInjection.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Invariant-culture numbers: from_chars never reads the locale.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first: " +5"
    // is read as 5.
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    if (t.empty()) return false;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be consumed, so "12px" fails. out may hold 12 by then, so callers must
    // go by the return value.
    return ec == std::errc() && ptr == t.data() + t.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// HTML colour "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
bool ParseHtmlColor(const std::string& text, engine::Color& out) {
    if (text.empty() || text[0] != '#') return false;
    std::string hex = text.substr(1);
    std::vector<int> d;
    for (char c : hex) {
        int v = HexDigit(c);
        if (v < 0) return false;
        d.push_back(v);
    }
    float ch[4] = {0, 0, 0, 1};
    if (d.size() == 3 || d.size() == 4) {
        // A single digit means that digit doubled, and 17 * d gives it: 8 becomes 136, which is
        // 0x88, and F becomes 255.
        for (size_t i = 0; i < d.size(); ++i) ch[i] = static_cast<float>(d[i] * 17) / 255.0f;
    } else if (d.size() == 6 || d.size() == 8) {
        for (size_t i = 0; i < d.size() / 2; ++i)
            ch[i] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
    } else {
        return false;
    }
    out = engine::Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

struct PatternMatch {
    std::string scope, type, key;
    bool hasKey = false;
};

// The first match of "{scope.Type}" or "{scope.Type[key]}" in the text, read as the regular
// expression \{(.+?)\.([^\[]+?)(\[(.+?)\])?\} would: shortest scope, shortest type, the bracket
// part tried before the plain closing brace.
std::optional<PatternMatch> MatchPattern(const std::string& t) {
    const size_t n = t.size();
    for (size_t open = 0; open < n; ++open) {
        if (t[open] != '{') continue;
        // Starting at open + 2 keeps the scope at least one character long; the loops below do the
        // same for type and key. The first dot is tried first, so "{PageOnly.Game.Model}" gives
        // scope PageOnly and type Game.Model.
        for (size_t dot = open + 2; dot < n; ++dot) {
            if (t[dot] != '.') continue;
            for (size_t end = dot + 2; end <= n; ++end) {
                if (t[end - 1] == '[') break;  // the type holds no '['
                if (end >= n) break;
                if (t[end] == '[') {
                    // The key ends at the first "]}" pair, not at the first closing bracket:
                    // "{A.B[x]y]}" gives the key x]y. Without such a pair the next pass stops at
                    // the '[' and the search moves on to a later dot.
                    for (size_t close = end + 2; close + 1 < n; ++close) {
                        if (t[close] == ']' && t[close + 1] == '}') {
                            return PatternMatch{t.substr(open + 1, dot - open - 1),
                                                t.substr(dot + 1, end - dot - 1),
                                                t.substr(end + 1, close - end - 1), true};
                        }
                    }
                }
                if (t[end] == '}') {
                    return PatternMatch{t.substr(open + 1, dot - open - 1),
                                        t.substr(dot + 1, end - dot - 1), "", false};
                }
            }
        }
    }
    return std::nullopt;
}
}  // namespace

// Type names as the data stores them: a registered full name, else a registered type whose
// short name matches.
const engine::TypeInfo* ViewSystemUtilitys::FindType(const std::string& typeName) {
    auto& registry = engine::TypeRegistry::Global();
    if (auto* t = registry.FindByName(typeName)) return t;
    // When registered types share a short name, the first in registry order wins, so only a full
    // name tells them apart.
    for (auto* t : registry.AllTypes()) {
        if (t->Name() == typeName) return t;
    }
    return nullptr;
}

std::any PropertyOverride::ConvertFromStringValue(S_Type type, const std::string& text) {
    switch (type) {
        case S_Type::_bool: {
            std::string t = Lower(Trim(text));
            return t == "true";
        }
        case S_Type::_float: {
            float f = 0.0f;
            return ParseNumber(text, f) ? f : 0.0f;
        }
        case S_Type::_int: {
            int i = 0;
            return ParseNumber(text, i) ? i : 0;
        }
        case S_Type::_color: {
            engine::Color c = engine::Color::Black();
            // The stored text carries no '#'. Text that already starts with one would fail at the
            // second '#' and give black.
            if (!ParseHtmlColor("#" + text, c)) c = engine::Color::Black();
            return c;
        }
        case S_Type::_string:
            return text;
        case S_Type::_enum:
        case S_Type::_enumFlag: {
            // Enumeration text is the type name, a comma, then a member name for _enum or a number
            // for _enumFlag. If the type or member is not found, the result holds a plain int 0,
            // not a value of the enumeration type.
            auto comma = text.find(',');
            if (comma == std::string::npos) return 0;
            const auto* t = ViewSystemUtilitys::FindType(text.substr(0, comma));
            auto info = t ? engine::EnumTable::Global().Find(t->CppType()) : nullptr;
            if (!info) return 0;
            const std::string rest = text.substr(comma + 1);
            if (type == S_Type::_enum) {
                for (auto& [name, value] : info->members) {
                    if (name == rest) return info->box(value);
                }
                return 0;
            }
            int64_t n = 0;
            // A failed parse may leave leading digits in n ("7x" leaves 7), hence the reset.
            if (!ParseNumber(rest, n)) n = 0;
            return info->box(n);
        }
        case S_Type::_vector3:
            return VectorConvert::StringToVector3(text);
        case S_Type::_vector2:
            return VectorConvert::StringToVector2(text);
        // References cannot be restored from text; GetValue takes them from the handle before it
        // would get here.
        case S_Type::_objcetReferenct:
            break;
    }
    return {};
}

std::string PropertyOverride::ConvertToStringValue(const std::any& value) {
    if (!value.has_value()) return "";
    // The pointer form of any_cast returns null on a mismatch and matches the exact type only, so
    // an enumeration passes by the int test and reaches the EnumTable lookup below.
    if (auto* v = std::any_cast<engine::Vector3>(&value)) return VectorConvert::Vector3ToString(*v);
    if (auto* v = std::any_cast<engine::Vector2>(&value)) return VectorConvert::Vector2ToString(*v);
    if (auto* c = std::any_cast<engine::Color>(&value)) return engine::ColorUtility::ToHex8(*c);
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
    if (auto* f = std::any_cast<float>(&value)) {
        char buf[32];
        // to_chars writes the shortest digits that read back as the same float, whatever the
        // locale, so ParseNumber restores the exact value: 0.1f is stored as 0.1.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        return ec == std::errc() ? std::string(buf, p) : "0";
    }
    if (auto* d = std::any_cast<double>(&value)) {
        char buf[32];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return ec == std::errc() ? std::string(buf, p) : "0";
    }
    if (auto info = engine::EnumTable::Global().Find(value.type())) {
        // The _enum case of ConvertFromStringValue splits this text at the comma, and the full
        // name is what FindType looks up first.
        if (auto n = info->unbox(value)) return info->fullName + "," + info->NameOf(*n);
    }
    engine::Object* o = nullptr;
    if (engine::AnyToObject(value, o)) return o ? o->GetTypeName() : "";
    return "";
}

void PropertyOverride::SetValue(const std::any& value) {
    engine::Object* object = nullptr;
    // An empty value is kept as a null reference, which GetValue turns back into an empty any.
    if (!value.has_value()) {
        s_Type = S_Type::_objcetReferenct;
        ObjectReferenceValue.Reset();
    } else if (value.type() == typeid(int) || value.type() == typeid(int64_t)) {
        s_Type = S_Type::_int;
    } else if (value.type() == typeid(engine::Vector3)) {
        s_Type = S_Type::_vector3;
    } else if (value.type() == typeid(engine::Vector2)) {
        s_Type = S_Type::_vector2;
    } else if (value.type() == typeid(std::string)) {
        s_Type = S_Type::_string;
    } else if (value.type() == typeid(float) || value.type() == typeid(double)) {
        s_Type = S_Type::_float;
    } else if (value.type() == typeid(bool)) {
        s_Type = S_Type::_bool;
    } else if (value.type() == typeid(engine::Color)) {
        s_Type = S_Type::_color;
    } else if (engine::EnumTable::Global().Find(value.type())) {
        // The registry does not mark flags enumerations, so every enumeration is stored by name.
        s_Type = S_Type::_enum;
    } else if (engine::AnyToObject(value, object)) {
        s_Type = S_Type::_objcetReferenct;
        ObjectReferenceValue.Reset(dynamic_cast<engine::EngineObject*>(object));
    }
    // A reference gets text too, but only its type name; the object itself is in the handle.
    StringValue = ConvertToStringValue(value);
}

std::optional<PropertyOverride::ReflectData> PropertyOverride::ParseString(
    const std::string& text) {
    auto m = MatchPattern(text);
    if (!m) return std::nullopt;
    ReflectData data;
    const std::string scopeWord = m->scope;
    const std::string lower = Lower(scopeWord);
    // Only this word is matched without regard to case; the other scopes must be spelled exactly.
    // An unrecognised word, such as "pageonly", becomes PageFirst.
    if (lower == "sharedmodel") {
        data.injectScope = static_cast<int32_t>(InjectScope::SharedFirst);
    } else if (scopeWord == "SharedFirst") {
        data.injectScope = static_cast<int32_t>(InjectScope::SharedFirst);
    } else if (scopeWord == "PageOnly") {
        data.injectScope = static_cast<int32_t>(InjectScope::PageOnly);
    } else if (scopeWord == "SharedOnly") {
        data.injectScope = static_cast<int32_t>(InjectScope::SharedOnly);
    } else {
        data.injectScope = static_cast<int32_t>(InjectScope::PageFirst);
    }
    data.type = ViewSystemUtilitys::FindType(m->type);
    if (m->hasKey) {
        std::string key = m->key;
        // Strips the quotes at both ends, so a quoted "gold" becomes gold. For a key made only of
        // quotes the erase removes everything and the key ends up empty.
        key.erase(0, key.find_first_not_of('"'));
        auto last = key.find_last_not_of('"');
        key = last == std::string::npos ? std::string() : key.substr(0, last + 1);
        int index = 0;
        if (ParseNumber(key, index)) {
            ViewSystemLog::LogError(
                "Setting Model in Override Window with array index is not support yet! Will "
                "automatically fallback to "
                "ViewInjectDictionary's key");
        }
        data.key = key;
    }
    return data;
}

std::any PropertyOverride::ConvertFromModelRefectString(const std::string& text) const {
    auto data = ParseString(text);
    if (!data || !data->type) return {};
    return ViewController::GetModelInstance(data->type->CppType(), data->key,
                                            static_cast<InjectScope>(data->injectScope),
                                            data->isMultiple());
}

std::any PropertyOverride::GetValue() const {
    // A pattern is tried before the tag is looked at. When it yields no model the tag decides, so
    // a _string override returns the pattern text itself.
    if (IsSpecialPattern()) {
        std::any model = ConvertFromModelRefectString(StringValue);
        if (model.has_value()) return model;
        ViewSystemLog::LogError(
            "Try to get value from ViewSystem Model Binding faild, fallback to default value");
    }
    if (s_Type == S_Type::_objcetReferenct) {
        auto* o = ObjectReferenceValue.Get();
        // std::any remembers the exact pointer type, so the object is stored as engine::Object*
        // and must be read back as that, not as a derived type.
        return o ? std::any(static_cast<engine::Object*>(o)) : std::any();
    }
    return ConvertFromStringValue(s_Type, StringValue);
}

}  // namespace ViewSystem

/*
 * Reads typed fields out of a JSON object, keeping the caller's default when a value can't be
 * used. Each Field overload first asks Present for the value, so an absent or null key passes
 * silently. Scalars then go through Read, whose outcome Fits turns into a warning, while vectors
 * go through Floats and report with Bad.
 */
#include "viewsystem/detail/ViewDataFields.h"

#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem::detail {

using Fit = JsonValue::Fit;

std::optional<JsonValue> ViewDataFields::Present(JsonValue& o, const char* key) {
    auto v = o.Find(key);
    if (v && v->IsNull()) return std::nullopt;
    return v;
}

void ViewDataFields::Bad(std::string_view key, const char* expected) {
    ViewSystemLog::LogWarning("View data: \"" + std::string(key) + "\" is not " + expected +
                              "; the default is used.");
}

// Any outcome besides Ok and WrongType is logged as out of range, with the number's own text.
bool ViewDataFields::Fits(Fit fit, JsonValue& v, std::string_view key, const char* expected) {
    if (fit == Fit::Ok) return true;
    if (fit == Fit::WrongType) {
        Bad(key, expected);
    } else {
        ViewSystemLog::LogWarning("View data: \"" + std::string(key) + "\" is out of range (" +
                                  v.Token() + "); the default is used.");
    }
    return false;
}

void ViewDataFields::Field(JsonValue& o, const char* key, bool& out) {
    if (auto v = Present(o, key)) Fits(v->Read(out), *v, key, "a boolean");
}

void ViewDataFields::Field(JsonValue& o, const char* key, int32_t& out) {
    if (auto v = Present(o, key)) Fits(v->Read(out), *v, key, "an integer");
}

void ViewDataFields::Field(JsonValue& o, const char* key, float& out) {
    if (auto v = Present(o, key)) Fits(v->Read(out), *v, key, "a number");
}

void ViewDataFields::Field(JsonValue& o, const char* key, std::string& out) {
    if (auto v = Present(o, key)) Fits(v->Read(out), *v, key, "a text");
}

// Collects into a local buffer first, so a failure at a later element can't leave out half
// written.
bool ViewDataFields::Floats(JsonValue& v, size_t n, float* out) {
    float f[4] = {};
    size_t count = 0;
    // The buffer holds four numbers, so a larger n fails before anything is stored.
    bool ok = n <= 4;
    const bool isArray = v.ForEachElement([&](JsonValue& e) {
        // The count test must come before the read, as it keeps f[count] in bounds. Once ok is
        // false, the remaining elements are passed over.
        if (!ok || count >= n || e.Read(f[count]) != Fit::Ok) {
            ok = false;
            return;
        }
        ++count;
    });
    // The count test catches short arrays: [1, 2] read as a 3D vector stops at 2.
    if (!isArray || !ok || count != n) return false;
    for (size_t i = 0; i < n; ++i) out[i] = f[i];
    return true;
}

void ViewDataFields::Field(JsonValue& o, const char* key, engine::Vector2& out) {
    auto v = Present(o, key);
    float f[2];
    if (!v) return;
    if (Floats(*v, 2, f))
        out = {f[0], f[1]};
    else
        Bad(key, "a 2D vector [x, y]");
}

void ViewDataFields::Field(JsonValue& o, const char* key, engine::Vector3& out) {
    auto v = Present(o, key);
    float f[3];
    if (!v) return;
    if (Floats(*v, 3, f))
        out = {f[0], f[1], f[2]};
    else
        Bad(key, "a 3D vector [x, y, z]");
}

void ViewDataFields::Field(JsonValue& o, const char* key, std::vector<std::string>& out) {
    auto v = Present(o, key);
    if (!v) return;
    // Elements are judged one by one: one that can't be read is warned about and left out, and the
    // others are appended in order after whatever out already holds.
    const bool isArray = v->ForEachElement([&](JsonValue& e) {
        std::string text;
        if (e.Read(text) == Fit::Ok)
            out.push_back(std::move(text));
        else
            Bad(key, "a list of texts");
    });
    if (!isArray) Bad(key, "a list of texts");
}

}  // namespace ViewSystem::detail

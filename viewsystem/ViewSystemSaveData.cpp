#include "viewsystem/ViewSystemSaveData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace ViewSystem {

float ViewSystemSaveData::ViewSystemBaseSetting::MaxWaitingTime() const {
    return std::clamp(_maxWaitingTime, 0.0f, 1.0f);
}

std::vector<ViewStateSaveData> ViewSystemSaveData::GetViewStateSaveDatas() const {
    std::vector<ViewStateSaveData> out;
    for (auto& node : viewStateNodeSaveDatas) {
        if (node) out.push_back(node->data);
    }
    return out;
}

std::vector<ViewPageSaveData> ViewSystemSaveData::GetViewPageSaveDatas() const {
    std::vector<ViewPageSaveData> out;
    for (auto& node : viewPagesNodeSaveDatas) {
        if (node) out.push_back(node->data);
    }
    return out;
}

bool ViewSystemSaveData::RequireMigration() const {
    return viewPagesNodeSaveDatas.empty() || viewStateNodeSaveDatas.empty();
}

namespace {
std::string F3(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    return buffer;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::optional<float> ParseFloat(const std::string& piece) {
    std::string t = Trim(piece);
    if (t.empty()) return std::nullopt;
    const char* begin = t.data();
    if (*begin == '+') ++begin;
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

// Pieces of the text, with the outer parentheses dropped as a pair; nullopt when fewer than
// `count` pieces parse.
std::optional<std::vector<float>> Pieces(const std::string& text, size_t count) {
    std::string body = text;
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')') body = body.substr(1, body.size() - 2);
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        auto comma = body.find(',', start);
        parts.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() < count) return std::nullopt;
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) {
        auto v = ParseFloat(parts[i]);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}
}  // namespace

std::string VectorConvert::Vector3ToString(const engine::Vector3& v) {
    return "(" + F3(v.x) + ", " + F3(v.y) + ", " + F3(v.z) + ")";
}

std::string VectorConvert::Vector2ToString(const engine::Vector2& v) { return Vector3ToString({v.x, v.y, 0.0f}); }

engine::Vector3 VectorConvert::StringToVector3(const std::string& text) {
    auto p = Pieces(text, 3);
    return p ? engine::Vector3{(*p)[0], (*p)[1], (*p)[2]} : engine::Vector3::Zero();
}

engine::Vector2 VectorConvert::StringToVector2(const std::string& text) {
    auto p = Pieces(text, 2);
    return p ? engine::Vector2{(*p)[0], (*p)[1]} : engine::Vector2::Zero();
}

}  // namespace ViewSystem

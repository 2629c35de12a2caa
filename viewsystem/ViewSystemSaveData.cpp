/*
 * Reads the view data asset and converts vectors to and from the text that overrides store. The
 * record getters flatten the node assets into plain lists of copies, so a caller can change a
 * result without touching the asset. The vector readers share one strict number parser, Pieces on
 * top of ParseFloat, and turn its failure into the zero vector.
 */
#include "viewsystem/ViewSystemSaveData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace ViewSystem {

float ViewSystemSaveData::ViewSystemBaseSetting::MaxWaitingTime() const {
    // The stored default of 1.5 therefore yields 1, and a negative setting yields 0.
    return std::clamp(_maxWaitingTime, 0.0f, 1.0f);
}

std::vector<ViewStateSaveData> ViewSystemSaveData::GetViewStateSaveDatas() const {
    std::vector<ViewStateSaveData> out;
    for (auto& node : viewStateNodeSaveDatas) {
        // Skipping a null node shifts the later records down, so an index in the result need not
        // match the index in the node list.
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
    // One empty node list is enough for true. The legacy lists are not looked at, and null entries
    // still count as content.
    return viewPagesNodeSaveDatas.empty() || viewStateNodeSaveDatas.empty();
}

namespace {
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::optional<float> ParseFloat(std::string_view piece) {
    std::string_view t = Trim(piece);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must use up the whole piece: "1.5" passes, while "1.5f" and a value out of float
    // range are refused.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return value;
}

// The first `count` pieces of the text as numbers, with the outer parentheses dropped as a
// pair; nullopt when there are fewer pieces or one of them is not a number.
std::optional<std::vector<float>> Pieces(std::string_view body, size_t count) {
    // Only a matching outer pair is dropped, and no blanks are trimmed before this test, so a
    // blank ahead of the opening parenthesis makes the first piece fail.
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')')
        body = body.substr(1, body.size() - 2);
    std::vector<float> out;
    size_t start = 0;
    // Reading stops at `count`, so text after the wanted pieces is never checked: "(1, 2, x)"
    // gives 1 and 2 for a count of 2 but fails for 3.
    while (out.size() < count) {
        const size_t comma = body.find(',', start);
        const bool last = comma == std::string_view::npos;
        auto v = ParseFloat(body.substr(start, last ? std::string_view::npos : comma - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (last) break;
        start = comma + 1;
    }
    if (out.size() < count) return std::nullopt;
    return out;
}
}  // namespace

std::string VectorConvert::Vector3ToString(const engine::Vector3& v) {
    char buffer[128];
    // Three decimals are kept, so a round trip through text can lose precision: 0.12345 comes back
    // as 0.123.
    std::snprintf(buffer, sizeof buffer, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

std::string VectorConvert::Vector2ToString(const engine::Vector2& v) {
    // Two-part vectors are written with a third part of 0.000, which StringToVector2 leaves
    // unread.
    return Vector3ToString({v.x, v.y, 0.0f});
}

engine::Vector3 VectorConvert::StringToVector3(const std::string& text) {
    auto p = Pieces(text, 3);
    return p ? engine::Vector3{(*p)[0], (*p)[1], (*p)[2]} : engine::Vector3::Zero();
}

engine::Vector2 VectorConvert::StringToVector2(const std::string& text) {
    auto p = Pieces(text, 2);
    return p ? engine::Vector2{(*p)[0], (*p)[1]} : engine::Vector2::Zero();
}

}  // namespace ViewSystem

/*
 * Turns a badge's stored texts into what a song row shows: a colour read from hex digits or a
 * name, and a translated label. ParseHtmlColor reports failure as an empty optional, and only
 * BadgeColor replaces that with white, so other callers can tell an unreadable colour from a real
 * white.
 */
#include "game/songs/SongBadge.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "game/songs/SongTerms.h"

namespace Game {

namespace {

// Gives 0..15 for a hex digit of either case, or -1, on which ParseHtmlColor rejects the whole
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> SongBadge::ParseHtmlColor(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == '#') {
        std::string digits = text.substr(1);
        std::vector<int> v;
        // Each digit adds one entry to `v`, so the size of `v` is the digit count that selects the
        // form below.
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            v.push_back(d);
        }
        // Two digits span 0..255, and the division brings them to 0..1: "80" is 8 * 16 + 0 = 128,
        // about 0.502.
        auto channel = [](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.0f; };
        switch (v.size()) {
            case 3:
            case 4: {
                // The short forms use each digit twice: "#F80" reads as "#FF8800", about (1,
                // 0.533, 0). A fourth digit is the alpha; without it the colour is opaque.
                float a = v.size() == 4 ? channel(v[3], v[3]) : 1.0f;
                return engine::Color(channel(v[0], v[0]), channel(v[1], v[1]), channel(v[2], v[2]),
                                     a);
            }
            case 6:
            case 8: {
                // The last digit pair is the alpha, so "#FF000080" is red at about half opacity;
                // six digits give an opaque colour.
                float a = v.size() == 8 ? channel(v[6], v[7]) : 1.0f;
                return engine::Color(channel(v[0], v[1]), channel(v[2], v[3]), channel(v[4], v[5]),
                                     a);
            }
            default:
                return std::nullopt;
        }
    }
    std::string name = text;
    // Names match in any letter case. The lambda takes an unsigned char because std::tolower is
    // undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, engine::Color> kNamed[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627451f, 1}},
        {"lightblue", {0.6784314f, 0.8470588f, 0.9019608f, 1}},
        {"purple", {0.5019608f, 0, 0.5019608f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.7529412f, 0.7529412f, 0.7529412f, 1}},
        {"grey", {0.5019608f, 0.5019608f, 0.5019608f, 1}},
        {"gray", {0.5019608f, 0.5019608f, 0.5019608f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.6470588f, 0, 1}},
        {"brown", {0.6470588f, 0.1647059f, 0.1647059f, 1}},
        {"maroon", {0.5019608f, 0, 0, 1}},
        {"green", {0, 0.5019608f, 0, 1}},
        {"olive", {0.5019608f, 0.5019608f, 0, 1}},
        {"navy", {0, 0, 0.5019608f, 1}},
        {"teal", {0, 0.5019608f, 0.5019608f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    for (const auto& [n, c] : kNamed) {
        if (name == n) return c;
    }
    return std::nullopt;
}

engine::Color SongBadge::BadgeColor() const {
    return ParseHtmlColor(colorHex).value_or(engine::Color::White());
}

std::string SongBadge::DisplayText() const {
    return SongTerms::Get(i2Key, i2Key);
}

}  // namespace Game

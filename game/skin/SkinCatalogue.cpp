/*
 * Turns a JSON catalogue into skins and price lists, and its icon files into sprites. Read parses
 * the text and runs one Reader over it: List walks the array of a kind, Head or Paint builds an
 * entry with Common checking the shared fields, and a null result leaves the entry out. Refusals
 * in the Reader go through Fail, which logs and clears ok, so Read returns false when anything was
 * refused, though the accepted skins are already in the data. Load fetches the text, calls Read,
 * and then RegisterIcons, which needs the skins in place.
 */
#include "game/skin/SkinCatalogue.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/GameShapes.h"
#include "game/skin/PlayerSkinData.h"
#include "game/songs/SongContent.h"
#include "game/stage/StageFile.h"

namespace Game {

namespace {

using json = nlohmann::json;
using Method = PlayerSkinItemData::UnlockMethod;

// The state of one reading. Its checks log through Fail and then answer nullopt, null or false, so
// callers pass a failure up without logging it again. `file` is a reference, so the string must
// outlive the Reader.
struct Reader {
    const std::string& file;
    bool ok = true;

    void Fail(const std::string& where, const std::string& what) {
        engine::Log::Error("SkinCatalogue: " + file + ": " + where + ": " + what);
        ok = false;
    }

    std::optional<engine::Vector3> Vector(const json& entry, const char* key,
                                          const std::string& where, engine::Vector3 fallback) {
        // Presence is tested first because operator[] on a const json is undefined for a key it
        // does not have. An absent key is no error and gives the fallback.
        if (!entry.contains(key)) return fallback;
        const json& v = entry[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            Fail(where + "." + key, "expected three numbers");
            return std::nullopt;
        }
        return engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }

    // An absent key gives an empty list and a bad one gives nullopt. Read treats them differently:
    // the first empties the system's prices, the second keeps the old ones. One bad price refuses
    // the whole list, as in [0, 100, 2.5]; 100.0 is refused too, because the parser stores it as a
    // floating-point number.
    std::optional<std::vector<int32_t>> Prices(const json& root, const char* key) {
        if (!root.contains(key)) return std::vector<int32_t>{};
        const json& list = root[key];
        if (!list.is_array()) {
            Fail(key, "expected a list of whole numbers");
            return std::nullopt;
        }
        std::vector<int32_t> prices;
        for (const auto& price : list) {
            if (!price.is_number_integer() || price.get<int64_t>() < 0) {
                Fail(key, "expected a list of whole numbers of 0 or more");
                return std::nullopt;
            }
            prices.push_back(price.get<int32_t>());
        }
        return prices;
    }

    // The members every kind has; false (logged) when the entry is left out.
    bool Common(const json& entry, const std::string& where, PlayerSkinItemData& skin) {
        if (!entry.is_object()) {
            Fail(where, "expected an object");
            return false;
        }
        if (!entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty()) {
            Fail(where + ".id", "expected a text that is not empty");
            return false;
        }
        skin.id = entry["id"].get<std::string>();
        // The id joins the position in messages from here on: the third head, with the id Hat, is
        // reported as heads[2] (Hat).
        const std::string at = where + " (" + skin.id + ")";
        if (entry.contains("itemSprite")) {
            if (!entry["itemSprite"].is_string()) {
                Fail(at + ".itemSprite", "expected a text");
                return false;
            }
            skin.itemSprite = entry["itemSprite"].get<std::string>();
        }
        if (entry.contains("unlockMethod")) {
            const json& m = entry["unlockMethod"];
            static const std::pair<const char*, Method> kMethods[] = {{"Direct", Method::Direct},
                                                                      {"VIP", Method::VIP},
                                                                      {"Normal", Method::Normal},
                                                                      {"TV_Man", Method::TV_Man}};
            bool found = false;
            for (const auto& [name, method] : kMethods) {
                // The match is exact and case-sensitive; a value that is not a text matches no
                // name and ends in the error below.
                if (m.is_string() && m.get<std::string>() == name) {
                    skin.unlockMethod = method;
                    found = true;
                }
            }
            if (!found) {
                Fail(at + ".unlockMethod", "expected Direct, VIP, Normal or TV_Man");
                return false;
            }
        }
        if (entry.contains("requireAdTimes")) {
            const json& n = entry["requireAdTimes"];
            // 0 is refused because IsUnlock tests watchAdTimes >= requireAdTimes: with 0 >= 0 a
            // Normal skin would be owned before an ad was watched.
            if (!n.is_number_integer() || n.get<int64_t>() < 1) {
                Fail(at + ".requireAdTimes", "expected a whole number of 1 or more");
                return false;
            }
            skin.requireAdTimes = n.get<int32_t>();
        }
        return true;
    }

    std::optional<engine::Color> Colour(const json& entry, const std::string& where) {
        if (!entry.contains("color") || !entry["color"].is_string()) {
            Fail(where + ".color", "expected a colour \"#RRGGBB\"");
            return std::nullopt;
        }
        auto colour = StageFile::ParseColor(entry["color"].get<std::string>());
        if (!colour) Fail(where + ".color", "expected a colour \"#RRGGBB\"");
        return colour;
    }

    std::shared_ptr<engine::Mesh> Shape(const json& part, const std::string& where) {
        const std::string shape = part.contains("shape") && part["shape"].is_string()
                                      ? part["shape"].get<std::string>()
                                      : std::string();
        std::vector<float> size;
        if (part.contains("size") && part["size"].is_array()) {
            for (const auto& s : part["size"]) {
                if (!s.is_number() || s.get<float>() <= 0.0f) {
                    Fail(where + ".size", "expected numbers above 0");
                    return nullptr;
                }
                size.push_back(s.get<float>());
            }
        }
        using engine::PrimitiveMesh;
        // The name and the number of sizes must both fit. A Box with two sizes falls past all four
        // tests to the shape error, as does a part without a size.
        if (shape == "Sphere" && size.size() == 1) return PrimitiveMesh::Sphere(size[0], 12, 8);
        if (shape == "Box" && size.size() == 3)
            return PrimitiveMesh::Box({size[0], size[1], size[2]});
        if (shape == "Cylinder" && size.size() == 2)
            return PrimitiveMesh::Cylinder(size[0], size[1], 12);
        if (shape == "Disc" && size.size() == 1) return PrimitiveMesh::Disc(size[0], 16);
        Fail(where + ".shape",
             "expected Sphere [radius], Box [x, y, z], Cylinder [radius, height] or Disc "
             "[radius]");
        return nullptr;
    }

    std::shared_ptr<PlayerSkinItemData_Head> Head(const json& entry, const std::string& where) {
        auto head = std::make_shared<PlayerSkinItemData_Head>();
        if (!Common(entry, where, *head)) return nullptr;
        const std::string at = where + " (" + head->id + ")";
        // The skin's own defaults are the fallbacks, so a head without a scale keeps 1, 1, 1. All
        // three are read before the test below, so one load reports every wrong one.
        auto position = Vector(entry, "position", at, head->position);
        auto rotation = Vector(entry, "rotation", at, head->rotation);
        auto scale = Vector(entry, "scale", at, head->scale);
        if (!position || !rotation || !scale) return nullptr;
        head->position = *position;
        head->rotation = *rotation;
        head->scale = *scale;
        std::vector<engine::PrimitiveMesh::Part> parts;
        if (!entry.contains("parts") || !entry["parts"].is_array() || entry["parts"].empty()) {
            Fail(at + ".parts", "expected a list of shapes");
            return nullptr;
        }
        for (size_t i = 0; i < entry["parts"].size(); ++i) {
            const json& part = entry["parts"][i];
            const std::string partAt = at + ".parts[" + std::to_string(i) + "]";
            if (!part.is_object()) {
                Fail(partAt, "expected an object");
                return nullptr;
            }
            auto mesh = Shape(part, partAt);
            auto offset = Vector(part, "offset", partAt, {});
            auto colour = Colour(part, partAt);
            // One bad part refuses the whole head, so a head in the catalogue has all its listed
            // parts.
            if (!mesh || !offset || !colour) return nullptr;
            parts.push_back({mesh, *offset, *colour});
        }
        // Without a running engine the head still joins the catalogue with `obj` empty, and
        // SetHead then leaves the root bare for it. The parts take their colours into the combined
        // mesh, so the material is plain white.
        if (auto* engine = engine::Engine::TryCurrent()) {
            auto* model = engine->CreateTemplate(head->id);
            GameShapes::ShowShaded(model, engine::PrimitiveMesh::Combine(parts, "Head"),
                                   GameShapes::FlatMaterial(head->id, engine::Color::White()));
            head->obj.Reset(model);
        }
        return head;
    }

    // T must derive from PlayerSkinItemData and have a `material` member. Unlike a head's model,
    // the material is made whether or not an engine is running.
    template <class T>
    std::shared_ptr<T> Paint(const json& entry, const std::string& where) {
        auto paint = std::make_shared<T>();
        if (!Common(entry, where, *paint)) return nullptr;
        auto colour = Colour(entry, where + " (" + paint->id + ")");
        if (!colour) return nullptr;
        paint->material = GameShapes::FlatMaterial(paint->id, *colour);
        return paint;
    }

    // Keeps the skins that `make` returns, in file order, and skips the null ones. The result
    // closes up: when heads[1] is refused, heads[2] becomes element 1, while messages keep the
    // file's index. An absent key and a value that is not a list both give an empty result, but
    // the second is logged.
    template <class T, class Make>
    std::vector<std::shared_ptr<T>> List(const json& root, const char* key, Make make) {
        std::vector<std::shared_ptr<T>> out;
        if (!root.contains(key)) return out;
        if (!root[key].is_array()) {
            Fail(key, "expected a list of skins");
            return out;
        }
        for (size_t i = 0; i < root[key].size(); ++i) {
            auto skin = make(root[key][i], std::string(key) + "[" + std::to_string(i) + "]");
            if (skin) out.push_back(std::move(skin));
        }
        return out;
    }
};

}  // namespace

bool SkinCatalogue::Load(PlayerSkinData& data, std::string_view relative) {
    auto text = SongContent::FetchText(relative, true);
    if (!text) return false;
    const bool read = Read(data, *text, std::string(relative));
    // Runs even when Read returned false, since the accepted entries are in the data by then.
    // False can thus mean a single refused field and not an unusable file.
    RegisterIcons(data);
    return read;
}

int SkinCatalogue::RegisterIcons(const PlayerSkinData& data) {
    int registered = 0;
    for (auto kind : {SkinKind::Head, SkinKind::BodyPaint, SkinKind::BoardPaint}) {
        for (auto* skin : data.Skins(kind)) {
            if (skin->itemSprite.empty()) continue;
            // The cast gives null for an empty answer and for a texture of another type, so both
            // take the error path.
            auto texture = std::dynamic_pointer_cast<engine::Texture2D>(
                SongContent::FetchTexture(skin->itemSprite + ".png", true));
            if (!texture) {
                engine::Log::Error("SkinCatalogue: the icon " + skin->itemSprite + ".png of " +
                                   skin->id + " cannot be read");
                continue;
            }
            const engine::Rect all(0, 0, static_cast<float>(texture->width()),
                                   static_cast<float>(texture->height()));
            if (auto sprite = engine::Sprite::Create(texture, all, {0.5f, 0.5f})) {
                // The key has no ".png": it is the string UnlockByAd hands to the reward overlay
                // as iconSprite. Two skins that share an icon count twice.
                engine::Resources::Register(skin->itemSprite, sprite);
                ++registered;
            }
        }
    }
    return registered;
}

bool SkinCatalogue::Read(PlayerSkinData& data, const std::string& text, const std::string& file) {
    // The last argument turns exceptions off: malformed text gives a discarded value instead of a
    // throw, and the data stays untouched.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("SkinCatalogue: " + file + " is not a JSON object");
        return false;
    }
    Reader reader{file};
    if (auto prices = reader.Prices(root, "gachaPrice_head")) data.gachaPrice_head = *prices;
    if (auto prices = reader.Prices(root, "gachaPrice_body")) data.gachaPrice_body = *prices;
    if (auto prices = reader.Prices(root, "gachaPrice_board")) data.gachaPrice_board = *prices;
    // The lists are replaced as a whole, so raw skin pointers taken earlier must not be kept
    // across a Read. The new skins have default stored members; their saved state, playerSkinData
    // and audioController are not filled in here.
    data.headDatas = reader.List<PlayerSkinItemData_Head>(
        root, "heads", [&](const json& e, const std::string& w) { return reader.Head(e, w); });
    data.bodyPaintDatas = reader.List<PlayerSkinItemData_BodyPaint>(
        root, "bodyPaints", [&](const json& e, const std::string& w) {
            return reader.Paint<PlayerSkinItemData_BodyPaint>(e, w);
        });
    data.boardPaintDatas = reader.List<PlayerSkinItemData_BoardPaint>(
        root, "boardPaints", [&](const json& e, const std::string& w) {
            return reader.Paint<PlayerSkinItemData_BoardPaint>(e, w);
        });
    return reader.ok;
}

}  // namespace Game

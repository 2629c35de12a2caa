/*
 * Keeps a small skin catalogue in public fields that a test can edit directly. PickNotOwned
 * chooses among ids absent from `owned`, which Unlock and OwnAll fill; picking does not take
 * ownership, so an id can come up again until it is unlocked.
 */
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/services/LuckyDrawSkins.h"

namespace game_test {

// Skins for the lucky draw's tests: a few ids per kind, owned by hand; the pick draws from the
// engine's random source among the kind's unowned ids. Every call is recorded.
class FakeLuckyDrawSkins : public Game::ILuckyDrawSkins {
  public:
    using Kind = Game::LuckyDrawSkinKind;
    std::map<Kind, std::vector<std::string>> ids = {
        {Kind::Head, {"Head_01", "Head_02", "Head_03"}},
        {Kind::Body, {"BodyPaint_01", "BodyPaint_02"}},
        {Kind::Board, {"BoardPaint_01", "BoardPaint_02"}}};
    // One set serves all kinds and ownership checks ignore the kind, so ids must be unique across
    // kinds.
    std::set<std::string> owned;
    // Holds picks and unlocks in order, such as "pick head" then "unlock Head_02".
    std::vector<std::string> calls;

    std::string PickNotOwned(Kind kind) override {
        calls.push_back("pick " + Name(kind));
        std::vector<std::string> free;
        for (const auto& id : ids[kind])
            if (!owned.count(id)) free.push_back(id);
        // Must precede the draw, since indexing an empty list would be out of bounds.
        if (free.empty()) return "";
        return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    }
    bool IsKnown(Kind kind, const std::string& id) const override {
        const auto& list = ids.at(kind);
        for (const auto& x : list)
            if (x == id) return true;
        return false;
    }
    bool IsOwned(Kind, const std::string& id) const override { return owned.count(id) > 0; }
    void Unlock(Kind, const std::string& id) override {
        calls.push_back("unlock " + id);
        owned.insert(id);
    }
    std::string Sprite(Kind, const std::string& id) const override { return "Sprite/" + id; }
    void OwnAll(Kind kind) {
        for (const auto& id : ids[kind]) owned.insert(id);
    }

    static std::string Name(Kind kind) {
        // Indexed by the enum's numeric value, so the order must match LuckyDrawSkinKind.
        static constexpr std::array<const char*, 3> kNames = {"head", "body", "board"};
        return kNames[static_cast<size_t>(kind)];
    }
};

}  // namespace game_test

/*
 * Checks that a switch shows or hides its objects by the stored effects level: the objects of
 * entry i are active exactly when the level is at least i. Each test stores a level and builds
 * switches through Make, which wakes them at that level. Storing another level changes no object
 * until RefreshAll runs, so the order is store, refresh, check.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/GameObject.h"
#include "game/GameFixture.h"
#include "game/SettingController.h"
#include "game/render/VFXLevelSwitch.h"

namespace {

using Game::VFXLevelSwitch;

class VFXLevelSwitchTest : public game_test::GameTest {
  protected:
    VFXLevelSwitchTest() { scene = E().CreateScene("Game"); }

    static void SetLevel(int level) {
        Game::SettingController::SetSetting(Game::SettingController::IntSetting::VFXInt, level);
    }

    // A switch with one object per level, woken at the current level.
    struct Made {
        VFXLevelSwitch* s = nullptr;
        std::array<engine::GameObject*, 3> objs{};
        std::array<bool, 3> Active() const {
            return {objs[0]->activeSelf(), objs[1]->activeSelf(), objs[2]->activeSelf()};
        }
    };
    Made Make(const char* name) {
        Made m;
        auto* go = engine::GameObject::Create(name, scene);
        // The object stays inactive until all three entries are filled, because the switch applies
        // the level as it wakes and would otherwise find them empty.
        go->SetActive(false);
        m.s = go->AddComponent<VFXLevelSwitch>();
        for (int i = 0; i < 3; ++i) {
            m.objs[i] = engine::GameObject::Create(std::string(name) + std::to_string(i), scene);
            m.s->vfxLevelObjs[i].objs.emplace_back(m.objs[i]);
        }
        go->SetActive(true);
        return m;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(VFXLevelSwitchTest, OnWakingEachEntryIsShownExactlyFromItsLevelOn) {
    struct Case {
        int level;
        std::array<bool, 3> active;
    };
    const Case cases[] = {
        {0, {true, false, false}},
        {1, {true, true, false}},
        {2, {true, true, true}},
    };
    for (const auto& c : cases) {
        SetLevel(c.level);
        auto m = Make("Switch");
        EXPECT_EQ(m.Active(), c.active) << "level " << c.level;
    }
}

TEST_F(VFXLevelSwitchTest, RefreshAllAppliesANewLevelToEveryLiveSwitch) {
    SetLevel(2);
    auto a = Make("A");
    auto b = Make("B");
    EXPECT_EQ(VFXLevelSwitch::switchs.size(), 2u);
    SetLevel(1);
    EXPECT_EQ(a.Active(), (std::array<bool, 3>{true, true, true}));  // not until refreshed
    VFXLevelSwitch::RefreshAll();
    EXPECT_EQ(a.Active(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(b.Active(), (std::array<bool, 3>{true, true, false}));
}

TEST_F(VFXLevelSwitchTest, ADestroyedSwitchLeavesTheListAndIsSkipped) {
    SetLevel(2);
    auto a = Make("A");
    auto b = Make("B");
    engine::EngineObject::DestroyImmediate(a.s->gameObject());
    EXPECT_EQ(VFXLevelSwitch::switchs.size(), 1u);
    SetLevel(0);
    VFXLevelSwitch::RefreshAll();
    // The level objects stand on their own in the scene, not under the switch, so they outlive it
    // and keep the state of level 2.
    EXPECT_EQ(a.Active(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(b.Active(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(VFXLevelSwitchTest, AMissingOrDestroyedObjectInAnEntryIsIgnored) {
    SetLevel(2);
    auto a = Make("A");
    // Entry 1 now holds its live object and a null, entry 2 only a destroyed object. The refresh
    // has to pass over both.
    a.s->vfxLevelObjs[1].objs.emplace_back(nullptr);
    engine::EngineObject::DestroyImmediate(a.objs[2]);
    SetLevel(1);
    VFXLevelSwitch::RefreshAll();
    // Active() would read the destroyed objs[2], so the two live objects are checked one by one.
    EXPECT_TRUE(a.objs[0]->activeSelf());
    EXPECT_TRUE(a.objs[1]->activeSelf());
    SetLevel(0);
    VFXLevelSwitch::RefreshAll();
    EXPECT_FALSE(a.objs[1]->activeSelf());
}

}  // namespace

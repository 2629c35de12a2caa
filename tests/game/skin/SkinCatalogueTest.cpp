/*
 * Drives the skin catalogue reader and the skin system's start-up checks, judging both by what
 * ends up in the catalogue and by what reaches the log. Tests shape the fixture's catalogue by
 * hand or replace it through SkinCatalogue::Read, and Start then runs the checks on whatever the
 * lists hold at that moment. Bad entries are expected to be logged and left out while good ones
 * stay, whereas text that is no JSON object must leave the catalogue untouched. The last test
 * applies the same checks to the real content directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/Sprite.h"
#include "engine/render/Material.h"
#include "game/skin/SkinCatalogue.h"
#include "game/skin/SkinFixture.h"
#include "game/songs/SongContent.h"
#include "support/LogCapture.h"

namespace {

using Game::PlayerSkinData;
using Game::PlayerSkinItemData;
using Game::SkinCatalogue;
using Game::SkinKind;
using Method = PlayerSkinItemData::UnlockMethod;

class SkinCatalogueTest : public game_test::SkinTest {
  protected:
    // Zero Normal skins leaves one default per kind, and the list sizes expected below count on
    // that.
    SkinCatalogueTest() : SkinTest(0) {}
    testing_support::LogCapture log;
};

TEST_F(SkinCatalogueTest, ADuplicateIdIsLoggedWithItsKindAndTheFirstIsKept) {
    auto* first = AddBody("BodyPaint_07", Method::Normal);
    first->requireAdTimes = 5;
    // The two entries differ only in requireAdTimes, so the 5 or 9 found later tells which of them
    // survived.
    AddBody("BodyPaint_07", Method::Normal)->requireAdTimes = 9;
    Start();
    EXPECT_TRUE(log.sink->Contains("body paint id \"BodyPaint_07\" is listed more than once",
                                   engine::LogLevel::Error));
    // Two entries remain: the fixture's default body and the first BodyPaint_07.
    ASSERT_EQ(skins.Skins(SkinKind::BodyPaint).size(), 2u);
    EXPECT_EQ(skins.FindSkin(SkinKind::BodyPaint, "BodyPaint_07")->requireAdTimes, 5);
}

TEST_F(SkinCatalogueTest, AMissingDefaultAndAnEmptyPriceListAreLoggedByKind) {
    // Clearing also drops the default the fixture added, so Head_01 becomes the only head and the
    // default id has no entry.
    skins.headDatas.clear();
    AddHead("Head_01", Method::Normal);
    skins.gachaPrice_board.clear();
    Start();
    EXPECT_TRUE(log.sink->Contains("head catalogue has no default skin \"Head_00\"",
                                   engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("board paint price list is empty", engine::LogLevel::Error));
    // The body lists were left alone, so an error naming them would mean the kinds are mixed up.
    EXPECT_FALSE(log.sink->Contains("body paint", engine::LogLevel::Error));
    // The worn head falls back to the default id even though no skin has it.
    EXPECT_EQ(skins.playerStatus->CurrentHead(), "Head_00");
    EXPECT_EQ(skins.GetHeadData("Head_00"), nullptr);
}

TEST_F(SkinCatalogueTest, AFileReplacesTheCatalogueAndItsBadEntriesAreLoggedAndLeftOut) {
    const std::string text = R"({
      "gachaPrice_head": [0, 50], "gachaPrice_body": [10], "gachaPrice_board": "free",
      "heads": [
        {"id": "Head_00", "unlockMethod": "Direct",
         "parts": [{"shape": "Sphere", "size": [0.1], "color": "#FFCC94"}]},
        {"id": "Head_01", "position": [0, 0.1, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "parts": [{"shape": "Box", "size": [0.2, 0.2, 0.2], "offset": [0, 0, 0],
                    "color": "#00FF00"}]},
        {"id": "Head_02", "parts": [{"shape": "Cone", "size": [1], "color": "#00FF00"}]},
        {"unlockMethod": "Normal", "parts": []}
      ],
      "bodyPaints": [
        {"id": "BodyPaint_00", "unlockMethod": "Direct", "color": "#FF0000"},
        {"id": "BodyPaint_01", "unlockMethod": "Sometimes", "color": "#00FF00"},
        {"id": "BodyPaint_02", "requireAdTimes": 2, "color": "#0000FF", "itemSprite": "I/B2"}
      ],
      "boardPaints": [{"id": "BoardPaint_00", "unlockMethod": "TV_Man", "color": "nope"}]
    })";
    // False reports that something was rejected, not that nothing was loaded: the checks below
    // find the good entries in place.
    EXPECT_FALSE(SkinCatalogue::Read(skins, text, "Skins/Test.json"));
    // Prices are read list by list, so the text given for the board prices does not stop the head
    // and body lists from being replaced.
    EXPECT_EQ(skins.gachaPrice_head, (std::vector<int32_t>{0, 50}));
    EXPECT_EQ(skins.gachaPrice_body, (std::vector<int32_t>{10}));
    EXPECT_TRUE(log.sink->Contains("Skins/Test.json: gachaPrice_board", engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("heads[2] (Head_02).parts[0].shape", engine::LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("heads[3].id", engine::LogLevel::Error));
    EXPECT_TRUE(
        log.sink->Contains("bodyPaints[1] (BodyPaint_01).unlockMethod", engine::LogLevel::Error));
    EXPECT_TRUE(
        log.sink->Contains("boardPaints[0] (BoardPaint_00).color", engine::LogLevel::Error));
    // Of four heads, the one with the unknown shape "Cone" and the one without an id are dropped,
    // which puts Head_01 at index 1.
    ASSERT_EQ(skins.headDatas.size(), 2u);
    auto& head = *skins.headDatas[1];
    EXPECT_EQ(head.id, "Head_01");
    // Head_01 names no unlockMethod, so this also fixes Normal as the value for an absent one.
    EXPECT_EQ(head.unlockMethod, Method::Normal);
    EXPECT_EQ(head.rotation.y, 90.0f);
    EXPECT_EQ(head.scale.x, 2.0f);
    ASSERT_NE(head.obj.Get(), nullptr);
    EXPECT_TRUE(head.obj.Get()->IsTemplate());
    // BodyPaint_01 falls out for its unknown unlock method, so index 1 holds BodyPaint_02.
    ASSERT_EQ(skins.bodyPaintDatas.size(), 2u);
    auto& paint = *skins.bodyPaintDatas[1];
    EXPECT_EQ(paint.requireAdTimes, 2);
    EXPECT_EQ(paint.itemSprite, "I/B2");
    ASSERT_NE(paint.material, nullptr);
    EXPECT_EQ(paint.material->color(), engine::Color(0, 0, 1, 1));
    // The only board paint listed was rejected, and the fixture's own default does not survive the
    // replacement either.
    EXPECT_TRUE(skins.boardPaintDatas.empty());
}

TEST_F(SkinCatalogueTest, TextThatIsNotAnObjectChangesNothing) {
    // The fixture's catalogue: the three defaults.
    for (const char* text : {"", "[1, 2]", "{\"heads\": "}) {
        // The three texts are empty, valid JSON of the wrong type, and an object cut off in the
        // middle.
        EXPECT_FALSE(SkinCatalogue::Read(skins, text, "Skins/Bad.json")) << text;
        EXPECT_EQ(skins.headDatas.size(), 1u) << text;
    }
    EXPECT_TRUE(log.sink->Contains("Skins/Bad.json is not a JSON object", engine::LogLevel::Error));
}

// The shipped catalogue, read as the game reads it, holds to the catalogue's rules.
TEST_F(SkinCatalogueTest, TheShippedCatalogueHoldsTheDefaultsUniqueIdsAndPricesOfEveryKind) {
    std::ifstream file(std::string(RIDER_SOURCE_CONTENT) + "/" +
                       PlayerSkinData::kDefaultCatalogueFile);
    ASSERT_TRUE(file) << PlayerSkinData::kDefaultCatalogueFile;
    std::stringstream text;
    text << file.rdbuf();
    // Start must follow Read, so that its checks for defaults and prices look at the shipped
    // entries and not at the fixture's.
    ASSERT_TRUE(SkinCatalogue::Read(skins, text.str(), PlayerSkinData::kDefaultCatalogueFile));
    Start();
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty())
        << log.sink->Messages(engine::LogLevel::Warning).front();
    const std::pair<SkinKind, const char*> kinds[] = {
        {SkinKind::Head, PlayerSkinData::DefaultHeadId},
        {SkinKind::BodyPaint, PlayerSkinData::DefaultBodyId},
        {SkinKind::BoardPaint, PlayerSkinData::DefaultBoardId}};
    for (const auto& [kind, defaultId] : kinds) {
        SCOPED_TRACE(defaultId);
        auto* fallback = skins.FindSkin(kind, defaultId);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->unlockMethod, Method::Direct);
        EXPECT_FALSE(skins.GachaPrices(kind).empty());
        // A first price of 0 makes the first draw of each kind free.
        EXPECT_EQ(skins.GachaPrices(kind).front(), 0);
        std::set<std::string> ids;
        std::map<Method, int> methods;
        for (auto* skin : skins.Skins(kind)) {
            // insert returns false in second for an id already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(ids.insert(skin->id).second) << skin->id;
            ++methods[skin->unlockMethod];
            EXPECT_FALSE(skin->itemSprite.empty()) << skin->id;
        }
        // operator[] yields 0 for a method no skin uses, so a missing group fails the comparison
        // here.
        EXPECT_GE(methods[Method::Normal], 3);
        EXPECT_EQ(methods[Method::VIP], 1);
        EXPECT_EQ(methods[Method::TV_Man], 1);
    }
    for (auto& head : skins.headDatas) EXPECT_NE(head->obj.Get(), nullptr) << head->id;
    // Every icon is in the content, and the icons become sprites.
    Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
    // The count covers the icons of all three kinds together and has to change when skins with
    // icons are added to or removed from the shipped catalogue.
    EXPECT_EQ(SkinCatalogue::RegisterIcons(skins), 24);
    EXPECT_NE(engine::Resources::Load<engine::Sprite>("Skins/Icons/Head_TV"), nullptr);
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
    for (auto& paint : skins.bodyPaintDatas) EXPECT_NE(paint->material, nullptr) << paint->id;
    for (auto& paint : skins.boardPaintDatas) EXPECT_NE(paint->material, nullptr) << paint->id;
}

}  // namespace

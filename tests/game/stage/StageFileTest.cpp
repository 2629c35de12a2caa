/*
 * These tests cover the way from backdrop JSON to the controller's list of sets. Parse and
 * ParseColor are fed text directly, Load reads one shipped file, and LoadAll builds the whole
 * list, from the shipped files or from a temporary folder written by the test. Bad structure
 * refuses a file and out-of-range numbers are clamped, and in both cases the log must name the
 * file and the field. A refused file costs only its own backdrop, and the controller falls back to
 * the first one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StageFixture.h"
#include "engine/render/Material.h"
#include "game/songs/SongContent.h"
#include "support/PrefsFixture.h"

namespace stage_test {
namespace {

using Game::StageFile::Parse;

// A whole backdrop file with `extra` fields after the id.
std::string File(const std::string& id, const std::string& extra = "") {
    // Gives a colour to every name in kMaterialNames, because a missing one is itself an error and
    // would hide the fault a case is about.
    std::string notes;
    for (const char* name : Game::EnvironmentController::kMaterialNames)
        notes += std::string(notes.empty() ? "" : ", ") + "\"" + name + "\": \"#FF8000\"";
    // `extra` is pasted in right after the notes, so it has to bring its own leading comma.
    return R"({"id": ")" + id + R"(", "notes": {)" + notes + "}" + extra + "}";
}

TEST(StageFile, ColoursAreHexWithAnOptionalAlpha) {
    // Each pair of digits is divided by 255: 80 is 128 / 255, and 33 in the alpha place is 51 /
    // 255. Without an alpha pair the colour is opaque.
    EXPECT_EQ(Game::StageFile::ParseColor("#FF0080"), engine::Color(1, 0, 128.0f / 255, 1));
    EXPECT_EQ(Game::StageFile::ParseColor("#00FF0033"), engine::Color(0, 1, 0, 51.0f / 255));
    // In order: empty, no hash, five digits, seven digits, letters that are not hex, and ten
    // digits. Just six or eight digits are accepted.
    for (const char* bad : {"", "FF0080", "#FF008", "#FF00800", "#GG0080", "#ff0080ff00"})
        EXPECT_FALSE(Game::StageFile::ParseColor(bad).has_value()) << bad;
}

// The expected values are those of the shipped Orange file, so changing its colours or timings
// means changing this test too.
TEST_F(StageTest, AShippedBackdropFileReadsWithItsStepsColoursAndTimings) {
    auto d = Game::StageFile::Load("Orange");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->id, "Orange");
    EXPECT_EQ(d->steps.size(), 4u);
    EXPECT_EQ(d->steps[0].layer, *Game::StageFile::ParseColor("#2A1004"));
    EXPECT_EQ(d->noteColors[3], *Game::StageFile::ParseColor("#4AD8FF"));  // NoteBlock_Normal
    EXPECT_FLOAT_EQ(d->fadeOpenTime, 0.8f);
    EXPECT_EQ(d->spectrumBars.size(), 4u);
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

TEST_F(StageTest, AFileThatIsNotABackdropIsRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string why;
    };
    // Most cases are a whole valid file with one fault added, so the message can only come from
    // that fault. The last one repeats the notes key, and its expected message comes from the
    // second object.
    const Case cases[] = {
        {"{\"id\": \"X\", ", "is not JSON"},
        {"[1, 2]", "the file is not an object"},
        {File("X", R"(, "bloomColor": 3)"), "bloomColor is not a colour text"},
        {File("X", R"(, "bloomColor": "red")"), "bloomColor \"red\" is not a colour"},
        {File("X", R"(, "steps": [{"accent": "#FFFFFF"}])"), "steps[0] has no layer colour"},
        {File("X", R"(, "steps": [{"layer": "#FFFFFF", "glow": 1}])"),
         "steps[0].glow is not a field"},
        {File("X", R"(, "wind": 1)"), "wind is not a field of a backdrop"},
        {File("X", R"(, "spectrum": {"bars": [[1]]})"),
         "spectrum.bars[0] must be [first bin, last bin]"},
        {File("X", R"(, "fadeShadow": {"max": "big"})"), "fadeShadow.max is not a number"},
        {R"({"notes": {}})", "it has no id"},
        {R"({"id": "X"})", "notes has no colour for NoteBlock_Arrow"},
        {File("X", R"(, "notes": {"NoteBlock_Glass": "#FFFFFF"})"),
         "notes.NoteBlock_Glass names no note material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without clearing, a message from an earlier case could satisfy the checks of this one.
        log.sink->Clear();
        EXPECT_FALSE(Parse(c.text, "Stages/X.json").has_value());
        EXPECT_TRUE(log.sink->Contains("Stage file Stages/X.json")) << c.why;
        EXPECT_TRUE(log.sink->Contains(c.why)) << c.why;
    }
}

// A number out of range does not cost the backdrop: it is corrected and the file still loads,
// unlike the faults in the test above.
TEST_F(StageTest, OutOfRangeSceneKitValuesAreClampedAtLoadNamingTheFile) {
    auto d =
        Parse(File("X", R"(, "spectrum": {"bars": [[60, 80], [9, 2]], "smooth": 5, "amplify": -1},
                              "gridHint": {"farDistance": 0}, "fadeShadow": {"openTime": -2})"),
              "Stages/X.json");
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->spectrumBars.size(), 2u);
    // The top bin is 63, so [60, 80] is cut to 60 to 63. The reversed pair [9, 2] is put in order
    // and not dropped.
    EXPECT_EQ(d->spectrumBars[0], (Game::SpectrumRange{60, 63}));
    EXPECT_EQ(d->spectrumBars[1], (Game::SpectrumRange{2, 9}));
    // Smooth goes from 5 down to 1, amplify from -1 up to 0, the far distance from 0 up to 2 and
    // the opening time from -2 up to 0.
    EXPECT_FLOAT_EQ(d->spectrumSmooth, 1.0f);
    EXPECT_FLOAT_EQ(d->spectrumAmplify, 0.0f);
    EXPECT_FLOAT_EQ(d->hintFarDistance, 2.0f);
    EXPECT_FLOAT_EQ(d->fadeOpenTime, 0.0f);
    for (const char* field : {"spectrum.bars[0]", "spectrum.bars[1]", "spectrum.smooth",
                              "spectrum.amplify", "gridHint.farDistance", "fadeShadow.openTime"})
        EXPECT_TRUE(log.sink->Contains(field)) << field;
    // Six corrected values give six messages, each with the file's name. A seventh would mean that
    // a good value was reported too.
    EXPECT_EQ(log.sink->Count("Stages/X.json"), 6u);
}

// Points the built-in content at an empty temporary folder, so LoadAll finds just the files a test
// writes. The folder is a member and therefore exists before the constructor body uses its path.
class StageLoading : public StageTest {
  protected:
    StageLoading() { Game::SongContent::SetBuiltInRoot(content.path); }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(content.path / "Stages");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the loader reads it. Binary mode keeps the bytes as given.
        std::ofstream(content.path / "Stages" / (name + ".json"), std::ios::binary) << text;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& set : controller->environmentData->allEnvironmentSets)
            ids.push_back(set->id);
        return ids;
    }
    testing_support::TempFolder content;
};

TEST_F(StageLoading, MissingMalformedAndRepeatedBackdropsAreLeftOutAndTheFirstStandsIn) {
    Write("Purple", File("Purple"));
    Write("BlueGreen", "{ broken");
    Write("Orange", File("Purple"));  // the id of an earlier file
    Write("RedBlack", File("RedBlack"));
    // No OldGray file.
    controller->environmentData =
        Game::StageBuilder::LoadAll({controller, rider->transform(), nullptr});
    // The two good files keep their loading order. Orange.json is well formed but repeats an id,
    // and the earlier file wins.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Purple", "RedBlack"}));
    EXPECT_TRUE(log.sink->Contains("Stage file Stages/BlueGreen.json is not JSON"));
    EXPECT_TRUE(log.sink->Contains("Stages/Orange.json: the id Purple is already taken"));
    EXPECT_TRUE(log.sink->Contains("Stages/OldGray.json"));
    // The enum value still exists though its file does not, so the request goes through the same
    // fallback as an unknown name and gets Purple.
    controller->SetEnviromentSet(Game::EnvironmentController::EnvSetType::OldGray);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->id, "Purple");
    EXPECT_TRUE(
        log.sink->Contains("Can't find environment : OldGray | Use First environment instead"));
}

TEST_F(StageLoading, WithoutAnyBackdropFileTheRunPlaysWithoutAStage) {
    controller->environmentData =
        Game::StageBuilder::LoadAll({controller, rider->transform(), nullptr});
    EXPECT_TRUE(Ids().empty());
    controller->SetEnviromentSet("Purple");
    // Asked twice on purpose: the second request must not log the message again.
    controller->SetEnviromentSet("Purple");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(log.sink->Count("there is no stage backdrop at all"), 1u);
}

TEST_F(StageTest, EveryShippedBackdropLoadsWithItsOwnNoteColoursAndStepColours) {
    controller->environmentData =
        Game::StageBuilder::LoadAll({controller, rider->transform(), nullptr});
    std::vector<std::string> ids;
    for (const auto& set : controller->environmentData->allEnvironmentSets) ids.push_back(set->id);
    // The order is part of the check, since the first set is the one that stands in for a missing
    // backdrop.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"Purple", "BlueGreen", "Orange", "RedBlack", "OldGray"}));
    const auto& sets = controller->environmentData->allEnvironmentSets;
    for (size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(sets[i]->id);
        EXPECT_GE(sets[i]->stepBGMasks.size(), 3u);
        // Starting at i + 1 compares each pair once, ten pairs for five backdrops, and never a set
        // with itself.
        for (size_t j = i + 1; j < sets.size(); ++j) {
            EXPECT_NE(sets[i]->NoteBlock_Normal->color(), sets[j]->NoteBlock_Normal->color());
            EXPECT_NE(sets[i]->bloomColor, sets[j]->bloomColor);
        }
    }
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace stage_test

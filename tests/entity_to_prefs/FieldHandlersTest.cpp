/*
 * Checks how each member type is turned into stored form and back, going through PrefsMapper on a
 * Record instead of calling the encoders directly. The fixture's provider shows the raw entries
 * and its log sink the warnings, so tests can write odd text under a key, load, and see both the
 * member and what stays stored. Together they fix the exact written forms, the looser forms
 * accepted on reading, and the rule that text which cannot be decoded changes neither the member
 * nor the entry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "entity_to_prefs/MapperEntities.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/BoolFieldHandler.h"
#include "entity_to_prefs/field_handlers/DateTimeFieldHandler.h"
#include "entity_to_prefs/field_handlers/ListOfBoolsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfIntsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfStringsHandler.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"
#include "entity_to_prefs/field_handlers/Vector2FieldHandler.h"
#include "entity_to_prefs/field_handlers/Vector3FieldHandler.h"
#include "support/PrefsFixture.h"

namespace {

using EntityToPrefs::PrefsMapper;
using namespace mapper_test;

// The mapper learns about members from the type registry, so the entities are registered before
// any test body runs.
class FieldHandlersTest : public testing_support::PrefsTest {
  protected:
    FieldHandlersTest() { RegisterMapperEntities(engine::TypeRegistry::Global()); }

    // Builds the full key, for example "__entity.Record.k.pack". The "k" has to match the id set
    // in Saved and Loaded.
    static std::string Key(const char* member) {
        return std::string("__entity.Record.k.") + member;
    }

    // Fills and saves a record, then returns it so that a test can compare the loaded members with
    // the ones written.
    Record Saved(const std::function<void(Record&)>& fill) {
        Record r;
        r.id = "k";
        fill(r);
        PrefsMapper::Save(r);
        return r;
    }
    // Loads into a newly made record, so any member that differs from its default must have come
    // from the store.
    Record Loaded() {
        Record r;
        r.id = "k";
        PrefsMapper::Load(r);
        return r;
    }
};

TEST_F(FieldHandlersTest, EveryPrefixedTypeIsStoredInItsFormAndRoundTrips) {
    // The 123 milliseconds and the UTC kind are there to show that neither is lost on the way.
    const auto utc =
        engine::DateTimeTicks::FromUnixMillis(1'703'548'800'123, engine::DateTimeKind::Utc);
    Record saved = Saved([&](Record& r) {
        r.passed = true;
        r.when = utc;
        r.plainDate = engine::DateTime::FromParts(2026, 12, 26, 3, 4, 5);
        r.offset = {1.5f, -2.0f};
        r.position = {0.1f, 2.0f, -3.25f};
        r.prizes = {3, 0, 7};
        r.tags = {"a", "b c"};
        r.flags = {true, false, true};
        r.pack = SongPackType::B;
    });
    struct Case {
        const char* member;
        std::string stored;
    };
    // Prefixed types are written as a tag followed by text, with ';' between parts. A date is its
    // tick count with the kind in the top bits, so UTC adds bit 62. The enumeration has no prefix
    // and is stored by member name.
    const Case cases[] = {
        {"passed", "__bool.True"},
        {"when", "__dt." + std::to_string(utc.ticks | (int64_t{1} << 62))},
        {"offset", "__v2.1.5;-2"},
        {"position", "__v3.0.1;2;-3.25"},
        {"prizes", "__li.3;0;7"},
        {"tags", "__ls.a;b c"},
        {"flags", "__lb.True;False;True"},
        {"pack", "B"},
    };
    for (const auto& c : cases) EXPECT_EQ(Stored(Key(c.member)), c.stored) << c.member;
    // Text and whole numbers also go in without a prefix, and members that were never set are
    // written with their defaults. "<int 0>" is how the fixture shows an entry stored as an int.
    EXPECT_EQ(Stored(Key("title")), "untitled");
    EXPECT_EQ(Stored(Key("count")), "<int 0>");

    Record back = Loaded();
    EXPECT_TRUE(back.passed);
    EXPECT_EQ(back.when, utc);  // kind included
    EXPECT_EQ(back.plainDate, saved.plainDate);
    EXPECT_EQ(back.offset, saved.offset);
    EXPECT_EQ(back.position, saved.position);
    EXPECT_EQ(back.prizes, saved.prizes);
    EXPECT_EQ(back.tags, saved.tags);
    EXPECT_EQ(back.flags, saved.flags);
    EXPECT_EQ(back.pack, SongPackType::B);
}

TEST_F(FieldHandlersTest, AnOnOffKeyHoldingTheIntFormOrOtherLetterCaseDecodes) {
    // An entry of type int is accepted for a bool member, with 1 meaning true.
    provider->SetInt(Key("passed"), 1);
    EXPECT_TRUE(Loaded().passed);
    provider->SetString(Key("passed"), "__bool. false ");
    Record r;
    r.id = "k";
    // Starts as true, so the false below can only come from decoding; spaces around the word and
    // its lower case do not matter.
    r.passed = true;
    PrefsMapper::Load(r);
    EXPECT_FALSE(r.passed);
    // The prefix may be missing as well.
    provider->SetString(Key("passed"), "TRUE");
    EXPECT_TRUE(Loaded().passed);
}

TEST_F(FieldHandlersTest, AnOnOffTextThatDoesNotParseFallsBackToTheIntFormWithAWarning) {
    provider->SetString(Key("passed"), "__bool.maybe");
    EXPECT_FALSE(Loaded().passed);
    EXPECT_TRUE(log.sink->Contains("__bool.maybe", engine::LogLevel::Warning));
    // Reading never repairs the entry: the odd text stays as it was.
    EXPECT_EQ(Stored(Key("passed")), "__bool.maybe");
}

TEST_F(FieldHandlersTest, AnEmptyListRemovesItsKeyAndTheNextLoadLeavesTheMemberAsCreated) {
    Saved([](Record& r) { r.prizes = {1}; });
    ASSERT_TRUE(provider->HasKey(Key("prizes")));
    // An empty list is stored as no key at all, so this save has to remove the entry left by the
    // first one.
    Saved([](Record& r) { r.prizes = {}; });
    EXPECT_FALSE(provider->HasKey(Key("prizes")));
    Record r;
    r.id = "k";
    // Prefilled to show that a missing key is not read as an empty list: the items survive the
    // load.
    r.prizes = {9, 9};
    PrefsMapper::Load(r);
    EXPECT_EQ(r.prizes, (std::vector<int32_t>{9, 9}));
}

TEST_F(FieldHandlersTest, AListTextShorterThanItsPrefixOrTheBarePrefixDecodesAsAnEmptyList) {
    // Here the key exists, so unlike the missing key above the load does replace the member, and
    // the prefilled 4 must go.
    for (const char* text : {"", "__l", "__li."}) {
        provider->SetString(Key("prizes"), text);
        Record r;
        r.id = "k";
        r.prizes = {4};
        PrefsMapper::Load(r);
        EXPECT_TRUE(r.prizes.empty()) << text;
    }
}

TEST_F(FieldHandlersTest, TextItemsHoldingTheSeparatorDoNotReadBackItemForItem) {
    Saved([](Record& r) { r.tags = {"a;b", "c"}; });
    // The items are joined without escaping: "a;b" and "c" become "a;b;c", which splits into three
    // on reading.
    EXPECT_EQ(Loaded().tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(log.sink->Contains("holds the separator", engine::LogLevel::Warning));
}

TEST_F(FieldHandlersTest, AnEmptyDateTextDecodesToTheZeroDate) {
    provider->SetString(Key("when"), "");
    provider->SetString(Key("plainDate"), "__dt.");
    Record r;
    r.id = "k";
    // A non-zero start proves that the empty text was decoded and not skipped.
    r.when = engine::DateTimeTicks::FromUnixMillis(5);
    PrefsMapper::Load(r);
    EXPECT_EQ(r.when, engine::DateTimeTicks{});
    // The zero date is the first of January of year 1.
    EXPECT_EQ(r.plainDate.Year(), 1);
    EXPECT_EQ(r.plainDate.Month(), 1);
    EXPECT_EQ(r.plainDate.Day(), 1);
}

TEST_F(FieldHandlersTest, ALocalDateComesBackInTheDevicesCurrentOffset) {
    // The second argument is the offset from UTC in seconds, here 8 hours.
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(0, 8 * 3600));
    const auto local =
        engine::DateTimeTicks::FromUnixMillis(1'000'000'000'000, engine::DateTimeKind::Local);
    Saved([&](Record& r) { r.when = local; });
    // Finding the text at position 0 means the entry starts with it. The minus sign appears
    // because the local kind uses the top bit of the signed 64-bit value.
    EXPECT_EQ(Stored(Key("when")).rfind("__dt.-", 0), 0u);
    EXPECT_EQ(Loaded().when, local);
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(0, 3600));
    // The stored moment stays the same while the offset drops from 8 hours to 1, so the local
    // reading is 7 hours earlier.
    EXPECT_EQ(Loaded().when.ticks, local.ticks - 7 * 3600 * engine::DateTimeTicks::kTicksPerSecond);
}

TEST_F(FieldHandlersTest, AnEnumerationReadsItsMemberNameOrADecimalValue) {
    provider->SetString(Key("pack"), "Last");
    EXPECT_EQ(Loaded().pack, SongPackType::Last);
    // Decimal text is matched against the numeric value, and C is 2.
    provider->SetString(Key("pack"), "2");
    EXPECT_EQ(Loaded().pack, SongPackType::C);
}

TEST_F(FieldHandlersTest, BadStoredTextKeepsTheMemberLogsAndLeavesTheStoredText) {
    struct Case {
        const char* member;
        const char* text;
    };
    // Each entry fails in one way: no number, a stray letter after the largest 64-bit value, a
    // missing component or prefix, a number beyond 32 bits, another list type's prefix, or an
    // enumeration name in the wrong case or empty.
    const Case cases[] = {
        {"when", "__dt.abc"},
        {"when", "__dt.9223372036854775807x"},
        {"offset", "__v2.1"},
        {"offset", "1;2"},
        {"position", "__v3.1;2;x"},
        {"prizes", "__li.1;x"},
        {"prizes", "__li.99999999999"},
        {"prizes", "__ls.1;2"},
        {"flags", "__lb.True;maybe"},
        {"pack", "b"},
        {"pack", ""},
    };
    for (const auto& c : cases) {
        // Log and store are emptied for each case, so a warning from an earlier one cannot satisfy
        // the check.
        log.sink->Clear();
        provider->entries.clear();
        provider->SetString(Key(c.member), c.text);
        // Never loaded into; it supplies the default values that the loaded record must still
        // have.
        Record fresh;
        Record r;
        r.id = "k";
        PrefsMapper::Load(r);
        EXPECT_EQ(Stored(Key(c.member)), c.text) << c.member << " " << c.text;
        EXPECT_TRUE(log.sink->Contains(Key(c.member), engine::LogLevel::Warning))
            << c.member << " " << c.text;
        EXPECT_EQ(r.when, fresh.when);
        EXPECT_EQ(r.offset, fresh.offset);
        EXPECT_EQ(r.position, fresh.position);
        EXPECT_EQ(r.prizes, fresh.prizes);
        EXPECT_EQ(r.flags, fresh.flags);
        EXPECT_EQ(r.pack, fresh.pack);
    }
}

TEST_F(FieldHandlersTest, TheFactoryHandsOutOneSharedEncoderPerTypeAndRefusesOthers) {
    using EntityToPrefs::PrefsFieldFactory;
    // Comparing addresses shows that the same encoder object is returned each time, so encoders
    // must not keep state for a single member.
    EXPECT_EQ(&PrefsFieldFactory::Get(typeid(bool)), &PrefsFieldFactory::Get(typeid(bool)));
    EXPECT_NE(dynamic_cast<EntityToPrefs::BoolFieldHandler*>(&PrefsFieldFactory::Get(typeid(bool))),
              nullptr);
    EXPECT_NE(dynamic_cast<EntityToPrefs::ListOfBoolsHandler*>(
                  &PrefsFieldFactory::Get(typeid(std::vector<bool>))),
              nullptr);
    EXPECT_EQ(&PrefsFieldFactory::Get(typeid(SongPackType)),
              &PrefsFieldFactory::Get(typeid(SongPackType)));
    // An enumeration is served only after it has been registered, as SongPackType is by the
    // fixture.
    enum class Unregistered { X };
    EXPECT_THROW(PrefsFieldFactory::Get(typeid(Unregistered)),
                 EntityToPrefs::NotSupportedFieldType);
    // There is no encoder for double, although float members are supported.
    EXPECT_THROW(PrefsFieldFactory::Get(typeid(double)), EntityToPrefs::NotSupportedFieldType);
}

}  // namespace

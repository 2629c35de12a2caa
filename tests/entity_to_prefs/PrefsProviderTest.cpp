/*
 * Exercises the static preference facade: which keys it records as typed calls pass through it,
 * how those keys become a snapshot, and how a snapshot is encoded, checked, restored and written
 * over a store. Calls on the fixture's `provider` go straight to the in-memory store and leave the
 * facade's key lists alone, so tests use them to seed or inspect values unnoticed. Tests of
 * durability and transactions install a provider over a SQLite file instead. The facade's state is
 * static, so the exact key lists and snapshots expected here presume that nothing is left over
 * from an earlier test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/PreferenceStore.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"
#include "support/PrefsFixture.h"
#include "utility/utilitys/GzipCompressor.h"

namespace {

using EntityToPrefs::PrefsProvider;
using KeyType = PrefsProvider::KeyType;
using Snap = PrefsProvider::SnapShotData;
using testing_support::PrefsTest;

using PrefsProviderTest = PrefsTest;

TEST_F(PrefsProviderTest, EveryTypedGetAndSetRecordsItsKeyOncePerTypeInFirstUseOrder) {
    // "b" is written, "a" is read, then "b" is read again. The third call adds nothing, which
    // gives {"b", "a"}: order of first use, neither sorted nor repeated.
    PrefsProvider::SetInt("b", 1);
    PrefsProvider::GetInt("a", 0);
    PrefsProvider::GetInt("b", 0);
    PrefsProvider::SetString("s", "x");
    PrefsProvider::GetFloat("f", 0.0f);
    PrefsProvider::GetBool("flag", true);
    EXPECT_EQ(PrefsProvider::Keys(KeyType::Int), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(PrefsProvider::Keys(KeyType::String), (std::vector<std::string>{"s"}));
    EXPECT_EQ(PrefsProvider::Keys(KeyType::Float), (std::vector<std::string>{"f"}));
    EXPECT_EQ(PrefsProvider::Keys(KeyType::Bool), (std::vector<std::string>{"flag"}));
    EXPECT_TRUE(PrefsProvider::hasKeyChange);
}

TEST_F(PrefsProviderTest, HasKeyAndDeleteKeyRecordNothingAndTheirKeysStayOutOfTheSnapshot) {
    // Seeding through `provider` keeps "stored" unrecorded, so the empty snapshot below shows that
    // HasKey finds a key without recording it.
    provider->SetInt("stored", 4);
    EXPECT_TRUE(PrefsProvider::HasKey("stored"));
    PrefsProvider::DeleteKey("other");
    EXPECT_EQ(PrefsProvider::GetSnapShot(), Snap());
    EXPECT_FALSE(PrefsProvider::hasKeyChange);
}

TEST_F(PrefsProviderTest, TheSnapshotHoldsExactlyTheKeysReadOrWrittenSinceStart) {
    provider->SetInt("untouched", 9);  // in the store, never used through the facade
    PrefsProvider::SetInt("coins", 120);
    PrefsProvider::SetString("name", "Rider");
    PrefsProvider::SetFloat("score", 0.75f);
    PrefsProvider::SetBool("seen", true);
    PrefsProvider::GetInt("SFX", 1);  // read with default 1, never stored
    PrefsProvider::SetInt("gone", 3);
    PrefsProvider::DeleteKey("gone");  // recorded earlier, now deleted
    Snap s = PrefsProvider::GetSnapShot();
    // A snapshot reads the store when it is taken. The default 1 passed for "SFX" is not
    // remembered, and a recorded key without a stored value comes out as 0 instead of being left
    // out, as "gone" does too.
    EXPECT_EQ(s.intData, (std::map<std::string, int32_t>{{"coins", 120}, {"SFX", 0}, {"gone", 0}}));
    EXPECT_EQ(s.stringData, (std::map<std::string, std::string>{{"name", "Rider"}}));
    EXPECT_EQ(s.floatData, (std::map<std::string, float>{{"score", 0.75f}}));
    EXPECT_EQ(s.boolData, (std::map<std::string, bool>{{"seen", true}}));
    EXPECT_EQ(s.TimeStamp, 0);
    EXPECT_EQ(s.VersionCode, 0);
}

TEST_F(PrefsProviderTest, AKeyUsedWithTwoTypesIsInBothMaps) {
    PrefsProvider::SetString("k", "__bool.True");
    PrefsProvider::GetBool("k", false);
    Snap s = PrefsProvider::GetSnapShot();
    EXPECT_EQ(s.stringData.at("k"), "__bool.True");
    EXPECT_EQ(s.boolData.at("k"), false);  // the int form is absent
}

TEST_F(PrefsProviderTest, ApplyWritesEveryValueOverTheStoreDeletesNothingAndRecordsTheKeys) {
    provider->SetInt("kept", 5);
    provider->SetInt("coins", 1);
    // The maps are given in the order int, string, float, bool. "both" appears as text and as an
    // on/off value but is a single key in the store, so the later write decides what remains.
    Snap s({{"coins", 300}}, {{"name", "B"}, {"both", "text"}}, {{"score", 2.5f}},
           {{"both", true}, {"flag", false}});
    int raised = 0;
    PrefsProvider::OnApplySnapShot.Add([&] { ++raised; });
    PrefsProvider::ApplySnapShot(s);
    EXPECT_EQ(Stored("coins"), "<int 300>");
    EXPECT_EQ(Stored("name"), "B");
    EXPECT_EQ(provider->GetFloat("score", 0), 2.5f);
    EXPECT_EQ(Stored("both"), "<int 1>");  // on/off values are written last
    EXPECT_EQ(Stored("flag"), "<int 0>");
    EXPECT_EQ(Stored("kept"), "<int 5>");
    EXPECT_EQ(raised, 1);
    // Applying records the snapshot's own keys by type; "kept" is missing because it was only
    // seeded on the provider.
    EXPECT_EQ(PrefsProvider::Keys(KeyType::Int), (std::vector<std::string>{"coins"}));
    EXPECT_EQ(provider->saves, 0);  // not flushed
}

TEST_F(PrefsProviderTest, ApplyingAnEmptySnapshotChangesNothingAndStillRaisesTheEvent) {
    provider->SetInt("a", 1);
    // A copy of all the entries lets the comparison notice added and removed keys as well as
    // changed values.
    auto before = provider->entries;
    int raised = 0;
    PrefsProvider::OnApplySnapShot.Add([&] { ++raised; });
    PrefsProvider::ApplySnapShot(Snap());
    EXPECT_EQ(provider->entries, before);
    EXPECT_EQ(raised, 1);
}

TEST_F(PrefsProviderTest, ASnapshotBeforeAnyKeyIsUsedIsTheEmptyJsonObject) {
    EXPECT_EQ(
        PrefsProvider::ToJson(PrefsProvider::GetSnapShot()),
        R"({"TimeStamp":0,"VersionCode":0,"intData":{},"stringData":{},"floatData":{},"boolData":{}})");
}

TEST_F(PrefsProviderTest, TheCompressedSnapshotIsGzipAndReadsBackWithFloatsExact) {
    // The values strain the encoding: a negative number, the largest int32, a name with a
    // non-ASCII letter and quotes that need escaping, and floats with no exact decimal form, which
    // must still compare equal after the round trip.
    Snap s({{"coins", -7}, {"big", 2147483647}}, {{"name", "Rïder \"quoted\""}},
           {{"tenth", 0.1f}, {"tiny", 1e-30f}}, {{"on", true}});
    auto bytes = PrefsProvider::GetCompressSnapShot(s);
    ASSERT_GE(bytes.size(), 2u);
    // 0x1f 0x8b is the signature that opens gzip data; the size assertion above keeps both index
    // reads in range.
    EXPECT_EQ(bytes[0], 0x1f);
    EXPECT_EQ(bytes[1], 0x8b);
    EXPECT_EQ(PrefsProvider::DecompressSnapShot(bytes), s);
    EXPECT_NE(PrefsProvider::ToJson(s).find(R"("tenth":0.1)"), std::string::npos);
}

TEST_F(PrefsProviderTest, MembersMissingFromTheJsonLeaveTheirMapsEmpty) {
    Snap s = PrefsProvider::FromJson(R"({"intData":{"a":1}})");
    EXPECT_EQ(s.intData.at("a"), 1);
    EXPECT_TRUE(s.stringData.empty());
    EXPECT_TRUE(s.boolData.empty());
}

TEST_F(PrefsProviderTest, BytesThatAreNotACompressedSnapshotThrowAndWriteNothing) {
    const std::vector<uint8_t> notGzip = {'h', 'e', 'l', 'l', 'o'};
    // The argument is evaluated first, so the failed decompression throws before ApplySnapShot is
    // entered.
    EXPECT_ANY_THROW(PrefsProvider::ApplySnapShot(PrefsProvider::DecompressSnapShot(notGzip)));
    // This input is properly compressed, so it passes the first stage and fails only when its text
    // is parsed.
    auto notJson = PrefsProvider::DefaultSnapShotCodec().compress("not json");
    EXPECT_THROW(PrefsProvider::DecompressSnapShot(notJson), std::invalid_argument);
    // Each text is valid JSON with one wrong shape or range. For instance 4294967296 is 2^32,
    // which would wrap to 0 if it were cut down to 32 bits instead of being refused.
    for (const char* bad :
         {R"([1,2])", R"({"intData":{"a":"1"}})", R"({"intData":{"a":4294967296}})",
          R"({"boolData":{"a":1}})", R"({"stringData":[]})", R"({"TimeStamp":"0"})"}) {
        EXPECT_THROW(PrefsProvider::FromJson(bad), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(provider->entries.empty());
}

TEST_F(PrefsProviderTest, SetProviderRefusesAMissingProviderAndKeepsTheActiveOne) {
    EXPECT_THROW(PrefsProvider::SetProvider(nullptr), std::invalid_argument);
    EXPECT_EQ(PrefsProvider::Provider(), provider);
}

TEST_F(PrefsProviderTest, TheStoreProviderKeepsOnOffAsOneOrZeroAndListsNothing) {
    auto store = std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory());
    auto storeProvider = std::make_shared<EntityToPrefs::PrefsStoreProvider>(store);
    PrefsProvider::SetProvider(storeProvider);
    PrefsProvider::SetBool("on", true);
    EXPECT_EQ(store->GetInt("on", -1), 1);
    // The 2 is written beneath the provider. Reading it as false although the default is true
    // shows that the key counts as present and that a nonzero number is not enough to mean on.
    store->SetInt("two", 2);
    EXPECT_FALSE(PrefsProvider::GetBool("two", true));
    EXPECT_TRUE(PrefsProvider::GetBool("absent", true));
    EXPECT_FALSE(PrefsProvider::GetAllKeysAndValues().has_value());
}

TEST_F(PrefsProviderTest, WithoutAProviderTheFacadeUsesTheStoreInTheDataFolderDurably) {
    // Unlike SetProvider, which throws on null, this overload accepts it and leaves no active
    // provider, so the next call falls back to the default store.
    PrefsProvider::Provider(nullptr);
    PrefsProvider::SetInt("firstTime", 0);
    PrefsProvider::SetString("PP_SongBadge", "[1]");
    engine::PreferenceStore::ResetDefault();  // closes the file
    auto opened = engine::PreferenceStore::Open(data.path / engine::PreferenceStore::kFileName);
    ASSERT_TRUE(opened) << opened.why();
    auto reopened = std::move(opened).value();
    // The defaults passed here differ from the values written, so a lost write could not pass for
    // a stored one.
    EXPECT_EQ(reopened->GetInt("firstTime", 1), 0);
    EXPECT_EQ(reopened->GetString("PP_SongBadge", ""), "[1]");
}

TEST_F(PrefsProviderTest, ARestoredSnapshotIsDurableInTheStore) {
    auto file = data.path / "restore.sqlite";
    auto store =
        std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::Open(file).value());
    PrefsProvider::SetProvider(std::make_shared<EntityToPrefs::PrefsStoreProvider>(store));
    Snap s({{"coins", 42}}, {{"__entity.PlayerStatus.__single.head", "Cap"}}, {}, {});
    PrefsProvider::ApplySnapShot(
        PrefsProvider::DecompressSnapShot(PrefsProvider::GetCompressSnapShot(s)));
    // The facade holds the provider built over the store and the test holds the store itself. Both
    // are let go before the file is opened again, so that the values come from disk.
    PrefsProvider::Reset();
    store.reset();
    auto opened = engine::PreferenceStore::Open(file);
    ASSERT_TRUE(opened) << opened.why();
    auto reopened = std::move(opened).value();
    EXPECT_EQ(reopened->GetInt("coins", 0), 42);
    EXPECT_EQ(reopened->GetString("__entity.PlayerStatus.__single.head", ""), "Cap");
}

}  // namespace

namespace {

// Fails every text write of the key "bad".
class FailingProvider : public testing_support::MemoryPrefsProvider {
  public:
    void SetString(const std::string& key, const std::string& value) override {
        // Throwing before the base call keeps "bad" out of the entries, while other keys are
        // stored as usual.
        if (key == "bad") throw std::runtime_error("disk full");
        MemoryPrefsProvider::SetString(key, value);
    }
};

TEST_F(PrefsProviderTest, ApplyStopsAtTheFirstFailingWriteKeepsWhatWasWrittenAndRaisesNoEvent) {
    auto failing = std::make_shared<FailingProvider>();
    PrefsProvider::SetProvider(failing);
    int raised = 0;
    PrefsProvider::OnApplySnapShot.Add([&] { ++raised; });
    // Ints go before strings and on/off values go last, so "coins" falls before the failing write
    // and "flag" after it. The first stays written, as nothing is rolled back here.
    Snap s({{"coins", 5}}, {{"bad", "x"}}, {}, {{"flag", true}});
    EXPECT_THROW(PrefsProvider::ApplySnapShot(s), std::runtime_error);
    EXPECT_EQ(failing->GetInt("coins", 0), 5);
    EXPECT_FALSE(failing->HasKey("flag"));
    EXPECT_EQ(raised, 0);
}

}  // namespace

namespace {

TEST_F(PrefsProviderTest, ASnapshotThatInflatesPastTheSizeCapIsRefusedAndWritesNothing) {
    provider->SetInt("coins", 40);
    const auto before = provider->entries;
    EXPECT_EQ(PrefsProvider::SnapShotSizeCap(),
              QuillbeamGames::GzipCompressor::kDefaultMaxOutputBytes);
    PrefsProvider::SetSnapShotSizeCap(4096);
    // Valid snapshot JSON padded with blanks to 64 KiB: well-formed, but past the cap.
    std::string padded = PrefsProvider::ToJson(Snap({{"coins", 999999}}, {}, {}, {}));
    // The blanks go just before the closing brace, where JSON allows them. These 65536 bytes
    // shrink to far less than 4096 when compressed, so only the inflated size can exceed the cap.
    padded.insert(padded.size() - 1, std::string(64 * 1024, ' '));
    const auto bomb = QuillbeamGames::GzipCompressor::Compress(padded);
    // A try block, unlike EXPECT_THROW, gives access to the message, which must name the cap in
    // force.
    try {
        PrefsProvider::ApplySnapShot(PrefsProvider::DecompressSnapShot(bomb));
        FAIL() << "the snapshot was read";
    } catch (const QuillbeamGames::GzipError& e) {
        EXPECT_STREQ(e.what(), "gzip: the uncompressed data is larger than the cap of 4096 bytes");
    }
    EXPECT_EQ(provider->entries, before);

    // A snapshot within the cap still restores.
    const Snap small({{"coins", 75}}, {{"name", "Rider"}}, {}, {{"on", true}});
    PrefsProvider::ApplySnapShot(
        PrefsProvider::DecompressSnapShot(PrefsProvider::GetCompressSnapShot(small)));
    EXPECT_EQ(Stored("coins"), "<int 75>");
    EXPECT_EQ(Stored("name"), "Rider");
}

}  // namespace

namespace {

// Refuses, through a second connection, every write of the key "poison".
void PoisonKey(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    // The trigger is saved in the database file, so it outlives this connection and also binds the
    // store's own. ABORT undoes only the refused statement, which leaves undoing earlier writes to
    // the transaction.
    sqlite3_exec(db,
                 "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PrefsProviderTest, ASnapshotAppliedAsOneTransactionLandsWholeOrNotAtAll) {
    auto file = data.path / "transaction.sqlite";
    auto store =
        std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::Open(file).value());
    PrefsProvider::SetProvider(std::make_shared<EntityToPrefs::PrefsStoreProvider>(store));
    store->SetInt("coins", 7);
    int raised = 0;
    PrefsProvider::OnApplySnapShot.Add([&] { ++raised; });

    // A store that refuses one of the writes: nothing of the snapshot lands, no event.
    PoisonKey(file);
    const Snap refused({{"coins", 900}}, {{"poison", "x"}}, {{"volume", 0.5f}}, {{"on", true}});
    auto failed = PrefsProvider::ApplySnapShotInTransaction(refused);
    // The refusal comes back as a failed result, not as an exception as with ApplySnapShot.
    EXPECT_FALSE(failed);
    EXPECT_EQ(store->GetInt("coins", 0), 7);
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_FALSE(store->HasKey("on"));
    EXPECT_EQ(raised, 0);

    // The trigger is still in place, but no key here matches it. Success also shows that the
    // failed transaction did not leave the store unusable.
    const Snap good({{"coins", 900}}, {{"name", "Rider"}}, {}, {{"on", true}});
    auto applied = PrefsProvider::ApplySnapShotInTransaction(good);
    ASSERT_TRUE(applied) << applied.why();
    EXPECT_EQ(store->GetInt("coins", 0), 900);
    EXPECT_EQ(store->GetString("name", ""), "Rider");
    EXPECT_EQ(store->GetInt("on", 0), 1);
    // The counter was not reset, so 1 covers both attempts.
    EXPECT_EQ(raised, 1);
}

}  // namespace

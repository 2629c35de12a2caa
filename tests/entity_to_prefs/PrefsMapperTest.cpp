/*
 * Checks the mapper on whole entities: the keys it builds, which members it writes, what a load
 * leaves alone, existence and deletion, and the errors it raises. Entities go through PrefsMapper
 * into the fixture's provider, whose raw entries and save count the tests read directly. Loading
 * also records the keys it found in PrefsProvider, and the snapshot is made from those.
 */
#include <gtest/gtest.h>

#include "entity_to_prefs/MapperEntities.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"
#include "support/PrefsFixture.h"

namespace {

using EntityToPrefs::PrefsMapper;
using EntityToPrefs::PrefsProvider;
using namespace mapper_test;

// Registers the entities first, since the mapper refuses a class the registry does not know.
class PrefsMapperTest : public testing_support::PrefsTest {
  protected:
    PrefsMapperTest() { RegisterMapperEntities(engine::TypeRegistry::Global()); }
};

TEST_F(PrefsMapperTest, KeysAreEntityNameIdAndMemberUnderTheEntityPrefix) {
    Record r;
    r.id = "Pack_01_EDM";
    // The registered name is "Test.Record", but the key drops the part up to the dot. The id is
    // inserted unchanged, underscores included.
    EXPECT_EQ(PrefsMapper::GetFieldKey(r, "passed"), "__entity.Record.Pack_01_EDM.passed");
    Purse p;
    // Without an id member, "__single" takes the place of the id.
    EXPECT_EQ(PrefsMapper::GetFieldKey(p, "amount"), "__entity.Purse.__single.amount");
    Outer::Status s;
    // For a nested class only the innermost name is used: "Test.Outer+Status" becomes "Status".
    EXPECT_EQ(PrefsMapper::GetFieldKey(s, "head"), "__entity.Status.__single.head");
    Renamed n;
    EXPECT_EQ(PrefsMapper::GetFieldKey(n, "value"), "__entity.Wallet.__single.value");
}

TEST_F(PrefsMapperTest, SavingWritesEveryMarkedMemberAlsoDefaultsThenFlushes) {
    Record r;
    r.id = "s1";
    PrefsMapper::Save(r);
    // No member is set, so each key found below was written from a default value.
    const char* members[] = {"title",     "passed", "count",    "score", "when",
                             "plainDate", "offset", "position", "pack",  "level"};
    for (const char* m : members)
        EXPECT_TRUE(provider->HasKey("__entity.Record.s1." + std::string(m))) << m;
    // Empty lists are absent keys; unmarked members are never stored.
    EXPECT_FALSE(provider->HasKey("__entity.Record.s1.prizes"));
    EXPECT_FALSE(provider->HasKey("__entity.Record.s1.notSaved"));
    EXPECT_FALSE(provider->HasKey("__entity.Record.s1.id"));
    // The whole entity costs one flush, not one for each member.
    EXPECT_EQ(provider->saves, 1);
}

TEST_F(PrefsMapperTest, LoadingWhatWasNeverSavedLeavesEveryMemberAndRecordsNoKey) {
    Record r;
    r.id = "fresh";
    // Differs from the default, so a load that reset members would be noticed.
    r.title = "as created";
    r.count = 5;
    PrefsMapper::Load(r);
    EXPECT_EQ(r.title, "as created");
    EXPECT_EQ(r.count, 5);
    // Keys that were looked up but not found must not enter the snapshot, so it equals an empty
    // one.
    EXPECT_EQ(PrefsProvider::GetSnapShot(), PrefsProvider::SnapShotData());
}

TEST_F(PrefsMapperTest, ASavedEntityLoadsBackIntoAFreshObject) {
    Record r;
    r.id = "s2";
    r.title = "Neon";
    r.passed = true;
    r.count = -12;
    // Exactly representable as a float, which is why plain equality works after the round trip.
    r.score = 98765.5f;
    r.SetLevel(7);
    r.pack = SongPackType::C;
    PrefsMapper::Save(r);
    // This form creates the object itself and sets its id from the argument; the id is part of the
    // key and is not stored as a value.
    auto back = PrefsMapper::Load<Record>("s2");
    EXPECT_EQ(back->id, "s2");
    EXPECT_EQ(back->title, "Neon");
    EXPECT_TRUE(back->passed);
    EXPECT_EQ(back->count, -12);
    EXPECT_EQ(back->score, 98765.5f);
    EXPECT_EQ(back->Level(), 7);
    EXPECT_EQ(back->pack, SongPackType::C);
    // Loaded keys are recorded for the cloud snapshot.
    EXPECT_EQ(PrefsProvider::GetSnapShot().intData.at("__entity.Record.s2.count"), -12);
}

TEST_F(PrefsMapperTest, EntitiesWithoutAnIdShareTheirKeys) {
    Purse a, b;
    a.amount = 40;
    PrefsMapper::Save(a);
    // b is a different object, but both map to "__entity.Purse.__single.amount", so it picks up
    // what a saved.
    PrefsMapper::Load(b);
    EXPECT_EQ(b.amount, 40);
    EXPECT_TRUE(PrefsMapper::ExistsSingle<Purse>());
    auto c = PrefsMapper::Load<Purse>();
    EXPECT_EQ(c->amount, 40);
}

TEST_F(PrefsMapperTest, LoadingSeveralEntitiesLoadsEachUnderItsOwnId) {
    provider->SetInt("__entity.Purse.__single.amount", 8);
    provider->SetString("__entity.Record.r9.title", "Nine");
    Purse p;
    Record r;
    r.id = "r9";
    // Entities of different classes can share one call, and the objects named in the list are
    // filled themselves, not copies of them.
    PrefsMapper::Load({p, r});
    EXPECT_EQ(p.amount, 8);
    EXPECT_EQ(r.title, "Nine");
}

TEST_F(PrefsMapperTest, DerivedClassesWithTheSameIdDoNotCollide) {
    SkinItem_Head head;
    SkinItem_Body body;
    // The ids are equal on purpose, leaving the class name as the only difference between the two
    // keys.
    head.id = body.id = "Skin_01";
    head.isUnlock = true;
    PrefsMapper::Save(head);
    PrefsMapper::Save(body);
    EXPECT_EQ(Stored("__entity.SkinItem_Head.Skin_01.isUnlock"), "__bool.True");
    // Were the keys shared, this second save would have overwritten the True above.
    EXPECT_EQ(Stored("__entity.SkinItem_Body.Skin_01.isUnlock"), "__bool.False");
}

TEST_F(PrefsMapperTest, TwoIdMembersFailSaveAndLoadBeforeAnyKeyIsTouched) {
    TwoIds t;
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not form one list.
    for (auto op :
         {+[](TwoIds& e) { PrefsMapper::Save(e); }, +[](TwoIds& e) { PrefsMapper::Load(e); },
          +[](TwoIds& e) { PrefsMapper::Load(e, "x"); }}) {
        try {
            op(t);
            // Reached only when the call did not throw. It marks the test as failed but lets the
            // remaining operations run.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Entity Test.TwoIds contains more than one EntityId attribute.");
        }
    }
    // The id check comes before any writing, so a refused entity leaves no partial data, and the
    // loads record no key either.
    EXPECT_TRUE(provider->entries.empty());
    EXPECT_TRUE(PrefsProvider::Keys(PrefsProvider::KeyType::Int).empty());
}

TEST_F(PrefsMapperTest, SettingTheIdOfAnEntityWithoutIdMemberFails) {
    Purse p;
    try {
        PrefsMapper::SetEntityId(p, "x");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // Error texts use the full registered name, unlike the keys, which use the short one.
        EXPECT_STREQ(e.what(), "Entity Test.Purse doesn't contain EntityId attribute.");
    }
}

TEST_F(PrefsMapperTest, KeysExistenceAndDeletionFollowTheEntity) {
    SkinItem_Head s;
    s.id = "h1";
    // The keys are worked out from the registration, so they are listed although nothing has been
    // saved yet.
    EXPECT_EQ(PrefsMapper::GetEntityKeys(s),
              (std::vector<std::string>{"__entity.SkinItem_Head.h1.isUnlock"}));
    EXPECT_FALSE(PrefsMapper::Exists<SkinItem_Head>("h1"));
    PrefsMapper::Save(s);
    EXPECT_TRUE(PrefsMapper::Exists<SkinItem_Head>("h1"));
    EXPECT_TRUE(PrefsMapper::HasKey(s, "isUnlock"));
    // Class and id are enough here: no object is needed to delete an entity's entries.
    PrefsMapper::Delete<SkinItem_Head>("h1");
    EXPECT_FALSE(PrefsMapper::Exists<SkinItem_Head>("h1"));
    // Saved again because the deletion above removed the only key, and the next line needs one to
    // delete.
    PrefsMapper::Save(s);
    PrefsMapper::Delete(s, "isUnlock");
    EXPECT_FALSE(PrefsMapper::HasKey(s, "isUnlock"));
    Purse p;
    PrefsMapper::Save(p);
    // The counterpart for classes without an id, which takes no argument.
    PrefsMapper::DeleteSingle<Purse>();
    EXPECT_FALSE(PrefsMapper::ExistsSingle<Purse>());
}

TEST_F(PrefsMapperTest, AMemberTypeNoEncoderServesFailsSaveAndLoad) {
    WithObjectMember w;
    // Puts an entry under the unsupported member's key, so that the load at the end meets a stored
    // value there.
    provider->SetInt("__entity.WithObjectMember.__single.purse", 1);
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the message and then rethrows, so that the outer macro
                // can still check the type.
                PrefsMapper::Save(w);
            } catch (const EntityToPrefs::NotSupportedFieldType& e) {
                EXPECT_STREQ(e.what(), "Not supported field type: Test.Purse");
                throw;
            }
        },
        EntityToPrefs::NotSupportedFieldType);
    // Members handled before it stay written.
    EXPECT_TRUE(provider->HasKey("__entity.WithObjectMember.__single.before"));
    EXPECT_THROW(PrefsMapper::Load(w), EntityToPrefs::NotSupportedFieldType);
}

TEST_F(PrefsMapperTest, AnUnregisteredEntityIsRefused) {
    // Derives from the engine's base class but is never registered, which is what the mapper
    // objects to.
    struct Stray : engine::Object {};
    Stray s;
    EXPECT_THROW(PrefsMapper::Save(s), std::invalid_argument);
}

TEST_F(PrefsMapperTest, AStoredValueThatCannotBeDecodedKeepsItsMemberAndTheOtherMembersStillLoad) {
    provider->SetString("__entity.Record.r.pack", "Z");
    provider->SetString("__entity.Record.r.title", "Loaded");
    provider->SetInt("__entity.Record.r.count", 3);
    Record r;
    r.id = "r";
    // Not the default A, so finding B afterwards shows that the member was left alone and not
    // reset.
    r.pack = SongPackType::B;
    PrefsMapper::Load(r);
    EXPECT_EQ(r.pack, SongPackType::B);
    EXPECT_EQ(r.title, "Loaded");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(Stored("__entity.Record.r.pack"), "Z");  // nothing already stored is lost
    EXPECT_TRUE(log.sink->Contains("__entity.Record.r.pack", engine::LogLevel::Warning));
}

}  // namespace

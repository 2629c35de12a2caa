/*
 * Supplies small entities that each bring out one rule of the mapper: key building with and
 * without an id, nested, derived and renamed classes, a doubled id and a member type that cannot
 * be stored. The C++ fields alone say nothing about saving; the registration function at the end
 * attaches the attributes that mark ids and saved members. A fixture therefore calls it before any
 * entity is saved or loaded.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/DateTimeTicks.h"
#include "engine/EnumTable.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsEntityNameAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"

// Entity classes of the mapper's tests, registered by RegisterMapperEntities.
namespace mapper_test {

// The numbers matter as well as the names, because stored decimal text is accepted on reading: "2"
// loads as C.
enum class SongPackType { A = 0, B = 1, C = 2, Last = 3 };

// An entity with an id and a member of every type the encoders serve.
class Record : public engine::Object {
  public:
    std::string id;
    std::string title = "untitled";
    bool passed = false;
    int32_t count = 0;
    float score = 0.0f;
    engine::DateTimeTicks when;
    engine::DateTime plainDate;
    engine::Vector2 offset;
    engine::Vector3 position;
    std::vector<int32_t> prizes;
    std::vector<std::string> tags;
    std::vector<bool> flags;
    SongPackType pack = SongPackType::A;
    // Registered without the saving attribute, to show that being known to the registry is not
    // enough to be stored.
    int32_t notSaved = 0;

    int32_t Level() const { return m_level; }
    void SetLevel(int32_t v) { m_level = v; }

  private:
    // Private and reached only through the accessors, so it covers saving by property instead of
    // by field.
    int32_t m_level = 1;
};

// No id member: every object shares "__single".
class Purse : public engine::Object {
  public:
    int32_t amount = 0;
};

struct Outer {
    // Registered as a nested type "Outer+Status".
    class Status : public engine::Object {
      public:
        std::string head = "none";
    };
};

// Saved members declared in the base; the key uses the derived class's name.
class SkinItem : public engine::Object {
  public:
    std::string id;
    bool isUnlock = false;
};
// Adds nothing of its own: the class name in the key is all that separates its entries from those
// of SkinItem_Body with the same id.
class SkinItem_Head : public SkinItem {};
class SkinItem_Body : public SkinItem {};

// Deliberately invalid: both strings are marked as ids, and the mapper refuses such an entity on
// saving and loading.
class TwoIds : public engine::Object {
  public:
    std::string id;
    std::string otherId;
    int32_t value = 0;
};

// Carries a name attribute, so its keys say "Wallet" instead of the class name.
class Renamed : public engine::Object {
  public:
    int32_t value = 0;
};

// The supported member is registered ahead of the unsupported one, which lets a test see what was
// written before the failure.
class WithObjectMember : public engine::Object {
  public:
    int32_t before = 0;
    // Stays null in the tests; the declared type alone makes the mapper refuse it.
    Purse* purse = nullptr;
};

// The fixtures call this from their constructors, so it runs once for every test that uses them. A
// member added to an entity above is invisible to the mapper until it is listed here.
inline void RegisterMapperEntities(engine::TypeRegistry& r) {
    using EntityToPrefs::PrefsEntityIdAttribute;
    using EntityToPrefs::PrefsFieldAttribute;
    // F marks a member as saved and Id marks it as the id that goes into the key. Each call makes
    // a new list.
    auto F = [] { return engine::AttributeList{PrefsFieldAttribute::Make()}; };
    auto Id = [] { return engine::AttributeList{PrefsEntityIdAttribute::Make()}; };
    constexpr auto P = engine::Access::Public;
    engine::RegisterEnum<SongPackType>(r, "Test.SongPackType",
                                       {{"A", SongPackType::A},
                                        {"B", SongPackType::B},
                                        {"C", SongPackType::C},
                                        {"Last", SongPackType::Last}});
    // The strings given here, not the C++ identifiers, form the last part of each key: the Level
    // and SetLevel pair is stored under "level". Renaming one loses touch with entries already
    // stored.
    r.Class<Record>("Test.Record")
        .Base<engine::Object>()
        .Field("id", &Record::id, P, Id())
        .Field("title", &Record::title, P, F())
        .Field("passed", &Record::passed, P, F())
        .Field("count", &Record::count, P, F())
        .Field("score", &Record::score, P, F())
        .Field("when", &Record::when, P, F())
        .Field("plainDate", &Record::plainDate, P, F())
        .Field("offset", &Record::offset, P, F())
        .Field("position", &Record::position, P, F())
        .Field("prizes", &Record::prizes, P, F())
        .Field("tags", &Record::tags, P, F())
        .Field("flags", &Record::flags, P, F())
        .Field("pack", &Record::pack, P, F())
        .Field("notSaved", &Record::notSaved)
        .Property("level", &Record::Level, &Record::SetLevel, P, F());
    r.Class<Purse>("Test.Purse").Base<engine::Object>().Field("amount", &Purse::amount, P, F());
    // The plus sign marks nesting. Keys use only what follows it, so this entity is stored under
    // "Status".
    r.Class<Outer::Status>("Test.Outer+Status")
        .Base<engine::Object>()
        .Field("head", &Outer::Status::head, P, F());
    r.Class<SkinItem>("Test.SkinItem")
        .Base<engine::Object>()
        .Field("id", &SkinItem::id, P, Id())
        .Field("isUnlock", &SkinItem::isUnlock, P, F());
    // The id and isUnlock members come through the registered base, so leaving out Base would
    // leave this class with nothing to save.
    r.Class<SkinItem_Head>("Test.SkinItem_Head").Base<SkinItem>();
    r.Class<SkinItem_Body>("Test.SkinItem_Body").Base<SkinItem>();
    r.Class<TwoIds>("Test.TwoIds")
        .Base<engine::Object>()
        .Field("id", &TwoIds::id, P, Id())
        .Field("otherId", &TwoIds::otherId, P, Id())
        .Field("value", &TwoIds::value, P, F());
    r.Class<Renamed>("Test.Renamed")
        .Base<engine::Object>()
        .Attr(EntityToPrefs::PrefsEntityNameAttribute::Make("Wallet"))
        .Field("value", &Renamed::value, P, F());
    r.Class<WithObjectMember>("Test.WithObjectMember")
        .Base<engine::Object>()
        .Field("before", &WithObjectMember::before, P, F())
        .Field("purse", &WithObjectMember::purse, P, F());
}

}  // namespace mapper_test

/*
 * Maps a member's declared type to the one handler that encodes it. Get compares the type with the
 * built-in ones first, then looks among the enum handlers already made, and last asks the global
 * enum table. Handlers are created on demand and kept in one static holder, so callers receive
 * references to shared objects that live until Reset or program end.
 */
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"

#include <vector>

#include "engine/DateTime.h"
#include "engine/DateTimeTicks.h"
#include "engine/EnumTable.h"
#include "engine/Vector.h"
#include "entity_to_prefs/field_handlers/BoolFieldHandler.h"
#include "entity_to_prefs/field_handlers/DateTimeFieldHandler.h"
#include "entity_to_prefs/field_handlers/EnumFieldHandler.h"
#include "entity_to_prefs/field_handlers/FloatFieldHandler.h"
#include "entity_to_prefs/field_handlers/IntFieldHandler.h"
#include "entity_to_prefs/field_handlers/ListOfBoolsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfIntsHandler.h"
#include "entity_to_prefs/field_handlers/ListOfStringsHandler.h"
#include "entity_to_prefs/field_handlers/StringFieldHandler.h"
#include "entity_to_prefs/field_handlers/Vector2FieldHandler.h"
#include "entity_to_prefs/field_handlers/Vector3FieldHandler.h"

namespace EntityToPrefs {

namespace {

struct Handlers {
    std::unique_ptr<StringFieldHandler> _stringFieldHandler;
    std::unique_ptr<BoolFieldHandler> _boolFieldHandler;
    std::unique_ptr<IntFieldHandler> _intFieldHandler;
    std::unique_ptr<FloatFieldHandler> _floatFieldHandler;
    std::unique_ptr<DateTimeFieldHandler> _dateTimeFieldHandler;
    // A second instance of the same class, since the two date types need different constructor
    // arguments.
    std::unique_ptr<DateTimeFieldHandler> _zonelessDateTimeFieldHandler;
    std::unique_ptr<Vector2FieldHandler> _vector2FieldHandler;
    std::unique_ptr<Vector3FieldHandler> _vector3FieldHandler;
    std::unique_ptr<ListOfIntsHandler> _listOfIntsHandler;
    std::unique_ptr<ListOfStringsHandler> _listOfStringsHandler;
    std::unique_ptr<ListOfBoolsHandler> _listOfBoolsHandler;
    // Enum handlers are keyed by type because each is built from the table entry of its own enum.
    std::map<std::type_index, std::unique_ptr<EnumFieldHandler>> _enumFieldHandlers;
};

// The holder is a function-local static, so it is constructed on the first call, whichever
// function makes it.
Handlers& H() {
    static Handlers handlers;
    return handlers;
}

// Fills an empty slot and returns its object. The arguments matter only on the first call; later
// calls ignore them, so a slot must always be used with the same ones.
template <class T, class... A>
T& Shared(std::unique_ptr<T>& slot, A&&... args) {
    if (!slot) slot = std::make_unique<T>(std::forward<A>(args)...);
    return *slot;
}

}  // namespace

PrefsFieldHandler& PrefsFieldFactory::Get(std::type_index type) {
    auto& h = H();
    if (type == typeid(std::string)) return Shared(h._stringFieldHandler);
    if (type == typeid(bool)) return Shared(h._boolFieldHandler);
    if (type == typeid(int32_t)) return Shared(h._intFieldHandler);
    if (type == typeid(float)) return Shared(h._floatFieldHandler);
    if (type == typeid(engine::DateTimeTicks)) return Shared(h._dateTimeFieldHandler, false);
    if (type == typeid(engine::DateTime)) return Shared(h._zonelessDateTimeFieldHandler, true);
    if (type == typeid(engine::Vector2)) return Shared(h._vector2FieldHandler);
    if (type == typeid(engine::Vector3)) return Shared(h._vector3FieldHandler);
    if (type == typeid(std::vector<int32_t>)) return Shared(h._listOfIntsHandler);
    if (type == typeid(std::vector<std::string>)) return Shared(h._listOfStringsHandler);
    if (type == typeid(std::vector<bool>)) return Shared(h._listOfBoolsHandler);
    if (auto it = h._enumFieldHandlers.find(type); it != h._enumFieldHandlers.end())
        return *it->second;
    // Reached once per registered enum, as the new handler is then found by the lookup above. A
    // type that is missing from the table leaves no entry behind, so it can be registered later
    // and requested again.
    if (auto info = engine::EnumTable::Global().Find(type)) {
        auto& slot = h._enumFieldHandlers[type];
        slot = std::make_unique<EnumFieldHandler>(std::move(info));
        return *slot;
    }
    throw NotSupportedFieldType("Not supported field type: " + FullTypeName(type));
}

// Replacing the holder destroys every handler, so references obtained from Get before this call
// must not be used afterwards.
void PrefsFieldFactory::Reset() {
    H() = Handlers{};
}

}  // namespace EntityToPrefs

#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "entity_to_prefs/field_handlers/PrefsFieldHandler.h"

namespace EntityToPrefs {

class StringFieldHandler;
class BoolFieldHandler;
class IntFieldHandler;
class FloatFieldHandler;
class DateTimeFieldHandler;
class Vector2FieldHandler;
class Vector3FieldHandler;
class ListOfIntsHandler;
class ListOfStringsHandler;
class ListOfBoolsHandler;
class EnumFieldHandler;

// A declared member type that no encoder serves.
class NotSupportedFieldType : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Picks the encoder of a declared member type. One shared encoder per type, made on its
// first request. Main thread only; Reset forgets them (tests).
class PrefsFieldFactory {
  public:
    // Tested in this order: text, on/off, int, float, date and time (engine::DateTimeTicks,
    // engine::DateTime), 2-D vector, 3-D vector, list of ints, list of texts, list of on/off
    // values, then any enumeration registered in engine::EnumTable. Any other type throws
    // NotSupportedFieldType "Not supported field type: " + the type's full name.
    static PrefsFieldHandler& Get(std::type_index type);
    static void Reset();
};

}  // namespace EntityToPrefs

#pragma once
#include "engine/TypeRegistry.h"

// Registers the queryable data types and their markers. Needs the engine's types registered.
void RegisterDataEditorTypes(engine::TypeRegistry& registry);

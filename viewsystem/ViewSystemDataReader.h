#pragma once
#include <memory>
#include <string>

#include "viewsystem/ViewSystemSaveData.h"

namespace engine {
class JsonValue;
}

namespace ViewSystem {

// Reads the view data asset from its JSON document (one document per asset; the schema is
// viewsystem/schema/view-data.schema.json). Every record takes its default for each key that
// is absent or null; enums and flags are their numbers; templates and object references are
// ids into the engine's resources table. Bad content is logged with the framework's prefix
// and the field keeps its default: a value of the wrong kind, an enum number that names no
// member, a flag value with bits outside its flags, an integer that does not fit its field (or
// is written with a fraction or an exponent), a float beyond float range. The reader never
// throws. Lists keep the order of the document, and so do the tables the controller builds
// from them.
class ViewSystemDataReader {
  public:
    // nullptr (and an error line) when the text is not JSON, anywhere in it, or is not an
    // object; nothing of such a text is loaded.
    static std::shared_ptr<ViewSystemSaveData> ReadText(const std::string& text);
    static std::shared_ptr<ViewSystemSaveData> ReadFile(const std::string& path);
    // The document's records from a value already read as JSON (ReadText checks the whole
    // text first); nullptr when it is not an object.
    static std::shared_ptr<ViewSystemSaveData> Read(engine::JsonValue& document);

    // Record readers, also used for single records. A value that is not an object gives the
    // defaults.
    static SafePadding::PerEdgeValues ReadEdgeValues(engine::JsonValue& node);
    static ViewSystemUIRectData ReadRectData(engine::JsonValue& node);
    static std::shared_ptr<ViewPageItem> ReadPageItem(engine::JsonValue& node);
    static std::shared_ptr<ViewPage> ReadPage(engine::JsonValue& node);
    static std::shared_ptr<ViewState> ReadState(engine::JsonValue& node);
};

}  // namespace ViewSystem

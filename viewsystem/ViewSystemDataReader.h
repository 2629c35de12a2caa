#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "viewsystem/ViewSystemSaveData.h"

namespace ViewSystem {

// Reads the view data asset from its JSON document (one document per asset; the schema is
// viewsystem/schema/view-data.schema.json). Every record takes its default for each key that
// is absent; enums and flags are their numbers; templates and object references are ids into
// the engine's resources table. Bad content is logged with the framework's prefix and the
// field keeps its default; the reader never throws.
class ViewSystemDataReader {
public:
    // nullptr (and an error line) when the document is not a JSON object.
    static std::shared_ptr<ViewSystemSaveData> Read(const nlohmann::json& document);
    static std::shared_ptr<ViewSystemSaveData> ReadText(const std::string& text);
    static std::shared_ptr<ViewSystemSaveData> ReadFile(const std::string& path);

    // Record readers, also used for single records.
    static SafePadding::PerEdgeValues ReadEdgeValues(const nlohmann::json& node);
    static ViewSystemUIRectData ReadRectData(const nlohmann::json& node);
    static std::shared_ptr<ViewPageItem> ReadPageItem(const nlohmann::json& node);
    static std::shared_ptr<ViewPage> ReadPage(const nlohmann::json& node);
    static std::shared_ptr<ViewState> ReadState(const nlohmann::json& node);
};

}  // namespace ViewSystem

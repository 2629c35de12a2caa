/*
 * Builds the JSON text of a report and looks up single device values. ToJson gathers the
 * attachments and screenshots as arrays first, then places them with the other fields in one
 * object and dumps it.
 */
#include "engine/report/UserReport.h"

#include "engine/JsonNode.h"
#include "engine/report/Base64.h"

namespace engine {

namespace {

// Makes an array of name and value objects rather than one object keyed by name, so the order and
// repeated names are kept.
JsonNode NamedValues(const std::vector<UserReportNamedValue>& values) {
    JsonNode list = JsonNode::Array();
    for (const auto& v : values)
        list.Append(JsonNode::Object(
            {{"name", JsonNode::Text(v.name)}, {"value", JsonNode::Text(v.value)}}));
    return list;
}

}  // namespace

// Takes the first entry whose name matches exactly. An entry with an empty value still counts as
// found, so the fallback is not used for it.
std::string UserReport::DeviceValue(std::string_view name, std::string_view fallback) const {
    for (const auto& v : deviceMetadata)
        if (v.name == name) return v.value;
    return std::string(fallback);
}

std::string UserReport::ToJson() const {
    JsonNode attachmentList = JsonNode::Array();
    for (const auto& a : attachments)
        attachmentList.Append(
            JsonNode::Object({{"name", JsonNode::Text(a.name)},
                              {"fileName", JsonNode::Text(a.fileName)},
                              {"contentType", JsonNode::Text(a.contentType)},
                              {"dataBase64", JsonNode::Text(Base64::Encode(a.data))}}));
    // pngBase64 is Base64 text already and goes in as it is, unlike the attachment data above,
    // which is raw until this point.
    JsonNode screenshotList = JsonNode::Array();
    for (const auto& s : screenshots)
        screenshotList.Append(JsonNode::Object({{"frameNumber", JsonNode::Integer(s.frameNumber)},
                                                {"width", JsonNode::Integer(s.width)},
                                                {"height", JsonNode::Integer(s.height)},
                                                {"dataBase64", JsonNode::Text(s.pngBase64)}}));
    // The thumbnail object is written even when there are no screenshots; its data is then empty.
    JsonNode doc = JsonNode::Object({
        {"identifier", JsonNode::Text(identifier)},
        {"projectIdentifier", JsonNode::Text(projectIdentifier)},
        {"createdAtMillis", JsonNode::Integer(createdAtMillis)},
        {"summary", JsonNode::Text(summary)},
        {"dimensions", NamedValues(dimensions)},
        {"fields", NamedValues(fields)},
        {"deviceMetadata", NamedValues(deviceMetadata)},
        {"attachments", std::move(attachmentList)},
        {"screenshots", std::move(screenshotList)},
        {"thumbnail", JsonNode::Object({{"contentType", JsonNode::Text("image/png")},
                                        {"dataBase64", JsonNode::Text(thumbnailBase64)}})},
    });
    return doc.Dump();
}

}  // namespace engine

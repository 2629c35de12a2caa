#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One named value of a report: a dimension (a short value the service groups reports by), a
// field (free text) or an entry of the device metadata.
struct UserReportNamedValue {
    std::string name;
    std::string value;
};

// A file sent with a report; `data` holds its raw bytes.
struct UserReportAttachment {
    std::string name;  // the title shown by the service
    std::string fileName;
    std::string contentType;
    std::string data;
};

// A screenshot of the screen as a PNG file, at most the size it was asked for.
struct UserReportScreenshot {
    int frameNumber = 0;
    int width = 0;
    int height = 0;
    std::string pngBase64;
};

// The record the problem-report service takes: what the player wrote (summary, fields), what
// the client collected (device metadata, screenshots, the thumbnail) and the project it is for.
// Plain value; any thread.
struct UserReport {
    std::string identifier;
    std::string projectIdentifier;
    // Milliseconds since 1970 (the wall clock) when the client made the report.
    int64_t createdAtMillis = 0;
    std::string summary;
    std::vector<UserReportNamedValue> dimensions;
    std::vector<UserReportNamedValue> fields;
    std::vector<UserReportNamedValue> deviceMetadata;
    std::vector<UserReportAttachment> attachments;
    std::vector<UserReportScreenshot> screenshots;
    // The smallest screenshot's PNG, Base64-encoded (empty without screenshots).
    std::string thumbnailBase64;

    // The value of a device metadata entry, or `fallback` when there is none.
    std::string DeviceValue(std::string_view name, std::string_view fallback) const;
    // The report as the service's JSON document (attachment data in Base64).
    std::string ToJson() const;
};

}  // namespace engine

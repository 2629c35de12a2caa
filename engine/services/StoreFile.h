#pragma once
#include <filesystem>
#include <string>

#include "engine/JsonNode.h"
#include "engine/Result.h"

namespace engine {

// The small JSON files the offline services keep in the data folder.
class StoreFile {
  public:
    // The document of a file; NotFound when there is none, Malformed when it is not JSON,
    // Failed when it cannot be read.
    static Result<JsonNode> Read(const std::filesystem::path& file);
    // Moves an unreadable file aside to "<name>.unreadable" (".unreadable.2", ... when that
    // is taken), so that nothing the player had is overwritten; the new name, or why not.
    // While the data folder takes no writes (DataFolder::Writable) the file stays and this
    // fails with kind ReadOnly; so does WriteAtomically, which then writes nothing.
    static Result<std::filesystem::path> SetAside(const std::filesystem::path& file);
    // Writes `text` through a sibling temporary file renamed over `file`: a crash leaves the
    // old text or the new one.
    static Result<void> WriteAtomically(const std::filesystem::path& file, const std::string& text);
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/songs/ChartEnums.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class Material;
}

namespace Game {

class EnvironmentData;
class EnvironmentSet;

// Puts the song's backdrop into the scene at run start and moves it from step to step as the run
// goes on; sets the global bloom colour for the lobby. It owns the nine note materials that every
// note and road object draws with: entering a backdrop copies the backdrop's own materials into
// them, so every note of the run takes its colours. Main thread only.
class EnvironmentController : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // Purple 0 .. OldGray 4, Count 5 (the songs' own type); backdrops are found by the member's
    // name.
    using EnvSetType = Game::EnvSetType;

    // Settings.
    std::shared_ptr<EnvironmentData> environmentData;
    // Where the backdrop instance is created.
    engine::Handle<engine::Transform> envSetRoot;
    // The shared note materials (never null once the scene is built).
    std::shared_ptr<engine::Material> NoteBlock_Arrow, NoteBlock_HintCenter, NoteBlock_HintSoda,
        NoteBlock_Normal, NoteBlock_Num, NoteBlock_SodaBox, NoteBlock_TapCenter, NoteBlock_TapEdge,
        NotePath;

    // The backdrop instance of the current song, or none.
    engine::Handle<EnvironmentSet> currentSet;

    // (225, 79, 236) / 256 with alpha 0.
    static constexpr engine::Color lobbyBloomColor{0.87890625f, 0.30859375f, 0.921875f, 0.0f};
    // Shader property id of the global colour "GlobalBloomColor".
    static int globalBloomColorID();

    // The names of the nine shared materials, in the order of SharedMaterial's index.
    static constexpr int kMaterialCount = 9;
    static const char* const kMaterialNames[kMaterialCount];
    // The shared material of that name, or nullptr for a name that is not one of the nine.
    std::shared_ptr<engine::Material>* SharedMaterial(std::string_view name);
    // Makes the nine shared materials (plain shader, white) where they are missing.
    void EnsureMaterials();

    static const char* EnvSetTypeName(EnvSetType type);

    void Init() override {}
    void SetEnviromentSet(EnvSetType type);
    // Keeps the current instance (back to step 0) when it has this id; otherwise replaces it with
    // a new instance of the template of that id (the first one when none has it).
    void SetEnviromentSet(const std::string& id);
    void SetEnviromentStep(int index);
    void ResetEnviroment();
    static void SetLobbyBloomColor();

  private:
    bool m_saidNoBackdrops = false;
};

}  // namespace Game

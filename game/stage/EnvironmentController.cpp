/*
 * Keeps at most one backdrop in currentSet and swaps it by id, with each new one copied from a
 * template in environmentData. Step changes and resets are passed to that instance and do nothing
 * when there is none. The shared note materials are reached by name through a fixed table.
 */
#include "game/stage/EnvironmentController.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/stage/EnvironmentData.h"
#include "game/stage/EnvironmentSet.h"

namespace Game {

// The order must match the pointer array in SharedMaterial, since a name's index here selects the
// slot there.
const char* const EnvironmentController::kMaterialNames[kMaterialCount] = {
    "NoteBlock_Arrow",     "NoteBlock_HintCenter", "NoteBlock_HintSoda",
    "NoteBlock_Normal",    "NoteBlock_Num",        "NoteBlock_SodaBox",
    "NoteBlock_TapCenter", "NoteBlock_TapEdge",    "NotePath"};

int EnvironmentController::globalBloomColorID() {
    // Looked up on the first call and kept for later ones.
    static const int id = engine::Shader::PropertyToID("GlobalBloomColor");
    return id;
}

const char* EnvironmentController::EnvSetTypeName(EnvSetType type) {
    switch (type) {
        case EnvSetType::Purple:
            return "Purple";
        case EnvSetType::BlueGreen:
            return "BlueGreen";
        case EnvSetType::Orange:
            return "Orange";
        case EnvSetType::RedBlack:
            return "RedBlack";
        case EnvSetType::OldGray:
            return "OldGray";
        case EnvSetType::Count:
            return "Count";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number; it then
    // gets the same name as Count.
    return "Count";
}

// Returns the address of the member and not a copy of the pointer, so a caller can put a new
// material into the slot, as EnsureMaterials does.
std::shared_ptr<engine::Material>* EnvironmentController::SharedMaterial(std::string_view name) {
    std::array<std::shared_ptr<engine::Material>*, kMaterialCount> shared = {
        &NoteBlock_Arrow,     &NoteBlock_HintCenter, &NoteBlock_HintSoda,
        &NoteBlock_Normal,    &NoteBlock_Num,        &NoteBlock_SodaBox,
        &NoteBlock_TapCenter, &NoteBlock_TapEdge,    &NotePath};
    for (int i = 0; i < kMaterialCount; ++i) {
        if (name == kMaterialNames[i]) return shared[static_cast<size_t>(i)];
    }
    return nullptr;
}

void EnvironmentController::EnsureMaterials() {
    for (const char* name : kMaterialNames) {
        auto* slot = SharedMaterial(name);
        // Slots already filled are kept, so calling this again does not replace materials that are
        // in use. The slot needs no null test because the names come from the table that
        // SharedMaterial searches.
        if (!*slot) *slot = std::make_shared<engine::Material>(name);
    }
}

void EnvironmentController::SetEnviromentSet(EnvSetType type) {
    SetEnviromentSet(std::string(EnvSetTypeName(type)));
}

void EnvironmentController::SetEnviromentSet(const std::string& id) {
    // Picking the same backdrop again avoids a new copy: the bloom colour is set again and the
    // steps start over at 0.
    if (auto* current = currentSet.Get(); current && current->id == id) {
        current->SetBloomColor();
        current->SetEnviromentStep(0);
        return;
    }
    if (auto* current = currentSet.Get()) engine::EngineObject::Destroy(current->gameObject());
    // Cleared before the search, so every early return below leaves no current backdrop.
    currentSet.Reset();
    EnvironmentSet* original = environmentData ? environmentData->GetEnvironmentSet(id) : nullptr;
    if (!original) {
        if (!m_saidNoBackdrops) {
            engine::Log::Error(
                "EnvironmentController: there is no stage backdrop at all; runs play "
                "without a stage");
            // The message is logged once per controller, however many runs start without a
            // backdrop.
            m_saidNoBackdrops = true;
        }
        return;
    }
    // Without a configured root the copy goes under the controller's own object.
    engine::GameObject* parent = envSetRoot ? envSetRoot->gameObject() : gameObject();
    engine::GameObject* copy =
        engine::Engine::Current().Instantiate(*original->gameObject(), parent);
    auto* set = copy ? copy->GetComponent<EnvironmentSet>() : nullptr;
    if (!set) return;
    // The template's injecter fills this when the application runs; a scene built without one
    // still gets its controller.
    if (!set->environmentController) set->environmentController = this;
    currentSet.Reset(set);
}

void EnvironmentController::SetEnviromentStep(int index) {
    if (auto* set = currentSet.Get()) set->SetEnviromentStep(index);
}

void EnvironmentController::ResetEnviroment() {
    if (auto* set = currentSet.Get()) set->Reset();
}

void EnvironmentController::SetLobbyBloomColor() {
    // The colour is a global shader value, so this works without a controller instance or a
    // current backdrop.
    engine::Shader::SetGlobalColor(globalBloomColorID(), lobbyBloomColor);
}

}  // namespace Game

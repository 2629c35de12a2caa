/*
 * Turns a waiting chart note into a pooled object and lists it in one static list shared by all
 * agents, so a single call can send every spawned note back. Derived agents call this Spawn first
 * and then set up the object it returns.
 */
#include "game/notes/NoteAgent.h"

#include "engine/Engine.h"
#include "game/notes/NoteBehaviourBase.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace Game {

std::vector<engine::Handle<NoteBehaviourBase>> NoteAgent::AllNoteBehaviourBase;

NoteAgent::NoteAgent(float beatTime_, QuillbeamGames::PoolableObject* template__,
                     bool isTutorialUse_)
    : NoteAgent(beatTime_, engine::Vector3::Zero(), template__, isTutorialUse_) {}

NoteAgent::NoteAgent(float beatTime_, const engine::Vector3& destinationPos_,
                     QuillbeamGames::PoolableObject* template__, bool isTutorialUse_)
    : isTutorialUse(isTutorialUse_),
      template_(template__),
      beatTime(beatTime_),
      destinationPos(destinationPos_) {
    // Read once at construction, so both values are available before anything spawns; later
    // changes to the template do not reach this agent.
    if (auto* note = dynamic_cast<NoteBehaviourBase*>(template_)) {
        isCountHit = note->isCountHit;
        noteScore = note->noteScore();
    }
}

NoteBehaviourBase* NoteAgent::Spawn() {
    if (!template_ || !engine::IsAlive(template_)) return nullptr;
    auto* note = QuillbeamGames::ObjectPoolManager::GetObject<NoteBehaviourBase>(
        template_, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
    if (!note) return nullptr;
    note->Init(beatTime, destinationPos);
    AllNoteBehaviourBase.emplace_back(note);
    note->SetIsTutorialUse(isTutorialUse);
    return note;
}

void NoteAgent::ClearAllNoteBehaviourBase() {
    // The list is moved out before the loop, so a change to the static list during RecoverSelf
    // cannot disturb the iteration. The clear makes the moved-from vector surely empty.
    auto all = std::move(AllNoteBehaviourBase);
    AllNoteBehaviourBase.clear();
    for (auto& handle : all) {
        if (auto* note = handle.Get()) note->RecoverSelf();
    }
}

}  // namespace Game

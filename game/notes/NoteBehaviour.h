#pragma once
#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/notes/NoteBehaviourBase.h"

namespace Game {

class NoteAgent_Normal;

// The normal lane note: off-centre lanes get a wider hit area, a beat hint grows as it nears,
// and an arrow points to the next note when it follows within one beat.
class NoteBehaviour : public NoteBehaviourBase {
  public:
    // Off-centre lanes (farther than this from the z axis) widen the hit area by kOffCentreScale.
    static constexpr float kOffCentreDistance = 1.0f;
    static constexpr float kOffCentreScale = 1.4f;

    engine::Handle<engine::Renderer> beatHintRenderer;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> nextHintMaterial;
    engine::Handle<engine::Renderer> viewRenderer;
    float beatHintFar = 200.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float sizeMax = 1.5f;
    float sizeMin = 1.125f;
    engine::Handle<engine::Transform> colorDyeTransform;
    engine::Handle<engine::Renderer> colorDyeRenderer;
    engine::Handle<engine::Transform> indicadeTransform;
    engine::Handle<engine::GameObject> centerIndicater;
    engine::Handle<engine::MeshFilter> indicatorMeshFilter;
    std::shared_ptr<engine::Mesh> edgeMesh;
    std::shared_ptr<engine::Mesh> conerMesh;

    bool isPending = true;

    void Init(float beatTime_, const engine::Vector3& destinationPos_) override;
    // The tutorial's form: the record's time and point.
    void Init(const struct NormalNoteData& data);
    void Tick() override;
    bool IsCollideWhenOnBeat() const override;
    void OnRecovery() override;

    void SetNextNote(const std::shared_ptr<NoteAgent_Normal>& next);
    void MarkNextNoteHint();
    std::shared_ptr<NoteAgent_Normal> nextNote() const { return m_nextNote.lock(); }

  private:
    // Weak: the run reset drops the agents before it recovers the objects.
    std::weak_ptr<NoteAgent_Normal> m_nextNote;
};

}  // namespace Game

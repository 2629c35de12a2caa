/*
 * Places a note's view beside its path from the view's own distance.
 */
#include "game/notes/NoteViewOffsetCurve.h"

#include <cmath>

namespace Game {

void NoteViewOffsetCurve::Tick() {
    engine::Transform* t = transformCache();
    if (!t) return;
    engine::Vector2 n{0.0f, 0.0f};
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length >= 0.00001f) n = engine::Vector2(offset.x / length, offset.y / length);
    const float z = t->position().z;
    // With the default settings, z = 12.5 reads the curve at 0.5 and puts the view at local y 0.5.
    const float c = curve.Evaluate(far > 0.0f ? z / far : 0.0f);
    t->SetLocalPosition(engine::Vector3(n.x * c * offsetScale, n.y * c * offsetScale, 0.0f));
}

}  // namespace Game

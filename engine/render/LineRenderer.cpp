/*
 * Resizes and edits the line's points; a negative count empties the list and an index outside it
 * is ignored.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
    if (index >= 0 && index < positionCount()) m_positions[static_cast<size_t>(index)] = point;
}

}  // namespace engine

/*
 * Collects the passes for a camera's frame in enqueue order, ignoring null and duplicate pointers.
 */
#include "engine/render/ScriptableRenderer.h"

#include <algorithm>

namespace engine {

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (!pass || std::find(m_passes.begin(), m_passes.end(), pass) != m_passes.end()) return;
    m_passes.push_back(pass);
}

}  // namespace engine

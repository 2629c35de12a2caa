// Mixer.cpp - adding, removing and summing renderers.
#include "Mixer.h"

#include <algorithm>
#include <cstring>

namespace oboevale {

bool Mixer::Add(const std::shared_ptr<ClipRenderer>& renderer) {
    if (!renderer->ClaimOwner(m_source)) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (static_cast<int32_t>(m_renderers.size()) >= m_limit) {
        renderer->ReleaseOwner(m_source);
        return false;
    }
    m_renderers.push_back(renderer);
    return true;
}

void Mixer::Remove(const ClipRenderer& renderer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_renderers.begin(), m_renderers.end(),
                           [&](const auto& r) { return r.get() == &renderer; });
    if (it == m_renderers.end()) return;
    (*it)->ReleaseOwner(m_source);
    m_renderers.erase(it);
}

int32_t Mixer::Count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int32_t>(m_renderers.size());
}

void Mixer::Clear() {
    std::vector<std::shared_ptr<ClipRenderer>> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old.swap(m_renderers);
    }
    for (auto& r : old) r->ReleaseOwner(m_source);
}

DataCallbackResult Mixer::OnData(Stream&, void* data, int32_t frames, bool* handled) {
    auto* out = static_cast<float*>(data);
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_renderers.begin(); it != m_renderers.end();) {
        if ((*it)->MixInto(out, frames)) {
            (*it)->ReleaseOwner(m_source);
            it = m_renderers.erase(it);
        } else {
            ++it;
        }
    }
    *handled = true;
    return DataCallbackResult::Continue;
}

}  // namespace oboevale

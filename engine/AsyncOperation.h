#pragma once

namespace engine {

// The progress of work that takes frames (a scene load): 0 to 1, and whether it is done. A scene
// load reports 0.9 once the scene is ready to come in and 1 when it is in. The side doing the
// work reports; everyone else reads. Main thread.
class AsyncOperation {
  public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    void Report(float progress, bool done) {
        m_progress = progress;
        m_done = done;
    }

  private:
    float m_progress = 0.0f;
    bool m_done = false;
};

}  // namespace engine

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The rewarded-ad provider where there is no ad network: every show answers at once with the
// outcome it is set to (Success unless a test or the debug options set another). The values
// match the game's reward outcomes: Success 0, Declined 1, Faild 2, Error 3. Main thread.
class OfflineAdProvider {
  public:
    enum class Answer { Success = 0, Declined = 1, Faild = 2, Error = 3 };
    using Callback = std::function<void(Answer)>;

    void SetAnswer(Answer answer) { m_answer = answer; }
    Answer answer() const { return m_answer; }

    // Always true: there is nothing to load.
    bool IsRewardVideoAvailable(const std::string& placement) const;
    // Records the placement and calls back with the set answer before returning.
    void ShowRewardedAd(const std::string& placement, const Callback& onFinish);

    // Placements shown so far, oldest first.
    const std::vector<std::string>& shownPlacements() const { return m_shown; }

  private:
    Answer m_answer = Answer::Success;
    std::vector<std::string> m_shown;
};

}  // namespace engine

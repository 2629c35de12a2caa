#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "utility/utilitys/EaseStyle.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class Routine;
class Shadow;
class Text;
class Transform;
}  // namespace engine

namespace QuillbeamGames {

// Changes the text of the label on its object with a pop: the new text shows at once, scaled up
// and transparent, and eases back to normal size and full opacity; optionally it then shrinks
// and fades out after a pause. It also counts a number in the label up (or down) to a target,
// popping at every change of the shown integer.
//
// The pop and the count run on the global routine host (RoutineManager), so they go on while the
// label's object is inactive; each component keeps at most one of each running, and starting one
// stops the previous one of its kind. Both stop when the component is destroyed. Times are
// seconds of scaled game time. Main thread only.
class JuicyText : public engine::Behaviour {
  public:
    enum class ScaleTarget : int32_t { Self = 0, Parent = 1 };

    JuicyText() = default;

    void SetTextInstant(const std::string& text);
    void ClearTextInstant() { SetTextInstant(""); }
    void SetTextColor(const engine::Color& color);

    // A pop of `text` with the component's own start scale, duration and easing.
    std::shared_ptr<engine::Routine> SetTextAnimation(const std::string& text,
                                                      bool isPlayParticle = true);
    // Stops this component's running pop, plays the particle when one is set (whatever
    // isPlayParticle says), and starts the pop on the routine host. Nullptr when the host is gone.
    std::shared_ptr<engine::Routine> SetTextAnimation(const std::string& text,
                                                      engine::Vector3 startScale,
                                                      float animationDuration,
                                                      EaseStyle animationEaseType,
                                                      bool isPlayParticle);
    // A pop of the label's current text.
    std::shared_ptr<engine::Routine> PlayAnimation(engine::Vector3 startScale,
                                                   float animationDuration,
                                                   EaseStyle animationEaseType,
                                                   bool isPlayParticle = true);
    // Stops this component's running count and counts the label from the integer it shows (0 when
    // it shows none) to `number` over numberDuration seconds, showing extraTextInFront + the
    // integer + extraTextInEnd. A duration that is not above 0 shows the final text at once.
    std::shared_ptr<engine::Routine> SetNumberAnimation(int number, float numberDuration,
                                                        const std::string& extraTextInFront = "",
                                                        const std::string& extraTextInEnd = "",
                                                        float delay = 0);

    // The pop and the fade-out at fraction p (0 to 1) with the component's own start scale and
    // easing.
    void SetTextLerpView(float p);
    void SetTextLerpFadeOutView(float p);

    // The bodies of the pop and the count.
    engine::Block ChangeTextAnimation(const std::string& text, engine::Vector3 startScale,
                                      float animationDuration, EaseStyle animationEaseType);
    engine::Block ChangeNumberAnimation(int number, float numberDuration,
                                        const std::string& extraTextInFront,
                                        const std::string& extraTextInEnd, float delay);

    // The label's text read as a signed 32-bit decimal integer (surrounding white space and a
    // leading sign allowed), or 0.
    static int ParseShownInteger(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

    // Settings (editor values).
    ScaleTarget scaleTarget = ScaleTarget::Self;
    engine::Vector3 startScale{2, 2, 2};
    float animationDuration = 0.5f;
    EaseStyle animationEaseType = EaseStyle::CubicEaseOut;
    bool isFadeOut = false;
    float FadeOutDuration = 0.0f;
    float delayFadeOutTime = 0.0f;
    bool isChangeOpacity = true;
    EaseStyle numberEaseType = EaseStyle::CubicEaseInOut;
    engine::Handle<engine::ParticleSystem> _particleToPlay;

    // Run-time state.
    engine::Handle<engine::Shadow> shadow;
    engine::Color initShadowColor;
    bool isHasShadow = false;

    engine::Text* textComponent() const;
    engine::RectTransform* _transform() const;

  private:
    static engine::Block PopBody(engine::Handle<JuicyText> self, std::string text,
                                 engine::Vector3 startScale, float duration, EaseStyle ease);
    static engine::Block CountBody(engine::Handle<JuicyText> self, int number, float duration,
                                   std::string front, std::string end, float delay);
    void ShowPop(float p, const engine::Vector3& startScale, EaseStyle ease);
    void ShowFadeOut(float p, EaseStyle ease);
    engine::Transform* ScaleTargetTransform() const;
    void SetAlpha(float alpha);
    void SetShadowAlpha(float alpha);
    static void StopOnHost(std::shared_ptr<engine::Routine>& routine);

    mutable engine::Handle<engine::Text> m_text;
    mutable engine::Handle<engine::RectTransform> m_rect;
    std::shared_ptr<engine::Routine> m_popRoutine;
    std::shared_ptr<engine::Routine> m_countRoutine;
};

}  // namespace QuillbeamGames

/*
 * Animates a label by running two coroutines on the shared routine host. The pop writes the text,
 * then drives scale, label opacity and shadow opacity from one progress fraction, with an optional
 * pause and fade-out. The count eases from the shown integer to the target and starts a new pop
 * whenever the integer changes. Each kind has its own routine slot, so a count can restart the pop
 * many times without stopping itself. Awake must have run before the shadow takes part, since it
 * captures the shadow's original colour.
 */
#include "utility/components/JuicyText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/utilitys/EaseUtility.h"

namespace QuillbeamGames {

namespace {

using engine::Vector3;

std::string IntegerText(int n) {
    return std::to_string(n);
}

// The largest integer not above v, kept within the 32-bit range.
int FloorToInt(float v) {
    // The work is done in double because it holds the largest int exactly, whereas a float would
    // round it up to 2147483648 and the cast would overflow. NaN gives 0, and -0.5 gives -1.
    double f = std::floor(static_cast<double>(v));
    if (!(f == f)) return 0;
    f = std::clamp(f, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(f);
}

}  // namespace

engine::Text* JuicyText::textComponent() const {
    // Looked up on first use and cached; while the handle is empty, each call searches again, and
    // callers must accept null.
    if (!m_text) m_text.Reset(GetComponent<engine::Text>());
    return m_text.Get();
}

engine::RectTransform* JuicyText::_transform() const {
    if (!m_rect) m_rect.Reset(GetComponent<engine::RectTransform>());
    return m_rect.Get();
}

void JuicyText::Awake() {
    shadow.Reset(GetComponent<engine::Shadow>());
    isHasShadow = static_cast<bool>(shadow);
    // Kept as the base for every later shadow alpha. Scaling the current colour instead would
    // compound from frame to frame.
    if (isHasShadow) initShadowColor = shadow->effectColor();
}

void JuicyText::OnDestroy() {
    // The host outlives this component: its routines must not run on without it.
    StopOnHost(m_popRoutine);
    StopOnHost(m_countRoutine);
}

// Takes the slot by reference so that it is emptied as well as stopped; an empty slot is ignored.
void JuicyText::StopOnHost(std::shared_ptr<engine::Routine>& routine) {
    if (!routine) return;
    routine->Stop();
    routine.reset();
}

void JuicyText::SetTextInstant(const std::string& text) {
    if (auto* t = textComponent()) t->SetText(text);
}

void JuicyText::SetTextColor(const engine::Color& color) {
    if (auto* t = textComponent()) t->SetColor(color);
}

engine::Transform* JuicyText::ScaleTargetTransform() const {
    engine::Transform* own = transform();
    // Falls back to the object's own transform when Parent is chosen but there is no parent.
    if (scaleTarget == ScaleTarget::Parent && own && own->parent()) return own->parent();
    return own;
}

void JuicyText::SetAlpha(float alpha) {
    auto* t = textComponent();
    if (!t) return;
    // Starts from the label's current colour, so a colour set during an animation keeps its red,
    // green and blue while its alpha is replaced at the next step.
    engine::Color c = t->color();
    c.a = alpha;
    t->SetColor(c);
}

void JuicyText::SetShadowAlpha(float alpha) {
    auto* s = shadow.Get();
    if (!isHasShadow || !s) return;
    engine::Color c = initShadowColor;
    c.a = alpha;
    s->SetEffectColor(c);
}

// Scale and label opacity follow the eased fraction, but the shadow follows the plain one, clamped
// to 0 to 1. From a start scale of 2, an eased fraction of 0.25 gives 2 + (1 - 2) * 0.25 = 1.75.
void JuicyText::ShowPop(float p, const Vector3& fromScale, EaseStyle ease) {
    float e = EaseUtility::EasedLerp(0.0f, 1.0f, p, ease);
    if (auto* target = ScaleTargetTransform()) {
        Vector3 d = Vector3::One() - fromScale;
        target->SetLocalScale(
            {fromScale.x + d.x * e, fromScale.y + d.y * e, fromScale.z + d.z * e});
    }
    // With isChangeOpacity off this writes full opacity, which also undoes the alpha of 0 that
    // PopBody sets at its start.
    SetAlpha(isChangeOpacity ? e : 1.0f);
    SetShadowAlpha(isChangeOpacity ? initShadowColor.a * std::clamp(p, 0.0f, 1.0f)
                                   : initShadowColor.a);
}

// Shrinks from normal size towards zero, whatever scale the pop began with: an eased fraction of
// 0.25 gives a scale of 0.75.
void JuicyText::ShowFadeOut(float p, EaseStyle ease) {
    float e = EaseUtility::EasedLerp(0.0f, 1.0f, p, ease);
    if (auto* target = ScaleTargetTransform())
        target->SetLocalScale(Vector3::One() - Vector3::One() * e);
    SetAlpha(isChangeOpacity ? EaseUtility::EasedLerp(1.0f, 0.0f, p, ease) : 1.0f);
    SetShadowAlpha(isChangeOpacity ? initShadowColor.a * (1.0f - std::clamp(p, 0.0f, 1.0f))
                                   : initShadowColor.a);
}

void JuicyText::SetTextLerpView(float p) {
    ShowPop(p, startScale, animationEaseType);
}

void JuicyText::SetTextLerpFadeOutView(float p) {
    ShowFadeOut(p, animationEaseType);
}

std::shared_ptr<engine::Routine> JuicyText::SetTextAnimation(const std::string& text,
                                                             bool isPlayParticle) {
    return SetTextAnimation(text, startScale, animationDuration, animationEaseType, isPlayParticle);
}

std::shared_ptr<engine::Routine> JuicyText::SetTextAnimation(const std::string& text,
                                                             Vector3 fromScale, float duration,
                                                             EaseStyle ease,
                                                             bool /*isPlayParticle*/) {
    // The old pop is stopped before anything else, so two pops never write to the same label in
    // turn, and none is left running when the host is gone.
    StopOnHost(m_popRoutine);
    if (auto* particle = _particleToPlay.Get()) particle->Play();
    auto* host = RoutineManager::Instance();
    if (!host) return nullptr;
    m_popRoutine = host->StartCoroutine(ChangeTextAnimation(text, fromScale, duration, ease));
    return m_popRoutine;
}

std::shared_ptr<engine::Routine> JuicyText::PlayAnimation(Vector3 fromScale, float duration,
                                                          EaseStyle ease, bool isPlayParticle) {
    auto* t = textComponent();
    return SetTextAnimation(t ? t->text() : std::string(), fromScale, duration, ease,
                            isPlayParticle);
}

std::shared_ptr<engine::Routine> JuicyText::SetNumberAnimation(int number, float numberDuration,
                                                               const std::string& extraTextInFront,
                                                               const std::string& extraTextInEnd,
                                                               float delay) {
    StopOnHost(m_countRoutine);
    auto* host = RoutineManager::Instance();
    if (!host) return nullptr;
    m_countRoutine = host->StartCoroutine(
        ChangeNumberAnimation(number, numberDuration, extraTextInFront, extraTextInEnd, delay));
    return m_countRoutine;
}

engine::Block JuicyText::ChangeTextAnimation(const std::string& text, Vector3 fromScale,
                                             float duration, EaseStyle ease) {
    return PopBody(engine::Handle<JuicyText>(this), text, fromScale, duration, ease);
}

engine::Block JuicyText::ChangeNumberAnimation(int number, float numberDuration,
                                               const std::string& extraTextInFront,
                                               const std::string& extraTextInEnd, float delay) {
    return CountBody(engine::Handle<JuicyText>(this), number, numberDuration, extraTextInFront,
                     extraTextInEnd, delay);
}

// Static, with a handle in place of this, because the host can resume the body after the component
// is gone; the handle is therefore checked after each yield. Text and scale are taken by value so
// that the coroutine owns them once the caller has returned.
engine::Block JuicyText::PopBody(engine::Handle<JuicyText> self, std::string text,
                                 Vector3 fromScale, float duration, EaseStyle ease) {
    if (!self) co_return;
    self->SetTextInstant(text);
    // No yield comes between this start state and the first ShowPop, so the first visible frame is
    // already one step into the pop.
    self->SetAlpha(0.0f);
    if (auto* target = self->ScaleTargetTransform()) target->SetLocalScale(fromScale);
    float progress = 0.0f;
    // With a duration of 0.5 and frames of 0.2 seconds the fractions are 0.4, 0.8 and 1.2, so the
    // call after the loop is needed to land on exactly 1. A duration of 0 or less skips the loop,
    // and with it the division.
    while (progress < duration) {
        progress += engine::Time::deltaTime();
        self->ShowPop(progress / duration, fromScale, ease);
        co_yield nullptr;
        if (!self) co_return;
    }
    self->ShowPop(1.0f, fromScale, ease);
    if (!self->isFadeOut) co_return;

    co_yield std::make_shared<engine::WaitForSeconds>(self->delayFadeOutTime);
    if (!self) co_return;
    float fade = 0.0f;
    // FadeOutDuration is read afresh at each step, so a change takes effect during the fade. At 0
    // the loop is skipped and the label goes straight to its faded state.
    while (fade < self->FadeOutDuration) {
        fade += engine::Time::deltaTime();
        self->ShowFadeOut(fade / self->FadeOutDuration, ease);
        co_yield nullptr;
        if (!self) co_return;
    }
    self->ShowFadeOut(1.0f, ease);
}

engine::Block JuicyText::CountBody(engine::Handle<JuicyText> self, int number, float duration,
                                   std::string front, std::string end, float delay) {
    if (delay != 0.0f) {
        co_yield std::make_shared<engine::WaitForSeconds>(delay);
        if (!self) co_return;
    }
    if (!self) co_return;
    auto* label = self->textComponent();
    // Read after the delay, so the count starts from what the label shows by then. The whole text
    // must be an integer: a label left at "$50" by an earlier count reads as 0.
    const int start = ParseShownInteger(label ? label->text() : std::string());
    // A duration that is not above 0 would make the speed infinite (and the progress NaN after a
    // frame of no time): show the final text at once instead.
    if (!(duration > 0.0f) || !std::isfinite(1.0f / duration)) {
        self->SetTextAnimation(front + IntegerText(number) + end);
        co_return;
    }
    float progress = 0.0f;
    const float speed = 1.0f / duration;
    int last = start;
    while (true) {
        progress += speed * engine::Time::deltaTime();
        float value = EaseUtility::EasedLerp(static_cast<float>(start), static_cast<float>(number),
                                             progress, self->numberEaseType);
        int n = FloorToInt(value);
        // A pop starts only when the integer changes; restarting it every frame would hold the
        // label near its start scale.
        if (n != last) {
            last = n;
            self->SetTextAnimation(front + IntegerText(n) + end);
        }
        co_yield nullptr;
        if (!self) co_return;
        // Tested after the yield, so the last eased value stays for a frame. The closing text
        // comes from the int itself, since a float cannot hold every large integer: 16777217 would
        // become 16777216.
        if (progress > 1.0f) {
            self->SetTextAnimation(front + IntegerText(number) + end);
            co_return;
        }
    }
}

int JuicyText::ParseShownInteger(const std::string& text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand, and "+-5" is
    // turned away here rather than read as -5.
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && text[b] == '-') return 0;
    }
    if (b == e) return 0;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // Leftover characters or a value outside the int range give 0: " +42 " reads as 42, but
    // "1,234" and "12a" read as 0.
    if (ec != std::errc() || ptr != text.data() + e) return 0;
    return value;
}

}  // namespace QuillbeamGames

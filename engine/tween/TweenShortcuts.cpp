/*
 * Builds the ready-made tweens by wrapping one property of an engine object in a getter and a
 * setter and handing both to the current manager. Value tweens pass through Make, while punches
 * build their own PunchTrack and set the target themselves. The lambdas hold raw pointers that own
 * nothing, so a tween must not outlive its object; the target set on it is what ties the two
 * together. For value tweens the getter runs when the tween starts, not at the call.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/PunchTrack.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Callers name T because deduction fails when a lambda is passed for a std::function parameter. A
// null target is allowed and leaves the tween without one.
template <class T>
Tween Make(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
           float duration) {
    Tween t = TweenManager::Current().To<T>(std::move(get), std::move(set), end, duration);
    if (target) t.SetTarget(target);
    return t;
}

}  // namespace

Tween MoveTo(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>(
        t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end,
        duration);
}

// The end is in the parent's space, so a parent that moves during the tween carries the object
// along; MoveTo heads for a fixed world point instead.
Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>(
        t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); },
        end, duration);
}

Tween ScaleTo(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end,
        duration);
}

Tween ScaleTo(Transform& transform, float end, float duration) {
    return ScaleTo(transform, Vector3{end, end, end}, duration);
}

Tween RotateTo(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    // From y = 0 to 270, WholeTurns passes through 90 and 180, while Shortest turns 90 degrees the
    // other way. An end of 360 is a full turn in the first and, as a quaternion, no turn at all in
    // the second.
    if (mode == RotateMode::WholeTurns)
        return Make<Vector3>(
            t, [t] { return t->eulerAngles(); },
            [t](const Vector3& v) { t->SetRotation(Quaternion::Euler(v)); }, endEuler, duration);
    return Make<Quaternion>(
        t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
        Quaternion::Euler(endEuler), duration);
}

// Works as RotateTo does, but reads and writes the rotation relative to the parent.
Tween LocalRotateTo(Transform& transform, const Vector3& endEuler, float duration,
                    RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::WholeTurns)
        return Make<Vector3>(
            t, [t] { return t->localEulerAngles(); },
            [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, endEuler, duration);
    return Make<Quaternion>(
        t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); },
        Quaternion::Euler(endEuler), duration);
}

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return Make<Color>(
        g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, end, duration);
}

Tween FadeTo(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Make<float>(
        g, [g] { return g->color().a; },
        [g](const float& a) {
            // The colour is read afresh on each step, so another tween or script can change red,
            // green and blue meanwhile without being overwritten.
            Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        endAlpha, duration);
}

Tween FloatTo(Material& material, const std::string& property, float end, float duration) {
    Material* m = &material;
    // Looked up once here, so each step uses the integer and the lambdas need no copy of the name.
    const int id = Shader::PropertyToID(property);
    return Make<float>(
        m, [m, id] { return m->GetFloat(id); }, [m, id](const float& v) { m->SetFloat(id, v); },
        end, duration);
}

Tween ColorTo(Material& material, const std::string& property, const Color& end, float duration) {
    Material* m = &material;
    const int id = Shader::PropertyToID(property);
    return Make<Color>(
        m, [m, id] { return m->GetColor(id); }, [m, id](const Color& c) { m->SetColor(id, c); },
        end, duration);
}

Tween FieldOfViewTo(Camera& camera, float end, float duration) {
    Camera* c = &camera;
    return Make<float>(
        c, [c] { return c->fieldOfView; }, [c](const float& v) { c->fieldOfView = v; }, end,
        duration);
}

// Make builds a ValueTrack that ends at a given value; a punch comes back to its start, so it goes
// through Track.
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                 float elasticity) {
    Transform* t = &transform;
    Tween tween = TweenManager::Current().Track(
        std::make_unique<PunchTrack>([t] { return t->localScale(); },
                                     [t](const Vector3& v) { t->SetLocalScale(v); }, punch, vibrato,
                                     elasticity),
        duration);
    tween.SetTarget(t);
    return tween;
}

Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                    float elasticity) {
    Transform* t = &transform;
    Tween tween = TweenManager::Current().Track(
        std::make_unique<PunchTrack>([t] { return t->localPosition(); },
                                     [t](const Vector3& v) { t->SetLocalPosition(v); }, punch,
                                     vibrato, elasticity),
        duration);
    tween.SetTarget(t);
    return tween;
}

// The target is the RectTransform passed in, so Kill and Complete find this tween by that pointer.
Tween PunchAnchorPos(RectTransform& rect, const Vector3& punch, float duration, int vibrato,
                     float elasticity) {
    RectTransform* r = &rect;
    Tween tween = TweenManager::Current().Track(
        std::make_unique<PunchTrack>([r] { return r->anchoredPosition3D(); },
                                     [r](const Vector3& v) { r->SetAnchoredPosition3D(v); }, punch,
                                     vibrato, elasticity),
        duration);
    tween.SetTarget(r);
    return tween;
}

// With no object behind it, Kill by target cannot single this tween out; keep the returned Tween
// to control it.
Tween GlobalFloatTo(const std::string& property, float end, float duration) {
    const int id = Shader::PropertyToID(property);
    return Make<float>(
        nullptr, [id] { return Shader::GetGlobalFloat(id); },
        [id](const float& v) { Shader::SetGlobalFloat(id, v); }, end, duration);
}

}  // namespace engine

/*
 * Colours each hint by its distance to the rider and lets a controller act on its whole list of
 * hints. The setters only store values; a hint turns them into a sprite colour at its next Update.
 * The controller passes its player to the hints when it wakes and skips list entries without an
 * object.
 */
#include "game/scenekit/GridHint.h"

#include <algorithm>
#include <limits>

#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/scenekit/SceneKitData.h"

namespace Game {

engine::SpriteRenderer* GridHint::Sprite() {
    // The flag records that the search was made, which a null pointer alone could not tell from a
    // search without result. A renderer added later is not picked up.
    if (!m_spriteFetched) {
        m_sprite = GetComponent<engine::SpriteRenderer>();
        m_spriteFetched = true;
    }
    return m_sprite;
}

void GridHint::PlayHintPar() {
    if (auto* par = hintPar.Get()) par->Play();
}

float GridHint::DistanceToPlayer() const {
    engine::Transform* rider = player.Get();
    if (!rider || !transform()) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(transform()->position(), rider->position());
}

engine::Color GridHint::CurrentColor() const {
    if (!isVisible) return engine::Color::Clear();
    if (!player.Get()) return farColor;
    // A zero or negative far distance puts every position at the far colour.
    float t = farDistance > 0.0f ? std::clamp(DistanceToPlayer() / farDistance, 0.0f, 1.0f) : 1.0f;
    // With farDistance 4 and the rider 1 unit away, t is 0.25, a quarter of the way to farColor;
    // from 4 units on it stays at 1.
    return engine::Color::LerpUnclamped(nearColor, farColor, t);
}

void GridHint::Awake() {
    farDistance = SceneKitData::PositiveDistance(farDistance, 1.0f, "farDistance", GetName());
}

void GridHint::Update() {
    if (auto* sprite = Sprite()) sprite->color = CurrentColor();
}

void GridHintController::Awake() {
    for (auto& hint : gridHints) {
        if (auto* h = hint.Get()) h->SetPlayer(player.Get());
    }
}

void GridHintController::SetGridsVisible(bool visible) {
    for (auto& hint : gridHints) {
        if (auto* h = hint.Get()) h->SetVisible(visible);
    }
}

void GridHintController::SetHintColor(const engine::Color&, const engine::Color&) {
    float nearest = std::numeric_limits<float>::infinity();
    for (auto& hint : gridHints) {
        if (auto* h = hint.Get()) nearest = std::min(nearest, h->DistanceToPlayer());
    }
    for (auto& hint : gridHints) {
        // Exact comparison works because the same distance is computed again with nothing moved in
        // between. Without a rider all distances are infinite and equal, so every hint is shown.
        if (auto* h = hint.Get()) h->SetVisible(h->DistanceToPlayer() == nearest);
    }
}

void GridHintController::PlayGridHintParticle(int track) {
    if (track < 0 || track >= static_cast<int>(gridHints.size())) return;
    if (auto* h = gridHints[static_cast<size_t>(track)].Get()) h->PlayHintPar();
}

void GridHintController::PlayStartAnim() {
    for (auto& hint : gridHints) {
        auto* h = hint.Get();
        if (!h || !h->transform()) continue;
        h->transform()->SetLocalScale({5.0f, 5.0f, 5.0f});
        // Most of the shrinking comes early: at half time u is 0.5, the eased value is about 0.97
        // and the scale is already near 0.64.
        engine::ScaleTo(*h->transform(), 0.5f, 2.0f).SetEase([](float t) {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        });
    }
}

}  // namespace Game

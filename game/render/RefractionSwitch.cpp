/*
 * Turns the playing state of a particle system into the shared isShow flag; a switch whose own
 * effect was not playing leaves the flag alone.
 */
#include "game/render/RefractionSwitch.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace Game {

bool RefractionSwitch::isShow = false;

void RefractionSwitch::Update() {
    auto* particles = gameObject()->GetComponent<engine::ParticleSystem>();
    if (particles && particles->isPlaying()) {
        isShow = true;
        m_wasPlaying = true;
    } else if (m_wasPlaying) {
        isShow = false;
        m_wasPlaying = false;
    }
}

}  // namespace Game

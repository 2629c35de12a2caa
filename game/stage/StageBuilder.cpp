/*
 * Builds backdrop templates in code from their descriptions. LoadAll reads a file for each known
 * name, drops ids already taken and passes the rest to Build, which creates the root with its
 * EnvironmentSet, draws small textures for the sprites, and adds the steps, stars, lights, shadow,
 * materials, beat visuals and lane hints. The set receives handles to the parts it switches later,
 * so lists filled here must keep the order that EnvironmentSet indexes by. Sorting orders decide
 * what covers what among the sprites: layers from -400 downwards, the shadow at -300, the glow at
 * -200 and the hints at 0.
 */
#include "game/stage/StageBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/BPMController.h"
#include "game/scenekit/BeatVisuals.h"
#include "game/scenekit/GridHint.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentData.h"
#include "game/stage/EnvironmentSet.h"
#include "game/stage/StageFile.h"
#include "gamesystem/ApplicationAutoInjecter.h"

namespace Game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A texture of `w` x `h` texels coloured `colour(u, v)` (u, v from -1 to 1).
template <class F>
std::shared_ptr<engine::Texture2D> Texture(int w, int h, F colour) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half texel samples at the centre, so the ends are never reached: with 20 texels
            // u runs from -0.95 to 0.95.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
            texture->SetPixel(x, y, colour(u, v));
        }
    }
    texture->Apply();
    return texture;
}

// White, with the alpha `alpha(u, v)`.
template <class F>
std::shared_ptr<engine::Texture2D> AlphaTexture(int w, int h, F alpha) {
    return Texture(w, h, [&](float u, float v) { return Color(1, 1, 1, alpha(u, v)); });
}

std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture2D> texture,
                                            float worldWidth) {
    const engine::Rect rect(0, 0, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height()));
    // The height follows from the width: 20 by 12 texels over 200 units give 0.1 texels per unit
    // and so a height of 120, the layer's size. 50 by 30 texels come out the same.
    const float ppu = static_cast<float>(texture->width()) / worldWidth;
    return engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, ppu);
}

// The pictures every backdrop shares, made once.
struct Pictures {
    std::shared_ptr<engine::Sprite> layer;  // flat, the size of the view
    std::shared_ptr<engine::Sprite> mask;   // alpha from 1 in the middle to 0.02 at the corners
    std::shared_ptr<engine::Sprite> disc;   // a soft disc 10 units across
    std::shared_ptr<engine::Sprite> hint;   // a soft square 0.8 units across
    std::shared_ptr<engine::Sprite> glow;   // a soft wide glow 8 units across
};

// Made for each template: textures belong to the drawing state of one engine.
Pictures MakePictures() {
    Pictures p;
    {
        // The layer's own colour over its upper half; below the horizon it falls to 55%.
        p.layer = WholeSprite(Texture(20, 12,
                                      [](float, float v) {
                                          // A grey factor under the renderer's colour: v at -0.5
                                          // gives 0.775, and the lowest texel centre, at about
                                          // -0.92, gives 0.59.
                                          const float k = v >= 0.0f ? 1.0f : 1.0f + 0.45f * v;
                                          return Color(k, k, k, 1);
                                      }),
                              StageBuilder::kLayerSize.x);
        p.mask = WholeSprite(AlphaTexture(50, 30,
                                          [](float u, float v) {
                                              const float r =
                                                  std::sqrt(u * u + v * v) / std::sqrt(2.0f);
                                              // The alpha is the cut-off at which a spot
                                              // disappears. At 0.5 what is left reaches about 51%
                                              // of the way to the corners; at 1 nothing is left,
                                              // as the middle texels have about 0.97. No alpha is
                                              // below 0.02, so cut-off 0 hides nothing.
                                              return std::fmax(0.02f, 1.0f - 0.98f * r);
                                          }),
                             StageBuilder::kLayerSize.x);
        p.disc =
            WholeSprite(AlphaTexture(64, 64,
                                     [](float u, float v) {
                                         const float r = std::sqrt(u * u + v * v);
                                         // Solid up to two thirds of the radius, then falling to 0
                                         // at the rim: at a width of 10 units, solid to 3.33 and
                                         // gone at 5.
                                         return std::fmax(0.0f, std::fmin(1.0f, (1.0f - r) * 3.0f));
                                     }),
                        10.0f);
        p.hint =
            WholeSprite(AlphaTexture(32, 32,
                                     [](float u, float v) {
                                         // The larger of the two distances makes the shape a
                                         // square. It is solid to 0.75, which is 0.3 units, and
                                         // gone at 0.4, so hints one unit apart leave 0.2 between
                                         // them.
                                         const float r = std::fmax(std::fabs(u), std::fabs(v));
                                         return std::fmax(0.0f, std::fmin(1.0f, (1.0f - r) * 4.0f));
                                     }),
                        0.8f);
        p.glow = WholeSprite(AlphaTexture(64, 16,
                                          [](float u, float v) {
                                              const float r = std::sqrt(u * u + v * v);
                                              // Stays below 0.8 and falls evenly to the rim. The
                                              // picture has 64 by 16 texels, so the round falloff
                                              // is stretched into an oval of 8 by 2 units.
                                              return std::fmax(0.0f, 1.0f - r) * 0.8f;
                                          }),
                             8.0f);
    }
    return p;
}

GameObject* Child(const std::string& name, GameObject* parent, const Vector3& at) {
    auto* go = GameObject::CreateChild(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

std::shared_ptr<engine::Material> Flat(const std::string& name, const Color& colour) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(colour);
    return material;
}

void ShowMesh(GameObject* go, std::shared_ptr<engine::Mesh> mesh, const Color& colour) {
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>()->material = Flat(go->GetName(), colour);
}

engine::SpriteRenderer* ShowSprite(GameObject* go, std::shared_ptr<engine::Sprite> sprite,
                                   const Color& colour, int order) {
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->color = colour;
    renderer->sortingOrder = order;
    return renderer;
}

// The objects of step k, in its accent colour: a horizon bar, then pillars, then rings round the
// lanes, then arches; further steps repeat the kinds farther out.
GameObject* StepObject(int k, const Color& accent, GameObject* root) {
    auto* go = Child("Step" + std::to_string(k), root, {0, 0, 0});
    // Integer division counts the finished rounds of the four kinds: steps 0 to 3 give 0, steps 4
    // to 7 give 6, step 8 gives 12.
    const float out = static_cast<float>(k / 4) * 6.0f;
    std::vector<engine::PrimitiveMesh::Part> parts;
    switch (k % 4) {
        case 0:
            parts.push_back({engine::PrimitiveMesh::Box({160.0f, 0.5f, 0.5f}),
                             {0, -6.0f - out, 58.0f},
                             accent});
            break;
        case 1:
            for (float x : {12.0f, 19.0f, 26.0f}) {
                // Six pillars, at 12, 19 and 26 to both sides. In step 5 they stand at 18, 25 and
                // 32, so they miss those of step 1, which are still on.
                for (float side : {-1.0f, 1.0f})
                    parts.push_back({engine::PrimitiveMesh::Box({1.2f, 26.0f, 1.2f}),
                                     {side * (x + out), 7.0f, 52.0f},
                                     accent});
            }
            break;
        case 2:
            for (float z : {30.0f, 44.0f})
                parts.push_back(
                    {engine::PrimitiveMesh::Ring(9.0f + out, 9.5f + out, 48), {0, 0, z}, accent});
            break;
        default:
            for (float z : {22.0f, 36.0f}) {
                parts.push_back(
                    {engine::PrimitiveMesh::Box({0.4f, 0.4f, 0.4f}), {0, 0, z}, accent});
                parts.push_back(
                    {engine::PrimitiveMesh::Ring(6.0f + out, 6.3f + out, 6), {0, 0, z}, accent});
            }
            break;
    }
    // The parts carry the accent themselves, so the object's material stays white.
    ShowMesh(go, engine::PrimitiveMesh::Combine(parts, go->GetName().c_str()), Color::White());
    return go;
}

void AddBeatVisuals(const StageDescription& d, const StageSceneLinks& links, GameObject* root) {
    // A backdrop without steps has no accent to take, and front() on an empty list is undefined.
    const Color sunColour = d.steps.empty() ? d.bloomColor : d.steps.front().accent;
    // The sun over the horizon rises with the loudest bins and pulses with the beat.
    auto* sunRise = Child("SunRise", root, {0, 7.0f, 64.0f});
    // The rise drives this parent and the pulse the sun below it, so position and scale have a
    // transform each and don't overwrite one another.
    auto* rise = sunRise->AddComponent<SpectrumVibrater>();
    rise->bpmController.Reset(links.bpm);
    rise->spectrumChannelRange = {0, 7};
    rise->posDiff = {0, 1.5f, 0};
    // A quarter of the factor the bars use: with spectrumAmplify at 8 the sun gets 2.
    rise->amplifyScale = d.spectrumAmplify * 0.25f;
    rise->smoothFactor = d.spectrumSmooth;
    auto* sun = Child("Sun", sunRise, {0, 0, 0});
    ShowMesh(sun, engine::PrimitiveMesh::Ring(3.6f, 5.0f, 64), sunColour);
    auto* pulse = sun->AddComponent<ScaleByBeat>();
    for (const auto& [t, s] : d.beatScale) pulse->scaleCurve.AddKey(t, s);

    // The spectrum across the horizon.
    auto* lineObject = Child("SpectrumLine", root, {0, -4.0f, 56.0f});
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = 0.35f;
    line->startColor = line->endColor = sunColour;
    line->material = Flat("SpectrumLine", Color::White());
    auto* spectrumLine = lineObject->AddComponent<SpectrumLine>();
    spectrumLine->bpmController.Reset(links.bpm);
    spectrumLine->scaleRatio = d.spectrumLineScale;

    // A bar per band on each side of the lanes, nearest band innermost.
    for (size_t i = 0; i < d.spectrumBars.size(); ++i) {
        // Accents are dealt out in turn: with three steps, bar 4 takes the accent of step 1. The
        // test for no steps also prevents a remainder by zero.
        const Color colour = d.steps.empty() ? d.bloomColor : d.steps[i % d.steps.size()].accent;
        for (float side : {-1.0f, 1.0f}) {
            // Bar 0 stands 4 units out and bar 1 at 5.6; with a width of 0.9 a gap of 0.7 remains.
            auto* bar = Child("Bar" + std::to_string(i) + (side < 0 ? "L" : "R"), root,
                              {side * (4.0f + 1.6f * static_cast<float>(i)), -3.0f, 18.0f});
            ShowMesh(bar, engine::PrimitiveMesh::Box({0.9f, 1.0f, 0.9f}), colour);
            auto* scaler = bar->AddComponent<SpectrumScaler>();
            scaler->bpmController.Reset(links.bpm);
            scaler->spectrumChannelRange = d.spectrumBars[i];
            scaler->scaleDiff = {0, 1, 0};
            scaler->amplifyScale = d.spectrumAmplify;
            scaler->smoothFactor = d.spectrumSmooth;
        }
    }
}

void AddLaneHints(const StageDescription& d, const StageSceneLinks& links, const Pictures& pictures,
                  GameObject* root) {
    // Has to sit on the root, where Build looks it up after this call.
    auto* hints = root->AddComponent<GridHintController>();
    hints->player.Reset(links.rider);
    // Lane order of the normal notes: bottom row first, left to right.
    for (int i = 0; i < 9; ++i) {
        // Index 0 lands at (-1, -1), index 5 at (1, 0) and index 8 at (1, 1).
        auto* go = Child("GridHint" + std::to_string(i), root,
                         {static_cast<float>(i % 3 - 1), static_cast<float>(i / 3 - 1), 0.5f});
        ShowSprite(go, pictures.hint, d.gridHintColorNear, 0);
        auto* hint = go->AddComponent<GridHint>();
        hint->SetHintColor(d.gridHintColorNear, d.gridHintColorFar);
        hint->farDistance = d.hintFarDistance;
        hint->SetPlayer(links.rider);
        hints->gridHints.emplace_back(hint);
    }
}

}  // namespace

EnvironmentSet* StageBuilder::Build(const StageDescription& d, const StageSceneLinks& links) {
    auto* root = engine::Engine::Current().CreateTemplate("Stage_" + d.id);
    root->AddComponent<QuillbeamGames::GameSystem::ApplicationAutoInjecter>();
    auto* set = root->AddComponent<EnvironmentSet>();
    set->id = d.id;
    set->environmentController = links.controller;
    set->bloomColor = d.bloomColor;
    set->gridHintColorNear = d.gridHintColorNear;
    set->gridHintColorFar = d.gridHintColorFar;
    set->fadeShadowMax = d.fadeShadowMax;
    set->fadeOpenTime = d.fadeOpenTime;
    set->fadeCloseTime = d.fadeCloseTime;
    const Pictures pictures = MakePictures();

    // Each layer under its own mask, so that switching the mask switches the layer.
    for (size_t k = 0; k < d.steps.size(); ++k) {
        const int step = static_cast<int>(k);
        auto* maskObject = Child("StepMask" + std::to_string(k), root,
                                 {0, 0, kLayerZ + 0.01f * static_cast<float>(k)});
        auto* mask = maskObject->AddComponent<engine::SpriteMask>();
        mask->sprite = pictures.mask;
        mask->alphaCutoff = 0.0f;
        mask->isCustomRangeActive = true;
        // The range holds this layer's order and no other layer's: for step 2 it runs from -601 to
        // -600, with the neighbours at -500 and -700. Without it a mask would also uncover the
        // layers of other steps.
        mask->frontSortingOrder = LayerSortingOrder(step);
        mask->backSortingOrder = LayerSortingOrder(step) - 1;
        auto* layer = ShowSprite(Child("Layer", maskObject, {0, 0, 0}), pictures.layer,
                                 d.steps[k].layer, LayerSortingOrder(step));
        layer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
        set->stepBGMasks.emplace_back(mask);
        // Hangs on the root instead of the mask, because objects of lower steps stay on while
        // their masks are switched off. Masks and objects are added in pairs, so an index means
        // the same step in both lists.
        set->stepObjs.emplace_back(StepObject(step, d.steps[k].accent, root));
    }

    auto* stars = Child("Stars", root, {0, 10.0f, kLayerZ - 2.0f});
    auto* starField = stars->AddComponent<engine::ParticleSystem>();
    starField->loop = true;
    set->starsParticle.Reset(stars->AddComponent<engine::ParticleSystemRenderer>());
    // Set here because EnvironmentSet::Reset leaves it alone: -385 puts the stars just in front of
    // layer 0 at -400.
    set->starsParticle->sortingOrder = EnvironmentSet::StarsSortingOrder(0);

    // Moved under the game camera at the reset: a glow along the top of the view.
    auto* capLights = Child("CapLights", root, {0, 3.4f, 8.0f});
    auto* lights = capLights->AddComponent<engine::ParticleSystem>();
    lights->loop = true;
    // A child of the lights, so it is switched with them; -200 draws it over the layers and the
    // fade shadow.
    ShowSprite(Child("Glow", capLights, {0, 0, 0}), pictures.glow, d.capLightColor, -200);
    set->capLights.Reset(lights);

    // One parent carries both discs, so a single scale drives them. A disc is 10 units wide, so a
    // scale of 20 spans the 200 units of a layer.
    auto* shadow = Child("FadeShadow", root, {0, 0, kLayerZ - 1.0f});
    set->fadeShadow.Reset(shadow);
    set->fadeShadowOpen.Reset(
        ShowSprite(Child("Open", shadow, {0, 0, 0}), pictures.disc, d.fadeShadowOpenColor, -300));
    set->fadeShadowClose.Reset(
        ShowSprite(Child("Close", shadow, {0, 0, 0}), pictures.disc, d.fadeShadowCloseColor, -300));

    // The same order as in EnvironmentSet::OwnMaterial. Names and noteColors are read by the same
    // index, so a change of order has to be made in all of them.
    std::shared_ptr<engine::Material>* own[EnvironmentController::kMaterialCount] = {
        &set->NoteBlock_Arrow,     &set->NoteBlock_HintCenter, &set->NoteBlock_HintSoda,
        &set->NoteBlock_Normal,    &set->NoteBlock_Num,        &set->NoteBlock_SodaBox,
        &set->NoteBlock_TapCenter, &set->NoteBlock_TapEdge,    &set->NotePath};
    for (int i = 0; i < EnvironmentController::kMaterialCount; ++i) {
        *own[i] = Flat(d.id + "_" + EnvironmentController::kMaterialNames[i],
                       d.noteColors[static_cast<size_t>(i)]);
    }

    AddBeatVisuals(d, links, root);
    AddLaneHints(d, links, pictures, root);
    set->gridHintController.Reset(root->GetComponent<GridHintController>());
    return set;
}

std::shared_ptr<EnvironmentData> StageBuilder::LoadAll(const StageSceneLinks& links) {
    auto data = std::make_shared<EnvironmentData>();
    using Type = EnvironmentController::EnvSetType;
    // The order matters later: EnvironmentData falls back to the first template in the list, which
    // comes from the first name whose file loads.
    for (int t = 0; t < static_cast<int>(Type::Count); ++t) {
        const std::string name = EnvironmentController::EnvSetTypeName(static_cast<Type>(t));
        auto description = StageFile::Load(name);
        if (!description) continue;
        // The id comes from inside the file and may repeat under another name. Comparing before
        // Build means that a rejected file leaves no template behind.
        bool repeated = false;
        for (const auto& other : data->allEnvironmentSets)
            repeated = repeated || (other && other->id == description->id);
        if (repeated) {
            engine::Log::Error("Stage file " + std::string(StageFile::kFolder) + "/" + name +
                               ".json: the id " + description->id +
                               " is already taken by an earlier backdrop; it is left out");
            continue;
        }
        data->allEnvironmentSets.emplace_back(Build(*description, links));
    }
    return data;
}

}  // namespace Game

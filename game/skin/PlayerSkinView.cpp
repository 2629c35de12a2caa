/*
 * Keeps a rider model's head and paints in step with the skin system. Bind finds the system and
 * adds a listener to its head, body and board events; a change then arrives at SetHead,
 * SetBodyPaint or SetBoardPaint, which look the id up and alter the model. The setters and
 * LoadSavedSet call Bind themselves, so a system that comes late or is replaced is picked up at a
 * later call. The m_bound members and the tokens describe one subscription and change together.
 * SkinChanger is independent of all this and switches children on and off.
 */
#include "game/skin/PlayerSkinView.h"

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/GameShapes.h"
#include "game/skin/PlayerSkinData.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

PlayerSkinView* PlayerSkinView::AddToModel(engine::GameObject* model, bool isUIPreview) {
    // Awake and Start only bind, so the handles can be filled after the component is added. A
    // child that is not found leaves its handle empty, and the setter for it then leaves the model
    // alone.
    auto* view = model->AddComponent<PlayerSkinView>();
    view->isUIPreview = isUIPreview;
    auto* t = model->transform();
    if (auto* body = t->Find("Body"))
        view->bodyRenderer.Reset(body->gameObject()->GetComponent<engine::Renderer>());
    if (auto* board = t->Find("Board"))
        view->boardRenderer.Reset(board->gameObject()->GetComponent<engine::Renderer>());
    view->headRoot.Reset(t->Find("HeadRoot"));
    return view;
}

bool PlayerSkinView::IsSubscribed() const {
    return BoundAlive();
}

bool PlayerSkinView::BoundAlive() const {
    return m_bound && (!m_boundShared || m_boundLife.Get());
}

void PlayerSkinView::Awake() {
    Bind();
}

void PlayerSkinView::Start() {
    Bind();
}

void PlayerSkinView::OnDestroy() {
    Unsubscribe();
}

PlayerSkinData* PlayerSkinView::Bind() {
    if (m_bound && !BoundAlive()) {
        // The skin system went (the controller was made again): find the new one.
        m_bound = nullptr;
        playerSkinData = nullptr;
        // Dropped without Remove, because the events the tokens belong to went with the old
        // system.
        m_headToken = m_bodyToken = m_boardToken = 0;
    }
    if (m_bound) return m_bound;
    if (!playerSkinData) {
        if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
            app && app->IsInit())
            app->ResolveInjection(this);
        if (!playerSkinData) playerSkinData = PlayerSkinData::Current();
    }
    if (!playerSkinData) return nullptr;
    // The tokens are removed when this view goes, so a later change of the skin system (which
    // may outlive the view) never reaches a destroyed view.
    m_bound = playerSkinData;
    m_boundLife.Reset(playerSkinData);
    // An empty handle straight after Reset means a system without a shared owner. Without this
    // flag BoundAlive would call such a system gone, and every Bind would subscribe once more.
    m_boundShared = m_boundLife.Get() != nullptr;
    m_bodyToken = m_bound->OnBodyChange.Add([this](const std::string& id) { SetBodyPaint(id); });
    m_headToken = m_bound->OnHeadChange.Add([this](const std::string& id) { SetHead(id); });
    m_boardToken = m_bound->OnBoardChange.Add([this](const std::string& id) { SetBoardPaint(id); });
    return m_bound;
}

void PlayerSkinView::Unsubscribe() {
    if (BoundAlive()) {
        m_bound->OnBodyChange.Remove(m_bodyToken);
        m_bound->OnHeadChange.Remove(m_headToken);
        m_bound->OnBoardChange.Remove(m_boardToken);
    }
    m_bound = nullptr;
    m_boundLife.Reset();
    m_boundShared = false;
    m_headToken = m_bodyToken = m_boardToken = 0;
}

void PlayerSkinView::SetHead(const std::string& id) {
    auto* root = headRoot.Get();
    if (!root) return;
    // Taken off the root at once, so the root holds exactly the new head from here on; the
    // objects themselves go at the end of the frame.
    std::vector<engine::GameObject*> old;
    // Collected first, because SetParent(nullptr) takes children off the root and would shift the
    // indexes during the loop.
    for (int i = 0; i < root->childCount(); ++i) old.push_back(root->GetChild(i)->gameObject());
    for (auto* object : old) {
        object->SetActive(false);
        object->transform()->SetParent(nullptr, false);
        engine::EngineObject::Destroy(object);
    }
    auto* skins = Bind();
    auto* skin = skins ? skins->GetHeadData(id) : nullptr;
    currentShownHead = id;
    // With no system, skin or model the root stays empty, though the id is already recorded.
    if (!skin || !skin->obj.Get()) return;
    auto* copy = engine::Engine::Current().Instantiate(*skin->obj.Get(), root->gameObject());
    auto* t = copy->transform();
    t->SetLocalPosition(skin->position);
    t->SetLocalEulerAngles(skin->rotation);
    t->SetLocalScale(skin->scale);
    copy->SetName(skin->id);
    // The new copy needs the layer too, since the preview camera's mask takes in just that one.
    if (isUIPreview) GameShapes::SetLayerRecursive(copy, kPreviewLayer);
}

void PlayerSkinView::SetBodyPaint(const std::string& id) {
    auto* skins = Bind();
    auto* skin = skins ? skins->GetBodyPaintData(id) : nullptr;
    // Without a renderer or a skin the material stays as it was; the id is recorded all the same.
    if (auto* renderer = bodyRenderer.Get(); renderer && skin) renderer->material = skin->material;
    currentShownBodyPaint = id;
}

void PlayerSkinView::SetBoardPaint(const std::string& id) {
    auto* skins = Bind();
    auto* skin = skins ? skins->GetBoardPaintData(id) : nullptr;
    if (auto* renderer = boardRenderer.Get(); renderer && skin) renderer->material = skin->material;
    currentShownBoardPaint = id;
}

void PlayerSkinView::LoadSavedSet() {
    auto* skins = Bind();
    if (!skins || !skins->playerStatus) return;
    auto& worn = *skins->playerStatus;
    SetHead(worn.CurrentHead());
    SetBodyPaint(worn.CurrentBody());
    SetBoardPaint(worn.CurrentBoard());
}

void SkinChanger::SetSkin(int skinIndex) {
    auto* root = skinRoot.Get();
    if (!root) return;
    const int count = root->childCount();
    if (skinIndex >= count) {
        engine::Log::Error("skinIndex : " + std::to_string(skinIndex) +
                           " is bigger than skinRoot.childCount");
        return;
    }
    // With three children, index 2 shows the last, 3 was refused above, and -1 matches none, so
    // all go off.
    for (int i = 0; i < count; ++i) root->GetChild(i)->gameObject()->SetActive(i == skinIndex);
}

}  // namespace Game

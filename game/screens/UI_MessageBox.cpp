/*
 * Runs a modal box from one static call: Show finds the injected instance, stores texts, buttons,
 * layout and callbacks on it, and asks the page controller for the overlay page. OnStartShow
 * builds the buttons from those stored values, so they have to be in place before the page is
 * requested. Button elements come from a pool created on first use, and both OnStartShow and
 * OnBeforeLeave hand them back to it. With an auto-close action, a routine counts down on an extra
 * button and presses it, so a timeout takes the same path as a click.
 */
#include "game/screens/UI_MessageBox.h"

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/GameTerms.h"
#include "game/screens/ScreenParts.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace Game {

using ViewSystem::ViewController;

namespace {
// Null when the root, the path or the component is missing, so a layout without one of the parts
// leaves its handle empty instead of failing.
template <class T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    auto* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// A negative colour becomes a huge size_t and falls back to 0 like any index past the end: BlueFB
// (7) gives 7 with eight palettes and 0 with five. An empty palette gives 0 as well, so callers
// check for that before indexing.
size_t UI_MessageBox::PaletteIndex(BtnColor color, size_t paletteCount) {
    const auto index = static_cast<size_t>(color);
    return index < paletteCount ? index : 0;
}

void UI_MessageBox::Awake() {
    auto* root = gameObject();
    m_titleRow.Reset(root->Find("Panel/TitleRow"));
    m_title.Reset(ComponentAt<engine::Text>(root, "Panel/TitleRow/Title"));
    m_content.Reset(ComponentAt<engine::Text>(root, "Panel/Content"));
    m_imageRoot.Reset(root->Find("Panel/ImageRoot"));
    m_image.Reset(ComponentAt<engine::Image>(root, "Panel/ImageRoot/Image"));
    m_horizon.Reset(root->Find("Panel/HorizonButtons"));
    m_vertical.Reset(root->Find("Panel/VerticalButtons"));
    ViewElementLifeCycle::Awake();
}

bool UI_MessageBox::Show(const std::string& title, const std::string& content,
                         std::vector<BtnWrapper> btns, const std::string& sprite, BtnLayout layout,
                         std::function<void()> OnAutoClose, bool CloseOnAnyBtnClick) {
    auto* controller = Controller();
    auto* box = controller ? controller->GetInjectionInstance<UI_MessageBox>() : nullptr;
    if (!box) return false;
    box->EnsurePool();
    // The whole row is switched, not just the text, so a box without a title shows no empty title
    // row.
    if (auto* row = box->m_titleRow.Get()) row->SetActive(!title.empty());
    if (auto* t = box->m_title.Get()) t->SetText(title);
    if (auto* t = box->m_content.Get()) t->SetText(content);
    box->btns = std::move(btns);
    box->layout = layout;
    box->closeOnAnyBtnClick = CloseOnAnyBtnClick;
    box->OnAutoClose = std::move(OnAutoClose);
    bool withPicture = false;
    if (!sprite.empty()) {
        if (engine::Resources::Load<engine::Sprite>(sprite)) {
            withPicture = true;
            if (auto* image = box->m_image.Get()) image->m_sprite = sprite;
        } else {
            engine::Log::Error("Message box: there is no picture \"" + sprite +
                               "\"; the box shows none.");
        }
    }
    if (auto* image = box->m_imageRoot.Get()) image->SetActive(withPicture);
    controller->ShowOverlayViewPage(kPage, true);
    return true;
}

void UI_MessageBox::Close() {
    if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, 0.4f);
}

void UI_MessageBox::EnsurePool() {
    // The pool is made once per box. When the template or its ViewElement cannot be had, m_pool
    // stays null, the box opens without buttons and the next Show tries again.
    if (m_pool) return;
    auto templ = engine::Resources::Load<engine::GameObject>(kButtonTemplate);
    auto* element = templ ? templ->GetComponent<ViewSystem::ViewElement>() : nullptr;
    if (!element) return;
    // A button back in the pool never keeps an earlier caller's action.
    m_pool = std::make_shared<ViewSystem::ViewElementRequestedPool>(
        element, [](ViewSystem::ViewElement* ve) {
            if (auto* b = ve ? ve->GetComponent<engine::Button>() : nullptr)
                b->onClick().RemoveAllListeners();
        });
}

// Layouts other than Horizon, Hide included, take the vertical container. If the chosen container
// is missing, the buttons go directly under the box itself.
engine::Transform* UI_MessageBox::Container() const {
    const bool horizon = layout == BtnLayout::Horizon;
    if (auto* h = m_horizon.Get()) h->SetActive(horizon);
    auto* go = horizon ? m_horizon.Get() : m_vertical.Get();
    return go ? go->transform() : transform();
}

int UI_MessageBox::buttonsInUse() const {
    return m_pool ? m_pool->GetCurrentInUseViewElementCount() : 0;
}

// Needs m_pool, which OnStartShow checks before it gets here. Null when the pool yields no element
// or the element has no Button; nothing is added to m_buttons then.
engine::Button* UI_MessageBox::AddButton(engine::Transform* container, const std::string& text,
                                         std::function<void()> onClick) {
    auto* ve = m_pool->Request(container);
    auto* button = ve ? ve->GetComponent<engine::Button>() : nullptr;
    if (!button) return nullptr;
    // Named by place ("Button0", "Button1", ...), so that a script can press each one.
    ve->gameObject()->SetName("Button" + std::to_string(m_buttons.size()));
    if (auto* label = ComponentAt<engine::Text>(ve->gameObject(), "Text")) label->SetText(text);
    // Copied into the listener, which therefore needs no pointer to the box and keeps the setting
    // its button was built with.
    const bool close = closeOnAnyBtnClick;
    button->onClick().AddListener([onClick, close] {
        if (onClick) onClick();
        if (close) Close();
    });
    m_buttons.emplace_back(button);
    ve->OnShow();
    return button;
}

void UI_MessageBox::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    m_buttons.clear();
    // A countdown left from the show before would go on writing to its old button and finally
    // press it, though the pool may have given that button a new role.
    if (m_autoClose) {
        StopCoroutine(m_autoClose);
        m_autoClose = nullptr;
    }
    if (!m_pool) return;
    // A replayed show starts from an empty container: the earlier show's buttons (and their
    // actions) go back to the pool first.
    m_pool->RecoveryAll(true);
    auto* container = Container();
    m_container.Reset(container);
    for (const auto& wrapper : btns) {
        auto* button = AddButton(container, wrapper.text, wrapper.OnClick);
        // A button that could not be made is skipped without leaving a gap: the next one takes its
        // number and its place in the row.
        if (!button) continue;
        button->SetInteractable(wrapper.interactable);
        if (auto* image = button->GetComponent<engine::Image>(); image && !btnPalette.empty())
            image->SetColor(btnPalette[PaletteIndex(wrapper.color, btnPalette.size())]);
    }
    // Added after the caller's buttons, so it comes last in m_buttons. Its label starts empty
    // because the routine writes the countdown text.
    if (OnAutoClose) {
        if (auto* button = AddButton(container, "", OnAutoClose)) {
            engine::Handle<engine::Text> label(
                ComponentAt<engine::Text>(button->gameObject(), "Text"));
            m_autoClose = StartCoroutine(AutoCloseRoutine(engine::Handle<UI_MessageBox>(this),
                                                          label, engine::Handle(button)));
        }
    }
    Arrange(layout == BtnLayout::Horizon);
}

namespace {
void SetCountdown(const engine::Handle<engine::Text>& label, const std::string& value) {
    auto* text = label.Get();
    if (!text) return;
    // The first time slot in the translated line is replaced by the value; a translation without
    // the slot is shown as it stands.
    std::string line = engine::LocalizationManager::GetTranslation(GameTerms::kAutoClose);
    const std::string slot = "{[time]}";
    if (auto at = line.find(slot); at != std::string::npos) line.replace(at, slot.size(), value);
    text->SetText(line);
}
}  // namespace

// Counts the seconds down on the countdown button (5 ... 1, then 0) by the game's frame delta,
// so that a paused game holds it, and presses the button two frames after it reached 0.
engine::Block UI_MessageBox::AutoCloseRoutine(engine::Handle<UI_MessageBox> self,
                                              engine::Handle<engine::Text> label,
                                              engine::Handle<engine::Button> button) {
    float t = autoLeaveTime;
    while (t > 0.0f) {
        t -= QuillbeamGames::GlobalTimer::deltaTime();
        // Truncating and adding one rounds a part second up: 4.98 left shows 5 and 0.5 shows 1. A
        // last small step to -0.01 truncates to 0 and still shows 1.
        SetCountdown(label, std::to_string(static_cast<int>(t) + 1));
        co_yield nullptr;
    }
    SetCountdown(label, "0");
    co_yield nullptr;
    co_yield nullptr;
    // Cleared before the press, because the click may close the box, and OnBeforeLeave would then
    // try to stop the routine that is still running here.
    if (auto* me = self.Get()) me->m_autoClose = nullptr;
    if (auto* b = button.Get()) b->Press();
}

// Centres the buttons in their container: side by side in a row, top to bottom in a column.
void UI_MessageBox::Arrange(bool row) {
    const float n = static_cast<float>(m_buttons.size());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* rect = engine::RectTransform::Of(m_buttons[i]->gameObject());
        if (!rect) continue;
        const engine::Vector2 size = rect->sizeDelta();
        const float step = (row ? size.x : size.y) + kButtonGap;
        // Offsets lie evenly around 0: three buttons 200 wide with the gap of 24 land at -224, 0
        // and 224, two at -112 and 112. A column negates them, so the first button is on top. Each
        // offset uses the button's own size, so the spacing is even when the sizes match.
        const float offset = (static_cast<float>(i) - (n - 1.0f) / 2.0f) * step;
        rect->SetAnchoredPosition(row ? engine::Vector2(offset, 0.0f)
                                      : engine::Vector2(0.0f, -offset));
    }
}

void UI_MessageBox::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    // The countdown ends before the buttons go back, so it cannot press one that is already in the
    // pool.
    if (m_autoClose) {
        StopCoroutine(m_autoClose);
        m_autoClose = nullptr;
    }
    if (m_pool) m_pool->RecoveryAll(false);
    // The handles would still reach the pooled elements, which a later show may use for other
    // buttons.
    m_buttons.clear();
}

}  // namespace Game

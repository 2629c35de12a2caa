#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Routine;
class Text;
class Transform;
}  // namespace engine
namespace ViewSystem {
class ViewElementRequestedPool;
}

namespace Game {

// The game's modal question dialog, the overlay page "MessageBox": a title row, a text, an
// optional picture and a row or column of coloured buttons built from a pooled button element.
// The component sits on the page's unique element; its parts are found by name below it when
// it wakes. Main thread only.
class UI_MessageBox : public ViewSystem::ViewElementLifeCycle,
                      public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kMessageBox;
    static constexpr const char* kButtonTemplate = "Views/MessageBoxButton";

    enum class BtnColor : int32_t {
        Orange = 0,
        Blue = 1,
        Pink = 2,
        PinkYellow = 3,
        PurpleBlue = 4,
        Green = 5,
        BlueGreen = 6,
        BlueFB = 7
    };
    enum class BtnLayout : int32_t { Hide = 0, Horizon = 1, Vertical = 2 };
    struct BtnWrapper {
        std::string text;
        std::function<void()> OnClick;
        BtnColor color = BtnColor::Orange;
        bool interactable = true;
    };

    // The button colour of each palette, by `BtnColor`; an index at or past the end takes 0.
    // Flat colours: orange, blue, pink, pink-yellow, purple-blue, green, blue-green and the
    // social network's blue.
    std::vector<engine::Color> btnPalette = {{0.98f, 0.55f, 0.18f, 1}, {0.22f, 0.52f, 0.95f, 1},
                                             {0.96f, 0.38f, 0.62f, 1}, {0.99f, 0.72f, 0.45f, 1},
                                             {0.50f, 0.42f, 0.95f, 1}, {0.30f, 0.80f, 0.40f, 1},
                                             {0.20f, 0.75f, 0.75f, 1}, {0.26f, 0.40f, 0.70f, 1}};
    std::vector<BtnWrapper> btns;
    BtnLayout layout = BtnLayout::Horizon;
    bool closeOnAnyBtnClick = true;
    // When set, one more button counts down and presses itself.
    std::function<void()> OnAutoClose;
    // Length of the auto-close countdown (seconds of game time).
    static inline float autoLeaveTime = 5.0f;

    // Shows the box (replaying its show when it is up). `sprite` is the resource id of its
    // picture (an engine::Sprite); "" shows none, and so does an id that names no sprite
    // (logged). False, and nothing shown, when the page controller or the box's element is
    // missing.
    static bool Show(const std::string& title, const std::string& content,
                     std::vector<BtnWrapper> btns, const std::string& sprite = "",
                     BtnLayout layout = BtnLayout::Horizon,
                     std::function<void()> OnAutoClose = nullptr, bool CloseOnAnyBtnClick = true);
    static void Close();
    // The palette index a colour takes with `paletteCount` palettes.
    static size_t PaletteIndex(BtnColor color, size_t paletteCount);

    void Awake() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;

    // The gap between two buttons of a row or column (canvas units).
    static constexpr float kButtonGap = 24.0f;

    // The buttons of the current show, in order (the countdown button last).
    const std::vector<engine::Handle<engine::Button>>& liveButtons() const { return m_buttons; }
    // The picture's image (its sprite the one of the last show that had one).
    engine::Image* image() const { return m_image.Get(); }
    engine::GameObject* imageRoot() const { return m_imageRoot.Get(); }
    // Where the buttons of the current show are placed.
    engine::Transform* buttonContainer() const { return m_container.Get(); }
    // The button elements taken from the pool and not yet returned.
    int buttonsInUse() const;

  private:
    void EnsurePool();
    engine::Transform* Container() const;
    void Arrange(bool row);
    engine::Button* AddButton(engine::Transform* container, const std::string& text,
                              std::function<void()> onClick);
    static engine::Block AutoCloseRoutine(engine::Handle<UI_MessageBox> self,
                                          engine::Handle<engine::Text> label,
                                          engine::Handle<engine::Button> button);

    engine::Handle<engine::GameObject> m_titleRow, m_imageRoot, m_horizon, m_vertical;
    engine::Handle<engine::Text> m_title, m_content;
    engine::Handle<engine::Image> m_image;
    std::shared_ptr<ViewSystem::ViewElementRequestedPool> m_pool;
    std::vector<engine::Handle<engine::Button>> m_buttons;
    engine::Handle<engine::Transform> m_container;
    std::shared_ptr<engine::Routine> m_autoClose;
};

}  // namespace Game

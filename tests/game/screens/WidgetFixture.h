/*
 * Gives widget tests a ready engine, scene, canvas and pair of language tables, and takes them
 * down again. The constructor resets the shared UI, input, timer and localization state, writes
 * the tables to a temporary folder, and only then points localization at it. Tests build their
 * widgets with Rect under the shared canvas and advance time with Frames.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace widget_test {

// An engine with an empty scene, a 1000 x 1000 screen with one root canvas, and two languages
// of the test's own: English (font "A") and French (font "B"), both with the "Param" term.
class WidgetTest : public testing_support::EngineTest {
  protected:
    WidgetTest() {
        engine::ResetUIState();
        engine::Input::Reset();
        QuillbeamGames::GlobalTimer::ResetForTests();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("rider_widgets_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise add stale tables.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write("English",
              R"({"terms":{"Language/TMPFont":"A","Param":"{[Param]}","Yes":"Yes","Tab":"Tab"}})");
        Write("French",
              R"({"terms":{"Language/TMPFont":"B","Param":"{[Param]}","Yes":"Oui","Tab":""}})");
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetTableFolder(folder);
        E().CreateScene("Widgets");
        engine::Screen::SetResolution(1000, 1000);
        canvas = engine::RectTransform::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
    }
    ~WidgetTest() override {
        // The engine goes first, so its objects are torn down while the localization, timer, UI
        // and input state is still in place.
        eng.reset();
        engine::LocalizationManager::Reset();
        QuillbeamGames::GlobalTimer::ResetForTests();
        engine::ResetUIState();
        engine::Input::Reset();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& language, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        std::ofstream(folder / (language + ".json")) << text;
    }
    // A rectangle with its lower-left corner at (x, y) of the canvas.
    engine::GameObject* Rect(const std::string& name, float x, float y, float w, float h,
                             engine::GameObject* parent = nullptr) {
        // With anchors and pivot all at zero, the anchored position is the offset between the two
        // lower-left corners. Rect("R", 100, 50, 200, 40) covers x 100 to 300 and y 50 to 90.
        // Given a parent, the offset counts from the parent's corner instead of the canvas's.
        auto* go = engine::RectTransform::CreateUIObject(name, parent ? parent : canvas);
        auto* r = engine::RectTransform::Of(go);
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        return go;
    }
    // Sixty frames make one second.
    void Frames(int n) { E().StepFrames(n, 1.0f / 60); }

    std::filesystem::path folder;
    engine::GameObject* canvas = nullptr;
};

}  // namespace widget_test

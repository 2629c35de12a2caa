/*
 * Connects the language buttons to the localisation and closes the chooser after a choice. Awake
 * builds one shared closing callback, gives it to the leave button, and adds a listener to each
 * language button that calls SetLanguage before closing.
 */
#include "game/screens/UI_LanguageBox.h"

#include "engine/GameObject.h"
#include "engine/localization/LanguageCodes.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Selectable.h"
#include "game/screens/ScreenParts.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void UI_LanguageBox::Awake() {
    auto* root = gameObject();
    FindPart(root, "Leave", leave);
    FindPart(root, "English", eng);
    FindPart(root, "ChineseTraditional", cht_tw);
    FindPart(root, "ChineseSimplified", chs);
    FindPart(root, "Japanese", ja);
    FindPart(root, "Korean", kr);
    FindPart(root, "Spanish", es);
    if (!thisVE.Get()) thisVE.Reset(root->GetComponent<ViewSystem::ViewElement>());
    // Listeners hold a handle instead of a bare pointer, so a press after the component is gone
    // does nothing.
    engine::Handle<UI_LanguageBox> self(this);
    auto leaveBox = [self] {
        if (auto* ve = self.Get() ? self.Get()->thisVE.Get() : nullptr) ve->OnLeave(false, false);
    };
    if (auto* b = leave.Get()) b->onClick().AddListener(leaveBox);
    const std::pair<engine::Handle<engine::Button>*, const char*> buttons[] = {
        {&eng, "English"},
        {&cht_tw, "Chinese (Traditional)"},
        {&chs, "Chinese (Simplified)"},
        {&ja, "Japanese"},
        {&kr, "Korean"},
        {&es, "Spanish"}};
    for (const auto& [button, language] : buttons) {
        if (auto* b = button->Get())
            b->onClick().AddListener([self, leaveBox, language = std::string(language)] {
                if (auto* me = self.Get()) me->SetLanguage(language);
                leaveBox();
            });
    }
}

void UI_LanguageBox::SetLanguage(const std::string& language) {
    engine::LocalizationManager::SetCurrentLanguage(language);
    // The term comes from the language the manager holds after the call, not from the argument, so
    // the label follows the manager if the two differ.
    if (auto* label = languageText.Get())
        label->SetTerm("Language/" +
                       engine::LanguageCode(engine::LocalizationManager::CurrentLanguage()));
}

}  // namespace Game

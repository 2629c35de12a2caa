/*
 * Builds the report form as an inactive object tree, adds the script to its root last, then
 * activates the root and hands the script back. The object names are the link between the two
 * sides: the script looks its parts up by them, so a renamed child here is a part it cannot find.
 */
#include "game/screens/UserReportingForm.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_UserReportingScript.h"

namespace Game {

namespace {

// The input shows its text through a separate label on a child object, which has to be wired by
// hand because the tree is made in code.
engine::InputField* Field(engine::GameObject* form, const char* name) {
    auto* o = engine::GameObject::CreateChild(name, form);
    auto* input = o->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::CreateChild("Text", o)->AddComponent<engine::Text>();
    input->m_TextComponent.Reset(label);
    return input;
}

}  // namespace

UI_UserReportingScript* UserReportingForm::Build(engine::GameObject* parent,
                                                 const std::vector<std::string>& categories) {
    // Made inactive, so that the script wakes once every part stands.
    auto* root = engine::GameObject::CreateChild("UserReporting", parent);
    root->SetActive(false);
    auto* form = engine::GameObject::CreateChild("UserReportForm", root);
    Field(form, "Summary");
    Field(form, "Description");
    Field(form, "Email");
    if (!categories.empty()) {
        auto* o = engine::GameObject::CreateChild("Category", form);
        auto* dropdown = o->AddComponent<engine::Dropdown>();
        // The options go in before the caption is set, since selectedText() is read from them.
        dropdown->m_Options = categories;
        auto* caption = engine::GameObject::CreateChild("Label", o)->AddComponent<engine::Text>();
        dropdown->m_CaptionText.Reset(caption);
        caption->SetText(dropdown->selectedText());
    }
    engine::GameObject::CreateChild("Thumbnail", form)->AddComponent<engine::Image>();
    engine::GameObject::CreateChild("Upload", form)->AddComponent<engine::Button>();
    engine::GameObject::CreateChild("Cancel", form)->AddComponent<engine::Button>();
    auto* submitting = engine::GameObject::CreateChild("SubmittingPopup", root);
    engine::GameObject::CreateChild("Progress", submitting)->AddComponent<engine::Text>();
    engine::GameObject::CreateChild("ErrorPopup", root);
    auto* script = root->AddComponent<UI_UserReportingScript>();
    root->SetActive(true);
    return script;
}

}  // namespace Game

/*
 * Registers the settings components, the tutorial video types and the report form, so that
 * templates can name them and fill their fields. No field here is marked for injection.
 */
#include "game/screens/SettingScreenTypes.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_LanguageBox.h"
#include "game/screens/UI_SettingBox.h"
#include "game/screens/UI_TutorialVideo.h"
#include "game/screens/UI_UserReportingScript.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void RegisterSettingScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    // Registered without fields, so a template can place this component but has no member of it to
    // set through the registry.
    registry.Class<UI_SettingBox>("UI_SettingBox").Base<ViewElementLifeCycle>();
    // A plain Behaviour, unlike the settings box: it is registered without the view element life
    // cycle as its base.
    registry.Class<UI_LanguageBox>("UI_LanguageBox")
        .Base<engine::Behaviour>()
        .Field("languageText", &UI_LanguageBox::languageText);
    registry.Class<UI_TutorialVideo>("UI_TutorialVideo")
        .Base<ViewElementLifeCycle>()
        .Field("videoClip", &UI_TutorialVideo::videoClip);
    // The page to leave is data, so one component can serve different overlay pages by giving each
    // instance its own value.
    registry.Class<UI_Tutorial_Quick_Leave>("UI_Tutorial_Quick_Leave")
        .Base<engine::Behaviour>()
        .Field("overPageNameToLeave", &UI_Tutorial_Quick_Leave::overPageNameToLeave);
    // The form's inputs, buttons, popups and switches are wired by these keys. They start with
    // capitals like the members, and a key in another case would not be the same string. A member
    // added to the class stays out of templates' reach until it gets a line here.
    registry.Class<UI_UserReportingScript>("UI_UserReportingScript")
        .Base<engine::Behaviour>()
        .Field("SummaryInput", &UI_UserReportingScript::SummaryInput)
        .Field("DescriptionInput", &UI_UserReportingScript::DescriptionInput)
        .Field("EmailInput", &UI_UserReportingScript::EmailInput)
        .Field("CategoryDropdown", &UI_UserReportingScript::CategoryDropdown)
        .Field("ThumbnailViewer", &UI_UserReportingScript::ThumbnailViewer)
        .Field("ProgressText", &UI_UserReportingScript::ProgressText)
        .Field("UploadButton", &UI_UserReportingScript::UploadButton)
        .Field("UserReportButton", &UI_UserReportingScript::UserReportButton)
        .Field("CancelButton", &UI_UserReportingScript::CancelButton)
        .Field("UserReportForm", &UI_UserReportingScript::UserReportForm)
        .Field("SubmittingPopup", &UI_UserReportingScript::SubmittingPopup)
        .Field("ErrorPopup", &UI_UserReportingScript::ErrorPopup)
        .Field("IsHotkeyEnabled", &UI_UserReportingScript::IsHotkeyEnabled)
        .Field("IsInSilentMode", &UI_UserReportingScript::IsInSilentMode)
        .Field("IsSelfReporting", &UI_UserReportingScript::IsSelfReporting)
        .Field("SendEventsToAnalytics", &UI_UserReportingScript::SendEventsToAnalytics);
}

}  // namespace Game

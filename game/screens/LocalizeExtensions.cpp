/*
 * Shows run-time text on a localised label by routing it through a parameter term.
 */
#include "game/screens/LocalizeExtensions.h"

#include "engine/GameObject.h"
#include "engine/localization/Localize.h"

namespace Game {

void LocalizeExtensions::SetText(engine::Localize* label, const std::string& text) {
    if (!label || !label->gameObject()) return;
    auto* go = label->gameObject();
    auto* params = go->GetComponent<engine::LocalizationParamsManager>();
    if (!params) params = go->AddComponent<engine::LocalizationParamsManager>();
    // Parameter and term are both in place before OnLocalize, which resolves the label from them.
    params->SetParameterValue(kParamTerm, text, false);
    label->mTerm = kParamTerm;
    label->OnLocalize();
}

}  // namespace Game

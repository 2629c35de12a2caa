#include "game/screens/UI_ProgressBar.h"

#include "entity_to_prefs/PrefsProvider.h"

namespace Game {

bool UI_ProgressBar::IsClickPackTutorialShowed() {
    return EntityToPrefs::PrefsProvider::GetInt(PP_ClickPackTutorial, 0) == 1;
}

}  // namespace Game

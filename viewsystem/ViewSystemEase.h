#pragma once
// The easing styles the page framework stores and plays: the application framework's.
#include "utility/utilitys/EaseStyle.h"

namespace ViewSystem {
using EaseStyle = QuillbeamGames::EaseStyle;
}

#pragma once
// The easing styles the page framework stores and plays.
#include "viewsystem/detail/Easing.h"

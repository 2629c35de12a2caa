#pragma once

namespace engine {

// How a sprite renderer meets the sprite masks its camera sees: it ignores them, draws only
// where a mask covers, or draws only where none does.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

}  // namespace engine

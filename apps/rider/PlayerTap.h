#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace rider {

// One tap of a player's finger at the centre of the object's drawn rectangle, with the other
// fingers down (the autoplay player's, a touch script's) lifted for it and put back after; the
// frames are stepped until all of that is through. False, nothing tapped, with the reason in
// `why` ("<what> cannot be pressed: ...") when the object is not there or a player could not
// press it. Main thread.
bool PlayerTap(engine::Engine& engine, engine::GameObject* object, const std::string& what,
               std::string& why);

}  // namespace rider

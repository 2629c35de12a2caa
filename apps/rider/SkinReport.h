#pragma once
#include <string>

namespace rider {

// What `rider play` says about the rider's skins.
namespace SkinReport {

// "rider: wearing Head_00, BodyPaint_00, BoardPaint_00": the worn head, body paint and board
// paint ("rider: wearing nothing" without a skin system).
std::string WornLine();

}  // namespace SkinReport

}  // namespace rider

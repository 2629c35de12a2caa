/*
 * Defines the static members that the fixture header only declares.
 */
#include "ReflectionFixture.h"

namespace reflection_test {

int Sample::s_total = 10;
std::string Sample::s_mode = "calm";
int BaseModel::s_shared = 0;

}  // namespace reflection_test

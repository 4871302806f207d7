// What the recording doubles of the game's later subsystems were asked, in
// order: "<Class>" for the first Get of each singleton, "<Class>::<Op>" for
// the operations that matter to the tests.
#pragma once

#include <string>
#include <vector>

namespace doubles {

std::vector<std::string>& Calls();
// Whether the scene manager double answers a current scene.
bool& HasScene();

} // namespace doubles

// What the recording doubles of the game's later subsystems were asked, in
// order: "<Class>" for the first Get of each singleton, "<Class>::<Op>" for
// the operations that matter to the tests.
#pragma once

#include <string>
#include <vector>

namespace doubles {

std::vector<std::string>& Calls();

// With a scene the scene manager's GetCurrentScene gives one scene, which
// notes "QZScene::SetInputEnabled <0|1>" and keeps the last value.
void SetSceneLoaded(bool aLoaded);
bool SceneInputEnabled();
// What QZPDA::IsOpen answers; starts false.
void SetPDAOpen(bool aOpen);

} // namespace doubles

// Stand-in, replaced by the scene issue: never made, since the scene manager
// stand-in holds no scene.
#include "scene/QZScene.h"

void QZScene::SetInputEnabled(bool) {}
void QZScene::GoToViewpoint(const LString&) {}
void QZScene::SetViewpoint(const LString&) {}
void QZScene::StopAudio() {}

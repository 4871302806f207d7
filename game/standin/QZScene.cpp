// Stand-in, replaced by the scene issue: never made, since the scene manager
// stand-in holds no scene.
#include "scene/QZScene.h"

void QZScene::SetInputEnabled(bool) {}
void QZScene::GoToViewpoint(const LString&) {}
int QZScene::SetViewpoint(const LString&)
{
    return 1;
}
void QZScene::StopAudio() {}
void QZScene::StartAudio() {}
void QZScene::SetHotspotsEnabled(bool) {}
void QZScene::SetKeepAudio(bool) {}

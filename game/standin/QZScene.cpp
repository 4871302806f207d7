// Stand-in, replaced by the scene issue: the stand-in scene manager never holds a scene.
#include "scene/QZScene.h"

void QZScene::SetInputEnabled(bool) {}

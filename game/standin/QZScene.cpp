// Stand-in, replaced by the scene issue: a scene that is never loaded.
#include "scene/QZScene.h"

bool QZScene::SetViewpoint(const LString&)
{
    return false;
}

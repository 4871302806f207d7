// QZCutScenePlayer: the cut-scene player screen: plays a cut-scene movie with subtitles, then loads its target scene. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "object/LBase.h"

class QZCutScenePlayer : public LBase
{
public:
    static QZCutScenePlayer* Get();
};

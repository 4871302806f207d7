// QZThumbnail: the picture of a place that the save and load screens show.
// A place's entry of "//textures/menu/thumbnails/thumbs.txt" names its
// picture ("image") and may list "overlays": each a picture ("image") drawn
// at its "position" ("x|y") over the place's picture while its script
// ("when") holds, in the order listed, so that a door opened or a thing
// taken shows as the game left it. The name a save keeps says all that is
// drawn: the picture's name, then for each overlay drawn "+", its name, "@"
// and its position "x,y" ("place.bmp+door.tga@12,40"). A plain picture's
// name has no "+".
#pragma once

#include "container/LString.h"

class LImage;
class LPropertyList;

class QZThumbnail
{
public:
    // The name of the place's picture as the game now stands (the scripts
    // evaluated now); "none" without an "image".
    static LString Choose(const LPropertyList* apPlace);
    // Loads the picture a name says, its overlays drawn over it (blended by
    // their alpha; an overlay that cannot be loaded is left out), into a
    // new image for the caller. False when the picture itself cannot be
    // loaded. *oppImage must be null on entry.
    static bool CreateImage(const LString& aName, LImage** oppImage);
};

// QZVoiceLine: the pieces every spoken line of a scene shares (hotspot
// lines, close-up voice-overs): the names derived from a voice-line id and
// the subtitle from "//scenes/vo_subtitles.txt", read anew for every line.
#pragma once

#include "container/LString.h"

class QZVoiceLine
{
public:
    QZVoiceLine() = delete;

    // The id up to its first "." (the whole id without one).
    static LString BaseId(const LString& aId);
    // "//sounds/" + id, with ".ogg" appended when the id has no ".".
    static LString SoundPath(const LString& aId);
    // Shows the subtitle bar at (0, 500) with the text of aKey in the
    // subtitle file, in the font "TW_CEN_MT16" or the one given; false
    // (nothing shown) when the file or the key is missing. With
    // aSkipNextHide the bar ignores the next request to hide it.
    static bool ShowSubtitle(const LString& aKey);
    static bool ShowSubtitle(const LString& aKey, const LString& aFontId, bool aSkipNextHide);
    // Hides the bar once its text has been read; aLeaving (the player left
    // the screen the line belonged to) hides it at once.
    static void HideSubtitle(bool aLeaving = false);
};

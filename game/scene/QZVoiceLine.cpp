/*
 * Turns voice line ids into sound paths and shows or hides the matching text in the subtitle bar.
 * The methods keep no state of their own: the text is read from the subtitle file at each showing,
 * and what is on screen lives in the shared bar.
 */
#include "scene/QZVoiceLine.h"

#include "Gdi/LFontManager.h"
#include "container/LPropertyList.h"
#include "ui/QZSubtitle.h"

LString QZVoiceLine::BaseId(const LString& aId)
{
    // Cuts at the first dot, so "line7.ogg" gives "line7"; an id without a dot comes back
    // unchanged.
    const int dot = aId.Find(u".", 0);
    return dot >= 0 ? aId.Substring(0, dot, 0) : aId;
}

LString QZVoiceLine::SoundPath(const LString& aId)
{
    LString path = LString(u"//sounds/") + aId;
    // "line7" becomes "//sounds/line7.ogg", while "line7.wav" keeps its own extension.
    if (aId.Find(u".", 0) < 0)
        path += u".ogg";
    return path;
}

bool QZVoiceLine::ShowSubtitle(const LString& aKey)
{
    return ShowSubtitle(aKey, LString(u"TW_CEN_MT16"), false);
}

bool QZVoiceLine::ShowSubtitle(const LString& aKey, const LString& aFontId, bool aSkipNextHide)
{
    LPropertyList subtitles;
    if (!subtitles.LoadFromFile(LString(u"//scenes/vo_subtitles.txt"), true))
        return false;
    bool found = false;
    const LString text = subtitles.GetString(aKey, &found);
    // The bar is fetched only when the key has a text, so a line without a subtitle returns false
    // and leaves the bar as it was.
    QZSubtitle* bar = found ? QZSubtitle::Get() : nullptr;
    if (bar == nullptr)
        return false;
    LFontManager* fonts = LFontManager::Get();
    bar->SetText(text, fonts != nullptr ? fonts->GetFont(aFontId) : nullptr);
    bar->SetPosition(0.0f, 500.0f);
    if (aSkipNextHide)
        bar->SkipNextHide();
    // A line that follows one still up takes its place at once; the bar
    // fades in only when it is not up.
    bar->KeepShown();
    return true;
}

void QZVoiceLine::HideSubtitle(bool aLeaving)
{
    QZSubtitle* bar = QZSubtitle::Get();
    if (bar == nullptr)
        return;
    if (aLeaving)
        bar->HideUnread();
    else
        bar->Hide();
}

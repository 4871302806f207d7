#include "scene/QZVoiceLine.h"

#include "Gdi/LFontManager.h"
#include "container/LPropertyList.h"
#include "ui/QZSubtitle.h"

LString QZVoiceLine::BaseId(const LString& aId)
{
    const int dot = aId.Find(u".", 0);
    return dot >= 0 ? aId.Substring(0, dot, 0) : aId;
}

LString QZVoiceLine::SoundPath(const LString& aId)
{
    LString path = LString(u"//sounds/") + aId;
    if (aId.Find(u".", 0) < 0)
        path += u".ogg";
    return path;
}

bool QZVoiceLine::ShowSubtitle(const LString& aKey)
{
    LPropertyList subtitles;
    if (!subtitles.LoadFromFile(LString(u"//scenes/vo_subtitles.txt"), true))
        return false;
    bool found = false;
    const LString text = subtitles.GetString(aKey, &found);
    QZSubtitle* bar = found ? QZSubtitle::Get() : nullptr;
    if (bar == nullptr)
        return false;
    LFontManager* fonts = LFontManager::Get();
    bar->SetText(text, fonts != nullptr ? fonts->GetFont(LString(u"TW_CEN_MT16")) : nullptr);
    bar->SetPosition(0.0f, 500.0f);
    bar->Show();
    return true;
}

void QZVoiceLine::HideSubtitle()
{
    if (QZSubtitle* bar = QZSubtitle::Get())
        bar->Hide();
}

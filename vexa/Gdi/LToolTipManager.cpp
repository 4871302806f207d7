#include "Gdi/LToolTipManager.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LToolTip.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LToolTipManager* LToolTipManager::sInstance = nullptr;

LToolTipManager* LToolTipManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LToolTipManager();
    if (sInstance == nullptr)
        LERROR(u"LToolTipManager creation failure.");
    return sInstance;
}

LToolTipManager::LToolTipManager() : fToolTips(7, false)
{
}

LToolTip* LToolTipManager::CreateToolTip(LIFont* apFont, const LString& aId, float aRelativeZ)
{
    if (fToolTips.IndexOf(aId) >= 0) {
        LERROR(LString(u"CreateToolTip failure. Duplicate id:") + aId);
        return nullptr;
    }
    LToolTip* tip = LNEW LToolTip();
    if (tip == nullptr)
        return nullptr;
    tip->SetId(aId);
    tip->SetRelativeZ(aRelativeZ);
    tip->Create(apFont);
    if (fToolTips.Add(aId, tip, true) == 0) {
        LERROR(u"Add failure.");
        delete tip;
        return nullptr;
    }
    LDisplayManager* display = LDisplayManager::Get();
    if (display == nullptr || !display->AddMember(tip)) {
        LERROR(LString(u"AddGroup failure:") + aId);
        if (!RemoveToolTip(aId, nullptr))
            LASSERT_FAILURE(u"");
        delete tip;
        return nullptr;
    }
    return tip;
}

LToolTip* LToolTipManager::GetToolTip(const LString& aId) const
{
    return static_cast<LToolTip*>(fToolTips.Find(aId));
}

bool LToolTipManager::RemoveToolTip(const LString& aId, LToolTip** oppToolTip)
{
    void* value = nullptr;
    if (!fToolTips.Remove(aId, &value))
        return false;
    if (oppToolTip != nullptr)
        *oppToolTip = static_cast<LToolTip*>(value);
    LDisplayManager* display = LDisplayManager::Get();
    if (display == nullptr || !display->RemoveMember(aId, nullptr))
        LASSERT_FAILURE(u"");
    return true;
}

// QZPhoneText: the one-line texts of the phone's screens, in the font
// "LucindaSans10", broken by width and cut to their first line.
#pragma once

#include "Gdi/LTextArea.h"
#include "memory/LMemoryManager.h"

inline LTextArea* QZMakePhoneText(const LString& aId, const LString& aText, float aWidth, float aX, float aY,
                                  float aRelativeZ)
{
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    area->SetId(aId);
    area->Create(LString(u"LucindaSans10"));
    area->SetWidth(aWidth);
    area->SetMultiLine(false);
    area->SetFitToWidth(true);
    area->SetText(aText);
    area->LayoutText();
    area->SetPosition(aX, aY);
    area->SetRelativeZ(aRelativeZ);
    return area;
}

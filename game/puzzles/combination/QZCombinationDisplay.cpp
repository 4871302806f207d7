/*
 * Keeps the entered keys as a list of texts and makes the matching sprites visible. Create loads
 * hidden sprites as members; Refresh hides what fShown recalls, then looks up one sprite per
 * position by its id. fShown merely refers to sprites the group owns, and GetText joins the keys
 * from fDigits, so a sprite absent from the layout does not change the text.
 */
#include "puzzles/combination/QZCombinationDisplay.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "container/LPropertyList.h"

QZCombinationDisplay::QZCombinationDisplay() : fDigits(), fShown{}
{
}

bool QZCombinationDisplay::Create(const LPropertyList* apSprites)
{
    fDigits.Clear();
    HideShown();
    const int count = apSprites != nullptr ? apSprites->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = apSprites->GetListAt(i);
        LSprite* sprite = entry != nullptr ? LLayoutBuilder::BuildSprite(entry) : nullptr;
        if (sprite == nullptr)
            continue;
        sprite->SetVisible(false);
        if (!AddMember(sprite, true))
            delete sprite;
    }
    return true;
}

void QZCombinationDisplay::AddDigit(const LString& aText)
{
    if (fDigits.GetCount() >= kPositions)
        return;
    fDigits.Add(aText);
    Refresh();
}

void QZCombinationDisplay::Clear()
{
    fDigits.Clear();
    HideShown();
}

LString QZCombinationDisplay::GetText() const
{
    LString text;
    for (int i = 0; i < fDigits.GetCount(); ++i)
        text += fDigits[i];
    return text;
}

void QZCombinationDisplay::HideShown()
{
    // The loop variable is a reference so that the slot itself becomes null, not a copy.
    for (LSprite*& shown : fShown) {
        if (shown != nullptr)
            shown->SetVisible(false);
        shown = nullptr;
    }
}

void QZCombinationDisplay::Refresh()
{
    HideShown();
    for (int i = 0; i < fDigits.GetCount() && i < kPositions; ++i) {
        // Keys "5" and "5" give "dsp_01_5" and "dsp_02_5": each position has its own sprites, so a
        // digit can show twice.
        const LString id = LString(u"dsp_0") + (i + 1) + u"_" + fDigits[i];
        // A key the layout has no sprite for is held and counted unseen.
        LSprite* sprite = dynamic_cast<LSprite*>(GetMember(id));
        if (sprite == nullptr)
            continue;
        sprite->SetVisible(true);
        fShown[i] = sprite;
    }
}

void QZCombinationDisplay::UpdateAll()
{
    // Done before the base class runs, so the group is updated with the sprites that match the
    // keys.
    Refresh();
    LDisplayGroup::UpdateAll();
}

LString QZCombinationDisplay::ToString() const
{
    return FormatDump("QZCombinationDisplay", this);
}

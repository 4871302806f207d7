// QZInventoryItem: one collected item as it sits in a space of an inventory
// subpanel: a 64 x 64 group holding the item's picture and, for an expert
// result, the expert's icon at (26, 17). The item listens to the mouse while
// its subpanel is shown: a press and release moving at most 7 pixels opens
// the radial action cursor beside its box, level with it, on the side where
// the cursor covers fewer of the other items in view (analyze while an
// expert still waits for it, use, look), a larger move drags it to another space, and resting
// on it for a second shows its tooltip. The display id (the sprite's "id", plus "_cl", "_re" or "_su" for
// a result of the crime lab, research or surveillance) names the group and
// is what save games, descriptions and the expert events use.
#pragma once

#include "Gdi/LDraggable.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "container/LString.h"
#include "multicursor/QZMultiCursorListener.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LPropertyList;
class LToolTip;
class QZMultiCursor;

class QZInventoryItem : public LDraggable, public LMouseListener, public QZMultiCursorListener, public LFrameListener
{
public:
    // Expert kinds of an item id's suffix.
    enum
    {
        kPlain = 0,
        kCrimeLab = 1,
        kResearch = 2,
        kSurveillance = 3,
    };

    QZInventoryItem();
    // Leaves the mouse and the frame manager, deletes the group (taking it
    // out of its parent) and the tooltip the item made, so the same item made
    // again gets its tooltip back.
    ~QZInventoryItem() override;

    // Builds the item from its entry of the items list with the texture root
    // set by the caller; false, with nothing kept, when the entry has no
    // "sprite" or the sprite cannot be built.
    bool Create(const LPropertyList* apEntry, int aKind);
    LString GetID() const;
    LDisplayGroup* GetGroup() const { return fpGroup; }
    LToolTip* GetToolTip() const { return fpToolTip; }
    // Follows the group's active state: draggable and listening to the
    // mouse only while active.
    void UpdateVisibility();

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;
    void OnAction(int aAction) override;

    // The display id's suffix of an expert kind ("" for kind 0).
    static const char16_t* Suffix(int aKind);

private:
    bool PointerInView(const LVector2& aPoint);
    // Places, orients and opens the radial action cursor for the item.
    void OpenActionCursor();
    void SetFrameListening(bool aListen);
    void FadeOutToolTip();
    // The experts the shown subpanel sends an analysis to, in order; how many.
    static int Experts(const char16_t* aExperts[2]);
    bool CanAnalyze() const;
    void Analyze();
    void Look();

    LDisplayGroup* fpGroup;
    LVector2 fPressPosition;
    float fLargestMove;
    float fPressTime;
    QZMultiCursor* fpMultiCursor;
    bool fHovering;
    bool fHoverTimer;
    LString fToolTipText;
    float fHoverStart;
    LToolTip* fpToolTip;
    bool fMouseListening;
    bool fFrameListening;
    // The entry's "analyze" expression: analyze is greyed while it does not
    // hold (an entry without one leaves analyze to the experts).
    LString fAnalyzeScript;
    bool fHasAnalyzeScript;
};

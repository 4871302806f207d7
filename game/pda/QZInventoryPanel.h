// QZInventoryPanel: the PDA page "inventory": every item the player holds,
// by case (1 to 4) and kind, in 16 subpanels (index (case - 1) x 4 + type;
// types 0 witnesses, 1 evidence, 2 documents, 3 reports), each a grid of 56
// spaces. Items come in by id through AddItem: "key", or "key_CL", "_RE",
// "_SU" (any letter case) for a result of the crime lab, research or
// surveillance, which always goes to reports. The panel's save record opens
// every save game: per subpanel an int32 count, then per item its int32
// space index and its display id as a counted UTF-16LE string; Write and
// Read carry it.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "pda/QZIPDAPanel.h"
#include "stdlib/LISerializable.h"

class LDisplayGroup;
class LIStream;
class LPropertyList;
class QZInventorySubpanel;

class QZInventoryPanel : public QZIPDAPanel, public LButtonListener, public LMouseListener, public LISerializable
{
public:
    static constexpr int kSubpanelCount = 16;
    static constexpr int kTypeCount = 4;
    static constexpr int kNoType = 4;

    QZInventoryPanel();
    ~QZInventoryPanel() override;

    // "[QZInventoryPanel <address>]"
    LString ToString() const override;

    // Builds the menu group, the content group and the 16 subpanels from the
    // layout (kept, not owned: it must outlive the panel), shows evidence and
    // loads the items list.
    bool Setup(LPropertyList* apLayout) override;
    bool Open() override;
    bool Close() override;

    // Adds the item of that id to the selected case; true when it was added
    // or is there already. False, with one line and nothing placed, when the
    // items list has no entry for it (the line names the id as given), its "type" is missing or no subpanel
    // name, its subpanel is full or the item cannot be made.
    bool AddItem(const LString& aItemId);
    // Deletes every item of every subpanel.
    void Clear();
    bool SetSubpanel(int aType);

    // The AND of the writes.
    bool Write(LIStream& aStream) override;
    // Empties every subpanel, then places the items of the record. Stops
    // with false at a count above 56, a space index outside the grid or
    // taken, a display id twice in a subpanel, or a value the stream cannot
    // give whole; the items placed before stay. Ids without an entry in the
    // items list are dropped.
    bool Read(LIStream& aStream) override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnWheel(float aDelta) override;

    // Splits an item id into its key and expert kind (0 to 3).
    static LString SplitId(const LString& aId, int& aKind);

    // Null for a case outside 1..4 or a type outside 0..3.
    QZInventorySubpanel* GetSubpanel(int aCase, int aType) const;
    int GetCurrentType() const { return fCurrentType; }
    int GetCurrentCase() const { return fCurrentCase; }
    QZInventorySubpanel* GetShownSubpanel() const { return fpShown; }
    LDisplayGroup* GetMenuGroup() const { return fpMenuGroup; }
    LDisplayGroup* GetContentGroup() const { return fpContentGroup; }
    LPropertyList* GetItemsList() const { return fpItems; }

private:
    // The case of "sta_selectedcase", or aDefault when the state is missing
    // or holds a number no int can hold.
    static int SelectedCase(int aDefault);
    void BuildMenuButtons();
    void RemoveMenuButtons();
    void SetMenuButtonEnabled(int aType, bool aEnabled);
    void ShowSubpanel();
    LPropertyList* FindEntry(int aCase, const LString& aKey) const;

    LPropertyList* fpLayout;
    LDisplayGroup* fpMenuGroup;
    LDisplayGroup* fpContentGroup;
    QZInventorySubpanel* fpSubpanels[kSubpanelCount];
    QZInventorySubpanel* fpShown;
    int fCurrentType;
    int fCurrentCase;
    LPropertyList* fpItems;
    bool fMouseListening;
    // Between Open and Close: only an open panel shows a subpanel (and sets
    // the PDA's scroll content height).
    bool fOpen;
};

// QZMapPanel: the PDA's case map: the picture "groups.background" and the
// tags of the selected case ("groups.maptags.groups.case<N>.buttons" of
// "//textures/pda/map_layout.txt"), in one group "mappanel" that is the
// PDA's scroll content while the map is open, as tall as its pictures reach:
// a map no taller than the PDA's screen does not scroll. The tags are built
// for the case selected at Setup (case 1 without "sta_selectedcase") and
// kept across openings; an Open with another case selected rebuilds them.
// The wheel scrolls the map.
#pragma once

#include "Input/LMouseListener.h"
#include "pda/QZIPDAPanel.h"

#include <vector>

class QZMapTag;

class QZMapPanel : public QZIPDAPanel, public LMouseListener
{
public:
    QZMapPanel();
    ~QZMapPanel() override;

    // "[QZMapPanel <address>]"
    LString ToString() const override;
    // Keeps the layout (the PDA owns it) and builds the map; true.
    bool Setup(LPropertyList* apLayout) override;
    bool Open() override;
    bool Close() override;

    LDisplayGroup* GetMapGroup() const { return fpMapGroup; }
    const std::vector<QZMapTag*>& GetTags() const { return fTags; }
    int GetCase() const { return fCase; }

    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnWheel(float aDelta) override;

private:
    // A new empty "mappanel" with the background; false when it is missing.
    void BuildMap();
    // The tags of the case's list; aReportMissing logs a missing list.
    void BuildTags(bool aReportMissing);
    // Deletes the tags (their faders and frame listeners first), then the
    // map group with the tags' groups in it.
    void DeleteMap();
    // How far below the map's top its lowest picture (the background's or a
    // tag's) reaches, in whole pixels; the scroll bar's content height.
    int MapHeight();
    void ListenToWheel(bool aListen);

    LPropertyList* fpLayout;
    LDisplayGroup* fpMapGroup;
    std::vector<QZMapTag*> fTags;
    int fCase;
    bool fWheelListening;
};

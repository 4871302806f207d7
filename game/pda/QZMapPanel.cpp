#include "pda/QZMapPanel.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBar.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZMapTag.h"
#include "pda/QZPDA.h"
#include "stdlib/LLog.h"
#include "util/QZSelectedCase.h"
#include "util/QZTextureRoot.h"

#include <algorithm>
#include <cmath>

namespace {

// The selected case as an integer; false, leaving *opCase alone, when the
// state does not exist or holds a number no int can hold.
bool SelectedCase(int* opCase)
{
    int number = 0;
    if (!QZReadSelectedCase(number))
        return false;
    *opCase = number;
    return true;
}

// The lowest screen y that a picture in apObject (a group searched through
// its members, shown or not) reaches, or aLowest when it holds none lower.
float LowestPicture(LIDisplayObject* apObject, float aLowest)
{
    if (apObject == nullptr)
        return aLowest;
    if (auto* group = dynamic_cast<LDisplayGroup*>(apObject)) {
        for (int i = 0; i < group->GetMemberCount(); ++i)
            aLowest = LowestPicture(group->GetMemberAt(i), aLowest);
        return aLowest;
    }
    LPolygon outline;
    if (!apObject->GetBoundaryPolygon(outline))
        return aLowest;
    for (int i = 0; i < outline.GetNumPoints(); ++i)
        aLowest = std::max(aLowest, outline.GetPoint(i).y);
    return aLowest;
}

} // namespace

QZMapPanel::QZMapPanel()
    : QZIPDAPanel(LString(u"map")), fpLayout(nullptr), fpMapGroup(nullptr), fCase(0), fWheelListening(false)
{
}

QZMapPanel::~QZMapPanel()
{
    ListenToWheel(false);
    DeleteMap();
}

LString QZMapPanel::ToString() const
{
    return FormatDump("QZMapPanel", this);
}

void QZMapPanel::BuildMap()
{
    fpMapGroup = LNEW LDisplayGroup();
    if (fpMapGroup == nullptr)
        return;
    fpMapGroup->SetId(LString(u"mappanel"));
    fpMapGroup->SetActive(false);
    fpMapGroup->SetEnabled(false);
    // A case's own map (one that prints only the places its tags lead to)
    // comes before the map shared by every case.
    LPropertyList* background =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.maptags.groups.case") + fCase + u".background")
                            : nullptr;
    if (background == nullptr && fpLayout != nullptr)
        background = fpLayout->GetList(LString(u"groups.background"));
    LDisplayGroup* picture = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
    if (picture == nullptr)
        LASSERT_FAILURE(u"'groups.background' not found.");
    else if (!fpMapGroup->AddMember(picture, true))
        delete picture;
    fpMapGroup->SetActive(false);
}

void QZMapPanel::BuildTags(bool aReportMissing)
{
    LPropertyList* list = fpLayout != nullptr
                              ? fpLayout->GetList(LString(u"groups.maptags.groups.case") + fCase + u".buttons")
                              : nullptr;
    if (list == nullptr) {
        // The message has always named case 1, whatever the case.
        if (aReportMissing)
            LASSERT_FAILURE(u"'groups.maptags.groups.case1.buttons' not found.");
        return;
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        LPropertyList* entry = list->GetListAt(i);
        if (entry == nullptr) {
            LASSERT_FAILURE(u"");
            continue;
        }
        QZMapTag* tag = LNEW QZMapTag();
        if (tag == nullptr)
            continue;
        if (!tag->Create(entry))
            LASSERT_FAILURE(u"");
        // The map group owns the tags' groups. A group it refuses (an id
        // another tag already uses) would belong to nobody: that tag goes,
        // its fader and listeners before the group they work on.
        LDisplayGroup* group = tag->GetGroup();
        if (fpMapGroup != nullptr && group != nullptr && !fpMapGroup->AddMember(group, true)) {
            delete tag;
            delete group;
            continue;
        }
        fTags.push_back(tag);
    }
}

void QZMapPanel::DeleteMap()
{
    // The tags go first: their faders and frame listeners must not outlive
    // the groups they work on, which the map group deletes.
    for (QZMapTag* tag : fTags)
        delete tag;
    fTags.clear();
    if (fpMapGroup == nullptr)
        return;
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->GetScrollContentGroup() == fpMapGroup)
        pda->ClearScrollContentGroup();
    if (LDisplayGroup* parent = fpMapGroup->GetGroup())
        parent->RemoveMember(fpMapGroup);
    delete fpMapGroup;
    fpMapGroup = nullptr;
}

bool QZMapPanel::Setup(LPropertyList* apLayout)
{
    fpLayout = apLayout;
    QZTextureRoot root(u"//textures/pda");
    DeleteMap();
    if (!SelectedCase(&fCase))
        fCase = 1;
    BuildMap();
    BuildTags(true);
    if (fpMapGroup != nullptr)
        fpMapGroup->UpdateAll();
    return true;
}

bool QZMapPanel::Open()
{
    int selected = fCase;
    if (!SelectedCase(&selected))
        LASSERT_FAILURE(u"");
    if (selected != fCase) {
        fCase = selected;
        QZTextureRoot root(u"//textures/pda");
        DeleteMap();
        BuildMap();
        BuildTags(false);
        if (fpMapGroup != nullptr)
            fpMapGroup->UpdateAll();
    }
    bool opened = QZIPDAPanel::Open();
    if (fpMapGroup != nullptr) {
        fpMapGroup->SetActive(true);
        fpMapGroup->SetEnabled(true);
    }
    if (QZPDA* pda = QZPDA::GetExisting()) {
        opened = fpMapGroup != nullptr && pda->SetScrollContentGroup(fpMapGroup) && opened;
        opened = pda->SetScrollContentHeight(MapHeight()) && opened;
    }
    for (QZMapTag* tag : fTags)
        tag->SetShown(true);
    ListenToWheel(true);
    return opened;
}

bool QZMapPanel::Close()
{
    ListenToWheel(false);
    if (QZPDA* pda = QZPDA::GetExisting())
        pda->ClearScrollContentGroup();
    bool closed = QZIPDAPanel::Close();
    closed = fpMapGroup != nullptr && fpMapGroup->SetActive(false) && closed;
    for (QZMapTag* tag : fTags)
        tag->SetShown(false);
    return closed;
}

int QZMapPanel::MapHeight()
{
    if (fpMapGroup == nullptr)
        return 0;
    const float top = fpMapGroup->GetGlobalPosition().y;
    return std::max(0, static_cast<int>(std::ceil(LowestPicture(fpMapGroup, top) - top)));
}

void QZMapPanel::ListenToWheel(bool aListen)
{
    QZIPDAPanel::ListenToWheel(this, aListen, fWheelListening);
}

void QZMapPanel::OnWheel(float aDelta)
{
    ScrollByWheel(aDelta);
}

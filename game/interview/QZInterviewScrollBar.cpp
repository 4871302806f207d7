#include "interview/QZInterviewScrollBar.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBar.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

namespace {

// The scroll bar's geometry: the bar and its area, the first content height,
// where the content starts, the window and one step.
constexpr int kBarHeight = 22;
constexpr int kBarAreaHeight = 190;
constexpr int kContentHeight = 100;
constexpr float kContentStartX = 172.0f;
constexpr float kContentStartY = 45.0f;
// The topic rows stand 30 apart and the band shows seven of them whole
// (row tops 0 to 180, QZInterviewTopicArea): the window is seven rows.
constexpr int kScrollAreaHeight = 210;
constexpr int kScrollIncrement = 12;
constexpr float kDimmedBlend = 0.3f;

// The entry of the list whose "id" is aId, or the entry keyed so.
const LPropertyList* FindEntry(const LPropertyList* apList, const char16_t* apId)
{
    if (apList == nullptr)
        return nullptr;
    for (int i = 0; i < apList->GetCount(); ++i) {
        const LPropertyList* entry = apList->GetListAt(i);
        bool found = false;
        if (entry != nullptr && entry->GetString(LString(u"id"), &found).Equals(apId, false) && found)
            return entry;
    }
    return apList->GetList(LString(apId));
}

} // namespace

QZInterviewScrollBar::QZInterviewScrollBar() : fpGroup(nullptr), fpScrollBar(nullptr) {}

QZInterviewScrollBar::~QZInterviewScrollBar()
{
    delete fpScrollBar;
    fpScrollBar = nullptr;
    delete fpGroup;
    fpGroup = nullptr;
}

LString QZInterviewScrollBar::ToString() const
{
    return FormatDump("QZInterviewScrollBar", this);
}

int QZInterviewScrollBar::Create(const LPropertyList* apLayout, LDisplayGroup* apParent)
{
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return 1;
    fpGroup->SetId(LString(u"interviewscrollbar"));
    if (apParent != nullptr)
        apParent->AddMember(fpGroup, true);

    const LPropertyList* sprites =
        apLayout != nullptr ? apLayout->GetList(LString(u"groups.scrollbar.sprites")) : nullptr;
    if (sprites == nullptr)
        LASSERT_FAILURE(u"'groups.scrollbar.sprites' not found.");
    else if (!LLayoutBuilder::BuildSprites(sprites, fpGroup))
        LASSERT_FAILURE(u"");

    const LPropertyList* buttons =
        apLayout != nullptr ? apLayout->GetList(LString(u"groups.scrollbar.buttons")) : nullptr;
    if (buttons == nullptr)
        LASSERT_FAILURE(u"'groups.scrollbar.buttons' not found.");

    fpScrollBar = LNEW LScrollBar();
    if (fpScrollBar == nullptr)
        return 1;
    LButton* built[3] = {};
    const char16_t* const ids[3] = {u"btnarrowup", u"btnarrowdn", u"btnbar"};
    for (int i = 0; i < 3; ++i) {
        const LPropertyList* entry = FindEntry(buttons, ids[i]);
        if (entry == nullptr)
            continue;
        // The scroll bar makes itself the buttons' listener in its Create.
        built[i] = LLayoutBuilder::BuildButton(entry, nullptr);
        if (built[i] != nullptr && !fpGroup->AddMember(built[i], true)) {
            delete built[i];
            built[i] = nullptr;
        }
    }
    if (built[0] == nullptr || built[1] == nullptr || built[2] == nullptr) {
        LASSERT_FAILURE(u"Scroll bar buttons not found.");
    } else {
        fpScrollBar->Create(built[1], built[0], built[2], kBarHeight, kBarAreaHeight, kContentHeight, kContentStartX,
                        kContentStartY, kScrollAreaHeight, kScrollIncrement, false);
    }
    fpGroup->SetBlend(kDimmedBlend);
    return 1;
}

void QZInterviewScrollBar::SetBlend(float aBlend)
{
    if (fpGroup != nullptr)
        fpGroup->SetBlend(aBlend);
}

void QZInterviewScrollBar::SetContentGroup(LIDisplayObject* apContent)
{
    if (fpScrollBar != nullptr)
        fpScrollBar->SetContentGroup(apContent);
}

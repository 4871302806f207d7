#include "pda/QZPhoneDirectoryPanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPhoneText.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "util/QZTextureRoot.h"

namespace {

constexpr float kFirstRow = 18.0f;
constexpr float kRowHeight = 20.0f;
constexpr int kContentHeight = 255;

int SelectedCase()
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(u"sta_selectedcase")) : nullptr;
    if (state == nullptr || state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr)
        return 0;
    return static_cast<int>(*static_cast<const float*>(state->GetValue()));
}

bool Holds(const LString& aText)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    const bool holds = script != nullptr && builder != nullptr && builder->Build(aText, script) && script->Evaluate();
    delete script;
    return holds;
}

void Add(LDisplayGroup* apGroup, LIDisplayObject* apObject)
{
    if (apObject != nullptr && !apGroup->AddMember(apObject, true))
        delete apObject;
}

} // namespace

QZPhoneDirectoryPanel::QZPhoneDirectoryPanel()
    : fpLayout(nullptr), fpGroup(nullptr), fpContent(nullptr), fpOverlay(nullptr)
{
}

QZPhoneDirectoryPanel::~QZPhoneDirectoryPanel()
{
    DeleteContent();
    if (fpOverlay != nullptr) {
        if (LDisplayGroup* parent = fpOverlay->GetGroup())
            parent->RemoveMember(fpOverlay);
        delete fpOverlay;
    }
    if (fpGroup != nullptr) {
        if (LDisplayGroup* parent = fpGroup->GetGroup())
            parent->RemoveMember(fpGroup);
        delete fpGroup;
    }
}

LString QZPhoneDirectoryPanel::ToString() const
{
    return FormatDump("QZPhoneDirectoryPanel", this);
}

bool QZPhoneDirectoryPanel::Create(LPropertyList* apLayout)
{
    fpLayout = apLayout;
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup != nullptr)
        fpGroup->SetId(LString(u"phone_directory"));
    LPropertyList* overlay = apLayout != nullptr ? apLayout->GetList(LString(u"groups.g02-directory.overlay")) : nullptr;
    fpOverlay = overlay != nullptr ? LLayoutBuilder::BuildSprite(overlay) : nullptr;
    return true;
}

void QZPhoneDirectoryPanel::DeleteContent()
{
    if (fpContent == nullptr)
        return;
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->GetScrollContentGroup() == fpContent)
        pda->ClearScrollContentGroup();
    if (LDisplayGroup* parent = fpContent->GetGroup())
        parent->RemoveMember(fpContent);
    delete fpContent;
    fpContent = nullptr;
}

void QZPhoneDirectoryPanel::ShowDirectory()
{
    if (fpGroup == nullptr)
        return;
    const LRectangle clip(169.0f, 100.0f, 248.0f, 122.0f);
    fpGroup->SetClipRect(&clip);
    // A second showing builds the list anew.
    DeleteContent();
    fpContent = LNEW LDisplayGroup();
    if (fpContent == nullptr)
        return;
    fpContent->SetId(LString(u"directory_content"));
    fpContent->SetRelativeZ(0.0f);

    QZTextureRoot root(u"//textures/pda");
    LPropertyList* lines = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g02-directory.lines")) : nullptr;
    if (lines != nullptr) {
        Add(fpContent, LLayoutBuilder::BuildSprite(lines));
        if (LSprite* second = LLayoutBuilder::BuildSprite(lines)) {
            second->SetId(LString(u"dir_lines_2"));
            second->SetPosition(0.0f, 136.0f);
            Add(fpContent, second);
        }
    }

    LPropertyList* entries =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g07-directory_content.case") + SelectedCase()) : nullptr;
    LPropertyList* callButton =
        fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g02-directory.call_button")) : nullptr;
    float y = kFirstRow;
    const int count = entries != nullptr ? entries->GetCount() : 0;
    for (int index = 0; index < count; ++index, y += kRowHeight) {
        LPropertyList* entry = entries->GetListAt(index);
        bool found = false;
        if (entry == nullptr || !Holds(entry->GetString(LString(u"enabled"), &found)))
            continue;
        Add(fpContent, QZMakePhoneText(LString(u"name_") + index, entry->GetString(LString(u"name"), &found), 120.0f,
                                       10.0f, y, 15.0f));
        Add(fpContent, QZMakePhoneText(LString(u"number_") + index, entry->GetString(LString(u"number"), &found),
                                       100.0f, 140.0f, y, 15.0f));
        LButton* button = callButton != nullptr ? LLayoutBuilder::BuildButton(callButton, this) : nullptr;
        if (button != nullptr) {
            button->SetId(entry->GetString(LString(u"id"), &found));
            button->SetPosition(220.0f, y + 1.0f);
            Add(fpContent, button);
        }
    }

    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->GetGroup() != nullptr && fpOverlay != nullptr && fpOverlay->GetGroup() == nullptr)
        pda->GetGroup()->AddMember(fpOverlay, true);
    if (pda != nullptr) {
        pda->SetScrollContentGroup(fpContent);
        pda->SetScrollContentHeight(kContentHeight);
    }
    // Without a PDA to scroll it the list stays in the directory group.
    if (fpContent->GetGroup() == nullptr)
        fpGroup->AddMember(fpContent, true);
    fpContent->UpdateAll();
}

void QZPhoneDirectoryPanel::Hide()
{
    if (QZPDA* pda = QZPDA::GetExisting())
        if (pda->GetScrollContentGroup() == fpContent)
            pda->ClearScrollContentGroup();
    if (fpOverlay != nullptr)
        if (LDisplayGroup* parent = fpOverlay->GetGroup())
            parent->RemoveMember(fpOverlay);
    DeleteContent();
}

void QZPhoneDirectoryPanel::OnButtonEvent(const LString&, int aEvent)
{
    // The call itself comes with the phone interviews; the click stops here.
    if (aEvent == XBTNEVENT_CLICKED)
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
}

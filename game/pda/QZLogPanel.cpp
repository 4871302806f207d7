/*
 * Rebuilds the log each time it opens: entries of the selected case whose event condition holds
 * are sorted by the time of their latest event and stacked as text areas in one group, which the
 * PDA gets as scroll content. Holds decides whether an entry is listed, EntryTime where it stands.
 * The panel owns the group, so Open and the destructor clear the PDA's pointer to it before
 * deleting it. Close only deactivates it, and it lives on until the next Open or the destructor.
 */
#include "pda/QZLogPanel.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LLog.h"
#include "util/QZSelectedCase.h"
#include "util/QZWholeNumber.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kEntryX = 15.0f;
constexpr float kFirstY = 10.0f;
constexpr float kGap = 10.0f;
constexpr float kTextWidth = 210.0f;

// A listed entry: its time and the position of its text.
struct Listed
{
    float time;
    int text;
};

bool Holds(const LString& aEvents)
{
    LScriptBuilder* builder = LScriptBuilder::Get();
    LScript* script = LNEW LScript();
    // The order matters: Evaluate runs only on a script that was built. Text that does not build
    // counts as not holding, so its entry is left out of the log.
    const bool holds = script != nullptr && builder != nullptr && builder->Build(aEvents, script) && script->Evaluate();
    delete script;
    return holds;
}

// The latest time among the events named as e[id] that have occurred. The
// first piece of the split never names one: for a bare "e[a]&e[b]" that
// drops a, as the log always has.
float EntryTime(const LString& aEvents)
{
    LVectorString pieces;
    aEvents.Split(LString(u"e["), pieces);
    LEventManager* events = LEventManager::Get();
    // Starting at 0 means an entry with no counted event gets time 0 and sorts ahead of entries
    // with later times.
    float latest = 0.0f;
    for (int i = 1; i < pieces.GetCount() && events != nullptr; ++i) {
        const LString& piece = pieces[i];
        // A piece such as "b]&" is cut at its first bracket to give the id b; a piece without one
        // is taken whole.
        const int end = piece.Find(u"]", 0);
        const LString id = end >= 0 ? piece.Substring(0, end, 0) : piece;
        // A condition can hold although one of its events has not occurred, for example with
        // alternatives; such an event must not affect the time.
        if (!events->IsEventSet(id))
            continue;
        if (LEvent* event = events->GetEvent(id))
            latest = event->GetTime() > latest ? event->GetTime() : latest;
    }
    return latest;
}

} // namespace

QZLogPanel::QZLogPanel() : QZIPDAPanel(LString(u"log")), fpLogGroup(nullptr), fWheelListening(false) {}

QZLogPanel::~QZLogPanel()
{
    ListenToWheel(false);
    if (fpLogGroup != nullptr) {
        QZPDA* pda = QZPDA::GetExisting();
        // The PDA may be showing another panel's group by now, which must stay in place.
        if (pda != nullptr && pda->GetScrollContentGroup() == fpLogGroup)
            pda->ClearScrollContentGroup();
        delete fpLogGroup;
    }
}

LString QZLogPanel::ToString() const
{
    return FormatDump("QZLogPanel", this);
}

bool QZLogPanel::Setup(LPropertyList*)
{
    LERROR(u"NYI.");
    return false;
}

void QZLogPanel::ListenToWheel(bool aListen)
{
    QZIPDAPanel::ListenToWheel(this, aListen, fWheelListening);
}

bool QZLogPanel::Open()
{
    QZPDA* pda = QZPDA::GetExisting();
    if (fpLogGroup != nullptr) {
        if (pda != nullptr && pda->GetScrollContentGroup() == fpLogGroup)
            pda->ClearScrollContentGroup();
        delete fpLogGroup;
        fpLogGroup = nullptr;
    }
    fpLogGroup = LNEW LDisplayGroup();
    if (fpLogGroup == nullptr)
        return false;
    fpLogGroup->SetId(LString(u"logpanel"));

    LPropertyList data;
    data.LoadFromFile(LString(u"//textures/pda/logdata.txt"), true);
    std::vector<LString> texts;
    std::vector<Listed> listed;
    LPropertyList* entries = nullptr;
    int number = 0;
    // A number no int can hold counts as no state at all.
    if (!QZReadSelectedCase(number))
        LASSERT_FAILURE(u"");
    else
        entries = data.GetList(LString(u"case0") + number);
    // Without a selected case, or a list for it ("case02" for case 2), the count is 0 and the page
    // opens with no entries.
    const int count = entries != nullptr ? entries->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = entries->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool found = false;
        const LString text = entry->GetString(LString(u"text"), &found);
        const LString events = entry->GetString(LString(u"events"), &found);
        if (!Holds(events))
            continue;
        // The index is taken before the text is pushed, so the first listed entry gets 0. Sorting
        // then moves only these small records, while texts keeps its order and the indices stay
        // valid.
        listed.push_back(Listed{EntryTime(events), static_cast<int>(texts.size())});
        texts.push_back(text);
    }
    // Oldest first; equal times keep the file's order. Entry times are
    // never NaN, so the order is strict.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& aLeft, const Listed& aRight) { return aLeft.time < aRight.time; });

    float y = kFirstY;
    for (size_t i = 0; i < listed.size(); ++i) {
        LTextArea* area = LNEW LTextArea();
        if (area == nullptr)
            continue;
        area->SetId(LString(u"logentry_") + static_cast<int>(i));
        area->Create(LString(u"tahoma10black"));
        area->SetWidth(kTextWidth);
        area->SetMultiLine(true);
        area->SetFitToWidth(true);
        area->SetText(texts[listed[i].text]);
        // Laid out before the height is read below, as the width and the text decide how many
        // lines there are.
        area->LayoutText();
        area->SetPosition(kEntryX, y);
        if (!fpLogGroup->AddMember(area, true)) {
            delete area;
            continue;
        }
        // A first entry 30 high puts the next at 10 + 30 + 10 = 50. An area that was not added
        // leaves y alone, so it makes no gap.
        y += area->GetTextHeight() + kGap;
    }

    const bool opened = QZIPDAPanel::Open();
    fpLogGroup->SetActive(true);
    fpLogGroup->SetEnabled(true);
    if (pda != nullptr) {
        pda->SetScrollContentGroup(fpLogGroup);
        // A height no int can hold (fonts of absurd sizes) tells the bar nothing.
        int height = 0;
        // After the loop y is the bottom of the last entry plus one gap, or 10 for an empty log,
        // and serves as the scroll height.
        if (QZWholeNumber(y, height))
            pda->SetScrollContentHeight(height);
    }
    ListenToWheel(true);
    return opened;
}

bool QZLogPanel::Close()
{
    ListenToWheel(false);
    if (fpLogGroup != nullptr)
        fpLogGroup->SetActive(false);
    QZIPDAPanel::Close();
    return true;
}

void QZLogPanel::OnWheel(float aDelta)
{
    ScrollByWheel(aDelta);
}

// Inventory items and their descriptions: the input, read as text, replaces
// both "textures/pda/inventory/inventory_items.txt" and
// "inventory_descriptions.txt" of the sample's copy (an item's entry and its
// description lists live under different keys, so one text serves both). An
// inventory panel of its own is built on the sample's layout and shown; the
// first items of the case the list names first are added plain and as each
// kind of expert result, twice, and every item added is looked at and
// analysed; the inventory is drawn, written and read back. tools/fuzz.sh
// takes the seeds from the inventory's text files and the fixtures'
// test/inventory.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "container/LString.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZInventorySubpanel.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"
#include "ui/QZMessageBox.h"
#include "util/QZTextureRoot.h"

#include <algorithm>
#include <string>

namespace {

const char* const kItems = "textures/pda/inventory/inventory_items.txt";
const char* const kDescriptions = "textures/pda/inventory/inventory_descriptions.txt";
constexpr int kKeys = 6;

std::string Accept(const std::string& aPath)
{
    return aPath == kItems || aPath == kDescriptions ? aPath : std::string();
}

// The case of the first "caseN" list under "items" (1 when there is none).
int FirstCase(const LPropertyList& aItems)
{
    const LPropertyList* cases = aItems.GetList(LString(u"items"));
    for (int i = 0; cases != nullptr && i < cases->GetCount(); ++i) {
        const LString key = cases->GetKey(i);
        if (key.GetLength() == 5 && key.Substring(0, 4, 0) == LString(u"case")) {
            const int number = LInt(key.Substring(4, 1, 0)).value;
            if (number >= 1 && number <= 4)
                return number;
        }
    }
    return 1;
}

void LookAndAnalyse(QZInventoryPanel& aPanel, int aCase)
{
    for (int type = 0; type < QZInventoryPanel::kTypeCount; ++type) {
        QZInventorySubpanel* subpanel = aPanel.GetSubpanel(aCase, type);
        if (subpanel == nullptr)
            continue;
        LVectorString ids;
        LVectorInt indices;
        subpanel->GetItems(ids, indices);
        for (int i = 0; i < ids.GetCount(); ++i) {
            QZInventoryItem* item = subpanel->GetItem(ids[i]);
            if (item == nullptr)
                continue;
            item->OnAction(5);
            if (QZMessageBox* box = QZMessageBox::Get())
                box->Close();
            item->OnAction(3);
        }
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    // Parsed here as the files are written: form feeds made spaces.
    std::string text = fuzz::Text(apData, aSize);
    std::replace(text.begin(), text.end(), '\f', ' ');
    fuzzgame::WriteBundle(fuzzgame::Section(kItems, text) + fuzzgame::Section(kDescriptions, text), &Accept);
    LPropertyList items;
    items.Parse(LString(text.c_str()));
    const int selected = FirstCase(items);
    LString number;
    number += selected;
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), number, false);

    static LPropertyList* sLayout = nullptr;
    if (sLayout == nullptr) {
        sLayout = new LPropertyList();
        sLayout->LoadFromFile(LString(u"//textures/pda/inventory_layout.txt"), true);
    }
    LPropertyList* layout = new LPropertyList(*sLayout);
    {
        QZInventoryPanel panel;
        {
            QZTextureRoot root(u"//textures/pda");
            panel.Setup(layout);
        }
        // Shown on the screen's root, where the PDA would show it.
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(panel.GetPanelGroup());
        panel.Open();
        const LPropertyList* entries = items.GetList(LString(u"items.case") + selected);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; entries != nullptr && i < entries->GetCount() && i < kKeys; ++i) {
                const LString key = entries->GetKey(i);
                for (const char16_t* suffix : {u"", u"_CL", u"_re", u"_Su"})
                    panel.AddItem(key + suffix);
            }
        }
        LookAndAnalyse(panel, selected);
        fuzzgame::Frames(2);

        LMemoryStream stream(4, -1);
        if (panel.Write(stream)) {
            stream.SetPosition(0);
            panel.Read(stream);
        }
        LookAndAnalyse(panel, selected);
        panel.Close();
    }
    delete layout;
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, [] { fuzzgame::SetUpAndRunEmpty(Step); })

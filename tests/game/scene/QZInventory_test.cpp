#include "pda/QZInventoryPanel.h"

#include "BlackboardTest.h"
#include "Doubles.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTip.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "PanelFixture.h"
#include "TestLog.h"
#include "TestText.h"
#include "TextReading.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "menu/QZSaveGame.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventorySpace.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZHotspot.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZMessageBox.h"
#include "util/QZTextureRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Where the inventory's grid starts on screen: the PDA group at (100, 100),
// its scroll area at (171, 85).
constexpr float kGridX = 271.0f;
constexpr float kGridY = 185.0f;
// A pixel of each item's picture that only it has there: the knife's
// handle and the brass key's shaft, at kKnifeAt and kKeyAt in its box.
constexpr uint32_t kKnife = 0x683E1Eu;
constexpr uint32_t kBrassKey = 0xCEA63Cu;
constexpr float kKnifeAt[2] = {44.0f, 20.0f};
constexpr float kKeyAt[2] = {30.0f, 20.0f};
constexpr uint32_t kBox = 0x46505Au;

// The sample riverbank entered with case 1 selected, the PDA open on its
// inventory.
class InventoryTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure())
            return;
        fpPanel = fpPDA->GetInventoryPanel();
        ASSERT_NE(fpPanel, nullptr);
    }
    void OpenInventory() { OpenPanel(u"inventory"); }
    // Changes the selected case the way the game does, through the state manager.
    static void SelectCase(int aCase)
    {
        LString value;
        value += aCase;
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), value, false);
    }
    static LVector2 BoxCentre(int aIndex)
    {
        return LVector2(kGridX + 58.0f * (aIndex % 4) + 16.0f, kGridY + 49.0f * (aIndex / 4) + 16.0f);
    }
    static void Press(const LVector2& aAt)
    {
        LMouse::Get()->MoveTo(aAt);
        LMouse::Get()->ButtonDown(1);
    }
    static void Release(const LVector2& aAt)
    {
        LMouse::Get()->MoveTo(aAt);
        LMouse::Get()->ButtonUp(1);
    }
    QZInventoryItem* Item(int aCase, int aType, const char* apId) const
    {
        return fpPanel->GetSubpanel(aCase, aType)->GetItem(LString(apId));
    }
    static std::vector<uint8_t> Record(QZInventoryPanel* apPanel)
    {
        LMemoryStream stream(4, -1);
        EXPECT_TRUE(apPanel->Write(stream));
        return Written(stream);
    }
    static bool ReadRecord(QZInventoryPanel* apPanel, const Bytes& aBytes)
    {
        LMemoryStream stream(4, -1);
        stream.CreateFromBuffer(aBytes.Size(), aBytes.data.data());
        return apPanel->Read(stream);
    }
    static std::string BoxText()
    {
        LDisplayGroup* box = QZMessageBox::Get()->GetGroup();
        std::string text;
        for (int i = 0; box != nullptr && i < 5; ++i) {
            auto* area = dynamic_cast<LTextArea*>(box->GetMember(LString(u"msgbox_text") + i));
            if (area != nullptr)
                text += Narrow(area->GetText()) + "|";
        }
        return text;
    }

    QZInventoryPanel* fpPanel = nullptr;
};

Bytes EmptyBlocks(int aCount)
{
    Bytes bytes;
    for (int i = 0; i < aCount; ++i)
        bytes.I32(0);
    return bytes;
}

TEST_F(InventoryTest, TheRecordIsWrittenByteForByteAndReadBackIntoItsBox)
{
    EXPECT_EQ(Record(fpPanel), EmptyBlocks(16).data);

    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    const Bytes knife = EmptyBlocks(1).I32(1).I32(0).Str("knife").Then(EmptyBlocks(14));
    EXPECT_EQ(knife.Size(), 84);
    EXPECT_EQ(Record(fpPanel), knife.data);

    // Read replaces everything, the other cases' subpanels too.
    SelectCase(2);
    ASSERT_TRUE(fpPanel->AddItem(LString(u"tumbler")));
    fpPanel->Clear();
    SelectCase(2);
    ASSERT_TRUE(fpPanel->AddItem(LString(u"tumbler")));
    SelectCase(1);
    ASSERT_TRUE(ReadRecord(fpPanel, knife));
    EXPECT_TRUE(doubles::Inventory(5).empty());
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "knife"}}));
    EXPECT_EQ(Item(1, 1, "knife")->GetGroup()->GetGroup()->GetId(), LString(u"evidence1"));

    OpenInventory();
    EXPECT_EQ(DrawnPixel(kGridX + kKnifeAt[0], kGridY + kKnifeAt[1]), kKnife);
    EXPECT_EQ(Pixel(kGridX + 58 + 10, kGridY + 10), kBox); // the same frame
}

// Each damaged record stops the read with false; what came before stays,
// nothing is half placed.
TEST_F(InventoryTest, ADamagedRecordStopsTheReadKeepingWhatCameBefore)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::vector<doubles::InventoryItem> evidence;
    };
    const Case cases[] = {
        {"count above 56", EmptyBlocks(1).I32(57), {}},
        {"index outside the grid", EmptyBlocks(1).I32(2).I32(0).Str("knife").I32(56).Str("rope"), {{0, "knife"}}},
        {"negative index", EmptyBlocks(1).I32(1).I32(-1).Str("knife"), {}},
        {"index taken", EmptyBlocks(1).I32(2).I32(3).Str("knife").I32(3).Str("rope"), {{3, "knife"}}},
        {"display id twice", EmptyBlocks(1).I32(2).I32(0).Str("knife").I32(1).Str("knife"), {{0, "knife"}}},
        {"string past the end", EmptyBlocks(1).I32(1).I32(0).I32(500).U32(0x006B006B), {}},
        {"stream ends", EmptyBlocks(1).I32(1).I32(2).Str("rope").Then(EmptyBlocks(3)), {{2, "rope"}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadRecord(fpPanel, c.bytes)) << c.what;
        EXPECT_EQ(doubles::Inventory(1), c.evidence) << c.what;
    }
    // An id without an entry is dropped silently; the rest is read.
    const size_t lines = testlog::Lines().size();
    const Bytes unknown = EmptyBlocks(1).I32(2).I32(0).Str("nothing").I32(5).Str("rope").Then(EmptyBlocks(14));
    EXPECT_TRUE(ReadRecord(fpPanel, unknown));
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{5, "rope"}}));
    EXPECT_EQ(testlog::Lines().size(), lines);
}

TEST_F(InventoryTest, IdsSplitIntoKeyAndExpertKind)
{
    for (const char16_t* id : {u"knife_cl", u"knife_CL", u"knife_Cl"})
        EXPECT_TRUE(fpPanel->AddItem(LString(id)));
    EXPECT_EQ(doubles::Inventory(3), (std::vector<doubles::InventoryItem>{{0, "knife_cl"}}));
    QZInventoryItem* result = Item(1, 3, "knife_cl");
    ASSERT_NE(result, nullptr);
    LIDisplayObject* icon = result->GetGroup()->GetMember(LString(u"crimelab"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetLocalPosition(), LVector2(26.0f, 17.0f));
    EXPECT_EQ(result->GetGroup()->GetGroup()->GetId(), LString(u"reports1"));

    EXPECT_TRUE(fpPanel->AddItem(LString(u"knife_XY")));
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "knife"}}));

    struct Refused { const char16_t* id; const char* line; };
    for (Refused r : {Refused{u"blood_drop", "QZInventoryPanel unable to add item: blood_drop"},
                      Refused{u"a_b_c", "QZInventoryPanel unable to add item: a_b_c"},
                      Refused{u"", "QZInventoryPanel unable to add item: "}}) {
        EXPECT_FALSE(fpPanel->AddItem(LString(r.id)));
        EXPECT_EQ(testlog::Lines().back(), r.line);
    }
    // No case, or one outside 1..4: refused, and the panel shows nothing.
    for (int number : {0, 7}) {
        SelectCase(number);
        EXPECT_FALSE(fpPanel->AddItem(LString(u"rope"))) << number;
        EXPECT_EQ(testlog::Lines().back(), "QZInventoryPanel unable to add item: rope");
    }
    OpenInventory();
    EXPECT_EQ(fpPanel->GetShownSubpanel(), nullptr);
    EXPECT_EQ(DrawnPixel(kGridX + 10, kGridY + 10), 0xC8D6BCu); // the PDA's screen
}

TEST_F(InventoryTest, TheGridFillsInOrderAndAFullSubpanelRefusesMore)
{
    QZInventorySubpanel* evidence = fpPanel->GetSubpanel(1, 1);
    // The page scrolls down to its last row that holds an item: 54 for the
    // first row, 49 more for each further one.
    EXPECT_EQ(evidence->GetContentHeight(), 54);
    const std::map<int, int> heights = {{4, 54}, {5, 103}, {9, 152}};
    for (int i = 0; i < QZInventorySubpanel::kSpaceCount; ++i) {
        if (heights.count(i) != 0)
            EXPECT_EQ(evidence->GetContentHeight(), heights.at(i)) << i << " items";
        LPropertyList entry;
        const std::string text = "sprite\n\tid=tag" + std::to_string(i) + "\n\ttexture=item_brasskey.tga\n";
        ASSERT_TRUE(entry.Parse(LString(text.c_str())));
        auto* item = new QZInventoryItem();
        ASSERT_TRUE(item->Create(&entry, 0));
        ASSERT_TRUE(evidence->AddItem(item));
    }
    EXPECT_EQ(evidence->GetItem(LString(u"tag4"))->GetGroup()->GetLocalPosition(), LVector2(0.0f, 49.0f));
    EXPECT_EQ(evidence->GetItem(LString(u"tag55"))->GetGroup()->GetLocalPosition(), LVector2(174.0f, 637.0f));
    EXPECT_FALSE(fpPanel->AddItem(LString(u"knife")));
    EXPECT_TRUE(Logged("AddItem failure. Subpanel full:knife"));
    EXPECT_EQ(evidence->GetItemCount(), 56);
    EXPECT_EQ(evidence->GetContentHeight(), 691);
}

TEST_F(InventoryTest, AClickOpensTheActionCursorAndAMoveOfEightDrags)
{
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"rope")));
    OpenInventory();
    QZMultiCursor* cursor = QZMultiCursor::Get();

    // Seven pixels both ways is still a click.
    Press(BoxCentre(0));
    Release(BoxCentre(0) + LVector2(7.0f, 7.0f));
    Frames(300, 10); // the cursor's fade-in
    ASSERT_TRUE(cursor->IsOpen());
    // Left of the grid's first column, 6 clear of the box, level with it.
    EXPECT_EQ(cursor->GetLocalPosition(), LVector2(kGridX - 6.0f - 78.0f, kGridY + 22.5f - 133.0f));
    for (int action : {1, 3, 5})
        EXPECT_TRUE(cursor->GetButton(action)->IsLocalEnabled()) << action;
    for (int action : {2, 4})
        EXPECT_FALSE(cursor->GetButton(action)->IsLocalEnabled()) << action;
    Item(1, 1, "knife")->OnAction(0);
    Frames(1000, 10);
    ASSERT_FALSE(cursor->IsOpen());

    // Eight drags: the knife moves to the free box 2, box 0 is free again.
    Press(BoxCentre(0));
    LMouse::Get()->MoveTo(BoxCentre(0) + LVector2(8.0f, 0.0f));
    LMouse::Get()->MoveTo(BoxCentre(2));
    EXPECT_TRUE(fpPanel->GetSubpanel(1, 1)->GetGlow()->IsLocalActive());
    Release(BoxCentre(2));
    EXPECT_FALSE(cursor->IsLocalVisible());
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{1, "rope"}, {2, "knife"}}));
    EXPECT_EQ(Item(1, 1, "knife")->GetGroup()->GetLocalPosition(), LVector2(116.0f, 0.0f));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"matchbook")));
    EXPECT_EQ(doubles::Inventory(1).front(), (doubles::InventoryItem{0, "matchbook"}));

    // Onto a taken box: the rope goes back.
    Press(BoxCentre(1));
    LMouse::Get()->MoveTo(BoxCentre(2));
    Release(BoxCentre(2));
    EXPECT_EQ(doubles::Inventory(1),
              (std::vector<doubles::InventoryItem>{{0, "matchbook"}, {1, "rope"}, {2, "knife"}}));
    EXPECT_EQ(Item(1, 1, "rope")->GetGroup()->GetLocalPosition(), LVector2(58.0f, 0.0f));
    EXPECT_EQ(DrawnPixel(kGridX + 116 + kKnifeAt[0], kGridY + kKnifeAt[1]), kKnife);
}

// An item's action cursor opens beside the item's own box, level with it
// and 6 clear of it, as a hotspot's opens beside its thing, on the side
// where its strip and buttons cover fewer of the other items in view (the
// right on a tie; items scrolled out of the PDA's window do not count).
TEST_F(InventoryTest, TheActionCursorOpensBesideItsItemOverTheFewestOthers)
{
    struct Case
    {
        const char* what;
        int own;
        std::vector<int> others;
        bool right;
        int covered;
    };
    const Case cases[] = {
        {"first column", 4, {0, 1, 5, 6}, false, 0},
        {"last column", 7, {2, 3, 6, 11}, true, 0},
        {"fewer to the right", 5, {0, 4, 8, 6}, true, 1},
        {"fewer to the left", 6, {3, 7, 11, 4}, false, 1},
        {"alone", 5, {}, true, 0},
        {"out of view below", 5, {10, 14, 18, 4}, true, 1},
    };
    const auto box = [](int aIndex) {
        return LRectangle(kGridX + 58.0f * (aIndex % 4), kGridY + 49.0f * (aIndex / 4), 54.0f, 45.0f);
    };
    const auto overlap = [](const LRectangle& a, const LRectangle& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    QZInventorySubpanel* evidence = fpPanel->GetSubpanel(1, 1);
    QZMultiCursor* cursor = QZMultiCursor::Get();
    OpenInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fpPanel->Clear();
        std::vector<int> indices = c.others;
        indices.push_back(c.own);
        for (int index : indices) {
            LPropertyList entry;
            const std::string text = "sprite\n\tid=tag" + std::to_string(index) + "\n\ttexture=item_brasskey.tga\n";
            ASSERT_TRUE(entry.Parse(LString(text.c_str())));
            auto* item = new QZInventoryItem();
            ASSERT_TRUE(item->Create(&entry, 0));
            ASSERT_TRUE(evidence->AddItemAtIndex(item, index));
        }
        Press(BoxCentre(c.own));
        Release(BoxCentre(c.own));
        Frames(300, 10);
        ASSERT_TRUE(cursor->IsOpen());

        // The strip and the five buttons as drawn.
        std::vector<LRectangle> pieces;
        LPolygon outline;
        ASSERT_TRUE(cursor->GetMember(LString(u"menusprite"))->GetBoundaryPolygon(outline));
        pieces.push_back(LRectangle(outline));
        for (int action = 1; action <= 5; ++action) {
            const LVector2 at = cursor->GetButton(action)->GetGlobalPosition();
            pieces.emplace_back(at.x, at.y, 51.0f, 51.0f);
        }
        float left = 800.0f, right = 0.0f, top = 600.0f;
        for (const LRectangle& piece : pieces) {
            left = std::min(left, piece.x);
            right = std::max(right, piece.x + piece.width);
            top = std::min(top, piece.y);
        }
        const LRectangle own = box(c.own);
        EXPECT_EQ(c.right ? left : right, c.right ? own.x + own.width + 6.0f : own.x - 6.0f);
        EXPECT_EQ(top + 133.0f, own.y + own.height / 2.0f);
        // The bow of the strip faces away from the item: its middle button
        // stands farthest out.
        const float look = cursor->GetButton(5)->GetGlobalPosition().x;
        const float collect = cursor->GetButton(2)->GetGlobalPosition().x;
        EXPECT_EQ(look < collect, c.right);
        int covered = 0;
        for (int other : c.others) {
            bool over = false;
            for (const LRectangle& piece : pieces)
                over = over || overlap(piece, box(other));
            covered += over && box(other).y < kGridY + 137.0f ? 1 : 0;
        }
        EXPECT_EQ(covered, c.covered);
        for (const LRectangle& piece : pieces)
            EXPECT_FALSE(overlap(piece, own));
        evidence->GetItem(LString(("tag" + std::to_string(c.own)).c_str()))->OnAction(0);
        Frames(1000, 10);
        ASSERT_FALSE(cursor->IsOpen());
    }

    // The tester's page: the matchbook under the key, the knife beside it.
    // Its cursor leaves the knife's box and its own as they were drawn.
    fpPanel->Clear();
    ASSERT_TRUE(ReadRecord(fpPanel, EmptyBlocks(1)
                                        .I32(4)
                                        .I32(0)
                                        .Str("brasskey")
                                        .I32(1)
                                        .Str("rope")
                                        .I32(4)
                                        .Str("matchbook")
                                        .I32(5)
                                        .Str("knife")
                                        .Then(EmptyBlocks(14))));
    OpenInventory();
    LMouse::Get()->MoveTo(BoxCentre(4));
    const auto boxes = [this](bool aDraw) {
        std::vector<uint32_t> pixels;
        for (int index : {4, 5})
            for (int y = 2; y < 45; y += 4)
                for (int x = 2; x < 54; x += 4) {
                    const int px = static_cast<int>(kGridX) + 58 * (index % 4) + x;
                    const int py = static_cast<int>(kGridY) + 49 * (index / 4) + y;
                    pixels.push_back(aDraw && pixels.empty() ? DrawnPixel(px, py) : Pixel(px, py));
                }
        return pixels;
    };
    const std::vector<uint32_t> before = boxes(true);
    EXPECT_EQ(Pixel(kGridX + 58 + kKnifeAt[0], kGridY + 49 + kKnifeAt[1]), kKnife);
    Press(BoxCentre(4));
    Release(BoxCentre(4));
    Frames(300, 10);
    ASSERT_TRUE(cursor->IsOpen());
    EXPECT_EQ(cursor->GetListener(), Item(1, 1, "matchbook"));
    EXPECT_EQ(boxes(true), before);
    Item(1, 1, "matchbook")->OnAction(0);
    Frames(1000, 10);
}

TEST_F(InventoryTest, TheTooltipShowsASecondAfterEnteringAboveThePointer)
{
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    OpenInventory();
    LToolTip* tip = Item(1, 1, "knife")->GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Narrow(tip->GetTextArea()->GetText()), "Knife");
    LMouse::Get()->MoveTo(BoxCentre(0));
    Frames(900, 10);
    EXPECT_FALSE(tip->IsFadingIn());
    Frames(200, 10);
    EXPECT_TRUE(tip->IsFadingIn() || tip->GetLocalBlend() > 0.0f);
    EXPECT_EQ(tip->GetLocalPosition(), BoxCentre(0) - LVector2(0.0f, 20.0f));

    // A new game and the item again: its tooltip comes back without a line.
    fpPanel->Clear();
    const size_t lines = testlog::Lines().size();
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    EXPECT_NE(Item(1, 1, "knife")->GetToolTip(), nullptr);
    EXPECT_EQ(testlog::Lines().size(), lines);
}

TEST_F(InventoryTest, AnalyzeUseAndLook)
{
    ASSERT_TRUE(fpPanel->AddItem(LString(u"venn")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife_su")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"rope")));
    OpenInventory();
    LEventManager* events = LEventManager::Get();

    ASSERT_TRUE(fpPanel->SetSubpanel(0));
    Item(1, 0, "venn")->OnAction(3);
    EXPECT_TRUE(events->IsEventSet(LString(u"venn_SU_S")));
    EXPECT_TRUE(events->IsEventSet(LString(u"venn_RE_S")));
    EXPECT_FALSE(events->IsEventSet(LString(u"venn_SU_R")));
    LGameClock::Get()->AdvanceTime(4.9f, true);
    EXPECT_FALSE(events->IsEventSet(LString(u"venn_RE_R")));
    LGameClock::Get()->AdvanceTime(0.2f, true);
    EXPECT_TRUE(events->IsEventSet(LString(u"venn_SU_R")));
    EXPECT_TRUE(events->IsEventSet(LString(u"venn_RE_R")));
    const int count = events->GetCount();
    Item(1, 0, "venn")->OnAction(3);
    LGameClock::Get()->AdvanceTime(6.0f, true);
    EXPECT_EQ(events->GetCount(), count);
    // A result in reports goes to nobody.
    ASSERT_TRUE(fpPanel->SetSubpanel(3));
    Item(1, 3, "knife_su")->OnAction(3);
    LGameClock::Get()->AdvanceTime(6.0f, true);
    EXPECT_EQ(events->GetCount(), count);

    // Look: the first variant that applies.
    ASSERT_TRUE(fpPanel->SetSubpanel(1));
    Item(1, 1, "knife")->OnAction(5);
    EXPECT_TRUE(QZMessageBox::Get()->IsOpen());
    EXPECT_EQ(BoxText(), "A hunting knife.|Found in the|grass.|");
    QZMessageBox::Get()->Close();
    events->AddEvent(LString(u"knife_CL_R"), 0, false);
    Item(1, 1, "knife")->OnAction(5);
    EXPECT_EQ(BoxText(), "A hunting knife|from the grass.|The blood on it|is the victim's.|");
    QZMessageBox::Get()->Close();
    Item(1, 1, "rope")->OnAction(5);
    EXPECT_EQ(BoxText(), "A length of wet|rope.|");
    QZMessageBox::Get()->Close();

    // Use: the cursor holds the item and the PDA goes.
    Item(1, 1, "knife")->OnAction(1);
    EXPECT_EQ(Narrow(QZCursor::Get()->GetHeldItem()), "knife");
    EXPECT_FALSE(fpPDA->IsOpen());
}

// LAB is lit only while a press sends the item to an expert and the entry
// does not keep it from the lab: the porter's card (which the lab has nothing
// on), a result in reports and an item every expert of its subpanel has had
// are greyed; the tumbler stays lit while research still waits for it.
TEST_F(InventoryTest, LabIsLitOnlyWhileAnExpertWaitsForTheItem)
{
    SelectCase(2);
    ASSERT_TRUE(fpPanel->AddItem(LString(u"dunn")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"tumbler")));
    ASSERT_TRUE(fpPanel->AddItem(LString(u"tumbler_cl")));
    OpenInventory();
    QZMultiCursor* cursor = QZMultiCursor::Get();
    auto labLit = [&](int aType, const char* apId) {
        EXPECT_TRUE(fpPanel->SetSubpanel(aType));
        Press(BoxCentre(0));
        Release(BoxCentre(0));
        Frames(300, 10);
        EXPECT_TRUE(cursor->IsOpen()) << apId;
        const bool lit = cursor->GetButton(3)->IsLocalEnabled();
        for (int action : {1, 5})
            EXPECT_TRUE(cursor->GetButton(action)->IsLocalEnabled()) << apId << " " << action;
        Item(2, aType, apId)->OnAction(0);
        Frames(1000, 10);
        return lit;
    };
    EXPECT_FALSE(labLit(0, "dunn"));
    EXPECT_FALSE(labLit(3, "tumbler_cl"));
    EXPECT_TRUE(labLit(1, "tumbler"));
    Raise(u"tumbler_CL_S");
    EXPECT_TRUE(labLit(1, "tumbler"));
    Item(2, 1, "tumbler")->OnAction(3);
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"tumbler_RE_S")));
    EXPECT_FALSE(labLit(1, "tumbler"));
}

// A collect on the riverbank's table puts the brass key in the PDA, and a
// save and a load keep it there.
// An item's description as the player reads it in the box over the PDA and
// the riverbank: each line on a line of its own, parted from the next by
// rows of the box, the white letters at 4.5:1 or more against every pixel
// touching them.
TEST_F(InventoryTest, TheDescriptionsLinesReadClearlyAndStandApart)
{
    ASSERT_TRUE(fpPanel->AddItem(LString(u"knife")));
    Raise(u"knife_CL_R");
    OpenInventory();
    Item(1, 1, "knife")->OnAction(5);
    ASSERT_TRUE(QZMessageBox::Get()->IsOpen());
    LDisplayGroup* box = QZMessageBox::Get()->GetGroup();
    std::vector<LTextArea*> areas;
    for (int i = 0; i < 5; ++i)
        if (auto* area = dynamic_cast<LTextArea*>(box->GetMember(LString(u"msgbox_text") + i)))
            areas.push_back(area);
    ASSERT_EQ(areas.size(), 4u);
    const textreading::Reading reading = textreading::Read(areas, 0xFFFFFFu, [] { Frame(0); });
    EXPECT_GT(reading.letterPixels, 400) << reading.Describe();
    EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
    EXPECT_EQ(reading.lines.size(), 4u) << reading.Describe();
    EXPECT_GE(reading.gap, 3) << reading.Describe();
    QZMessageBox::Get()->Close();
}

TEST_F(InventoryTest, ACollectOnTheRiverbankLandsInTheInventoryAndSurvivesASave)
{
    QZHotspot* table = nullptr;
    LVector* hotspots = fpScene->GetHotspots();
    for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
        if (hotspot->GetId() == LString(u"table"))
            table = hotspot;
    }
    ASSERT_NE(table, nullptr);
    table->OnAction(QZHotspot::kActionCollect);
    table->OnActionPoint();
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "brasskey"}}));
    OpenInventory();
    EXPECT_EQ(DrawnPixel(kGridX + kKeyAt[0], kGridY + kKeyAt[1]), kBrassKey);

    ASSERT_TRUE(QZSaveGame::Save(LString(u"river"), LString()));
    fpPanel->Clear();
    EXPECT_EQ(DrawnPixel(kGridX + 10, kGridY + 10), kBox);
    ASSERT_TRUE(QZSaveGame::Load(1));
    EXPECT_EQ(doubles::Inventory(1), (std::vector<doubles::InventoryItem>{{0, "brasskey"}}));
    EXPECT_EQ(DrawnPixel(kGridX + kKeyAt[0], kGridY + kKeyAt[1]), kBrassKey);
}

// The list as fuzzing found it (case 1, item "x", a picture "id=" with a
// texture): the item's group refuses a picture without an id, and the item
// is refused with it, plain and as each kind of result, whose display id
// would have been read from the refused picture.
TEST_F(ScreenTest, AnItemWhosePictureHasNoIdIsRefused)
{
    LPropertyList items;
    ASSERT_TRUE(items.Parse(LString(u"items\n\tcase1\n\t\tx\n\t\t\tsprite\n\t\t\t\tid=\n\t\t\t\ttexture=item_brasskey.tga\n")));
    const LPropertyList* entry = items.GetList(LString(u"items.case1.x"));
    ASSERT_NE(entry, nullptr);
    QZTextureRoot root(u"//textures/pda/inventory");
    for (int kind : {QZInventoryItem::kPlain, QZInventoryItem::kCrimeLab, QZInventoryItem::kResearch,
                     QZInventoryItem::kSurveillance}) {
        SCOPED_TRACE(kind);
        testlog::Clear();
        QZInventoryItem item;
        EXPECT_FALSE(item.Create(entry, kind));
        EXPECT_EQ(item.GetID(), LString());
        // The group's own refusal is the only line: the picture was built.
        EXPECT_THAT(testlog::Lines(),
                    ::testing::ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
                        "ERROR: ", "vexa/Gdi/LDisplayGroup.cpp", "AddMember failure. ID not found."))));
    }
}

} // namespace VEXA_FILE_NAMESPACE

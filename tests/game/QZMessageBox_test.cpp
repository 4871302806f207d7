/*
 * Tests the message box by clicking at screen positions and reading back pixels, display tree
 * members and the listener's record. Show puts up a box whose type number picks its buttons; a
 * click on one takes the box down, settles the scene's input and only then reports a result.
 * Replacing or deleting an open box reports nothing. The box is a shared object reached through
 * Get, so a test that leaves one open affects what follows. Two listeners help: one records the
 * answers, the other counts presses that get past the box.
 */
#include "Doubles.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "ShellFixture.h"
#include "container/LVectorString.h"
#include "pda/QZPDA.h"
#include "ui/QZMessageBox.h"
#include "ui/QZMessageBoxListener.h"
#include "util/QZCleaner.h"

namespace VEXA_FILE_NAMESPACE {

// The sample box: 257 x 200 of (40, 40, 72) with a white edge; buttons 80 x 24,
// ok/yes at (30, 162) and cancel/no at (147, 162) inside it.
constexpr int kBoxX = 271, kBoxY = 199;

class DownCounter : public LMouseListener
{
public:
    void OnButtonDown(int) override { ++downs; }
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    int downs = 0;
};

// Records the answer together with the state of things at the moment of the call, which shows what
// the box had already done before reporting.
class Answers : public QZMessageBoxListener
{
public:
    void OnMessageBox(const LString& aBoxId, int aResult) override
    {
        ids.push_back(aBoxId);
        results.push_back(aResult);
        boxInTree = LDisplayManager::Get()->GetRoot()->GetMember(LString(u"messagebox")) != nullptr;
        sceneInput = doubles::SceneInputEnabled();
        // The new box gets no listener, so closing it cannot lead back here.
        if (reopen)
            QZMessageBox::Get()->Show(LString(u"again"), LString(u"Again"), 0, nullptr);
    }
    std::vector<LString> ids;
    std::vector<int> results;
    // Both flags start opposite to what the first test expects, so only a real call can make its
    // checks pass.
    bool boxInTree = true;
    bool sceneInput = false;
    bool reopen = false;
};

class MessageBoxTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (fWithFonts) {
            ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                         LString(u"//dataroot/textures/fonts/")));
        }
        doubles::SetSceneLoaded(true);
    }
    void TearDown() override
    {
        doubles::SetSceneLoaded(false);
        ShellTest::TearDown();
    }
    // Moves first, so that the press lands at the given point; no frame passes between press and
    // release.
    static void ClickAt(int aX, int aY)
    {
        LMouse::Get()->MoveTo(LVector2(static_cast<float>(aX), static_cast<float>(aY)));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    // Read in SetUp, so a derived fixture has to change it in its constructor, which runs earlier.
    bool fWithFonts = true;
    // Null if there is no group, no member of that id, or the member is not a text area.
    static LTextArea* Text(const char16_t* apId)
    {
        LDisplayGroup* group = QZMessageBox::Get()->GetGroup();
        return group != nullptr ? dynamic_cast<LTextArea*>(group->GetMember(LString(apId))) : nullptr;
    }
};

TEST_F(MessageBoxTest, YesIsReportedAfterTheBoxHasGoneAndTheMouseIsFree)
{
    // Checked first, as the same check at the end proves nothing if a PDA already exists.
    ASSERT_EQ(QZPDA::GetExisting(), nullptr);
    DownCounter other;
    LMouse::Get()->AddListener(&other, -2000.0f);
    Answers answers;
    QZMessageBox::Get()->Show(LString(u"quit"), LString(u"Sure?"), 2, &answers);
    EXPECT_FALSE(doubles::SceneInputEnabled());
    // 0x282848 is the box's own (40, 40, 72); once the box has gone the same pixel must be white.
    EXPECT_EQ(DrawnPixel(kBoxX + 10, kBoxY + 10), 0x282848u);
    EXPECT_EQ(DrawnPixel(kBoxX + 30 + 6, kBoxY + 162 + 12), 0x4040A0u); // yes, normal state, beside its label

    // Between the two buttons: the box stays and nobody else hears the click.
    ClickAt(kBoxX + 128, kBoxY + 174);
    // The click at x 128 fell in the gap: the left button ends at 30 + 80 = 110 and the right one
    // starts at 147.
    EXPECT_TRUE(QZMessageBox::Get()->IsOpen());
    EXPECT_TRUE(answers.results.empty());
    EXPECT_EQ(other.downs, 0);

    // The middle of the yes button: half of 80 across and half of 24 down from its corner.
    ClickAt(kBoxX + 30 + 40, kBoxY + 162 + 12);
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.ids[0], LString(u"quit"));
    EXPECT_EQ(answers.results[0], 2);
    EXPECT_FALSE(answers.boxInTree);
    EXPECT_TRUE(answers.sceneInput);
    EXPECT_FALSE(QZMessageBox::Get()->IsOpen());
    EXPECT_EQ(DrawnPixel(kBoxX + 10, kBoxY + 10), 0xFFFFFFu);
    // The pointer has not moved since the answer, so this press falls where the button stood and
    // must now reach the listener behind.
    LMouse::Get()->ButtonDown(1);
    EXPECT_EQ(other.downs, 1);
    // The counter is a local, so it has to leave the mouse's list before the test returns.
    LMouse::Get()->RemoveListener(&other);
    // Closing asked whether the PDA is open without making one.
    EXPECT_EQ(QZPDA::GetExisting(), nullptr);
}

TEST_F(MessageBoxTest, EachButtonReportsItsResultAndTheListenerMayOpenAnotherBox)
{
    // The type picks the buttons, the x the one to click. Type 1 reports 0 on the left and 1 on
    // the right, type 2 reports 3 on the right (its 2 on the left is tested above), and type 0 has
    // a single button at 86.
    struct Case
    {
        int type;
        int x;
        int result;
    } const cases[] = {{1, 30, 0}, {1, 147, 1}, {2, 147, 3}, {0, 86, 0}};
    for (const Case& c : cases) {
        Answers answers;
        answers.reopen = true;
        QZMessageBox::Get()->Show(LString(u"box"), LString(u"Text"), c.type, &answers);
        ClickAt(kBoxX + c.x + 40, kBoxY + 162 + 12);
        ASSERT_EQ(answers.results.size(), 1u) << c.type << " " << c.x;
        EXPECT_EQ(answers.results[0], c.result);
        // The box opened by the listener is up, with its OK button.
        ASSERT_TRUE(QZMessageBox::Get()->IsOpen());
        EXPECT_FALSE(doubles::SceneInputEnabled());
        QZMessageBox::Get()->Close();
    }
}

TEST_F(MessageBoxTest, GeometryOfButtonsAndTexts)
{
    QZMessageBox::Get()->Show(LString(u"id"), LString(u"ABCDEFGHIJ"), 0, nullptr);
    LIFont* font = LFontManager::Get()->GetFont(LString(u"TW_CEN_MT16"));
    ASSERT_NE(font, nullptr);
    // Ten letters of 12 units each. The positions below rest on this width: a text narrower than
    // 200 is centred, here at (257 - 120) / 2 = 68.5.
    EXPECT_EQ(font->GetStringWidth(LString(u"ABCDEFGHIJ")), 120.0f);
    LDisplayGroup* group = QZMessageBox::Get()->GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetPosition(), LVector2(271.0f, 199.0f));
    LIDisplayObject* ok = group->GetMember(LString(u"ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetPosition(), LVector2(86.0f, 162.0f));
    EXPECT_EQ(DrawnPixel(kBoxX + 86 + 6, kBoxY + 162 + 12), 0x4040A0u);
    ASSERT_NE(Text(u"msgbox_text"), nullptr);
    EXPECT_EQ(Text(u"msgbox_text")->GetPosition(), LVector2(68.5f, 75.0f));

    // A text of 200 or more starts at (25, 30) and breaks inside 200 units.
    QZMessageBox::Get()->Show(LString(u"id"), LString(u"ABCDEFGHIJ KLMNOPQ RSTUVW"), 5, nullptr);
    ASSERT_NE(Text(u"msgbox_text"), nullptr);
    EXPECT_EQ(Text(u"msgbox_text")->GetPosition(), LVector2(25.0f, 30.0f));
    // Type 5 makes no OK button. The box is still open here, and the next call replaces it.
    EXPECT_EQ(QZMessageBox::Get()->GetGroup()->GetMember(LString(u"ok")), nullptr);

    LVectorString lines;
    lines.Add(LString(u"AB"));
    lines.Add(LString(u"ABCD"));
    lines.Add(LString(u"ABCDEFGHIJKLMNOP"));
    lines.Add(LString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QZMessageBox::Get()->ShowLines(LString(u"id"), lines, 1, nullptr);
    ASSERT_NE(Text(u"msgbox_text0"), nullptr);
    ASSERT_NE(Text(u"msgbox_text3"), nullptr);
    // Line i stands at y 40 + 25 * i. Two letters are 24 wide and start at 116.5, sixteen are 192
    // and start at 32.5; the last line, 26 * 12 = 312, is past 200 and so starts at 25 instead of
    // being centred.
    EXPECT_EQ(Text(u"msgbox_text0")->GetPosition(), LVector2((257.0f - 24.0f) / 2, 40.0f));
    EXPECT_EQ(Text(u"msgbox_text1")->GetPosition(), LVector2((257.0f - 48.0f) / 2, 65.0f));
    EXPECT_EQ(Text(u"msgbox_text2")->GetPosition(), LVector2((257.0f - 192.0f) / 2, 90.0f));
    EXPECT_EQ(Text(u"msgbox_text3")->GetPosition(), LVector2(25.0f, 115.0f));
    QZMessageBox::Get()->Close();
}

TEST_F(MessageBoxTest, WithThePDAOpenClosingLeavesTheSceneInputOff)
{
    ASSERT_TRUE(QZPDA::Get()->Show());
    ASSERT_TRUE(QZPDA::Get()->IsOpen());
    Answers answers;
    QZMessageBox::Get()->Show(LString(u"item"), LString(u"A knife"), 0, &answers);
    EXPECT_FALSE(doubles::SceneInputEnabled());
    ClickAt(kBoxX + 86 + 40, kBoxY + 162 + 12);
    ASSERT_EQ(answers.results.size(), 1u);
    // Without a PDA the input is back on when the listener is called. Here the PDA is still open,
    // so it must stay off both during the call and afterwards.
    EXPECT_FALSE(answers.sceneInput);
    EXPECT_FALSE(doubles::SceneInputEnabled());
}

TEST_F(MessageBoxTest, ASecondShowOrDeletingTheBoxClosesTheOpenOneUnreported)
{
    Answers first;
    QZMessageBox::Get()->Show(LString(u"one"), LString(u"One"), 2, &first);
    QZMessageBox::Get()->Show(LString(u"two"), LString(u"Two"), 0, nullptr);
    // Counts the members by id, because a lookup by id would not tell one box from two.
    int boxes = 0;
    LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
    for (int i = 0; i < root->GetMemberCount(); ++i)
        boxes += root->GetMemberAt(i)->GetId() == LString(u"messagebox") ? 1 : 0;
    EXPECT_EQ(boxes, 1);
    // x 126 is the middle of the second box's OK button, but in the first box it falls in the gap
    // from 110 to 147, so a leftover first box could not answer this click.
    ClickAt(kBoxX + 86 + 40, kBoxY + 162 + 12);
    EXPECT_TRUE(first.results.empty());
    EXPECT_FALSE(QZMessageBox::Get()->IsOpen());

    DownCounter other;
    LMouse::Get()->AddListener(&other, -2000.0f);
    QZMessageBox::Get()->Show(LString(u"three"), LString(u"Three"), 2, &first);
    delete QZCleaner::Get(); // deletes the box with the game's other objects
    EXPECT_EQ(root->GetMember(LString(u"messagebox")), nullptr);
    EXPECT_EQ(DrawnPixel(kBoxX + 10, kBoxY + 10), 0xFFFFFFu);
    // Heard by the counter only if the deleted box no longer holds the mouse.
    LMouse::Get()->ButtonDown(1);
    EXPECT_EQ(other.downs, 1);
    EXPECT_TRUE(first.results.empty());
    LMouse::Get()->RemoveListener(&other);
}

class MessageBoxWithoutFontsTest : public MessageBoxTest
{
protected:
    // Runs before SetUp, which then skips creating the fonts.
    MessageBoxWithoutFontsTest() { fWithFonts = false; }
};

TEST_F(MessageBoxWithoutFontsTest, WithoutItsFontTheBoxStillWorks)
{
    Answers answers;
    QZMessageBox::Get()->Show(LString(u"id"), LString(u"A text that would be wide"), 0, &answers);
    // A width of 0 counts as narrower than 200, so the text is centred at (257 - 0) / 2 = 128.5,
    // however long it is.
    ASSERT_NE(Text(u"msgbox_text"), nullptr);
    EXPECT_EQ(Text(u"msgbox_text")->GetPosition(), LVector2(128.5f, 75.0f)); // measured as 0 wide
    EXPECT_EQ(DrawnPixel(kBoxX + 128, kBoxY + 80), 0x282848u); // no text drawn
    ClickAt(kBoxX + 86 + 40, kBoxY + 162 + 12);
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0], 0);
}

} // namespace VEXA_FILE_NAMESPACE

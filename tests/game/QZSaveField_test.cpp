/*
 * Tests a text field with a real font by sending it key and mouse events. Keys count only while
 * the field has the focus, which the tests give directly or by a click. The checks cover which
 * characters are taken, the limit set by the drawn width of the text, the edges of the clickable
 * area and the blinking of the cursor over stepped frames.
 */
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSprite.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "ShellFixture.h"
#include "menu/QZSaveField.h"

#include <string>

namespace VEXA_FILE_NAMESPACE {

// Scan codes of the US layout.
constexpr int kA = 30, kB = 48, kW = 17, kMinus = 12, kBackspace = 14, kReturn = 28, kOne = 2;

class SaveFieldTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LFontManager* fonts = LFontManager::Get();
        // The fonts must be loaded before the field is created, since Create takes the font that
        // is looked up here.
        ASSERT_TRUE(fonts->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                       LString(u"//dataroot/textures/fonts/")));
        fpFont = fonts->GetFont(LString(u"twcenmt14white"));
        ASSERT_NE(fpFont, nullptr);
        fpField = new QZSaveField();
        // The field covers x 293 to 508 and y 328 to 346; the click positions in the last test are
        // taken from these edges.
        fpField->SetPosition(293.0f, 328.0f);
        fpField->SetSize(215.0f, 18.0f);
        ASSERT_TRUE(fpField->Create(fpFont));
    }
    void TearDown() override
    {
        // The field goes before the shell whose font and input it uses. If SetUp stopped early the
        // pointer is still null, and deleting null does nothing.
        delete fpField;
        ShellTest::TearDown();
    }
    static void Press(int aKey)
    {
        LKeyboard::Get()->KeyDown(aKey);
        LKeyboard::Get()->KeyUp(aKey);
    }
    std::string Text() const
    {
        std::string text;
        const LString value = fpField->GetText();
        // Narrows each character to one byte, which is enough for the plain letters, digits and
        // blanks typed here.
        for (int i = 0; i < value.GetLength(); ++i)
            text += static_cast<char>(value.GetChars()[i]);
        return text;
    }

    LIFont* fpFont = nullptr;
    QZSaveField* fpField = nullptr;
};

TEST_F(SaveFieldTest, takes_letters_digits_and_blanks_only_and_backspace_removes_the_last)
{
    Press(kA);  // not focused yet
    EXPECT_EQ(Text(), "");
    fpField->SetFocus(true);
    Press(kBackspace);  // on an empty field
    EXPECT_EQ(Text(), "");
    for (int key : {kA, kMinus, kB, kReturn, kOne, LKeyboard::kSpace})
        Press(key);
    // Minus and return left nothing behind, while the blank at the end was kept.
    EXPECT_EQ(Text(), "ab1 ");
    LKeyboard::Get()->KeyDown(LKeyboard::kLeftShift);
    Press(kA);
    LKeyboard::Get()->KeyUp(LKeyboard::kLeftShift);
    // Removes the shifted letter. Had that letter been refused, this would take the blank instead
    // and the text would end as "ab1ba".
    Press(kBackspace);
    Press(kB);
    Press(kA);
    EXPECT_EQ(Text(), "ab1 ba");
    // The cursor stands after the text.
    EXPECT_FLOAT_EQ(fpField->GetCursor()->GetPosition().x, fpFont->GetStringWidth(LString(u"ab1 ba")));
    fpField->SetFocus(false);
    Press(kA);
    EXPECT_EQ(Text(), "ab1 ba");
}

TEST_F(SaveFieldTest, a_letter_that_would_pass_the_width_is_refused_while_backspace_works)
{
    fpField->SetFocus(true);
    for (int i = 0; i < 100; ++i)
        Press(kW);
    const std::string full = Text();
    // The 100 presses must be more than the field can hold, otherwise the width limit was never
    // reached.
    ASSERT_GT(full.size(), 5u);
    ASSERT_LT(full.size(), 100u);
    EXPECT_LE(fpFont->GetStringWidth(fpField->GetText()), 215.0f);
    // Together with the line above this pins the limit: the text fits in 215, and one more letter
    // would not.
    EXPECT_GT(fpFont->GetStringWidth(LString((full + "w").c_str())), 215.0f);
    Press(kBackspace);
    EXPECT_EQ(Text(), full.substr(0, full.size() - 1));
    Press(kW);
    EXPECT_EQ(Text(), full);
}

TEST_F(SaveFieldTest, a_click_strictly_inside_takes_the_focus_and_the_cursor_blinks_every_half_second)
{
    // The first three points lie exactly on the left, bottom and right edges, which count as
    // outside; the last is far away.
    for (LVector2 outside : {LVector2(293, 335), LVector2(400, 346), LVector2(508, 335), LVector2(600, 10)}) {
        LMouse::Get()->MoveTo(outside);
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
        EXPECT_FALSE(fpField->HasFocus());
    }
    EXPECT_FALSE(fpField->GetCursor()->IsLocalVisible());
    // One pixel inside the top left corner. The press uses button 2, so the focus is not tied to
    // button 1.
    LMouse::Get()->MoveTo(LVector2(294, 329));
    LMouse::Get()->ButtonDown(2);
    ASSERT_TRUE(fpField->HasFocus());
    EXPECT_TRUE(fpField->GetCursor()->IsLocalVisible());
    Press(kA);
    EXPECT_EQ(Text(), "a");

    // The checks fall 400, 600, 1000 and 1200 ms after the click. The cursor is hidden at 600 and
    // still hidden at 1000, as only 400 ms have passed since that change; at 1200 it is back.
    Frame(400);
    EXPECT_TRUE(fpField->GetCursor()->IsLocalVisible());
    Frame(200);
    EXPECT_FALSE(fpField->GetCursor()->IsLocalVisible());
    Frame(400);
    EXPECT_FALSE(fpField->GetCursor()->IsLocalVisible());
    Frame(200);
    EXPECT_TRUE(fpField->GetCursor()->IsLocalVisible());
}

} // namespace VEXA_FILE_NAMESPACE

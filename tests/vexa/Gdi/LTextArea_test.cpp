// Text areas: the line layout (break after whitespace, after break
// characters, before extra break characters), its laziness, and drawing
// line by line through the font. Layout runs against a font of fixed
// advances; glyph pixels are checked with the raster font in LFont_test.
#include "GdiFixture.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LTextArea.h"

#include <gmock/gmock.h>

#include <map>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

const char* kSource = "vexa/Gdi/LTextArea.cpp";

// Every character advances 10 units unless told otherwise; draws are
// recorded as "x,y:text@blend".
class FixedFont : public LIFont
{
public:
    int GetAlignment() override { return 0; }
    float GetBlend() override { return fBlend; }
    LVector2 GetScale() override { return fScale; }
    float GetSize() override { return 12.0f; }
    float GetStringWidth(const LString& aText) override
    {
        float width = 0.0f;
        for (int i = 0; i < aText.GetLength(); ++i)
            width += GetCharWidth(aText.GetChars()[i]);
        return width;
    }
    float GetCharWidth(char16_t aChar) override
    {
        auto found = fWidths.find(aChar);
        return found != fWidths.end() ? found->second : 10.0f;
    }
    bool Render(LRenderer*, const LString& aText) override
    {
        fDrawn.push_back(std::to_string(int(fPosition.x)) + "," + std::to_string(int(fPosition.y)) + ":" +
                         Narrow(aText) + "@" + std::to_string(fBlend).substr(0, 4));
        return fAnswer;
    }
    bool Render(LRenderer*, char16_t) override { return true; }
    bool SetAlignment(int) override { return false; }
    bool SetBlend(float aBlend) override { fBlend = aBlend; return true; }
    bool SetPosition(const LVector2& aPosition) override { fPosition = aPosition; return true; }
    bool SetPosition(float aX, float aY) override { fPosition.Set(aX, aY); return true; }
    bool SetScale(const LVector2& aScale) override { fScale = aScale; return true; }
    bool SetScale(float aX, float aY) override { fScale.Set(aX, aY); return true; }
    bool SetScale(float aScale) override { fScale.Set(aScale, aScale); return true; }

    std::map<char16_t, float> fWidths;
    std::vector<std::string> fDrawn;
    LVector2 fPosition;
    bool fAnswer = true;
};

std::vector<std::string> Lines(const LTextArea& aArea)
{
    std::vector<std::string> lines;
    for (int i = 0; i < aArea.GetLines().GetCount(); ++i)
        lines.push_back(Narrow(aArea.GetLines()[i]));
    return lines;
}

using TextAreaTest = DisplayTest;

TEST_F(TextAreaTest, LayoutBreaksAsTheTablesSay)
{
    struct Case
    {
        const char16_t* text;
        float width;
        bool fit;
        bool multi;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {u"one two three", 75, true, true, {"one two", "three"}},
        {u"well-known word", 75, true, true, {"well-", "known", "word"}},
        {u"a/b/c/d", 35, true, true, {"a/b/", "c/d"}},
        {u"hello world", 55, true, true, {"hello", "world"}},
        {u"hello  world", 55, true, true, {"hello ", "world"}},
        // One line only.
        {u"one two three", 75, true, false, {"one two"}},
        {u"well-known word", 75, true, false, {"well-"}},
        {u"a/b/c/d", 35, true, false, {"a/b/"}},
        {u"hello  world", 55, true, false, {"hello "}},
        // Not fitted: the whole text whatever the width.
        {u"one two three", 75, false, true, {"one two three"}},
        {u"well-known word", 20, false, false, {"well-known word"}},
        // Nothing to break at: a line of the single first character, until
        // the rest fits.
        {u"abcdefghij", 35, true, true, {"a", "b", "c", "d", "e", "f", "ghij"}},
        // A text that fits is one line.
        {u"short", 100, true, true, {"short"}},
    };
    FixedFont font;
    for (const Case& c : cases) {
        LTextArea area;
        ASSERT_TRUE(area.Create(&font));
        area.SetText(c.text);
        area.SetWidth(c.width);
        area.SetFitToWidth(c.fit);
        area.SetMultiLine(c.multi);
        EXPECT_TRUE(area.LayoutText()) << Narrow(LString(c.text));
        EXPECT_EQ(Lines(area), c.lines) << Narrow(LString(c.text)) << " at " << c.width;
        EXPECT_FLOAT_EQ(area.GetTextHeight(), 12.0f * c.lines.size());
    }
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(TextAreaTest, ExtraBreakCharactersMayStartTheNextLine)
{
    FixedFont font;
    LTextArea area;
    ASSERT_TRUE(area.Create(&font));
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    area.SetExtraBreakChars(LString(u"|"));
    area.SetText(u"abc|def");
    area.SetWidth(35);
    ASSERT_TRUE(area.LayoutText());
    EXPECT_EQ(Lines(area), (std::vector<std::string>{"abc|", "def"}));
}

TEST_F(TextAreaTest, EmptyTextFailsTheFittedLayoutOnce)
{
    FixedFont font;
    LTextArea area;
    ASSERT_TRUE(area.Create(&font));
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    EXPECT_FALSE(area.Render(nullptr));
    EXPECT_EQ(Lines(area), (std::vector<std::string>{""}));
    // The layout is done: later frames draw the empty line, silently.
    EXPECT_TRUE(area.Render(nullptr));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Render failure. Probable deadlock."))));

    // Not fitted: one empty line and no message.
    testlog::Clear();
    area.SetFitToWidth(false);
    EXPECT_TRUE(area.Render(nullptr));
    EXPECT_EQ(Lines(area), (std::vector<std::string>{""}));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(TextAreaTest, LayoutIsRebuiltOnlyAfterASetterThatMovesIt)
{
    FixedFont font;
    LTextArea area;
    ASSERT_TRUE(area.Create(&font));
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    area.SetWidth(75);
    area.SetText(u"one two three");
    ASSERT_TRUE(area.LayoutText());
    EXPECT_FALSE(area.IsLayoutDirty());

    // Character sets and line height wait for the next layout.
    area.SetWhitespaceChars(LString());
    area.SetBreakChars(LString(u" "));
    area.SetLineHeight(20);
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    EXPECT_FALSE(area.IsLayoutDirty());
    EXPECT_FLOAT_EQ(area.GetTextHeight(), 40.0f);
    // The same width still lays out again: spaces now stay on their line.
    area.SetWidth(75);
    EXPECT_TRUE(area.IsLayoutDirty());
    ASSERT_TRUE(area.LayoutText());
    EXPECT_EQ(Lines(area), (std::vector<std::string>{"one two ", "three"}));

    area.AppendText(u" four");
    EXPECT_TRUE(area.IsLayoutDirty());
    area.ClearText();
    area.SetFitToWidth(false);
    ASSERT_TRUE(area.LayoutText());
    EXPECT_EQ(Lines(area), (std::vector<std::string>{""}));
}

TEST_F(TextAreaTest, FontWhoseOHasNoWidthStillLaysOut)
{
    FixedFont font;
    font.fWidths[u'o'] = 0.0f;
    LTextArea area;
    ASSERT_TRUE(area.Create(&font));
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    area.SetWidth(75);
    area.SetText(u"one two three");
    ASSERT_TRUE(area.LayoutText());
    EXPECT_EQ(Lines(area), (std::vector<std::string>{"one two", "three"}));
}

TEST_F(TextAreaTest, DrawsEachLineOneLineHeightBelowTheLast)
{
    FixedFont font;
    font.SetBlend(0.9f);
    LTextArea area;
    ASSERT_TRUE(area.Create(&font));
    EXPECT_FLOAT_EQ(area.GetHeight(), 12.0f);
    EXPECT_FLOAT_EQ(area.GetWidth(), 100.0f);
    area.SetFitToWidth(true);
    area.SetMultiLine(true);
    area.SetWidth(55);
    area.SetText(u"hello world");
    area.SetPosition(10.75f, 20.5f);
    area.SetBlend(0.5f);
    area.SetLineHeight(15);
    ASSERT_TRUE(area.Render(nullptr));
    EXPECT_THAT(font.fDrawn, ElementsAre("10,20:hello@0.50", "10,35:world@0.50"));
    EXPECT_FLOAT_EQ(font.GetBlend(), 0.9f);

    // A line that cannot be drawn stops the frame; the font keeps the blend.
    font.fDrawn.clear();
    font.fAnswer = false;
    EXPECT_FALSE(area.Render(nullptr));
    EXPECT_EQ(font.fDrawn.size(), 1u);
    EXPECT_FLOAT_EQ(font.GetBlend(), 0.5f);

    // Hidden: nothing drawn, true.
    font.fDrawn.clear();
    area.SetVisible(false);
    EXPECT_TRUE(area.Render(nullptr));
    EXPECT_THAT(font.fDrawn, IsEmpty());
}

TEST_F(TextAreaTest, RectanglesAndUnimplementedHeight)
{
    FixedFont font;
    LTextArea area;
    area.SetScale(1.0f, 2.0f);
    ASSERT_TRUE(area.Create(&font));
    // Line height follows the own y scale at Create.
    EXPECT_FLOAT_EQ(area.GetLineHeight(), 24.0f);
    area.SetPosition(30, 40);
    area.SetCenter(5, 10);
    // The rectangles take the centre off where the own origin lands, which
    // already lies the (scaled) centre up and left of the position: the
    // origin at (25, 20) gives (20, 10).
    const LRectangle local = area.GetLocalRect();
    EXPECT_FLOAT_EQ(local.x, 20.0f);
    EXPECT_FLOAT_EQ(local.y, 10.0f);
    EXPECT_FLOAT_EQ(local.width, 100.0f);
    EXPECT_FLOAT_EQ(local.height, 24.0f);
    // The global rectangle starts from where the origin lands on the screen,
    // (125, 230) here.
    LDisplayGroup group;
    group.SetId(LString(u"panel"));
    group.SetPosition(100, 200);
    LTextArea* member = new LTextArea();
    member->SetId(LString(u"member"));
    ASSERT_TRUE(member->Create(&font));
    member->SetPosition(30, 40);
    member->SetCenter(5, 10);
    ASSERT_TRUE(group.AddMember(member, true));
    const LRectangle global = member->GetGlobalRect();
    EXPECT_FLOAT_EQ(global.x, 120.0f);
    EXPECT_FLOAT_EQ(global.y, 220.0f);
    EXPECT_FLOAT_EQ(global.width, 100.0f);
    EXPECT_FLOAT_EQ(global.height, 12.0f);
    EXPECT_FLOAT_EQ(member->GetLocalRect().x, 20.0f);
    EXPECT_FALSE(area.SetHeight(50));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "SetHeight not yet implemented."))));
    EXPECT_THAT(Narrow(area.ToString()), ::testing::StartsWith("[LTextArea <"));
}

TEST_F(TextAreaTest, MissingFontLaysOutNothingAndDrawsNothing)
{
    LTextArea area;
    EXPECT_FALSE(area.Create(LString(u"nosuchfont")));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LFontManager.cpp",
                                                              "GetFont failure. ID not found:nosuchfont")),
                            MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource,
                                                              "Create failure. Font not found.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Create failure. NULL arg."))));
    area.SetText(u"text");
    area.SetFitToWidth(true);
    EXPECT_FALSE(area.LayoutText());
    EXPECT_FALSE(area.Render(nullptr));
    EXPECT_EQ(area.GetLines().GetCount(), 0);
    EXPECT_FLOAT_EQ(area.GetTextHeight(), 0.0f);
}

} // namespace VEXA_FILE_NAMESPACE

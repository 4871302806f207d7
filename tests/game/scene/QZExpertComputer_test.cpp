// The expert computer over the sample riverbank: the real screen stack and
// fader on the manual clock, the department's drawn screen read back from
// the back buffer, typing and blinking lights driven by frames.
#include "interview/QZExpertComputer.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "QZScreenManager.h"
#include "SampleData.h"
#include "PanelFixture.h"
#include "TestLog.h"
#include "TestText.h"
#include "container/LPropertyList.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LITimer.h"
#include "ui/QZScreenFader.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// The departments' screen colours and a point of plain background.
const uint32_t kScreenColours[3] = {0x501818, 0x182858, 0x184820};
const int kPlainX = 100, kPlainY = 450;
// The item box's colour and a point on one of its "lines" rows.
const uint32_t kBoxColour = 0x101010;
const int kLineX = 540, kLineY = 179;

float Now()
{
    return LITimer::Get()->GetTime();
}

std::string Text(LTextArea* apField)
{
    return apField != nullptr ? Narrow(apField->GetText()) : "<none>";
}

bool Shows(LIDisplayObject* apObject)
{
    return apObject != nullptr && apObject->IsLocalVisible();
}

std::string Position(LIDisplayObject* apObject)
{
    if (apObject == nullptr)
        return "<none>";
    const LVector2 at = apObject->GetLocalPosition();
    return std::to_string(int(std::lround(at.x))) + "," + std::to_string(int(std::lround(at.y)));
}

class ExpertComputerTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure())
            return;
        fpComputer = QZExpertComputer::Get();
        ASSERT_NE(fpComputer, nullptr);
        // The PDA's inventory is made now: its making logs lines of its own.
        ASSERT_NE(QZPDA::Get()->GetInventoryPanel(), nullptr);
        testlog::Clear();
        ASSERT_TRUE(fSubtitles.Parse(LString(u"n1=Knife\r\nc1=Under the bridge\r\np1=Venn\r\no1=Boatman\r\n"
                                             u"42=not a subtitle\r\n")));
    }
    // Opens the department with no interview and runs frames until it has
    // been entered at black (its lights not stepped yet).
    void Open(int aKind)
    {
        ASSERT_EQ(fpComputer->Open(aKind, nullptr), 1);
        for (int t = 0; t < 1000 && !fpComputer->IsShown(); t += 10)
            Frame(10);
        ASSERT_TRUE(fpComputer->IsShown());
    }
    void OpenAndFadeIn(int aKind)
    {
        Open(aKind);
        Frames(500, 10);
        ASSERT_TRUE(QZScreenFader::Get()->IsClear());
    }
    void Show(const char16_t* apResult)
    {
        LPropertyList result;
        ASSERT_TRUE(result.Parse(LString(apResult)));
        fpComputer->ShowResult(&result, &fSubtitles);
    }
    std::string Field(int aField) const { return Text(fpComputer->GetField(aField)); }
    // Whether the font's white shows anywhere in the rectangle.
    static bool WhiteIn(int aX, int aY, int aWidth, int aHeight)
    {
        Frame(0);
        for (int y = aY; y < aY + aHeight; ++y)
            for (int x = aX; x < aX + aWidth; ++x) {
                const uint32_t pixel = Pixel(x, y);
                if (Red(pixel) > 200 && Green(pixel) > 200 && Blue(pixel) > 200)
                    return true;
            }
        return false;
    }
    static bool Near(uint32_t aPixel, int aRed, int aGreen, int aBlue)
    {
        return std::abs(Red(aPixel) - aRed) <= 3 && std::abs(Green(aPixel) - aGreen) <= 3 &&
               std::abs(Blue(aPixel) - aBlue) <= 3;
    }
    static QZInventoryItem* Report(const char16_t* apId)
    {
        QZInventoryPanel* inventory = QZPDA::Get()->GetInventoryPanel();
        return inventory->GetSubpanel(1, 3)->GetItem(LString(apId));
    }
    // The failure lines logged, one a line.
    static std::string Failures()
    {
        std::string failures;
        for (const std::string& line : testlog::Lines())
            if (line.rfind("ERROR", 0) == 0 || line.rfind("ASSERT FAILURE", 0) == 0)
                failures += line + "\n";
        return failures;
    }

    QZExpertComputer* fpComputer = nullptr;
    LPropertyList fSubtitles;
};

// Each department draws its own screen; the fields are OCRA18 text areas
// at their places (the surveillance profile fields 13 left, 4 lower and 14
// wider) and "lines" waits hidden at a quarter blend.
TEST_F(ExpertComputerTest, EachDepartmentShowsItsScreenAndFields)
{
    const struct
    {
        int kind;
        const char* name;
        const char* age;
        const char* occupation;
        int profileWidth;
        const char* lines;
    } cases[] = {{0, "267,200", "267,252", "267,301", 225, "530,175"},
                 {1, "267,200", "267,252", "267,301", 225, "530,175"},
                 {2, "254,204", "254,256", "254,305", 239, "532,177"}};
    LIFont* ocr = LFontManager::Get()->GetFont(LString(u"OCRA18"));
    ASSERT_NE(ocr, nullptr);
    for (const auto& c : cases) {
        OpenAndFadeIn(c.kind);
        EXPECT_FALSE(fpScene->IsEntered()) << c.kind;
        EXPECT_FALSE(QZPDAMinimized::Get()->IsVisible()) << c.kind;
        EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpComputer) << c.kind;
        LDisplayGroup* root = fpComputer->GetRoot();
        EXPECT_EQ(Narrow(root->GetId()), "expertComputer");
        EXPECT_EQ(root->GetGroup(), LDisplayManager::Get()->GetRoot());
        EXPECT_EQ(Narrow(root->GetMemberAt(0)->GetId()), "background");
        EXPECT_EQ(DrawnPixel(kPlainX, kPlainY), kScreenColours[c.kind]) << c.kind;

        const char* at[5] = {"267,199", "267,276", c.name, c.age, c.occupation};
        const int widths[5] = {227, 227, c.profileWidth, c.profileWidth, c.profileWidth};
        for (int f = 0; f < QZExpertComputer::kFieldCount; ++f) {
            LTextArea* field = fpComputer->GetField(f);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetFont(), ocr);
            EXPECT_EQ(Position(field), at[f]) << c.kind << " " << f;
            EXPECT_EQ(field->GetWidth(), float(widths[f])) << c.kind << " " << f;
            EXPECT_EQ(field->GetRelativeZ(), 10.0f);
            EXPECT_EQ(Text(field), "");
        }
        EXPECT_EQ(Narrow(fpComputer->GetField(QZExpertComputer::kOccupationField)->GetId()), "occupationField");

        LSprite* lines = fpComputer->GetLines();
        EXPECT_FALSE(Shows(lines));
        EXPECT_FLOAT_EQ(lines->GetLocalBlend(), 0.25f);
        EXPECT_EQ(Position(lines), c.lines) << c.kind;
        // The sample has both panels: the profile one starts hidden.
        EXPECT_FALSE(Shows(fpComputer->GetProfileSprite()));
        EXPECT_TRUE(Shows(fpComputer->GetEvidenceSprite()));

        fpComputer->Close();
        Frames(800, 10);
        ASSERT_FALSE(fpComputer->IsShown());
    }
    EXPECT_EQ(Failures(), "");
}

// An evidence result (its type in any letter case) types the item name one
// character per step, then the location; its icon stands centred in the
// box with "lines" over the box, and its item reaches the inventory.
TEST_F(ExpertComputerTest, EvidenceTypesItemThenLocationWithIconLinesAndItem)
{
    OpenAndFadeIn(0);
    EXPECT_FALSE(WhiteIn(267, 199, 227, 50));
    // The computer seeds the generator from the time of day when it opens. A
    // wait of zero would type the next character in the frame of no time that
    // draws a pixel read below; seed 2 draws none in its first 200 numbers.
    compat::testing::HoldRandomSeed(2);
    Show(u"type=EVIDENCE\r\nname=n1\r\ncollected=c1\r\nimage=knife_cl\r\nitem=knife_cl\r\n");

    EXPECT_EQ(Narrow(fpComputer->GetResultType()), "EVIDENCE");
    EXPECT_TRUE(Shows(fpComputer->GetEvidenceSprite()));
    EXPECT_FALSE(Shows(fpComputer->GetProfileSprite()));
    LSprite* icon = fpComputer->GetIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Position(icon), "580,215");
    EXPECT_EQ(icon->GetRelativeZ(), 10.0f);
    EXPECT_EQ(DrawnPixel(585, 220), 0xC0C0D0u);
    EXPECT_TRUE(Shows(fpComputer->GetLines()));
    // A quarter of white over the box on a line row; the box between rows.
    EXPECT_TRUE(Near(DrawnPixel(kLineX, kLineY), 76, 76, 76)) << std::hex << Pixel(kLineX, kLineY);
    EXPECT_EQ(Pixel(kLineX, kLineY + 2), kBoxColour); // the same frame
    EXPECT_NE(Report(u"knife_cl"), nullptr);

    // Frames of 0.3 s outlast every random wait: one character each.
    const std::string item = "Knife", location = "Under the bridge";
    EXPECT_EQ(fpComputer->GetTypingField(), QZExpertComputer::kItemField);
    for (size_t n = 1; n <= item.size(); ++n) {
        Frame(300);
        EXPECT_EQ(Field(QZExpertComputer::kItemField), item.substr(0, n));
    }
    EXPECT_TRUE(WhiteIn(267, 199, 227, 50));
    Frame(300);
    EXPECT_EQ(fpComputer->GetTypingField(), QZExpertComputer::kLocationField);
    EXPECT_EQ(fpComputer->GetTypedCount(), 0);
    EXPECT_EQ(Field(QZExpertComputer::kLocationField), "");
    for (size_t n = 1; n <= location.size(); ++n) {
        Frame(300);
        EXPECT_EQ(Field(QZExpertComputer::kLocationField), location.substr(0, n));
    }
    EXPECT_TRUE(fpComputer->IsTyping());
    Frame(300);
    EXPECT_FALSE(fpComputer->IsTyping());
    EXPECT_EQ(Field(QZExpertComputer::kItemField), item);
    EXPECT_TRUE(WhiteIn(267, 276, 227, 49));
    EXPECT_EQ(Failures(), "");
}

// Each character waits a random 0 to 0.299 s drawn from the run-time
// generator: the first wait is the next draw's remainder by 300 in
// milliseconds; with 1 ms frames some waits differ and none exceeds 0.3 s.
TEST_F(ExpertComputerTest, EachCharacterWaitsARandomStepUnderThreeTenthsOfASecond)
{
    OpenAndFadeIn(1);
    const unsigned int seed = 12345;
    const unsigned int state = seed * 214013u + 2531011u;
    const float firstWait = float(((state >> 16) & 0x7FFFu) % 300u) * 0.001f;
    compat::testing::HoldRandomSeed(seed);
    Show(u"type=evidence\r\nname=n1\r\ncollected=c1\r\n");
    float last = Now();
    const float shown = last;
    int lastCount = 0;
    float longest = 0.0f, shortest = 1.0f;
    while (fpComputer->IsTyping() && fpComputer->GetTypingField() == QZExpertComputer::kItemField) {
        Frame(1);
        if (fpComputer->GetTypedCount() != lastCount) {
            if (lastCount == 0) {
                EXPECT_GE(Now() - shown, firstWait - 0.0005f);
                EXPECT_LE(Now() - shown, firstWait + 0.0015f);
            }
            longest = std::max(longest, Now() - last);
            shortest = std::min(shortest, Now() - last);
            last = Now();
            lastCount = fpComputer->GetTypedCount();
        }
        ASSERT_LT(Now() - last, 0.302f);
    }
    EXPECT_LT(shortest, longest);
}

// A profile types name, age as written (not looked up) and the occupation;
// the surveillance department places "lines" at (532, 177).
TEST_F(ExpertComputerTest, ProfileTypesNameAgeAndOccupation)
{
    OpenAndFadeIn(2);
    Show(u"type=profile\r\nname=p1\r\nage=42\r\noccupation=o1\r\nimage=venn_su\r\n");
    EXPECT_TRUE(Shows(fpComputer->GetProfileSprite()));
    EXPECT_FALSE(Shows(fpComputer->GetEvidenceSprite()));
    EXPECT_EQ(Position(fpComputer->GetIcon()), "590,205");
    EXPECT_TRUE(Shows(fpComputer->GetLines()));
    EXPECT_EQ(Position(fpComputer->GetLines()), "532,177");

    const int fields[3] = {QZExpertComputer::kNameField, QZExpertComputer::kAgeField,
                           QZExpertComputer::kOccupationField};
    const std::string texts[3] = {"Venn", "42", "Boatman"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fpComputer->GetTypingField(), fields[i]);
        for (size_t n = 1; n <= texts[i].size(); ++n) {
            Frame(300);
            EXPECT_EQ(Field(fields[i]), texts[i].substr(0, n));
        }
        Frame(300);
    }
    EXPECT_FALSE(fpComputer->IsTyping());
    EXPECT_EQ(Field(QZExpertComputer::kItemField), "");
    // The name's white on the surveillance panel.
    EXPECT_TRUE(WhiteIn(254, 204, 239, 19));
    EXPECT_EQ(Failures(), "");
}

// A new result while one is typed clears every field and starts again; the
// old icon goes, "lines" stays once shown, an unknown icon or subtitle
// shows nothing, and the icon without corners fills the box.
TEST_F(ExpertComputerTest, NewResultsReplaceTheOldOneWhileTyping)
{
    OpenAndFadeIn(0);
    Show(u"type=evidence\r\nname=missing\r\ncollected=c1\r\nimage=nosuch\r\n");
    EXPECT_EQ(fpComputer->GetIcon(), nullptr);
    EXPECT_FALSE(Shows(fpComputer->GetLines()));
    // An empty name moves on to the location at the first step.
    Frame(300);
    EXPECT_EQ(fpComputer->GetTypingField(), QZExpertComputer::kLocationField);

    Show(u"type=evidence\r\nname=n1\r\ncollected=c1\r\nimage=records_re\r\n");
    EXPECT_EQ(Position(fpComputer->GetIcon()), "530,175");
    Frames(900, 300);
    EXPECT_EQ(Field(QZExpertComputer::kItemField), "Kni");

    Show(u"type=person\r\nname=p1\r\nage=42\r\noccupation=o1\r\n");
    for (int f = 0; f < QZExpertComputer::kFieldCount; ++f)
        EXPECT_EQ(Field(f), "") << f;
    EXPECT_EQ(fpComputer->GetTypingField(), QZExpertComputer::kNameField);
    EXPECT_EQ(fpComputer->GetTypedCount(), 0);
    EXPECT_EQ(fpComputer->GetIcon(), nullptr);
    EXPECT_TRUE(Shows(fpComputer->GetLines()));
    int icons = 0;
    for (int i = 0; i < fpComputer->GetRoot()->GetMemberCount(); ++i)
        icons += Narrow(fpComputer->GetRoot()->GetMemberAt(i)->GetId()) == "records_re" ? 1 : 0;
    EXPECT_EQ(icons, 0);
    Frame(300);
    EXPECT_EQ(Field(QZExpertComputer::kNameField), "V");
    EXPECT_EQ(Failures(), "");
}

// Lights start within 0 to 3 whole seconds of the opening, fade in over ten
// steps of more than 0.03 s, hold 1 to 3 s, fade out and stay dark 1 to 3 s.
TEST_F(ExpertComputerTest, LightsFadeInTenStepsAndHoldOneToThreeSeconds)
{
    Open(0);
    const float opened = Now();
    for (int i = 0; i < QZExpertComputer::kLightCount; ++i) {
        ASSERT_NE(fpComputer->GetLight(i), nullptr);
        EXPECT_FALSE(Shows(fpComputer->GetLight(i)));
        const float offset = fpComputer->GetLightSwitchTime(i) - opened;
        EXPECT_TRUE(offset >= -0.001f && offset <= 3.001f) << offset;
        EXPECT_NEAR(offset, std::round(offset), 0.001f) << i;
    }

    // Follow each light through one blink with 31 ms frames (one step each).
    struct Track
    {
        int fadeInSteps = 0, fadeOutSteps = 0;
        float hold = 0.0f, dark = 0.0f;
        bool wasFadingIn = false, wasFadingOut = false, done = false;
        float lastBlend = 0.0f;
    } tracks[QZExpertComputer::kLightCount];
    for (int frame = 0; frame < 400; ++frame) {
        Frame(31);
        for (int i = 0; i < QZExpertComputer::kLightCount; ++i) {
            Track& t = tracks[i];
            const float blend = fpComputer->GetLightBlend(i);
            const bool shown = Shows(fpComputer->GetLight(i));
            if (t.done)
                continue;
            if (shown && blend > t.lastBlend && t.fadeOutSteps == 0) {
                ++t.fadeInSteps;
                if (blend >= 1.0f)
                    t.hold = fpComputer->GetLightSwitchTime(i) - Now();
            } else if (blend < t.lastBlend) {
                ++t.fadeOutSteps;
                if (!shown) {
                    t.dark = fpComputer->GetLightSwitchTime(i) - Now();
                    t.done = true;
                }
            }
            t.lastBlend = blend;
        }
    }
    for (int i = 0; i < QZExpertComputer::kLightCount; ++i) {
        const Track& t = tracks[i];
        ASSERT_TRUE(t.done) << i;
        EXPECT_EQ(t.fadeInSteps, 10) << i;
        EXPECT_GE(t.fadeOutSteps, 10) << i;
        EXPECT_LE(t.fadeOutSteps, 11) << i;
        EXPECT_NEAR(t.hold, std::round(t.hold), 0.001f) << i;
        EXPECT_TRUE(t.hold > 0.99f && t.hold < 3.01f) << t.hold;
        EXPECT_NEAR(t.dark, std::round(t.dark), 0.001f) << i;
        EXPECT_TRUE(t.dark > 0.99f && t.dark < 3.01f) << t.dark;
    }
}

// Close fades out, leaves the screen at black, enters the scene again and
// fades it in, then lets the fader go; Close and ShowResult while the
// screen is not shown change nothing on screen (the item still arrives).
TEST_F(ExpertComputerTest, CloseReturnsToTheSceneAndDoesNothingWhenNotShown)
{
    QZScreenFader* fader = QZScreenFader::Get();
    QZScreenManager* screens = QZScreenManager::Get();
    fpComputer->Close();
    EXPECT_FALSE(screens->IsBusy());
    Frames(400, 10);
    EXPECT_TRUE(fader->IsClear());
    EXPECT_TRUE(fpScene->IsEntered());
    Show(u"type=evidence\r\nname=n1\r\nimage=knife_cl\r\nitem=rope_cl\r\n");
    EXPECT_NE(Report(u"rope_cl"), nullptr);
    EXPECT_FALSE(fpComputer->IsTyping());
    EXPECT_EQ(fpComputer->GetResultType().GetLength(), 0);
    EXPECT_EQ(fpComputer->GetField(0), nullptr);

    OpenAndFadeIn(1);
    // Opened again while shown: the screen is not pushed a second time.
    EXPECT_EQ(fpComputer->Open(1, nullptr), 1);
    Frames(800, 10);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    EXPECT_TRUE(fpComputer->IsShown());
    const uint32_t sceneless = DrawnPixel(kPlainX, kPlainY);
    EXPECT_EQ(sceneless, kScreenColours[1]);
    fpComputer->Close();
    EXPECT_TRUE(screens->IsBusy());
    int waited = 0;
    while (fpComputer->IsShown() && waited < 1000) {
        Frame(10);
        waited += 10;
    }
    EXPECT_GE(waited, 280);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_EQ(QZScreenManager::Get()->GetTopScreen(), fpScene);
    EXPECT_TRUE(fpScene->IsEntered());
    EXPECT_TRUE(screens->IsBusy());
    Frames(500, 10);
    EXPECT_TRUE(fader->IsClear());
    EXPECT_EQ(fader->GetListener(), nullptr);
    EXPECT_NE(DrawnPixel(kPlainX, kPlainY), kScreenColours[1]);
    EXPECT_EQ(Failures(), "");
}

// A layout that lacks the background, "lines", the evidence panel and two
// lights builds the rest after one assertion line for each required piece;
// without the evidence panel the profile one stays shown.
TEST_F(ExpertComputerTest, LayoutLackingSpritesLeavesThemOut)
{
    const std::string folder = "ec_textures";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(sampledata::Folder() + "/textures", folder, std::filesystem::copy_options::recursive);
    LPropertyList layout;
    ASSERT_TRUE(layout.LoadFromFile(LString(u"//textures/expertcomputer/interface_layout.txt"), true));
    ASSERT_TRUE(layout.RemoveList(LString(u"experts.crimelab.background"), nullptr));
    ASSERT_TRUE(layout.RemoveList(LString(u"experts.crimelab.evidence"), nullptr));
    ASSERT_TRUE(layout.RemoveList(LString(u"lines"), nullptr));
    ASSERT_TRUE(layout.RemoveList(LString(u"animations.a04"), nullptr));
    ASSERT_TRUE(layout.RemoveList(LString(u"animations.a05"), nullptr));
    LString text;
    ASSERT_TRUE(layout.SaveToString(text));
    std::ofstream(folder + "/expertcomputer/interface_layout.txt", std::ios::binary) << Narrow(text);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//textures"),
                                           LString(std::filesystem::absolute(folder).string().c_str())));
    testlog::Clear();

    OpenAndFadeIn(0);
    EXPECT_TRUE(testlog::AnyLineContains("lacks the sprite background"));
    EXPECT_TRUE(testlog::AnyLineContains("lacks the sprite lines"));
    EXPECT_TRUE(testlog::AnyLineContains("lacks the light 4"));
    EXPECT_TRUE(testlog::AnyLineContains("lacks the light 5"));
    std::string failures = Failures();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), '\n'), 4) << failures;
    EXPECT_EQ(Narrow(fpComputer->GetRoot()->GetMemberAt(0)->GetId()), "itemdisplay");
    EXPECT_EQ(fpComputer->GetLines(), nullptr);
    EXPECT_NE(fpComputer->GetLight(2), nullptr);
    EXPECT_EQ(fpComputer->GetLight(3), nullptr);
    EXPECT_EQ(fpComputer->GetEvidenceSprite(), nullptr);
    EXPECT_TRUE(Shows(fpComputer->GetProfileSprite()));

    // Results, blinking and closing go on without the missing pieces.
    Show(u"type=evidence\r\nname=n1\r\ncollected=c1\r\nimage=knife_cl\r\n");
    EXPECT_EQ(Position(fpComputer->GetIcon()), "580,215");
    Frames(4000, 31);
    EXPECT_EQ(Field(QZExpertComputer::kItemField), "Knife");
    fpComputer->Close();
    Frames(800, 10);
    EXPECT_FALSE(fpComputer->IsShown());
    EXPECT_TRUE(fpScene->IsEntered());
    failures = Failures();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), '\n'), 4) << failures;
    std::filesystem::remove_all(folder);
}

} // namespace VEXA_FILE_NAMESPACE

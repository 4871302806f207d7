// The holiday photos in the program on the sample data: photos clicked with
// the mouse in the right order (read back as pixels while disabled), the
// progress kept across closing (a saved count no int can hold counts as
// none), and the drawer's cut scene into its scene.
#include "SequenceBench.h"
#include "TextReading.h"

#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"
#include "event/LEvent.h"
#include "state/LState.h"
#include "ui/QZCutScenePlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kPhotoState = u"sta_selbreyphotopuzzle_active";
constexpr const char16_t* kSolvedEvent = u"evt_selbreyphotopuzzle_solved";
constexpr const char* kLayout = "textures/puzzles/selbreyphotopuzzle/SBPuzzle_layout.txt";
constexpr uint32_t kUsed = 0x606060;

struct Photo {
    float x, y;
    uint32_t colour;
};
// Top-left corners (160 x 100 on screen) and colours.
const std::map<std::string, Photo> kPhotos = {
    {"birthday", {40, 130, 0xE060A0}},   {"christmas", {225, 130, 0x3B9D49}},    {"easter", {410, 130, 0xD0D060}},
    {"halloween", {595, 130, 0xE07010}}, {"july4th", {132, 300, 0x3040C0}},     {"thanksgiving", {317, 300, 0x905020}},
    {"valentine", {502, 300, 0xC01030}},
};
const std::vector<std::string> kOrder = {"valentine", "easter",    "july4th", "halloween",
                                         "thanksgiving", "christmas", "birthday"};

class PhotoTest : public SequenceBench
{
protected:
    static QZSelbreyPhotoPuzzle* Photos() { return QZSelbreyPhotoPuzzle::Get(); }
    static bool Solved() { return LEventManager::Get()->IsEventSet(LString(kSolvedEvent)); }
    void OpenPhotos(int aSkill = 1)
    {
        QZOptions::Get()->SetSkill(aSkill);
        Open(kPhotoState);
        ASSERT_EQ(Top(), Photos());
    }
    void ClickPhoto(const std::string& aId)
    {
        const Photo& photo = kPhotos.at(aId);
        Click(photo.x + 80.0f, photo.y + 50.0f);
    }
    // The photo's face, inside its edge.
    uint32_t Face(const std::string& aId)
    {
        const Photo& photo = kPhotos.at(aId);
        return Pixel(int(photo.x) + 10, int(photo.y) + 10);
    }
    // The photos shown disabled, in alphabetical order.
    std::string Used()
    {
        std::string used;
        for (const auto& [id, photo] : kPhotos)
            if (Face(id) == kUsed)
                used += id + " ";
        return used;
    }
};

TEST_F(PhotoTest, TheOrderSolvesAndLeavesForTheDrawer)
{
    OpenPhotos();
    EXPECT_EQ(Used(), "");
    for (size_t i = 0; i + 1 < kOrder.size(); ++i)
        ClickPhoto(kOrder[i]);
    EXPECT_EQ(Photos()->GetCount(), 6);
    EXPECT_EQ(Used(), "christmas easter halloween july4th thanksgiving valentine ");
    EXPECT_EQ(Face("birthday"), kPhotos.at("birthday").colour);
    EXPECT_FALSE(Solved());
    ClickPhoto("birthday");
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Photos()->GetCount(), 7);
    EXPECT_EQ(Photos()->GetRoot(), nullptr);
    EXPECT_LT(QZScreenManager::Get()->FindScreen(Photos()), 0);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case03/selbrey");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_kitbath");
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_3tc02_visible");
    // The state opens no other screen: the scene fades in after the movie.
    EXPECT_FALSE(player->GetStayBlack());
    ASSERT_TRUE(FramesUntil([player] { return player->GetPlaying() == LString(u"selbreyapt_draweropen.bik"); }));
    ASSERT_TRUE(FramesUntil([] { return InScene(u"case03/selbrey"); }));
    EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetViewpoint()), "vp_kitbath");
    LIState* visible = LStateManager::Get()->GetState(LString(u"sta_3tc02_visible"));
    ASSERT_NE(visible, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(visible->GetValue()));
    ASSERT_TRUE(FramesUntil([] { return QZScreenFader::Get()->IsClear(); }, 3.0f));
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());

    // Opened again after the solution, the photos ignore clicks.
    SetState(kPhotoState, true);
    Settle();
    ASSERT_EQ(Top(), Photos());
    ClickPhoto("valentine");
    EXPECT_EQ(Photos()->GetCount(), 7);
    EXPECT_EQ(Used(), "");
}

// Every photo's name shows in letters of one size, crisp (one colour, at
// 4.5:1 or more on the photo's face) and 3 pixels or more inside its white
// edge, which is 2 pixels wide, and clear of its date stamp, whose plate
// starts kStampTop down its photo.
TEST_F(PhotoTest, EveryNameReadsInLettersOfOneSizeInsideItsPhoto)
{
    constexpr int kStampTop = 72;
    OpenPhotos();
    MoveTo(790.0f, 590.0f);
    Pixel(0, 0);
    const textreading::Screen screen = textreading::ReadBackBuffer();
    ASSERT_FALSE(screen.pixels.empty());
    std::set<int> heights;
    for (const auto& [id, photo] : kPhotos) {
        SCOPED_TRACE(id);
        const int x0 = int(photo.x) + 2, y0 = int(photo.y) + 2, x1 = int(photo.x) + 158;
        const int y1 = int(photo.y) + kStampTop;
        std::set<uint32_t> letters;
        int left = x1, right = x0, top = y1, bottom = y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (screen.At(x, y) != photo.colour) {
                    letters.insert(screen.At(x, y));
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        ASSERT_EQ(letters.size(), 1u);
        EXPECT_GE(textreading::Contrast(*letters.begin(), photo.colour), 4.5);
        EXPECT_GE(left - x0, 3);
        EXPECT_GE(x1 - right, 3);
        EXPECT_GE(top - y0, 3);
        EXPECT_GE(y1 - bottom, 3);
        heights.insert(bottom - top);
    }
    EXPECT_EQ(heights.size(), 1u);
}

TEST_F(PhotoTest, APhotoOutOfOrderEnablesAllAndStartsOver)
{
    OpenPhotos();
    ClickPhoto("valentine");
    ClickPhoto("easter");
    EXPECT_EQ(Used(), "easter valentine ");
    // A disabled photo takes no click.
    ClickPhoto("easter");
    EXPECT_EQ(Photos()->GetCount(), 2);
    ClickPhoto("birthday");
    EXPECT_EQ(Photos()->GetCount(), 0);
    EXPECT_EQ(Used(), "");
    // The next photo must be the first of the order.
    ClickPhoto("easter");
    EXPECT_EQ(Photos()->GetCount(), 0);
    EXPECT_EQ(Used(), "");
    ClickPhoto("valentine");
    EXPECT_EQ(Photos()->GetCount(), 1);
    EXPECT_FALSE(Solved());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PhotoTest, ProgressSurvivesClosingIdsIgnoreCaseAndCountsNoIntCanHoldAreNone)
{
    std::string text = ReadData(kLayout);
    const size_t at = text.find("id=easter");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "id=EASTER");
    WriteData(kLayout, text);
    OpenPhotos();
    ClickPhoto("valentine");
    ClickPhoto("easter");
    ClickPhoto("july4th");
    EXPECT_EQ(Photos()->GetCount(), 3);
    Click(kBackX, kBackY);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    OpenPhotos();
    EXPECT_EQ(Used(), "");
    ClickPhoto("halloween");
    EXPECT_EQ(Photos()->GetCount(), 4);
    // A wrong photo also enables the one the layout writes in capitals.
    ClickPhoto("july4th");
    ClickPhoto("valentine");
    ClickPhoto("easter");
    EXPECT_EQ(Used(), "easter valentine ");
    ClickPhoto("birthday");
    EXPECT_EQ(Used(), "");

    // A save whose count no int can hold: no photo counts yet, and the first
    // of the order counts as the first.
    for (float value : {1e10f, std::nanf(""), -3e9f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(value);
        LIState* count = new LIState();
        count->Set(LString(u"sta_selbreyphotopuzzle_count"), LIState::TYPE_NUMBER, &value);
        ASSERT_TRUE(LStateManager::Get()->AddState(count, false, true));
        EXPECT_EQ(Photos()->GetCount(), 0);
        Photos()->OnButtonEvent(LString(u"valentine"), QZPuzzle::kButtonClicked);
        EXPECT_EQ(Photos()->GetCount(), 1);
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PhotoTest, TheFirstOpeningHintsOnlyOnTheEasySkill)
{
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& [skill, hint] : cases) {
        SCOPED_TRACE(skill);
        // Each case is a new game for the line.
        LEvent* line = nullptr;
        if (LEventManager::Get()->IsEventSet(LString(u"evt_selbreyphotopuzzle_initvo")))
            LEventManager::Get()->RemoveEvent(LString(u"evt_selbreyphotopuzzle_initvo"), &line);
        delete line;
        OpenPhotos(skill);
        EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_selbreyphotopuzzle_initvo")));
        EXPECT_EQ(NameOf(Photos()->GetVoicePlayer()), hint ? "puzzleVO" : "<none>");
        if (hint) {
            EXPECT_EQ(BarText(), "The photos follow the year. Start with the first holiday.");
        }
        ASSERT_TRUE(FramesUntil([] { return Photos()->GetVoicePlayer() == nullptr; }, 2.0f));
        SetState(kPhotoState, false);
        Settle();
        // Opened again in the same game: silent.
        OpenPhotos(skill);
        EXPECT_EQ(Photos()->GetVoicePlayer(), nullptr);
        SetState(kPhotoState, false);
        Settle();
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PhotoTest, AMissingLayoutIsReportedOnce)
{
    std::remove(("data/" + std::string(kLayout)).c_str());
    OpenPhotos();
    ASSERT_NE(Photos()->GetRoot(), nullptr);
    const std::vector<std::string> hm = LinesWith("Hm, problem...");
    ASSERT_EQ(hm.size(), 1u);
    EXPECT_THAT(hm[0], ::testing::MatchesRegex(testlog::LinePattern(
                           "ERROR: ", "game/puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.cpp", "Hm, problem...")));
    // The state still closes the empty screen.
    SetState(kPhotoState, false);
    Settle();
    EXPECT_EQ(Top(), fpScene);
}

} // namespace VEXA_FILE_NAMESPACE

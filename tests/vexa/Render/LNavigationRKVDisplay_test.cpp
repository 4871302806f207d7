// The navigation overlay: key presses in the log while it exists, nothing
// after it is gone, and its marks drawn at the fitted places (read back).
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TestLog.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Input/LKeyboard.h"
#include "Input/LKeyboardListener.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LNavigationRKVDisplay.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameManager.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;

// A second listener next to the overlay's own. It keeps the scan codes of key presses in order of
// arrival and drops releases, so a test can compare the whole sequence.
class Keys : public LKeyboardListener
{
public:
    void OnKeyDown(int aScanCode) override { fDown.push_back(aScanCode); }
    void OnKeyUp(int) override {}
    std::vector<int> fDown;
};

// One camera's area 1020 x 510: the content is scaled by 510 / 1020 = 0.5
// and centred, so a point (x, y) lands at pixel
// (220 + 280 + 0.5 (x - 510), 20 + 280 - 0.5 (y - 255)).
const char* const kBounds = "positive\n"
                            "\tPS01(WG_Floor)(cam01)\n\t\tcoords=0|0|1020|0|1020|510|0|510\n"
                            "\t\tground=WG_Floor\n\t\tcamera=cam01\n"
                            "negative\n";
// Two linked points whose fitted pixels are (347, 376) and (653, 223). The middle of their link is
// (510, 255), the centre of the area, which lands at (500, 300).
const char* const kWayPoints = "a\n\tcoords=204|102\n\tlinks=b\nb\n\tcoords=816|408\n\tlinks=a\n";

// Builds a navigation over the one area with the two-point web attached. The fixture owns both
// objects, and each test creates its own overlay on top of them.
class NavigationDisplayTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(10000);
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                     LString(u"//dataroot/textures/fonts/")));
        fBounds.Parse(LString(kBounds));
        fWayPoints.Parse(LString(kWayPoints));
        fpWeb = new LPathFindingWeb();
        ASSERT_TRUE(fpWeb->Create(&fWayPoints));
        fpNavigation.reset(new LNavigationRKV());
        ASSERT_TRUE(fpNavigation->Create(&fBounds));
        fpNavigation->SetPathFinding(fpWeb);
        // Drops whatever the set-up logged, so that a test's expectations cover only its own
        // lines.
        testlog::Clear();
    }
    void TearDown() override
    {
        // The navigation goes first because it was handed fpWeb, which the fixture deletes itself.
        // If SetUp stopped early, fpWeb is still null and the delete does nothing.
        fpNavigation.reset();
        delete fpWeb;
        GraphicsTest::TearDown();
        compat::testing::UseSystemTime();
    }
    // Pixels of that colour within aRadius of the fitted place of (x, y).
    static int Around(uint32_t aRgb, float aX, float aY, int aRadius)
    {
        // The y axis flips, since pixel rows grow downwards. The cast cuts off the half pixel:
        // (612, 306) gives (551, 274.5), hence row 274. The radius has to absorb that.
        const int cx = int(500.0f + 0.5f * (aX - 510.0f)), cy = int(300.0f - 0.5f * (aY - 255.0f));
        int count = 0;
        // The region is a square of 2 * aRadius + 1 pixels a side, and only exact colour matches
        // count, so blended edge pixels are left out.
        for (int y = cy - aRadius; y <= cy + aRadius; ++y)
            for (int x = cx - aRadius; x <= cx + aRadius; ++x)
                count += Pixel(x, y) == aRgb ? 1 : 0;
        return count;
    }

    LPropertyList fBounds;
    LPropertyList fWayPoints;
    LPathFindingWeb* fpWeb = nullptr;
    std::unique_ptr<LNavigationRKV> fpNavigation;
};

TEST_F(NavigationDisplayTest, KeyPressesAreLoggedWhileTheOverlayExists)
{
    LKeyboard* keyboard = LKeyboard::Get();
    ASSERT_NE(keyboard, nullptr);
    // Declared outside the inner scope so that it outlives the overlay and can still receive the
    // last key.
    Keys later;
    {
        LNavigationRKVDisplay display;
        ASSERT_TRUE(display.Create(fpNavigation.get(), nullptr));
        keyboard->AddListener(&later, -10.0f);
        testlog::Clear();
        keyboard->KeyDown(30);
        keyboard->KeyUp(30);
        keyboard->KeyDown(57);
        // Releasing key 30 adds no line, and the overlay does not keep presses from the other
        // listener.
        EXPECT_THAT(LogLines(), ElementsAre("aKey:30", "aKey:57"));
        EXPECT_THAT(later.fDown, ElementsAre(30, 57));
    }
    // Gone with its listeners: a key and a frame reach nothing freed.
    testlog::Clear();
    keyboard->KeyDown(44);
    LFrameManager::Get()->NotifyListeners();
    EXPECT_TRUE(LogLines().empty());
    // Key 44 still arrives here, which shows that the keyboard was delivering and that the empty
    // log is due to the overlay being gone.
    EXPECT_THAT(later.fDown, ElementsAre(30, 57, 44));
    // The listener lives on the stack, so it must be unregistered before the test returns.
    keyboard->RemoveListener(&later);
}

TEST_F(NavigationDisplayTest, WaypointsAndWalkerAreDrawnAtTheFittedPlaces)
{
    LNavigationRKVDisplay* display = new LNavigationRKVDisplay();
    LSteeringRKV steering;
    ASSERT_TRUE(display->Create(fpNavigation.get(), &steering));
    EXPECT_THAT(LogLines(), ElementsAre());
    EXPECT_FALSE(display->IsActive());
    EXPECT_EQ(fpNavigation->GetPosition().x, -300.0f);
    // This fit yields the 0.5 scale and the centring that Around assumes.
    display->FitContentRect(&display->GetAllAreasRect());
    display->SetActive(true);
    fpNavigation->SetPosition(LVector3(612, 306, 0));
    LFrameManager::Get()->NotifyListeners();
    // The background must differ from both counted colours, or the checks for zero pixels would
    // fail.
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    LIRasterizer::Get()->Clear();
    LDisplayManager::Get()->Render();

    const uint32_t red = 0xFF0000, yellow = 0xFFFF00;
    EXPECT_GT(Around(red, 204, 102, 4), 0);
    EXPECT_GT(Around(red, 816, 408, 4), 0);
    // This is the middle of the link between the waypoints, so a link drawn in the waypoints' red
    // would be caught here.
    EXPECT_EQ(Around(red, 510, 255, 20), 0);
    EXPECT_GT(Around(yellow, 612, 306, 7), 0);
    EXPECT_EQ(Around(yellow, 204, 102, 20), 0);
    // Deleted by hand while steering, which it was given, still exists.
    delete display;
}

} // namespace VEXA_FILE_NAMESPACE

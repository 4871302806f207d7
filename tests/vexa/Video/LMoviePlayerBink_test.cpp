// Movies on the offscreen device with the generated test movies (40 x 24,
// 10 frames at 5 per second, frame k from 0 filled with kColours[k]): frame
// numbers, timing against the manual clock, texture and full-screen copies
// read back from the back buffer, the end of a movie, looping, volume, and
// files that do not open.
#include "GraphicsFixture.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LIRasterizer.h"
#include "Render/LITexture.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LIMovieManager.h"
#include "Video/LIMoviePlayer.h"
#include "Video/LMovieListener.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LColor.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"

#include "SampleData.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

const std::array<uint32_t, 10> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
                                           0xFF00FF, 0xFFFFFF, 0x804020, 0x204080, 0x000000};
constexpr uint32_t kGrey = 0x404040;
const char* kManagerSource = "vexa/Video/LMovieManagerBink.cpp";

std::string Narrow(const LString& aText)
{
    std::string out;
    for (int i = 0; i < aText.GetLength(); ++i)
        out += static_cast<char>(aText.GetAt(i));
    return out;
}

// The frame (from 0) whose colour the pixel shows, or -1.
int FrameShown(uint32_t aPixel)
{
    for (std::size_t k = 0; k < kColours.size(); ++k)
        if (kColours[k] == aPixel)
            return static_cast<int>(k);
    return -1;
}

// Counts its notices; may delete the player that tells it.
class DoneListener : public LMovieListener
{
public:
    void OnMovieDone(LString aText) override
    {
        texts.push_back(Narrow(aText));
        if (playerToDelete != nullptr) {
            LIMoviePlayer* player = playerToDelete;
            playerToDelete = nullptr;
            delete player;
        }
    }
    std::vector<std::string> texts;
    LIMoviePlayer* playerToDelete = nullptr;
};

// A frame listener after the players, counting its calls.
class LaterListener : public LFrameListener
{
public:
    void OnFrame() override { ++calls; }
    int calls = 0;
};

// A device with chosen texture rules.
class ShapedCapabilities : public LIDeviceCapabilities
{
public:
    ShapedCapabilities(unsigned int aMaxWidth, unsigned int aMaxHeight, bool aPow2, bool aSquare)
        : fMaxWidth(aMaxWidth), fMaxHeight(aMaxHeight), fPow2(aPow2), fSquare(aSquare)
    {
    }
    bool Initialize(void*) override { return true; }
    unsigned int GetProcessorSpeed() override { return 0; }
    bool GetPixelShaderVersion(int& aMajor, int& aMinor) override { aMajor = 2; aMinor = 0; return true; }
    bool GetVertexShaderVersion(int& aMajor, int& aMinor) override { aMajor = 2; aMinor = 0; return true; }
    bool RequiresPow2Textures() override { return fPow2; }
    bool RequiresSquareTextures() override { return fSquare; }
    unsigned int GetMaxTextureWidth() override { return fMaxWidth; }
    unsigned int GetMaxTextureHeight() override { return fMaxHeight; }
    unsigned int GetMaxVertexIndex() override { return 0xFFFFFFFFu; }
    bool SupportsTwoSidedStencil() override { return true; }

private:
    unsigned int fMaxWidth, fMaxHeight;
    bool fPow2, fSquare;
};

class ShapedCapabilitiesCreator : public LIObjectCreator
{
public:
    ShapedCapabilitiesCreator(unsigned int aMaxWidth, unsigned int aMaxHeight, bool aPow2, bool aSquare)
        : LIObjectCreator(LString(u"devicecaps")), fMaxWidth(aMaxWidth), fMaxHeight(aMaxHeight), fPow2(aPow2),
          fSquare(aSquare)
    {
    }
    LIObject* Create() override { return LNEW ShapedCapabilities(fMaxWidth, fMaxHeight, fPow2, fSquare); }

private:
    unsigned int fMaxWidth, fMaxHeight;
    bool fPow2, fSquare;
};

// The movie service on the offscreen device, the sample data mounted, the
// timer, the movie clock and the mixer on the manual clock; one frame pass
// is 10 ms. The display manager draws over a dark grey clear.
class MovieTest : public GraphicsTest
{
protected:
    void SetUp() override { SetUpMovies(nullptr); }
    void SetUpMovies(LIObjectCreator* apCapabilities)
    {
        compat::testing::SetManualTime(1000);
        compat::testing::RunMixerOnManualClock(true);
        SetUpGraphics(true, apCapabilities);
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LMatrixUtilDX9Creator());
        registry->AddCreator(LNEW LSoundManagerFMODCreator());
        registry->AddCreator(LNEW LMovieManagerBinkCreator());
        ASSERT_TRUE(sampledata::MountRoots());
        LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.25f, 0.25f, 0.25f));
        fpManager = LIMovieManager::Get();
        ASSERT_NE(fpManager, nullptr);
        testlog::Clear();
    }
    void TearDown() override
    {
        GraphicsTest::TearDown();
        compat::testing::CaptureMixerOutput(false);
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    // One frame of the program: time passes, the frame listeners run, the
    // display tree draws over a fresh clear.
    void Frame()
    {
        compat::testing::AdvanceManualTime(10);
        LFrameManager::Get()->NotifyListeners();
        LIRasterizer::Get()->Clear();
        LDisplayManager::Get()->Render();
    }
    // A sprite in the display tree showing the texture at (aX, aY); it
    // leaves the tree when deleted.
    LSprite* Show(unsigned int aHandle, float aX, float aY)
    {
        LSprite* sprite = new LSprite();
        sprite->SetId(LString(u"picture") + LString(std::to_string(++fSprites).c_str()));
        EXPECT_TRUE(sprite->SetTexture(aHandle, nullptr, nullptr));
        sprite->SetPosition(aX, aY);
        LDisplayManager::Get()->AddMember(sprite);
        return sprite;
    }
    LIMoviePlayer* Texture(const char16_t* apPath = u"//dataroot/movies/test/colours.bik")
    {
        return fpManager->CreateTextureMovie(LString(u"movie"), LString(apPath));
    }
    LIMoviePlayer* FullScreen(const char16_t* apPath = u"//dataroot/movies/test/colours.bik")
    {
        return fpManager->CreateFullScreenMovie(LString(u"movie"), LString(apPath));
    }

    LIMovieManager* fpManager = nullptr;
    DoneListener fListener;
    int fSprites = 0;
};

TEST_F(MovieTest, MoviesOpenPausedOnFrameOneWithTheirSizeCountAndRate)
{
    EXPECT_THAT(Narrow(fpManager->ToString()), MatchesRegex("\\[LMovieManagerBink <[0-9a-f]+>\\]"));
    const struct
    {
        bool fullScreen;
        const char16_t* path;
    } cases[] = {{false, u"//dataroot/movies/test/colours.bik"},
                 {true, u"//dataroot/movies/test/colours.bik"},
                 {false, u"//dataroot/movies/test/colours_alpha.bik"},
                 // Names in the data need not match the files' letter case.
                 {true, u"//dataroot/Movies/Test/COLOURS.bik"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(LString(c.path)) + (c.fullScreen ? " full screen" : " texture"));
        LIMoviePlayer* player = c.fullScreen ? FullScreen(c.path) : Texture(c.path);
        ASSERT_NE(player, nullptr);
        EXPECT_THAT(Narrow(player->ToString()), MatchesRegex("\\[LMoviePlayerBink <[0-9a-f]+>\\]"));
        EXPECT_EQ(Narrow(player->GetId()), "movie");
        EXPECT_EQ(player->GetCurrentFrame(), 1u);
        EXPECT_EQ(player->GetFrameCount(), 10u);
        EXPECT_EQ(player->GetWidth(), 40);
        EXPECT_EQ(player->GetHeight(), 24);
        EXPECT_EQ(player->GetFrameRate(), 5u);
        EXPECT_FLOAT_EQ(player->GetDuration(), 2.0f);
        EXPECT_TRUE(player->Reserved(nullptr));
        if (c.fullScreen) {
            EXPECT_EQ(player->GetTexture(), nullptr);
            EXPECT_EQ(player->GetTextureHandle(), 0u);
        } else {
            // The texture has the movie's own size and is held by the
            // texture manager under the player's handle.
            ASSERT_NE(player->GetTexture(), nullptr);
            EXPECT_EQ(LTextureManager::Get()->GetTexture(player->GetTextureHandle()), player->GetTexture());
            EXPECT_EQ(player->GetTexture()->GetWidth(), 40u);
            EXPECT_EQ(player->GetTexture()->GetHeight(), 24u);
        }
        // Paused: time passes and the first frame stays.
        compat::testing::AdvanceManualTime(1000);
        player->Render(nullptr);
        compat::testing::AdvanceManualTime(1000);
        player->Render(nullptr);
        EXPECT_EQ(player->GetCurrentFrame(), 2u) << "the first frame was decoded, the second is not due";
        const unsigned int handle = player->GetTextureHandle();
        delete player;
        if (handle != 0) {
            EXPECT_EQ(LTextureManager::Get()->GetTexture(handle), nullptr) << "the texture went with its player";
        }
    }
}

TEST_F(MovieTest, WholeFramesPerSecondAndTheDurationAreIntegerQuotients)
{
    // 10 frames at 15/2 frames per second: 7 whole frames per second, and
    // 10 / 7 = 1 second (not 1.33).
    LIMoviePlayer* player = Texture(u"//dataroot/movies/test/colours_odd_rate.bik");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetFrameCount(), 10u);
    EXPECT_EQ(player->GetFrameRate(), 7u);
    EXPECT_FLOAT_EQ(player->GetDuration(), 1.0f);
    delete player;
}

TEST_F(MovieTest, ATextureMoviePlaysAtItsRateIntoItsTexture)
{
    LIMoviePlayer* player = Texture();
    ASSERT_NE(player, nullptr);
    LSprite* sprite = Show(player->GetTextureHandle(), 30.0f, 40.0f);
    player->SetListener(&fListener);
    ASSERT_TRUE(player->Play());

    // The frame shown at every 10 ms pass, with a pause from 700 to 1000 ms.
    std::vector<int> shownAt(10, -1);
    int lastShown = -1;
    for (int t = 10; t <= 2500 && player->GetFrameCount() != 0; t += 10) {
        if (t == 700) {
            ASSERT_TRUE(player->Pause());
        }
        if (t == 1000) {
            ASSERT_TRUE(player->Resume());
        }
        Frame();
        const int shown = FrameShown(Pixel(30, 40));
        ASSERT_NE(shown, -1) << "at " << t;
        // The whole picture shows one frame, and nothing lands outside it.
        ASSERT_EQ(FrameShown(Pixel(69, 63)), shown) << "at " << t;
        ASSERT_EQ(Pixel(70, 63), kGrey);
        ASSERT_EQ(Pixel(69, 64), kGrey);
        if (shown != lastShown)
            shownAt[shown] = t;
        lastShown = shown;
    }
    // 200 ms a frame, with the 300 ms pause in between.
    EXPECT_EQ(shownAt, (std::vector<int>{10, 200, 400, 600, 1100, 1300, 1500, 1700, 1900, 2100}));
    // Told once, after the last frame was copied; the texture keeps it.
    EXPECT_EQ(fListener.texts, std::vector<std::string>{""});
    EXPECT_EQ(player->GetCurrentFrame(), 0u);
    EXPECT_EQ(player->GetFrameCount(), 0u);
    EXPECT_FLOAT_EQ(player->GetDuration(), 0.0f);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(fListener.texts.size(), 1u);
    EXPECT_EQ(Pixel(30, 40), kColours[9]);
    // Without a movie every operation refuses.
    EXPECT_FALSE(player->Play());
    EXPECT_FALSE(player->Pause());
    EXPECT_FALSE(player->GotoFrame(3));
    EXPECT_FALSE(player->GotoKeyFrame(3));
    EXPECT_TRUE(player->Close());
    delete player;
    delete sprite;
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("ailure"))));
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("Failed"))));
}

TEST_F(MovieTest, AFullScreenMovieCopiesIntoTheBackBufferAtItsPosition)
{
    LIMoviePlayer* player = FullScreen();
    ASSERT_NE(player, nullptr);
    player->SetPosition(100.7f, 50.2f);
    LDisplayManager::Get()->AddMember(player);
    player->SetListener(&fListener);
    Frame();
    // Paused on the first frame, copied on every draw at the position
    // truncated to whole pixels.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Pixel(100, 50), kColours[0]);
        EXPECT_EQ(Pixel(139, 73), kColours[0]);
        EXPECT_EQ(Pixel(99, 50), kGrey);
        EXPECT_EQ(Pixel(100, 49), kGrey);
        EXPECT_EQ(Pixel(140, 73), kGrey);
        EXPECT_EQ(Pixel(139, 74), kGrey);
    }
    ASSERT_TRUE(player->Play());
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(Pixel(100, 50), kColours[2]);
    // Jumps land on the frame asked for, or the key frame before it.
    ASSERT_TRUE(player->GotoFrame(7));
    Frame();
    EXPECT_EQ(Pixel(100, 50), kColours[6]);
    ASSERT_TRUE(player->GotoKeyFrame(8));
    Frame();
    EXPECT_EQ(Pixel(120, 60), kColours[4]);
    while (player->GetFrameCount() != 0 && fListener.texts.empty())
        Frame();
    EXPECT_EQ(fListener.texts, std::vector<std::string>{""});
    // Ended: the draws copy nothing and nobody is told again.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Pixel(100, 50), kGrey);
    EXPECT_EQ(fListener.texts.size(), 1u);
    EXPECT_FALSE(player->Render(nullptr));
}

TEST_F(MovieTest, ALoopingMovieStartsOverSilentlyAndKeepsItsVolume)
{
    ASSERT_NE(LISoundManager::Get(), nullptr);
    compat::testing::CaptureMixerOutput(true);
    LIMoviePlayer* player = Texture();
    ASSERT_NE(player, nullptr);
    LSprite* sprite = Show(player->GetTextureHandle(), 0.0f, 0.0f);
    player->SetListener(&fListener);
    player->SetLoop(true);
    player->SetVolume(0.5f);
    ASSERT_TRUE(player->Play());
    auto peak = [] {
        float value = 0.0f;
        for (float sample : compat::testing::TakeMixerOutput())
            value = std::max(value, std::fabs(sample));
        return value;
    };
    // Three rounds: the frames run 1..10 each time (the last one shows for
    // one pass, as the movie reopens at once), the listener hears nothing,
    // and the sound (0.5 at full volume) is at half volume in every round,
    // once the first frame work of the round has applied it.
    std::vector<int> firstFrames;
    int lastShown = -1;
    for (int i = 0; i < 540; ++i) {
        Frame();
        const int shown = FrameShown(Pixel(0, 0));
        if (shown == 0 && lastShown != 0)
            firstFrames.push_back(i);
        lastShown = shown;
        if (i % 180 == 2)
            compat::testing::TakeMixerOutput();
        if (i % 180 == 170) {
            EXPECT_NEAR(peak(), 0.25f, 0.03f) << "round " << i / 180;
        }
    }
    EXPECT_EQ(firstFrames, (std::vector<int>{0, 180, 360}));
    EXPECT_TRUE(fListener.texts.empty());
    EXPECT_EQ(player->GetFrameCount(), 10u);
    delete player;
    delete sprite;
}

TEST_F(MovieTest, TwoPlayersOfOneFileShowTheirOwnFramesAndLeaveNothing)
{
    LTextureManager* textures = LTextureManager::Get();
    LIMoviePlayer* first = Texture();
    LIMoviePlayer* second = Texture();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->GetTextureHandle(), second->GetTextureHandle());
    ASSERT_NE(first->GetTexture(), second->GetTexture());
    LSprite* firstSprite = Show(first->GetTextureHandle(), 0.0f, 0.0f);
    LSprite* secondSprite = Show(second->GetTextureHandle(), 100.0f, 0.0f);
    ASSERT_TRUE(second->GotoFrame(4));
    ASSERT_TRUE(first->Play());
    ASSERT_TRUE(second->Play());
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(Pixel(0, 0), kColours[2]);
    EXPECT_EQ(Pixel(100, 0), kColours[5]);
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("Texture id exists"))));

    // Each texture goes with the last lock on it: the sprite's or the
    // player's.
    const unsigned int firstHandle = first->GetTextureHandle();
    const unsigned int secondHandle = second->GetTextureHandle();
    delete first;
    delete secondSprite;
    EXPECT_NE(textures->GetTexture(firstHandle), nullptr);
    EXPECT_NE(textures->GetTexture(secondHandle), nullptr);
    delete firstSprite;
    delete second;
    EXPECT_EQ(textures->GetTexture(firstHandle), nullptr);
    EXPECT_EQ(textures->GetTexture(secondHandle), nullptr);

    // A new player of the file, while an old player's texture is still
    // held by a sprite, gets a texture of its own.
    LIMoviePlayer* old = Texture();
    ASSERT_NE(old, nullptr);
    LSprite* holder = Show(old->GetTextureHandle(), 0.0f, 0.0f);
    const unsigned int oldHandle = old->GetTextureHandle();
    delete old;
    LIMoviePlayer* next = Texture();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetTextureHandle(), oldHandle);
    EXPECT_NE(next->GetTexture(), textures->GetTexture(oldHandle));
    delete next;
    delete holder;
    EXPECT_EQ(textures->GetTexture(oldHandle), nullptr);
}

TEST_F(MovieTest, AListenerMayDeleteThePlayerThatTellsIt)
{
    LaterListener later;
    LFrameManager::Get()->AddListener(&later, 1.0f);
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "texture");
        LIMoviePlayer* player = fullScreen ? FullScreen() : Texture();
        ASSERT_NE(player, nullptr);
        if (fullScreen) {
            // Another member draws after the player, in the same pass that
            // deletes it.
            LIMoviePlayer* after = FullScreen();
            ASSERT_NE(after, nullptr);
            after->SetId(LString(u"after"));
            after->SetPosition(200.0f, 200.0f);
            LDisplayManager::Get()->AddMember(player);
            LDisplayManager::Get()->AddMember(after);
        }
        fListener.texts.clear();
        fListener.playerToDelete = player;
        player->SetListener(&fListener);
        ASSERT_TRUE(player->Play());
        for (int i = 0; i < 250; ++i)
            Frame();
        EXPECT_EQ(fListener.texts.size(), 1u);
        EXPECT_EQ(fListener.playerToDelete, nullptr);
    }
    // The passes went on to the listener after the players every time.
    EXPECT_EQ(later.calls, 500);
    LFrameManager::Get()->RemoveListener(&later);
}

TEST_F(MovieTest, ALockFailureSkipsTheCopyWithItsLogLine)
{
    // Texture mode: the texture's level is held locked by someone else.
    LIMoviePlayer* texture = Texture();
    ASSERT_NE(texture, nullptr);
    IDirect3DTexture9* native = texture->GetTexture()->GetNativeTexture();
    D3DLOCKED_RECT held;
    ASSERT_EQ(native->LockRect(0, &held, nullptr, 0), D3D_OK);
    ASSERT_TRUE(texture->Play());
    Frame();
    native->UnlockRect(0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Failed to lock texture surface"});
    EXPECT_EQ(texture->GetCurrentFrame(), 2u) << "the frame was decoded all the same";
    delete texture;

    // Full screen: the back buffer is held locked while the player draws;
    // nothing is copied, and the next draw copies again.
    LIMoviePlayer* player = FullScreen();
    ASSERT_NE(player, nullptr);
    testlog::Clear();
    LIRasterizer::Get()->Clear();
    IDirect3DSurface9* backBuffer = LGraphicsDX9::Get()->GetBackBuffer();
    ASSERT_EQ(backBuffer->LockRect(&held, nullptr, 0), D3D_OK);
    EXPECT_TRUE(player->Render(nullptr));
    backBuffer->UnlockRect();
    EXPECT_EQ(Pixel(0, 0), kGrey);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "vexa/Video/LMoviePlayerBink.cpp",
                                "Render()D3DERR_INVALIDCALL: Invalid call: a parameter is invalid or the call is not "
                                "allowed now."))));
    EXPECT_TRUE(player->Render(nullptr));
    EXPECT_EQ(Pixel(0, 0), kColours[0]);
    delete player;
}

TEST_F(MovieTest, MissingAndUnreadableFilesGiveNoPlayer)
{
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//scratch"), LString(folder)));
    std::ofstream("empty.bik").close();
    {
        std::ofstream out("noise.bik", std::ios::binary);
        for (int i = 0; i < 5000; ++i)
            out.put(static_cast<char>((i * 7919 + 13) & 0xFF));
    }
    const struct
    {
        const char16_t* path;
        const char* native; // empty for a missing file, which gives no failure line of its own
    } cases[] = {{u"//scratch/missing.bik", ""},
                 {u"//scratch/empty.bik", "/empty.bik"},
                 {u"//scratch/noise.bik", "/noise.bik"},
                 {u"//sounds/test/tone_half_s.wav", "/sounds/test/tone_half_s.wav"}};
    for (const auto& c : cases) {
        for (bool fullScreen : {false, true}) {
            SCOPED_TRACE(Narrow(LString(c.path)) + (fullScreen ? " full screen" : " texture"));
            testlog::Clear();
            EXPECT_EQ(fullScreen ? FullScreen(c.path) : Texture(c.path), nullptr);
            const std::string failure = fullScreen ? "CreateFullScreenMovie failure: " : "CreateTextureMovie failure: ";
            std::vector<std::string> lines = LogLines();
            if (*c.native == '\0') {
                EXPECT_THAT(lines, Not(Contains(HasSubstr(failure))));
            } else {
                LString native;
                ASSERT_TRUE(LIFileSystem::Get()->ToNativePath(LString(c.path), native));
                EXPECT_THAT(Narrow(native), HasSubstr(c.native));
                EXPECT_THAT(lines, Contains(MatchesRegex(testlog::LinePattern("ERROR: ", kManagerSource,
                                                                             failure + Narrow(native)))));
            }
        }
    }
}

class MovieServiceTest : public ServiceTest
{
};

TEST_F(MovieServiceTest, TheServiceIsMadeOnFirstUseAndTriedAgainAfterFailureOrShutDown)
{
    const std::string failure =
        testlog::LinePattern("ERROR: ", "vexa/Video/LIMovieManager.cpp", "LIMovieManager creation failure.");
    // Without its creator: the failure line, and the next call tries again.
    EXPECT_EQ(LIMovieManager::Get(), nullptr);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(failure)));
    LRegistry::Get()->AddCreator(LNEW LMovieManagerBinkCreator());
    LIMovieManager* manager = LIMovieManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LIMovieManager::Get(), manager);
    // The cleaner deletes it at shut-down, and with no destroyed flag the
    // next call sets out to make a new one (which fails here: the registry
    // went at shut-down too) instead of answering the deleted one.
    ShutDown();
    testlog::Clear();
    EXPECT_EQ(LIMovieManager::Get(), nullptr);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(failure)));
}

// A device with chosen texture rules; 40 x 24 becomes 64 x 64 on a device
// of square power-of-two textures. The texture itself keeps the movie's size.
struct DeviceRules
{
    unsigned int maxWidth, maxHeight;
    bool pow2, square, opens;
};

class SmallDeviceMovieTest : public MovieTest, public ::testing::WithParamInterface<DeviceRules>
{
protected:
    void SetUp() override
    {
        const DeviceRules& rules = GetParam();
        SetUpMovies(LNEW ShapedCapabilitiesCreator(rules.maxWidth, rules.maxHeight, rules.pow2, rules.square));
    }
};

TEST_P(SmallDeviceMovieTest, ATextureMovieMustFitTheDeviceAfterItsShapeRules)
{
    LIMoviePlayer* player = Texture();
    EXPECT_EQ(player != nullptr, GetParam().opens);
    if (player != nullptr) {
        EXPECT_EQ(player->GetTexture()->GetWidth(), 40u);
        EXPECT_EQ(player->GetTexture()->GetHeight(), 24u);
        delete player;
    } else {
        EXPECT_THAT(LogLines(), Contains(HasSubstr("CreateTextureMovie failure: ")));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, SmallDeviceMovieTest,
                         ::testing::Values(DeviceRules{64, 64, true, true, true}, DeviceRules{63, 63, true, true, false},
                                           DeviceRules{64, 64, true, false, true}, DeviceRules{128, 63, true, false, false},
                                           DeviceRules{40, 40, false, true, true}, DeviceRules{40, 39, false, true, false},
                                           DeviceRules{40, 24, false, false, true}, DeviceRules{39, 24, false, false, false}));

} // namespace VEXA_FILE_NAMESPACE

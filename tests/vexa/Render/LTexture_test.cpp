// Textures and the texture manager: handles and ids, the root, paths,
// repeated ids, device textures that cannot be made, priorities.
#include "GraphicsFixture.h"
#include "LiveBlocks.h"

#include "LImage.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LTextureDX9.h"
#include "Render/LTextureManager.h"
#include "SampleData.h"
#include "stdlib/VEXAObjectManager.h"

#include <gmock/gmock.h>

#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

// Checks how textures are made, found, shared and released through the texture manager, and what
// is logged when that fails. The manager returns a handle for a texture it accepts and 0 for a
// failure; the handle and the id text both lead back to the texture. What the manager accepts it
// also frees, unless the caller detaches it, while a refused texture stays with the caller. Most
// tests start with a device and mounted sample files; one fixture runs without a device to see the
// failures passed on.
const char* kManager = "vexa/Render/LTextureManager.cpp";

// ToAnsi hands over an array that the caller frees, so it is copied into the string first. A null
// result becomes the empty string, and delete[] on null does nothing.
std::string Text(const LString& aText)
{
    char* chars = nullptr;
    aText.ToAnsi(&chars);
    std::string text = chars != nullptr ? chars : "";
    delete[] chars;
    return text;
}

class TextureTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        fpManager = LTextureManager::Get();
        ASSERT_NE(fpManager, nullptr);
    }

    LTextureManager* fpManager = nullptr;
};

TEST_F(TextureTest, RootAndPaths)
{
    EXPECT_EQ(Text(fpManager->GetRoot()), "");
    testlog::Clear();
    // A relative path has nothing to be relative to until SetRoot, so the call returns 0.
    EXPECT_EQ(fpManager->CreateTexture(LString(u"test/quadrants2x2.tga")), 0u);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ERROR: ", kManager,
        "CreateTexture failure. Root undefined.")));

    struct Case
    {
        const char16_t* path;
        bool accepted;
        const char* root;
    };
    // The rows run in order on the same manager: a refused path leaves the root of the row before
    // it. Accepted paths begin with two slashes, a doubled slash inside shrinks to one, and a
    // missing one is added at the end. The last row puts back //textures, which the calls below
    // build on.
    const Case cases[] = {
        {u"//textures", true, "//textures/"},
        {u"//textures/", true, "//textures/"},
        {u"//textures//test", true, "//textures/test/"},
        {u"textures", false, "//textures/test/"},
        {u"/textures", false, "//textures/test/"},
        {u"//textures", true, "//textures/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fpManager->SetRoot(LString(c.path)), c.accepted) << c.root;
        EXPECT_EQ(Text(fpManager->GetRoot()), c.root);
    }

    // Relative to the root under the path as its id; a full symbolic path
    // makes a second texture of the same file under the longer id.
    unsigned int relative = fpManager->CreateTexture(LString(u"test/quadrants2x2.tga"));
    unsigned int full = fpManager->CreateTexture(LString(u"//textures/test/quadrants2x2.tga"));
    ASSERT_NE(relative, 0u);
    ASSERT_NE(full, 0u);
    EXPECT_NE(relative, full);
    // The top eight bits hold 120 in both, so the two handles differ in their lower 24 bits.
    EXPECT_EQ(relative >> 24, 120u);
    EXPECT_EQ(full >> 24, 120u);
    EXPECT_EQ(fpManager->GetHandle(LString(u"test/quadrants2x2.tga")), relative);
    LITexture* texture = fpManager->GetTexture(LString(u"//textures/test/quadrants2x2.tga"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, fpManager->GetTexture(full));
    EXPECT_EQ(texture->GetWidth(), 2u);
    EXPECT_NE(texture->GetNativeTexture(), nullptr);
    LString id;
    ASSERT_TRUE(fpManager->GetId(relative, id));
    EXPECT_EQ(Text(id), "test/quadrants2x2.tga");

    // A missing file makes nothing.
    EXPECT_EQ(fpManager->CreateTexture(LString(u"test/missing.tga")), 0u);
    // The failed load must not leave an entry behind, or the id would seem taken.
    EXPECT_EQ(fpManager->GetHandle(LString(u"test/missing.tga")), 0u);
}

TEST_F(TextureTest, RepeatedIds)
{
    fpManager->SetRoot(LString(u"//textures"));
    unsigned int first = fpManager->CreateTexture(LString(u"test/quadrants2x2.tga"));
    ASSERT_NE(first, 0u);
    testlog::Clear();
    // By path and by image: the first handle, silently.
    EXPECT_EQ(fpManager->CreateTexture(LString(u"test/quadrants2x2.tga")), first);
    LImage image;
    const unsigned char pixels[4] = {1, 2, 3, 255};
    ASSERT_TRUE(image.Create(1, 1, 4, 1, pixels, 4));
    // The image is one pixel wide and the file's texture two, but a known id wins and the image
    // goes unused.
    EXPECT_EQ(fpManager->CreateTexture(LString(u"test/quadrants2x2.tga"), &image), first);
    EXPECT_TRUE(LogLines().empty());

    // A caller's texture: a warning, the first handle, and the caller keeps it.
    LTextureDX9* own = new LTextureDX9();
    EXPECT_EQ(fpManager->CreateTexture(LString(u"test/quadrants2x2.tga"), own), first);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("WARNING: ", kManager,
        "CreateTexture failure. Texture id exists: test/quadrants2x2.tga")));
    delete own;
    // The cast picks the overload: a bare nullptr would fit both LImage* and LITexture*.
    EXPECT_EQ(fpManager->CreateTexture(LString(u"nothing"), static_cast<LITexture*>(nullptr)), 0u);
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("ERROR: ", kManager, "Invalid arg.")));

    // A caller's texture under a new id is taken.
    LTextureDX9* taken = new LTextureDX9();
    ASSERT_TRUE(taken->Initialize(nullptr));
    ASSERT_TRUE(taken->CreateTexture(4, 4, 2));
    // From here the manager owns the texture, so the test does not delete it.
    unsigned int handle = fpManager->CreateTexture(LString(u"made"), taken);
    EXPECT_EQ(handle >> 24, 120u);
    EXPECT_EQ(fpManager->GetTexture(handle), taken);
}

TEST_F(TextureTest, ImageWithoutDeviceTextureIsNotKept)
{
    // Wider than the device allows.
    D3DCAPS9 caps;
    ASSERT_EQ(LGraphicsDX9::Get()->GetDirect3D()->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    // One pixel more than the reported limit, so the device has to refuse it whatever adapter runs
    // the test.
    int width = int(caps.MaxTextureWidth) + 1;
    LImage wide;
    std::vector<unsigned char> pixels(size_t(width), 0x80);
    ASSERT_TRUE(wide.Create(width, 1, width, 4, pixels.data(), width));
    testlog::Clear();
    EXPECT_EQ(fpManager->CreateTexture(LString(u"wide"), &wide), 0u);
    std::vector<std::string> lines = LogLines();
    // The texture logs the device's error first and the manager its own last; lines in between are
    // left open.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LTextureDX9.cpp",
        "CreateTexture failure:D3DERR_INVALIDCALL: Invalid call: a parameter is invalid or the call is not allowed now.")));
    EXPECT_THAT(lines.back(), MatchesRegex(testlog::LinePattern("ERROR: ", kManager, "CreateTexture failure.")));
    EXPECT_EQ(fpManager->GetHandle(LString(u"wide")), 0u);

    // The same image at a size the device takes is kept.
    LImage narrow;
    ASSERT_TRUE(narrow.Create(64, 1, 64, 4, pixels.data(), 64));
    // The id is the refused one, which works because the failure left no handle under it. The
    // image takes the first 64 bytes of the same pixels.
    EXPECT_NE(fpManager->CreateTexture(LString(u"wide"), &narrow), 0u);
}

TEST_F(TextureTest, HandleOperations)
{
    fpManager->SetRoot(LString(u"//textures/test"));
    unsigned int a = fpManager->CreateTexture(LString(u"quadrants2x2.tga"));
    unsigned int b = fpManager->CreateTexture(LString(u"gradient32_top.tga"));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    // Lock counting: the last unlock deletes the texture and its handle.
    EXPECT_TRUE(fpManager->LockTexture(a));
    // Refused while the lock is held; the texture must still be there for the unlock that follows.
    EXPECT_FALSE(fpManager->RemoveTexture(a));
    EXPECT_TRUE(fpManager->UnlockTexture(a));
    EXPECT_EQ(fpManager->GetHandle(LString(u"quadrants2x2.tga")), 0u);
    // The retired handle's id went with it.
    LString id;
    EXPECT_FALSE(fpManager->GetId(a, id));
    EXPECT_TRUE(fpManager->GetId(b, id));
    EXPECT_EQ(Text(id), "gradient32_top.tga");

    // Detached textures are the caller's.
    LITexture* detached = nullptr;
    EXPECT_TRUE(fpManager->DetachTexture(LString(u"gradient32_top.tga"), &detached));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->GetHeight(), 2u);
    delete detached;

    unsigned int c = fpManager->CreateTexture(LString(u"quadrants2x2.tga"));
    ASSERT_NE(c, 0u);
    EXPECT_TRUE(fpManager->DestroyTexture(c));
    // DestroyTexture frees the texture but keeps the handle and its id, so RemoveHandle has to
    // follow to give them up.
    EXPECT_EQ(fpManager->GetHandle(LString(u"quadrants2x2.tga")), c);
    EXPECT_TRUE(fpManager->RemoveHandle(c));
    fpManager->DestroyAll();
    EXPECT_FALSE(fpManager->GetId(a, id));
    EXPECT_FALSE(fpManager->GetId(c, id));
}

TEST_F(TextureTest, TexturesMadeAndLetGoLeaveNoBlocks)
{
    // As a sprite does with SetImage and its deletion, and as removing a
    // texture and its handle does. The first round fills what is made once.
    LImage image;
    std::vector<unsigned char> pixels(4 * 4 * 4, 0x80);
    // A row is 4 pixels of 4 bytes, 16, and four rows make the 64 passed last.
    ASSERT_TRUE(image.Create(4, 4, 16, 1, pixels.data(), 64));
    long long blocks = 0;
    for (int round = 0; round < 3; ++round) {
        unsigned int locked = fpManager->CreateTexture(LString(u"made/locked"), &image);
        unsigned int removed = fpManager->CreateTexture(LString(u"made/removed"), &image);
        unsigned int emptied = fpManager->CreateTexture(LString(u"made/emptied"), &image);
        ASSERT_TRUE(locked != 0 && removed != 0 && emptied != 0);
        ASSERT_TRUE(fpManager->LockTexture(locked));
        EXPECT_TRUE(fpManager->UnlockTexture(locked));
        EXPECT_TRUE(fpManager->RemoveTexture(removed));
        EXPECT_TRUE(fpManager->DestroyTexture(emptied));
        EXPECT_TRUE(fpManager->RemoveHandle(LString(u"made/emptied")));
        // Taken once the first round has released its three textures, when one-time allocations
        // are done; a block lost in a later round raises the count above it.
        if (round == 0)
            blocks = LiveBlocks();
        EXPECT_EQ(LiveBlocks(), blocks) << round;
    }
}

TEST_F(TextureTest, PriorityAndMipLevels)
{
    LTextureDX9 texture;
    ASSERT_TRUE(texture.Initialize(nullptr));
    EXPECT_FLOAT_EQ(texture.GetPriority(), 0.5f);
    // Before creation the value is remembered for the creation.
    texture.SetPriority(0.75f);
    ASSERT_TRUE(texture.CreateTexture(8, 4, 1));
    // The device counts in thousandths: 0.75 becomes 750.
    EXPECT_EQ(texture.GetNativeTexture()->GetPriority(), 750u);
    // After creation it goes to the device only.
    EXPECT_TRUE(texture.SetPriority(0.25f));
    EXPECT_EQ(texture.GetNativeTexture()->GetPriority(), 250u);
    // GetPriority still gives the value stored before creation, so from here on it differs from
    // what the device has.
    EXPECT_FLOAT_EQ(texture.GetPriority(), 0.75f);
    testlog::Clear();
    // Takes effect at the next creation, the one from the image below, which is then made with
    // three levels.
    EXPECT_TRUE(texture.SetMipLevels(3));
    EXPECT_THAT(LogLines().back(), MatchesRegex(testlog::LinePattern("WARNING: ", "vexa/Render/LITexture.cpp",
        "SetMipLevels: texture already created.")));

    // Every level of a three-level texture is loaded from the whole image.
    LImage image;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {0x10, 0x20, 0x30, 0xFF});
    ASSERT_TRUE(image.Create(4, 4, 16, 1, pixels.data(), 64));
    ASSERT_TRUE(texture.CreateTexture(&image));
    D3DLOCKED_RECT locked;
    // Levels halve from 4 by 4 to 2 by 2 to 1 by 1, so index 2 is the last. The pixels are all
    // alike, so whatever filter shrinks the image, the byte stays 0x30.
    ASSERT_EQ(texture.GetNativeTexture()->LockRect(2, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<unsigned char*>(locked.pBits)[2], 0x30);
    texture.GetNativeTexture()->UnlockRect(2);
}

TEST_F(TextureTest, TextureCreatorMakesNewObjects)
{
    VEXAObjectManager* objects = VEXAObjectManager::Get();
    LIObject* first = objects->CreateObject(LString(u"texture"), nullptr);
    LIObject* second = objects->CreateObject(LString(u"texture"), nullptr);
    ASSERT_NE(first, nullptr);
    // Two separate objects rather than a shared one, which is why both are deleted below.
    EXPECT_NE(first, second);
    EXPECT_THAT(Text(first->ToString()), ::testing::StartsWith("[LTextureDX9 <"));
    delete first;
    delete second;
}

class TextureWithoutDeviceTest : public GraphicsTest
{
protected:
    // Stands in for GraphicsTest::SetUp without calling it, and the false leaves out the device.
    // No sample roots are mounted either, so the test builds its image from memory.
    void SetUp() override { SetUpGraphics(false); }
};

TEST_F(TextureWithoutDeviceTest, NothingIsMade)
{
    LTextureDX9 texture;
    testlog::Clear();
    EXPECT_FALSE(texture.Initialize(nullptr));
    EXPECT_FALSE(texture.CreateTexture(4, 4, 1));
    std::vector<std::string> lines = LogLines();
    // One line for each of the two failed calls: CreateTexture after a failed Initialize does not
    // crash but logs its own reason.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LTextureDX9.cpp",
        "Initialize failure. Could not get D3DDevice.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Render/LTextureDX9.cpp",
        "CreateTexture failure. No D3DDevice found.")));

    LImage image;
    const unsigned char pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(image.Create(1, 1, 4, 1, pixel, 4));
    EXPECT_EQ(LTextureManager::Get()->CreateTexture(LString(u"x"), &image), 0u);
}

} // namespace VEXA_FILE_NAMESPACE

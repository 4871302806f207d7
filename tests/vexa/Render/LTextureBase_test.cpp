// The texture base class as every back end inherits it, and the textured
// vertex of the 2-D sprites.
#include "TestLog.h"

#include "Render/LITexture.h"
#include "Render/LVertexTex.h"

#include <gmock/gmock.h>

#include <cstring>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// A back end whose device texture is a made-up address; it releases it
// (clears the pointer) only when told to.
class FakeTexture : public LITexture
{
public:
    // Runs before the base destructor, which is where a pointer still set gets reported; with
    // fReleases false it is left set for that check.
    ~FakeTexture() override
    {
        if (fReleases)
            fpTexture = nullptr;
    }
    bool Initialize(void*) override { return true; }
    // Leaves the image unread and makes a fixed 4 by 2 texture.
    bool CreateTexture(LImage*) override { return CreateTexture(4, 2, 1); }
    bool CreateTexture(int aWidth, int aHeight, int) override
    {
        // The address of the object's own fDevice: not null, which is what the tests look at, but
        // no real interface, so nothing may be called through it.
        fpTexture = reinterpret_cast<IDirect3DTexture9*>(&fDevice);
        fWidth = unsigned(aWidth);
        fHeight = unsigned(aHeight);
        return true;
    }
    bool SetPriority(float aPriority) override
    {
        fPriority = aPriority;
        return true;
    }
    unsigned int MipLevels() const { return fMipLevels; }

    bool fReleases = true;
    int fDevice = 0;
};

class TextureBaseTest : public LogTest
{
};

TEST_F(TextureBaseTest, NewTextureAndMipLevels)
{
    FakeTexture texture;
    EXPECT_EQ(texture.GetWidth(), 0u);
    EXPECT_EQ(texture.GetHeight(), 0u);
    EXPECT_FLOAT_EQ(texture.GetPriority(), 0.5f);
    EXPECT_EQ(texture.GetNativeTexture(), nullptr);
    EXPECT_EQ(texture.MipLevels(), 1u);

    // Before creation: stored silently.
    EXPECT_TRUE(texture.SetMipLevels(3));
    EXPECT_EQ(texture.MipLevels(), 3u);
    EXPECT_TRUE(LogLines().empty());

    // After creation: stored, with a warning.
    ASSERT_TRUE(texture.CreateTexture(8, 4, 1));
    EXPECT_EQ(texture.GetWidth(), 8u);
    EXPECT_NE(texture.GetNativeTexture(), nullptr);
    // The call still returns true; the log line is what tells that the texture already exists.
    EXPECT_TRUE(texture.SetMipLevels(4));
    EXPECT_EQ(texture.MipLevels(), 4u);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("WARNING: ", "vexa/Render/LITexture.cpp",
        "SetMipLevels: texture already created."))));
}

TEST_F(TextureBaseTest, DeviceTextureLeftBehindIsReported)
{
    // Both rounds do the same but for fReleases, so the error line has to come from the pointer
    // left set.
    for (bool releases : {true, false}) {
        testlog::Clear();
        {
            // Lives in its own block so that its destructor has run before the log is read.
            FakeTexture texture;
            texture.fReleases = releases;
            texture.CreateTexture(2, 2, 1);
        }
        if (releases)
            EXPECT_TRUE(LogLines().empty());
        else
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ",
                "vexa/Render/LITexture.cpp", "Derived class failed to delete fpTexture."))));
    }
}

TEST(VertexTex, KeepsItsFiveFloatsInOrder)
{
    const LVertexTex vertex(1, 2, 3, 0.5f, 0.25f);
    float stored[5];
    // Copies the raw 20 bytes, so members that were reordered or padded would show here even
    // though u and v still read correctly by name.
    std::memcpy(stored, &vertex, sizeof stored);
    EXPECT_THAT(stored, ElementsAre(1.0f, 2.0f, 3.0f, 0.5f, 0.25f));
    EXPECT_EQ(vertex.u, 0.5f);
    EXPECT_EQ(vertex.v, 0.25f);
}

} // namespace VEXA_FILE_NAMESPACE

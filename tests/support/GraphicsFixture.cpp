/*
 * Brings the graphics services up for a test, takes them down again and reads single pixels back.
 * SetUpGraphics registers the creators before it asks for the platform, and opens the device only
 * on request. Pixel needs that device and a frame that was really drawn.
 */
#include "GraphicsFixture.h"

#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LRasterizerDX9Creator.h"
#include "Render/LTextureDX9Creator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "testing.h"

LPlatformParams ProgramParams()
{
    LPlatformParams params;
    params.name = LString(u"Test");
    params.width = 800;
    params.height = 600;
    params.bitsPerPixel = 32;
    params.windowed = 0;
    params.showCommand = 1;
    return params;
}

void GraphicsTest::SetUpGraphics(bool aWithDevice, LIObjectCreator* apCapabilities)
{
    ServiceTest::SetUp();
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LRasterizerCreatorDX9());
    registry->AddCreator(LNEW LTextureDX9Creator());
    registry->AddCreator(apCapabilities != nullptr ? apCapabilities : LNEW LDeviceCapabilitiesDX9Creator());
    registry->AddCreator(LNEW LPlatformPCDX9Creator());
    fParams = ProgramParams();
    // Without a device fpPlatform stays null, which the delete in TearDown accepts; fParams is
    // filled by now either way.
    if (!aWithDevice)
        return;
    fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    ASSERT_NE(fpPlatform, nullptr);
    ASSERT_TRUE(fpPlatform->Init(fParams));
}

void GraphicsTest::TearDown()
{
    // As at shut-down: the platform with its device first, then the
    // services, whose device buffers and textures outlive the device object.
    delete fpPlatform;
    fpPlatform = nullptr;
    ServiceTest::TearDown();
}

uint32_t GraphicsTest::Pixel(int aX, int aY)
{
    if (compat::testing::DrawingSkipped()) {
        // Once a test: its other reads fail alike.
        static const ::testing::TestInfo* sReported = nullptr;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (test != sReported)
            ADD_FAILURE() << "pixel (" << aX << ", " << aY << ") read from a frame that was not drawn: run the "
                          << "frame through lazydrawing::Drawn (LazyDrawing.h; the shell's tests: DrawnFrame)";
        sReported = test;
        // A pixel read below leaves the top byte zero, so this value can match no colour.
        return 0xDEADBEEF;
    }
    IDirect3DSurface9* surface = LGraphicsDX9::Get()->GetBackBuffer();
    // Right and bottom are exclusive, so this covers one pixel and pBits points straight at it.
    RECT rect{aX, aY, aX + 1, aY + 1};
    D3DLOCKED_RECT locked;
    if (FAILED(surface->LockRect(&locked, &rect, D3DLOCK_READONLY)))
        return 0xDEADBEEF;
    const BYTE* p = static_cast<const BYTE*>(locked.pBits);
    // The bytes lie as blue, green, red: 10 20 30 in memory gives 0x302010.
    uint32_t pixel = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    surface->UnlockRect();
    return pixel;
}

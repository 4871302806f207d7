// A device made after another one ended takes the OpenGL context that one
// left, where contexts are kept (the test programs keep them): it must find
// the context as a new one starts, whatever the device before it drew and
// whatever a test did through OpenGL itself, or one test's drawing would
// change the next one's.
#include "DeviceFixture.h"
#include "d3d9/gl.h"
#include "testing.h"

#include <map>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Every state read, by name. Object names are read only as bound or not:
// a kept context hands out other names than a new one.
using GlState = std::map<std::string, std::vector<double>>;

GlState ReadState()
{
    GlState state;
    struct Number
    {
        const char* fName;
        GLenum fValue;
        int fCount;
    };
    static const Number kNumbers[] = {
        {"DEPTH_FUNC", GL_DEPTH_FUNC, 1},
        {"DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1},
        {"DEPTH_RANGE", GL_DEPTH_RANGE, 2},
        {"DEPTH_CLEAR_VALUE", GL_DEPTH_CLEAR_VALUE, 1},
        {"STENCIL_FUNC", GL_STENCIL_FUNC, 1},
        {"STENCIL_REF", GL_STENCIL_REF, 1},
        {"STENCIL_VALUE_MASK", GL_STENCIL_VALUE_MASK, 1},
        {"STENCIL_FAIL", GL_STENCIL_FAIL, 1},
        {"STENCIL_PASS_DEPTH_FAIL", GL_STENCIL_PASS_DEPTH_FAIL, 1},
        {"STENCIL_PASS_DEPTH_PASS", GL_STENCIL_PASS_DEPTH_PASS, 1},
        {"STENCIL_WRITEMASK", GL_STENCIL_WRITEMASK, 1},
        {"STENCIL_BACK_FUNC", GL_STENCIL_BACK_FUNC, 1},
        {"STENCIL_BACK_REF", GL_STENCIL_BACK_REF, 1},
        {"STENCIL_BACK_VALUE_MASK", GL_STENCIL_BACK_VALUE_MASK, 1},
        {"STENCIL_BACK_FAIL", GL_STENCIL_BACK_FAIL, 1},
        {"STENCIL_BACK_PASS_DEPTH_FAIL", GL_STENCIL_BACK_PASS_DEPTH_FAIL, 1},
        {"STENCIL_BACK_PASS_DEPTH_PASS", GL_STENCIL_BACK_PASS_DEPTH_PASS, 1},
        {"STENCIL_BACK_WRITEMASK", GL_STENCIL_BACK_WRITEMASK, 1},
        {"STENCIL_CLEAR_VALUE", GL_STENCIL_CLEAR_VALUE, 1},
        {"BLEND_SRC_RGB", GL_BLEND_SRC_RGB, 1},
        {"BLEND_DST_RGB", GL_BLEND_DST_RGB, 1},
        {"BLEND_SRC_ALPHA", GL_BLEND_SRC_ALPHA, 1},
        {"BLEND_DST_ALPHA", GL_BLEND_DST_ALPHA, 1},
        {"BLEND_EQUATION_RGB", GL_BLEND_EQUATION_RGB, 1},
        {"BLEND_EQUATION_ALPHA", GL_BLEND_EQUATION_ALPHA, 1},
        {"BLEND_COLOR", GL_BLEND_COLOR, 4},
        {"COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4},
        {"COLOR_CLEAR_VALUE", GL_COLOR_CLEAR_VALUE, 4},
        {"CULL_FACE_MODE", GL_CULL_FACE_MODE, 1},
        {"FRONT_FACE", GL_FRONT_FACE, 1},
        {"POLYGON_MODE", GL_POLYGON_MODE, 2},
        {"SHADE_MODEL", GL_SHADE_MODEL, 1},
        {"PROVOKING_VERTEX", GL_PROVOKING_VERTEX, 1},
        {"VIEWPORT", GL_VIEWPORT, 4},
        {"SCISSOR_BOX", GL_SCISSOR_BOX, 4},
        {"ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, 1},
        {"PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1},
        {"PACK_ROW_LENGTH", GL_PACK_ROW_LENGTH, 1},
        {"PACK_SKIP_ROWS", GL_PACK_SKIP_ROWS, 1},
        {"PACK_SKIP_PIXELS", GL_PACK_SKIP_PIXELS, 1},
        {"UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1},
        {"UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, 1},
        {"UNPACK_SKIP_ROWS", GL_UNPACK_SKIP_ROWS, 1},
        {"UNPACK_SKIP_PIXELS", GL_UNPACK_SKIP_PIXELS, 1},
        {"LINE_WIDTH", GL_LINE_WIDTH, 1},
        {"POINT_SIZE", GL_POINT_SIZE, 1},
        {"POLYGON_OFFSET_FACTOR", GL_POLYGON_OFFSET_FACTOR, 1},
        {"POLYGON_OFFSET_UNITS", GL_POLYGON_OFFSET_UNITS, 1},
        {"LOGIC_OP_MODE", GL_LOGIC_OP_MODE, 1},
        {"SAMPLE_COVERAGE_VALUE", GL_SAMPLE_COVERAGE_VALUE, 1},
        {"ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC, 1},
        {"ALPHA_TEST_REF", GL_ALPHA_TEST_REF, 1},
    };
    for (const Number& number : kNumbers) {
        double values[4] = {};
        glGetDoublev(number.fValue, values);
        state[number.fName].assign(values, values + number.fCount);
    }

    struct Capability
    {
        const char* fName;
        GLenum fValue;
    };
    static const Capability kCapabilities[] = {
        {"DEPTH_TEST", GL_DEPTH_TEST},
        {"STENCIL_TEST", GL_STENCIL_TEST},
        {"BLEND", GL_BLEND},
        {"CULL_FACE", GL_CULL_FACE},
        {"SCISSOR_TEST", GL_SCISSOR_TEST},
        {"DITHER", GL_DITHER},
        {"POLYGON_OFFSET_FILL", GL_POLYGON_OFFSET_FILL},
        {"COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP},
        {"SAMPLE_COVERAGE", GL_SAMPLE_COVERAGE},
        {"SAMPLE_ALPHA_TO_COVERAGE", GL_SAMPLE_ALPHA_TO_COVERAGE},
        {"MULTISAMPLE", GL_MULTISAMPLE},
        {"ALPHA_TEST", GL_ALPHA_TEST},
        {"TEXTURE_2D", GL_TEXTURE_2D},
        {"LIGHTING", GL_LIGHTING},
        {"VERTEX_PROGRAM_POINT_SIZE", GL_VERTEX_PROGRAM_POINT_SIZE},
    };
    for (const Capability& capability : kCapabilities)
        state[std::string("enabled ") + capability.fName] = {double(glIsEnabled(capability.fValue))};

    static const Capability kBindings[] = {
        {"CURRENT_PROGRAM", GL_CURRENT_PROGRAM},
        {"TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D},
        {"ARRAY_BUFFER_BINDING", GL_ARRAY_BUFFER_BINDING},
        {"ELEMENT_ARRAY_BUFFER_BINDING", GL_ELEMENT_ARRAY_BUFFER_BINDING},
        {"RENDERBUFFER_BINDING", GL_RENDERBUFFER_BINDING},
        {"DRAW_FRAMEBUFFER_BINDING", GL_DRAW_FRAMEBUFFER_BINDING},
        {"READ_FRAMEBUFFER_BINDING", GL_READ_FRAMEBUFFER_BINDING},
    };
    for (const Capability& binding : kBindings) {
        GLint name = 0;
        glGetIntegerv(binding.fValue, &name);
        state[std::string("bound ") + binding.fName] = {double(name != 0)};
    }

    // The window's own framebuffer's read and draw buffers.
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint readBuffer = 0, drawBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    state["window READ_BUFFER"] = {double(readBuffer)};
    state["window DRAW_BUFFER"] = {double(drawBuffer)};
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));

    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) {
        const std::string name = "attribute " + std::to_string(i) + " ";
        static const Capability kAttributeValues[] = {
            {"ENABLED", GL_VERTEX_ATTRIB_ARRAY_ENABLED},
            {"SIZE", GL_VERTEX_ATTRIB_ARRAY_SIZE},
            {"STRIDE", GL_VERTEX_ATTRIB_ARRAY_STRIDE},
            {"TYPE", GL_VERTEX_ATTRIB_ARRAY_TYPE},
            {"NORMALIZED", GL_VERTEX_ATTRIB_ARRAY_NORMALIZED},
        };
        for (const Capability& value : kAttributeValues) {
            GLint read = 0;
            glGetVertexAttribiv(GLuint(i), value.fValue, &read);
            state[name + value.fName] = {double(read)};
        }
        GLint buffer = 0;
        glGetVertexAttribiv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        state[name + "bound BUFFER"] = {double(buffer != 0)};
        void* pointer = nullptr;
        glGetVertexAttribPointerv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        state[name + "POINTER"] = {double(reinterpret_cast<uintptr_t>(pointer))};
        double current[4] = {};
        glGetVertexAttribdv(GLuint(i), GL_CURRENT_VERTEX_ATTRIB, current);
        state[name + "CURRENT"].assign(current, current + 4);
    }
    state["error"] = {double(glGetError())};
    return state;
}

class KeptContextTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        // The first device makes its context anew.
        compat::testing::KeepContexts(false);
        DeviceTest::SetUp();
    }
    void TearDown() override
    {
        DeviceTest::TearDown();
        compat::testing::KeepContexts(true);
    }

    // Draws and reads with every state the device sets changed, and sets
    // what the tests' own OpenGL calls set.
    void DrawWithEveryStateChanged()
    {
        const std::pair<D3DRENDERSTATETYPE, DWORD> kStates[] = {
            {D3DRS_ZFUNC, D3DCMP_GREATER},
            {D3DRS_ZWRITEENABLE, FALSE},
            {D3DRS_STENCILENABLE, TRUE},
            {D3DRS_TWOSIDEDSTENCILMODE, TRUE},
            {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
            {D3DRS_STENCILREF, 3},
            {D3DRS_STENCILMASK, 0x0F},
            {D3DRS_STENCILFAIL, D3DSTENCILOP_INCR},
            {D3DRS_STENCILZFAIL, D3DSTENCILOP_DECR},
            {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE},
            {D3DRS_CCW_STENCILFUNC, D3DCMP_LESS},
            {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_INVERT},
            {D3DRS_ALPHABLENDENABLE, TRUE},
            {D3DRS_SRCBLEND, D3DBLEND_BLENDFACTOR},
            {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
            {D3DRS_BLENDFACTOR, 0x80402010},
            {D3DRS_CULLMODE, D3DCULL_CW},
            {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
            {D3DRS_SHADEMODE, D3DSHADE_FLAT},
            {D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED},
            {D3DRS_TEXTUREFACTOR, 0x40FF00FF},
            {D3DRS_LIGHTING, TRUE},
            {D3DRS_AMBIENT, 0xFF202020},
        };
        for (const auto& state : kStates)
            ASSERT_EQ(fpDevice->SetRenderState(state.first, state.second), D3D_OK);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_POINT;
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
        light.Range = 100;
        light.Attenuation0 = 1;
        fpDevice->SetLight(0, &light);
        fpDevice->LightEnable(0, TRUE);
        D3DVIEWPORT9 viewport{10, 20, 300, 200, 0.25f, 0.75f};
        fpDevice->SetViewport(&viewport);

        fpDevice->SetTexture(0, MakeTexture(2, 2, D3DFMT_A8R8G8B8, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}));
        const std::vector<float> square = {0, 0, 0, 0, 0, 10, 0, 0, 1, 0, 0, 10, 0, 0, 1, 10, 10, 0, 1, 1};
        ASSERT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
        const std::vector<float> lit = {0, 0, 0, 0, 0, -1, 1, 1, 0, 0, 10, 0, 0, 0, 0, -1, 1, 0, 1, 0,
            0, 10, 0, 0, 0, -1, 1, 0, 0, 1};
        ASSERT_EQ(DrawIndexed(kFvfNormalColour, lit, {0, 1, 2}, D3DPT_TRIANGLELIST, 1), D3D_OK);
        const D3DRECT rects[] = {{1, 1, 5, 5}};
        fpDevice->Clear(1, rects, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF123456, 0.5f, 7);

        // The back buffer locked for writing, presented, and the window read.
        IDirect3DSurface9* surface = nullptr;
        ASSERT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
        D3DLOCKED_RECT locked;
        RECT rect{3, 4, 50, 60};
        ASSERT_EQ(surface->LockRect(&locked, &rect, 0), D3D_OK);
        surface->UnlockRect();
        surface->Release();
        ASSERT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        compat::testing::PresentedPixel(Window(), 5, 5);

        // What the tests set through OpenGL themselves: a framebuffer of
        // their own over a texture, blitted.
        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 4, 4, 0, 0, 4, 4, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
};

TEST_F(KeptContextTest, ADeviceTakesTheContextLeftAsANewContextStarts)
{
    const GlState fresh = ReadState();

    // A second device, made anew as well, draws with every state changed;
    // its context is kept when it ends...
    ReleaseDevice();
    compat::testing::KeepContexts(true);
    ASSERT_TRUE(MakeDevice());
    const int taken = compat::testing::KeptContextsTaken();
    DrawWithEveryStateChanged();
    ReleaseDevice();

    // ...and the third one takes it.
    ASSERT_TRUE(MakeDevice());
    EXPECT_EQ(compat::testing::KeptContextsTaken(), taken + 1);
    const GlState kept = ReadState();
    for (const auto& entry : fresh)
        EXPECT_EQ(kept.at(entry.first), entry.second) << entry.first;
}

} // namespace VEXA_FILE_NAMESPACE

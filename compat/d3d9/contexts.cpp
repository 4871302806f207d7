#include "d3d9/contexts.h"

#include "d3d9/gl.h"
#include "d3d9/testing.h"

#include <cstring>
#include <initializer_list>
#include <map>

namespace {

// The states a new context starts with that depend on its first window:
// the window framebuffer's read and draw buffers, and the stencil masks
// (all the stencil buffer's bits).
struct FirstState
{
    GLint fReadBuffer = GL_BACK;
    GLint fDrawBuffer = GL_BACK;
    GLint fValueMask[2] = {};
    GLint fWriteMask[2] = {};
};

bool sKeep = false;
int sTaken = 0;
SDL_GLContext sKept = nullptr;
// Each live context's first state.
std::map<SDL_GLContext, FirstState> sFirstStates;

FirstState ReadFirstState()
{
    FirstState state;
    glGetIntegerv(GL_READ_BUFFER, &state.fReadBuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &state.fDrawBuffer);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &state.fValueMask[0]);
    glGetIntegerv(GL_STENCIL_BACK_VALUE_MASK, &state.fValueMask[1]);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &state.fWriteMask[0]);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &state.fWriteMask[1]);
    return state;
}

void DeleteContext(SDL_GLContext apContext)
{
    sFirstStates.erase(apContext);
    SDL_GL_DeleteContext(apContext);
}

// Contexts are kept only under the offscreen driver: its windows all take
// the one configuration, so a context goes with any of them.
bool KeepsOnThisDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0;
}

// Sets every state that the stand-in, or a test's own OpenGL calls, may
// change back to the value the context started with. The viewport and the
// scissor box are set when the context is taken (they start as the first
// window's drawable).
void ResetState(const FirstState& aFirst)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glReadBuffer(GLenum(aFirst.fReadBuffer));
    glDrawBuffer(GLenum(aFirst.fDrawBuffer));

    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLuint i = 0; i < GLuint(attributes); ++i)
    {
        glDisableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttrib4f(i, 0.0f, 0.0f, 0.0f, 1.0f);
    }

    for (GLenum capability : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST})
        glDisable(capability);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDepthRange(0.0, 1.0);
    glClearDepth(1.0);
    glStencilFuncSeparate(GL_FRONT, GL_ALWAYS, 0, GLuint(aFirst.fValueMask[0]));
    glStencilFuncSeparate(GL_BACK, GL_ALWAYS, 0, GLuint(aFirst.fValueMask[1]));
    glStencilOpSeparate(GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMaskSeparate(GL_FRONT, GLuint(aFirst.fWriteMask[0]));
    glStencilMaskSeparate(GL_BACK, GLuint(aFirst.fWriteMask[1]));
    glClearStencil(0);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glProvokingVertex(GL_LAST_VERTEX_CONVENTION);

    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (GLenum name : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_UNPACK_ROW_LENGTH,
             GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS})
        glPixelStorei(name, 0);

    // A new context has no error recorded.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

} // namespace

namespace compat::testing {

void KeepContexts(bool aOn)
{
    sKeep = aOn;
    if (!aOn && sKept != nullptr)
    {
        DeleteContext(sKept);
        sKept = nullptr;
    }
}

int KeptContextsTaken()
{
    return sTaken;
}

} // namespace compat::testing

namespace compat::d3d9 {

SDL_GLContext MakeContext(SDL_Window* apWindow)
{
    if (sKept != nullptr)
    {
        SDL_GLContext kept = sKept;
        sKept = nullptr;
        if (SDL_GL_MakeCurrent(apWindow, kept) == 0)
        {
            // A context made current for the first time takes its window's
            // drawable as viewport and scissor box.
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(apWindow, &width, &height);
            glViewport(0, 0, width, height);
            glScissor(0, 0, width, height);
            ++sTaken;
            return kept;
        }
        DeleteContext(kept);
    }
    SDL_GLContext context = SDL_GL_CreateContext(apWindow);
    if (context == nullptr)
        return nullptr;
    SDL_GL_MakeCurrent(apWindow, context);
    sFirstStates[context] = ReadFirstState();
    return context;
}

void EndContext(SDL_Window* apWindow, SDL_GLContext apContext)
{
    if (sKeep && sKept == nullptr && apWindow != nullptr && KeepsOnThisDriver()
        && SDL_GL_MakeCurrent(apWindow, apContext) == 0)
    {
        ResetState(sFirstStates[apContext]);
        SDL_GL_MakeCurrent(apWindow, nullptr);
        sKept = apContext;
        return;
    }
    SDL_GL_MakeCurrent(apWindow, nullptr);
    DeleteContext(apContext);
}

} // namespace compat::d3d9

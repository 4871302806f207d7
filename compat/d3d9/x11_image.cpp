/*
 * Shows a picture in an X11 window through memory shared with the X server. Prepare keeps,
 * replaces or refuses the picture, and Make does the checks and the setup. The caller then calls
 * WaitTaken, writes the pixels and calls Show, once per frame. fSent links the two: Show sets it,
 * and WaitTaken waits only while it is set. Release undoes a complete picture as well as one that
 * Make left half built.
 */
#include "d3d9/x11_image.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace compat::d3d9 {

struct X11Image::Segment
{
    XShmSegmentInfo fInfo{};
};

namespace {

// Set while the server is asked to attach the shared memory: a server that
// cannot (another machine's) answers with an error, which must not reach
// Xlib's default handler (it ends the process).
bool sAttachFailed = false;

int OnAttachError(Display*, XErrorEvent*)
{
    sAttachFailed = true;
    return 0;
}

} // namespace

bool X11Image::Prepare(SDL_Window* apWindow, int aWidth, int aHeight)
{
    // The last window refused is remembered, so that the checks in Make are not repeated at each
    // present. Release leaves fpRefused alone.
    if (apWindow == nullptr || apWindow == fpRefused || aWidth <= 0 || aHeight <= 0)
        return false;
    if (apWindow == fpWindow && aWidth == fWidth && aHeight == fHeight && fpPixels != nullptr)
        return true;
    // Make overwrites the fields without freeing what they hold, so the old picture has to go
    // first.
    Release();
    if (Make(apWindow, aWidth, aHeight))
        return true;
    Release();
    fpRefused = apWindow;
    return false;
}

bool X11Image::Make(SDL_Window* apWindow, int aWidth, int aHeight)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to know its layout, so it must be filled in before
    // SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (driver == nullptr || std::strcmp(driver, "x11") != 0 || SDL_GetWindowWMInfo(apWindow, &info) != SDL_TRUE
        || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    // Shared memory only reaches a server on this machine.
    const char* name = DisplayString(display);
    // Display names such as ":0" and "unix:0" pass; "host:0" is refused.
    if (name == nullptr || !(name[0] == ':' || std::strncmp(name, "unix:", 5) == 0) || XShmQueryExtension(display) == False)
        return false;
    XWindowAttributes attributes;
    // These masks place a pixel as 0xRRGGBB in a 32-bit value, which lets the caller write plain
    // uint32_t values without converting them.
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 || attributes.visual == nullptr
        || attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00
        || attributes.visual->blue_mask != 0xFF || (attributes.depth != 24 && attributes.depth != 32))
        return false;

    // From here on the fields record what exists, so a later failure can simply return false and
    // leave the cleaning up to Release in Prepare.
    fpWindow = apWindow;
    fpDisplay = display;
    fWindow = info.info.x11.window;
    fWidth = aWidth;
    fHeight = aHeight;
    fpSegment = new Segment();
    XShmSegmentInfo& segment = fpSegment->fInfo;
    // 0 can be a real segment id, so -1 marks that there is none.
    segment.shmid = -1;
    XImage* image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &segment,
        unsigned(aWidth), unsigned(aHeight));
    fpImage = image;
    if (image == nullptr || image->bits_per_pixel != 32 || image->byte_order != LSBFirst
        || image->bytes_per_line % 4 != 0)
        return false;
    segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(aHeight), IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return false;
    void* memory = shmat(segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1))
    {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        segment.shmid = -1;
        return false;
    }
    segment.shmaddr = image->data = static_cast<char*>(memory);
    segment.readOnly = False;
    // Lets the server answer all earlier requests first, so that their errors still go to the
    // previous handler and are not taken for a failed attach.
    XSync(display, False);
    sAttachFailed = false;
    XErrorHandler previous = XSetErrorHandler(OnAttachError);
    const bool attached = XShmAttach(display, &segment) != False;
    // XShmAttach only queues the request; this waits for the server's verdict while OnAttachError
    // is still installed.
    XSync(display, False);
    XSetErrorHandler(previous);
    // Removed now, the memory goes when both sides have let it go, however
    // the program ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || sAttachFailed)
    {
        shmdt(segment.shmaddr);
        // With the address and id cleared, Release does not detach a segment the server never
        // attached.
        segment.shmaddr = image->data = nullptr;
        segment.shmid = -1;
        return false;
    }
    fpGc = XCreateGC(display, fWindow, 0, nullptr);
    fpPixels = reinterpret_cast<uint32_t*>(segment.shmaddr);
    // Counted in pixels, not bytes: 2560 bytes per line give a pitch of 640.
    fPitch = image->bytes_per_line / 4;
    return fpGc != nullptr;
}

void X11Image::Show()
{
    if (fpPixels == nullptr)
        return;
    Display* display = static_cast<Display*>(fpDisplay);
    XShmPutImage(display, fWindow, static_cast<GC>(fpGc), static_cast<XImage*>(fpImage), 0, 0, 0, 0, unsigned(fWidth),
        unsigned(fHeight), False);
    XFlush(display);
    fSent = true;
}

void X11Image::WaitTaken()
{
    if (!fSent)
        return;
    // The server handles a connection's requests in order, so once it answers this one it has
    // finished copying the picture.
    XSync(static_cast<Display*>(fpDisplay), False);
    fSent = false;
}

void X11Image::Release()
{
    WaitTaken();
    Display* display = static_cast<Display*>(fpDisplay);
    // Both conditions hold only after the attach succeeded, since each failure in Make leaves the
    // id at -1.
    if (fpSegment != nullptr && fpSegment->fInfo.shmaddr != nullptr && fpSegment->fInfo.shmid >= 0)
    {
        XShmDetach(display, &fpSegment->fInfo);
        XSync(display, False);
        shmdt(fpSegment->fInfo.shmaddr);
    }
    if (fpGc != nullptr)
        XFreeGC(display, static_cast<GC>(fpGc));
    if (fpImage != nullptr)
    {
        XImage* image = static_cast<XImage*>(fpImage);
        // The pixels lay in the shared memory detached above, so the image must not keep a pointer
        // to them.
        image->data = nullptr;
        XDestroyImage(image);
    }
    delete fpSegment;
    fpSegment = nullptr;
    fpGc = nullptr;
    fpImage = nullptr;
    fpPixels = nullptr;
    fpDisplay = nullptr;
    fpWindow = nullptr;
    fWindow = 0;
    fPitch = 0;
    fWidth = fHeight = 0;
    fSent = false;
}

} // namespace compat::d3d9

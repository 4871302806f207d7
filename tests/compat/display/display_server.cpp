#include "display_server.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

std::vector<std::string> sStrayErrors;

int RecordError(Display*, XErrorEvent* apError)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d on 0x%lx", int(apError->error_code), apError->resourceid);
    sStrayErrors.push_back(text);
    return 0;
}

} // namespace

namespace displaytest {

const xtest::VirtualDisplay& Server()
{
    static std::unique_ptr<xtest::VirtualDisplay> sServer;
    if (sServer == nullptr)
    {
        XSetErrorHandler(RecordError);
        sServer = std::make_unique<xtest::VirtualDisplay>(kScreenWidth, kScreenHeight);
    }
    return *sServer;
}

std::vector<std::string> TakeStrayXErrors()
{
    std::vector<std::string> errors;
    errors.swap(sStrayErrors);
    return errors;
}

} // namespace displaytest

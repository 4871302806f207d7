// The virtual X server of the display tests, shared by every test of the
// program, and the X errors that nothing in the program took.
#pragma once

#include "VirtualDisplay.h"

#include <string>
#include <vector>

namespace displaytest {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The server, started on first use and kept for the process: the window
// layer connects to one display for the process's life, so every test (and
// a repeated run of one) finds it still there. Its name is empty when it did
// not start (its failure says why).
// The first call also installs the process's first X error handler (before
// SDL's video start-up, which passes on to it the errors it does not take),
// so that an X error that nothing took is recorded instead of ending the
// test program.
const xtest::VirtualDisplay& Server();

// The X errors recorded since the last call, each as "<error code> on
// <resource id in hexadecimal>".
std::vector<std::string> TakeStrayXErrors();

} // namespace displaytest

// Inside the platform stand-in only: appends a call's name to the trace a
// test asked for (compat::testing::TraceCalls); does nothing otherwise.
#pragma once

#include <string>

namespace compat::win32 {

void TraceCall(const std::string& aCall);

} // namespace compat::win32

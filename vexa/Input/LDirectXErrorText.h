// The text that failure lines of the DirectX back ends end with: a result
// code's symbolic name, ": " and its description, from the platform's
// DirectX error-text library.
#pragma once

#include "container/LString.h"

#include <cstdint>

LString LDirectXErrorText(std::int32_t aResult);

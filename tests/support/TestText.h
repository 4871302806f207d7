// LString as std::string for comparisons and failure messages in tests:
// each UTF-16 unit becomes the byte of its low 8 bits, as the engine
// narrows text when it writes it.
#pragma once

#include "container/LString.h"

#include <string>

inline std::string Narrow(const LString& aText)
{
    std::string text;
    for (int i = 0; i < aText.GetLength(); ++i)
        text += static_cast<char>(aText.GetChars()[i]);
    return text;
}

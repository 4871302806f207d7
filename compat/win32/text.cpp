/*
 * Converts text between UTF-16 or Latin-1 and UTF-8, going through whole code points. The two
 * functions towards the host read zero-terminated input, return an empty string for null and
 * encode with AppendUtf8. The two in the other direction run DecodeUtf8 first, then fit each code
 * point into their own units.
 */
#include "win32/text.h"

namespace {

void AppendUtf8(std::string& aOut, char32_t aCode)
{
    if (aCode < 0x80) {
        aOut += static_cast<char>(aCode);
    } else if (aCode < 0x800) {
        aOut += static_cast<char>(0xC0 | (aCode >> 6));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else if (aCode < 0x10000) {
        aOut += static_cast<char>(0xE0 | (aCode >> 12));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (aCode >> 18));
        aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
}

// Decodes UTF-8; a byte that starts no well-formed sequence stands for
// itself (Latin-1).
std::u32string DecodeUtf8(const std::string& aText)
{
    std::u32string codes;
    std::size_t i = 0;
    while (i < aText.size()) {
        unsigned char lead = static_cast<unsigned char>(aText[i]);
        std::size_t extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask loses one payload bit per extra byte: for C3 A9 it is 0x1F, leaving 0x03, and
        // the loop makes (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = lead & (0x3F >> extra);
        // ASCII has no extra bytes, so it also takes the branch below that copies the byte.
        bool ok = extra > 0 && i + extra < aText.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(aText[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (ok) {
            codes += code;
            i += extra + 1;
        } else {
            codes += static_cast<char32_t>(lead);
            // Only the lead is consumed, so the byte after it is tried as a new start.
            ++i;
        }
    }
    return codes;
}

} // namespace

namespace compat {

std::string WideToHost(const WCHAR* apText)
{
    std::string out;
    if (apText == nullptr)
        return out;
    for (std::size_t i = 0; apText[i] != 0; ++i) {
        char32_t code = apText[i];
        // The unit read ahead is at worst the terminating zero, which fails the range test; an
        // unpaired surrogate is then encoded by itself.
        if (code >= 0xD800 && code < 0xDC00 && apText[i + 1] >= 0xDC00 && apText[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (apText[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string AnsiToHost(const char* apText)
{
    std::string out;
    if (apText == nullptr)
        return out;
    // Without the unsigned cast, a signed char such as 0xE9 would sign-extend into a huge code.
    for (std::size_t i = 0; apText[i] != 0; ++i)
        AppendUtf8(out, static_cast<unsigned char>(apText[i]));
    return out;
}

std::u16string HostToWide(const std::string& aText)
{
    std::u16string out;
    for (char32_t code : DecodeUtf8(aText)) {
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string HostToAnsi(const std::string& aText)
{
    std::string out;
    // One '?' replaces a whole code point, however many UTF-8 bytes it had.
    for (char32_t code : DecodeUtf8(aText))
        out += code < 0x100 ? static_cast<char>(code) : '?';
    return out;
}

} // namespace compat

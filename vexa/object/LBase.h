// LBase: root class of nearly every engine and game class. It gives owners a
// virtual destructor to delete through, and every object a one-line dump text
// for the log.
#pragma once

class LString;

class LBase
{
public:
    LBase() = default;
    LBase(const LBase&) {}
    virtual ~LBase() = default;

    // Copies nothing: derived classes copy their own fields.
    LBase& operator=(const LBase&) { return *this; }

    // "[LBase <address>]", the address in lower-case hexadecimal without prefix
    // or leading zeros. Derived classes answer the same pattern with their own
    // class name (see FormatDump).
    virtual LString ToString() const;

    // "[" + class name + " <" + address + fields + ">]": the dump text that
    // derived classes build their ToString from.
    static LString FormatDump(const char* apClassName, const void* apAddress, const LString& aFields);
    static LString FormatDump(const char* apClassName, const void* apAddress);
};

// LISerializable: the interface of objects that read and write their own
// record through a stream. A class carries it as its second base, after
// LBase; an owner holding the object through this interface may delete it
// through the virtual destructor.
#pragma once

class LIStream;

class LISerializable
{
public:
    LISerializable() = default;
    // Copying or assigning copies nothing: the interface has no state.
    LISerializable(const LISerializable&) {}
    LISerializable& operator=(const LISerializable&) { return *this; }
    virtual ~LISerializable() = default;

    // Reads the object's record at the stream's position; true on success.
    virtual bool Read(LIStream& aStream) = 0;
    // Writes the object's record at the stream's position; true on success.
    virtual bool Write(LIStream& aStream) = 0;
};

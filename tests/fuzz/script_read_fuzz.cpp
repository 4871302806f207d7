// Script records: read a tree from bytes, evaluate it and write it back.
#include "FuzzSupport.h"

#include "container/LString.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LMemoryStream.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(static_cast<int>(aSize), apData);
    LScript script;
    LScriptBuilder::Get()->Build(LString(u"true"), &script);
    script.Read(stream);
    script.Evaluate();
    LMemoryStream written(64, -1);
    script.Write(written);
}

} // namespace

VEXA_FUZZ_TARGET(Step)

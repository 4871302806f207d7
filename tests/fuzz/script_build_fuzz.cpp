// Script texts: each line is a condition (the value of a "key=value" line, as
// condition files hold them); build, evaluate, write the tree and read it back.
#include "FuzzSupport.h"

#include "container/LString.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LMemoryStream.h"

namespace {

void BuildOne(const std::string& aLine)
{
    const std::size_t equals = aLine.find('=');
    const std::string text = equals == std::string::npos ? aLine : aLine.substr(equals + 1);
    LScript script;
    LScriptBuilder::Get()->Build(LString(text.c_str()), &script);
    script.Evaluate();
    LMemoryStream stream(64, -1);
    if (script.Write(stream)) {
        stream.SetPosition(0);
        LScript copy;
        LScriptBuilder::Get()->Build(LString(u"true"), &copy);
        copy.Read(stream);
        copy.Evaluate();
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text = fuzz::Text(apData, aSize);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        BuildOne(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)

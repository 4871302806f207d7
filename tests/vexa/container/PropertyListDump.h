// A property-list tree as one line of text, for comparing whole trees:
// a property reads "key=value;", a group "key{...}", in position order.
#pragma once

#include "container/LPropertyList.h"

#include "TestText.h"

#include <string>
#include <vector>

inline std::string Dump(const LPropertyList& aList)
{
    std::string out;
    for (int i = 0; i < aList.GetCount(); ++i) {
        const std::string key = Narrow(aList.GetKey(i));
        const LPropertyListElement record = aList.GetAt(i);
        if (record.isList)
            out += key + "{" + Dump(*static_cast<const LPropertyList*>(record.value)) + "}";
        else
            out += key + "=" + Narrow(*static_cast<const LString*>(record.value)) + ";";
    }
    return out;
}

// The pieces of a vector value as bytes.
inline std::vector<std::string> Pieces(const LVectorString& aVector)
{
    std::vector<std::string> pieces;
    for (int i = 0; i < aVector.GetCount(); ++i)
        pieces.push_back(Narrow(aVector[i]));
    return pieces;
}

// The worked example of the format: a comment, a property, a group with a
// nested group, a continued line, a blank line, a repeated group, a key with
// blanks around its "=", and an indented line after a top-level property.
inline std::string ExampleText(const std::string& aLineEnd)
{
    const char* lines[] = {
        "// lights of the hall", "ambient=0.25", "lights", "\tlamp", "\t\ttype=point", "\t\tcaption=Old \\",
        "\t\t\tdesk lamp", "", "\tlamp", "\t\tradius=4", "name = Hall", "\textra=1",
    };
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + aLineEnd;
    return text;
}

inline const char* ExampleTree()
{
    return "ambient=0.25;lights{lamp{type=point;caption=Old desk lamp;radius=4;}extra=1;}name = Hall;";
}

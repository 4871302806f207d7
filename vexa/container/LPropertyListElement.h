// LPropertyListElement: the record behind one entry of an LPropertyList: a
// sub-list (a group) or a property's text. Records made by the list are
// owned by it together with their values; a copy handed out by Get or GetAt
// shares the value and owns nothing.
#pragma once

class LBase;

class LPropertyListElement
{
public:
    LPropertyListElement();
    LPropertyListElement(bool aIsList, LBase* apValue);

    // True when value is an LPropertyList, false when it is an LString.
    bool isList;
    LBase* value;
};

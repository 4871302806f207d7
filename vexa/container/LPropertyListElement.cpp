/*
 * Fills a record on construction; the default is a null-valued property.
 */
#include "container/LPropertyListElement.h"

LPropertyListElement::LPropertyListElement() : isList(false), value(nullptr) {}

LPropertyListElement::LPropertyListElement(bool aIsList, LBase* apValue) : isList(aIsList), value(apValue) {}

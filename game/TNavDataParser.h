// ParseNavigation: turns a scene's "navigation.txt" into the bounds list that
// LNavigationRKV::Create reads. Walkable areas ("PS" keys) go to "positive"
// with "ground" and "camera" taken from the key's first two parenthesised
// texts, every other area to "negative" with its "ground"; both groups are
// always present in a list handed out, entries in file order.
#pragma once

class LPropertyList;
class LString;

// 1 on success, 0 on failure. *oppBounds must be null on entry; once the file
// has loaded the result list is handed out (also on a later failure) and the
// caller deletes it. A malformed key is reported and still yields an area
// with an empty ground or camera; a key holding "." is reported and skipped,
// since no dotted path could address it.
int ParseNavigation(const LString& aPath, LPropertyList** oppBounds);

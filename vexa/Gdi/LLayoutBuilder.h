// LLayoutBuilder: turns the lists of a layout file (a property list) into
// display trees: groups, sprites, buttons with their state objects, shapes,
// and the record a scroll bar is made from. The keys, their defaults, what
// is ignored silently and every failure line are the layout file format.
//
// Every builder answers a new object that is the caller's until it is added
// to a group; what a list builder added belongs to the parent. Anything
// built and attached to nothing is deleted before the call returns. Sprite
// pictures are looked up by their "texture" value in the texture manager, or
// read from the texture root followed by that value and registered under it,
// so callers set the texture root first.
#pragma once

class LButton;
class LButtonListener;
class LDisplayGroup;
class LIShape;
class LPropertyList;
class LSBezier;
class LSPolygon;
class LSRectangle;
class LSprite;
struct LScrollBarSpec;

class LLayoutBuilder
{
public:
    LLayoutBuilder() = delete;

    // With aRecursive the member lists "sprites", "groups", "buttons" and
    // "shapes" are built too, in that order.
    static LDisplayGroup* BuildGroup(const LPropertyList* apList, bool aRecursive);
    // True when every built group was taken by the parent.
    static bool BuildGroups(const LPropertyList* apList, LDisplayGroup* apParent);
    // A sprite whose picture cannot be read is kept, without a picture.
    static LSprite* BuildSprite(const LPropertyList* apList);
    // False for a list without entries; true otherwise, whatever failed.
    static bool BuildSprites(const LPropertyList* apList, LDisplayGroup* apParent);
    // The button listens to the mouse from now on; apListener may be null.
    static LButton* BuildButton(const LPropertyList* apList, LButtonListener* apListener);
    static bool BuildButtons(const LPropertyList* apList, LDisplayGroup* apParent, LButtonListener* apListener);
    static LIShape* BuildShape(const LPropertyList* apList);
    // False for a list without entries; true otherwise, whatever failed.
    static bool BuildShapes(const LPropertyList* apList, LDisplayGroup* apParent);
    // These three read "coords" alone.
    static LSRectangle* BuildRectangle(const LPropertyList* apList);
    static LSPolygon* BuildPolygon(const LPropertyList* apList);
    static LSBezier* BuildBezier(const LPropertyList* apList);
    // Fills the record in key order; the fields before a failing one are
    // written. The three ids must name buttons of apGroup (dotted paths go
    // into nested groups), else "Scrollbar group not found." and false.
    static bool ReadScrollBarSpec(const LPropertyList* apList, LDisplayGroup* apGroup, LScrollBarSpec* apSpec);
};

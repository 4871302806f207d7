/*
 * Turns property lists into display objects. BuildGroup starts a layout and, when recursive,
 * passes its child lists to the list builders, which build each entry and hand it to the parent
 * through Adopt. Button states come from the same sprite, shape and group builders. A builder's
 * caller owns what it returns until a parent takes it, and a refused object is deleted. A missing
 * required key costs only the object it belongs to, so its siblings are still built.
 * ReadScrollBarSpec builds nothing and looks up buttons in a group that is already filled.
 */
#include "Gdi/LLayoutBuilder.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSBezier.h"
#include "Gdi/LSPolygon.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LScrollBarSpec.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "Render/LTextureManager.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "stdlib/LLog.h"

#include <vector>

namespace {

// Each key reader applies its key only when present; a setter that refuses
// the value gets an empty assertion line of its own and building goes on.

bool ReadPair(const LPropertyList* apList, const char16_t* apKey, LVector2& aOut)
{
    // A list that does not hold exactly two numbers counts as absent: the setter is not called,
    // the object keeps its default and nothing is logged.
    bool found = false;
    const LVectorFloat values = apList->GetVectorFloat(LString(apKey), &found);
    if (!found || values.GetCount() != 2)
        return false;
    aOut = LVector2(values[0], values[1]);
    return true;
}

// The number at aIndex of a number list; 0 past its end.
float NumberAt(const LVectorFloat& aValues, int aIndex)
{
    // Lets short lists through: a "contentstartpos" holding only 5 is read as (5, 0).
    return aIndex < aValues.GetCount() ? aValues[aIndex] : 0.0f;
}

// The builders call this before the object joins a parent, so the depth is already known when the
// parent takes it in.
void ApplyRelativeZ(const LPropertyList* apList, LIDisplayObject* apObject)
{
    bool found = false;
    const float z = apList->GetFloat(LString(u"relativez"), &found);
    if (found)
        apObject->SetRelativeZ(z);
}

void ApplyPosition(const LPropertyList* apList, LIDisplayObject* apObject)
{
    LVector2 value;
    if (ReadPair(apList, u"position", value) && !apObject->SetPosition(value))
        LASSERT_FAILURE(u"");
}

void ApplyCenter(const LPropertyList* apList, LIDisplayObject* apObject)
{
    LVector2 value;
    if (ReadPair(apList, u"center", value) && !apObject->SetCenter(value))
        LASSERT_FAILURE(u"");
}

void ApplyScale(const LPropertyList* apList, LIDisplayObject* apObject)
{
    LVector2 value;
    if (ReadPair(apList, u"scale", value) && !apObject->SetScale(value))
        LASSERT_FAILURE(u"");
}

// Groups, sprites and shapes read "rotation"; buttons read "rot".
void ApplyRotation(const LPropertyList* apList, const char16_t* apKey, LIDisplayObject* apObject)
{
    bool found = false;
    const float degrees = apList->GetFloat(LString(apKey), &found);
    if (found && !apObject->SetRotation(degrees))
        LASSERT_FAILURE(u"");
}

void ApplyBlend(const LPropertyList* apList, LIDisplayObject* apObject)
{
    bool found = false;
    const float blend = apList->GetFloat(LString(u"blend"), &found);
    if (found && !apObject->SetBlend(blend))
        LASSERT_FAILURE(u"");
}

void ApplyEnabled(const LPropertyList* apList, LIDisplayObject* apObject)
{
    bool found = false;
    const bool enabled = apList->GetBool(LString(u"enabled"), &found);
    if (found && !apObject->SetEnabled(enabled))
        LASSERT_FAILURE(u"");
}

// A text starting with "script" (any case) is evaluated once, now; any other
// text is a flag.
void ApplyVisible(const LPropertyList* apList, LIDisplayObject* apObject)
{
    bool found = false;
    const LString text = apList->GetString(LString(u"visible"), &found);
    if (!found)
        return;
    // The length is tested first, so that Substring is asked only for characters that exist.
    if (text.GetLength() >= 6 && text.Substring(0, 6, 0).EqualsIgnoreCase(u"script")) {
        LScript script;
        LScriptBuilder* builder = LScriptBuilder::Get();
        // The whole text goes to the builder, the leading "script" included. If it cannot be
        // built, the object keeps the visibility it had.
        if (builder != nullptr && builder->Build(text, &script))
            apObject->SetVisible(script.Evaluate());
        return;
    }
    // Only "true" in any case and "1" show the object; another text, such as "yes" or an empty
    // one, hides it.
    const bool visible = text.EqualsIgnoreCase(u"true") || text == LString(u"1");
    if (!apObject->SetVisible(visible))
        LASSERT_FAILURE(u"");
}

// "strokecolor" and "fillcolor": opaque white when absent, else exactly four
// numbers a, r, g, b. False when the key holds another count.
bool ReadColour(const LPropertyList* apList, const char16_t* apKey, LColor& aOut)
{
    bool found = false;
    const LVectorFloat values = apList->GetVectorFloat(LString(apKey), &found);
    if (!found) {
        aOut = LColor(1.0f, 1.0f, 1.0f, 1.0f);
        return true;
    }
    // The caller treats this as an error in the layout and gives up the whole shape, unlike a pair
    // of the wrong length, which is passed over.
    if (values.GetCount() != 4)
        return false;
    aOut = LColor(values[0], values[1], values[2], values[3]);
    return true;
}

// The points of "coords" taken in pairs; a trailing odd number is dropped.
std::vector<LVector2> ReadPoints(const LVectorFloat& aValues)
{
    // Seven numbers give three points, from indices 0 and 1, 2 and 3, 4 and 5; fewer than two give
    // an empty vector.
    std::vector<LVector2> points(static_cast<size_t>(aValues.GetCount() / 2));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = LVector2(aValues[int(2 * i)], aValues[int(2 * i + 1)]);
    return points;
}

// Compares the whole text in any case, so "h" and "ho" stay apart whatever their order in the
// table. The -1 for an unknown text tells BuildButton to drop the element.
int StateOf(const LString& aType)
{
    static const struct
    {
        const char16_t* fpLetters;
        int fState;
    } kStates[] = {
        {u"n", XBTNSTATE_NORMAL},  {u"o", XBTNSTATE_OVER},        {u"d", XBTNSTATE_DOWN},
        {u"x", XBTNSTATE_DISABLED}, {u"h", XBTNSTATE_HILIGHTED}, {u"ho", XBTNSTATE_HILIGHTED_OVER},
    };
    for (const auto& entry : kStates)
        if (aType.EqualsIgnoreCase(entry.fpLetters))
            return entry.fState;
    return -1;
}

// Hands the element to the button, or deletes it when the button keeps no
// reference to it and did not take it as a member.
void AttachState(LButton* apButton, int aState, LIDisplayObject* apElement)
{
    // The outcome is read from the element and the button rather than from a return value: a group
    // link to the button means that it took the element and now owns it.
    apButton->AddButtonStateObject(aState, apElement);
    if (apElement->GetGroup() == apButton)
        return;
    if (apButton->GetStateObject(aState) == apElement) {
        // Recorded for the state but refused as a member (its id): the
        // record would outlive the element, so it goes first.
        LIDisplayObject* removed = nullptr;
        apButton->RemoveButtonStateObject(aState, &removed);
    }
    delete apElement;
}

// Adds the element to the parent, deleting it when it is refused.
bool Adopt(LDisplayGroup* apParent, LIDisplayObject* apElement)
{
    // After a false result the element no longer exists, so a caller must not touch it again. A
    // null parent counts as a refusal.
    if (apParent != nullptr && apParent->AddMember(apElement, true))
        return true;
    delete apElement;
    return false;
}

} // namespace

// Needs an "id"; the other keys are optional. The group comes back without a parent, and the
// caller has to adopt or delete it.
LDisplayGroup* LLayoutBuilder::BuildGroup(const LPropertyList* apList, bool aRecursive)
{
    if (apList == nullptr) {
        LASSERT_FAILURE(u"BuildGroup failure. NULL arg.");
        return nullptr;
    }
    bool found = false;
    const LString id = apList->GetString(LString(u"id"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildGroup failure. 'id' not found.");
        return nullptr;
    }
    LDisplayGroup* group = LNEW LDisplayGroup();
    if (group == nullptr)
        return nullptr;
    group->SetId(id);
    ApplyRelativeZ(apList, group);
    ApplyPosition(apList, group);
    ApplyCenter(apList, group);
    ApplyRotation(apList, u"rotation", group);
    ApplyScale(apList, group);
    ApplyBlend(apList, group);
    ApplyVisible(apList, group);
    // Children are added after the group's own values are set, in the order sprites, groups,
    // buttons, shapes. A list that fails is only logged, and the group is returned with whatever
    // did get in.
    if (aRecursive) {
        if (const LPropertyList* sprites = apList->GetList(LString(u"sprites")))
            if (!BuildSprites(sprites, group))
                LASSERT_FAILURE(u"");
        if (const LPropertyList* groups = apList->GetList(LString(u"groups")))
            if (!BuildGroups(groups, group))
                LASSERT_FAILURE(u"");
        // Buttons nested in a layout are built without a listener, so whoever wants their events
        // has to set one on them afterwards.
        if (const LPropertyList* buttons = apList->GetList(LString(u"buttons")))
            if (!BuildButtons(buttons, group, nullptr))
                LASSERT_FAILURE(u"");
        if (const LPropertyList* shapes = apList->GetList(LString(u"shapes")))
            if (!BuildShapes(shapes, group))
                LASSERT_FAILURE(u"");
    }
    return group;
}

// False only when the parent refused a group. An entry that could not be built is skipped without
// changing the result, and a null or empty list gives true.
bool LLayoutBuilder::BuildGroups(const LPropertyList* apList, LDisplayGroup* apParent)
{
    bool ok = true;
    const int count = apList != nullptr ? apList->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LDisplayGroup* group = BuildGroup(apList->GetListAt(i), true);
        if (group != nullptr && !Adopt(apParent, group))
            ok = false;
    }
    return ok;
}

LSprite* LLayoutBuilder::BuildSprite(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    bool found = false;
    const LString id = apList->GetString(LString(u"id"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildSprite failure. 'id' not found.");
        return nullptr;
    }
    LSprite* sprite = LNEW LSprite();
    if (sprite == nullptr)
        return nullptr;
    // The id is set before the sprite is offered to a parent or a button, since a member can be
    // refused over its id.
    sprite->SetId(id);
    ApplyRelativeZ(apList, sprite);
    const LString texture = apList->GetString(LString(u"texture"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildSprite failure. 'texture' not found.");
        // Nothing else holds the sprite yet, so it has to be deleted here.
        delete sprite;
        return nullptr;
    }
    LTextureManager* textures = LTextureManager::Get();
    // A handle of 0, which also stands for a missing texture manager, leads to the second path
    // below, where the picture is loaded from its file.
    const unsigned int handle = textures != nullptr ? textures->GetHandle(texture) : 0;
    ApplyScale(apList, sprite);
    ApplyCenter(apList, sprite);

    bool hasCorners = false;
    const LVectorFloat coords = apList->GetVectorFloat(LString(u"texturecoords"), &hasCorners);
    const LVector2 topLeft(NumberAt(coords, 0), NumberAt(coords, 1));
    const LVector2 bottomRight(NumberAt(coords, 2), NumberAt(coords, 3));
    // Without corners both paths show the whole picture.
    const LVector2* first = hasCorners ? &topLeft : nullptr;
    const LVector2* last = hasCorners ? &bottomRight : nullptr;
    if (handle != 0) {
        if (!sprite->SetTexture(handle, first, last))
            LASSERT_FAILURE(u"");
    } else {
        // The reader has reported a file it could not read; the sprite then
        // stays without a picture.
        LImage* image = nullptr;
        // Without a texture manager there is no root to put in front, and the name is used as the
        // path by itself.
        const LString path = (textures != nullptr ? textures->GetRoot() : LString()) + texture;
        if (LImage::CreateImage(path, &image) && image != nullptr) {
            sprite->SetImage(texture, image, first, last);
            // The image still belongs to this method after SetImage, so the sprite cannot count on
            // the pointer later.
            delete image;
        }
    }
    ApplyPosition(apList, sprite);
    ApplyRotation(apList, u"rotation", sprite);
    ApplyBlend(apList, sprite);
    ApplyVisible(apList, sprite);
    return sprite;
}

// The result tells whether there was anything to build, not whether it all worked: a null or empty
// list gives false, while a list with failed or refused entries still gives true. In BuildGroup a
// "sprites" list that is present but empty therefore logs an assertion.
bool LLayoutBuilder::BuildSprites(const LPropertyList* apList, LDisplayGroup* apParent)
{
    const int count = apList != nullptr ? apList->GetCount() : 0;
    if (count == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        LSprite* sprite = BuildSprite(apList->GetListAt(i));
        if (sprite == nullptr) {
            LASSERT_FAILURE(u"BuildSprites failure.");
            continue;
        }
        // The result can be ignored because Adopt has already deleted a refused sprite.
        Adopt(apParent, sprite);
    }
    return true;
}

LButton* LLayoutBuilder::BuildButton(const LPropertyList* apList, LButtonListener* apListener)
{
    if (apList == nullptr)
        return nullptr;
    bool found = false;
    const LString id = apList->GetString(LString(u"id"), &found);
    if (!found) {
        LERROR(u"BuildButton failure. 'id' not found.");
        return nullptr;
    }
    LButton* button = LNEW LButton();
    if (button == nullptr)
        return nullptr;
    button->SetId(id);
    ApplyRelativeZ(apList, button);
    const float order = apList->GetFloat(LString(u"mouseorder"), &found);
    // Every button is attached to the mouse, with order 0 when the list names none.
    button->AttachMouse(nullptr, found ? order : 0.0f);
    ApplyPosition(apList, button);
    ApplyCenter(apList, button);
    ApplyRotation(apList, u"rot", button);
    ApplyScale(apList, button);
    ApplyBlend(apList, button);
    ApplyEnabled(apList, button);
    ApplyVisible(apList, button);
    const bool hilighted = apList->GetBool(LString(u"hilighted"), &found);
    if (found && !button->SetHilighted(hilighted))
        LASSERT_FAILURE(u"");

    // Without "states" the loop does not run, and the button is returned with no state objects
    // from here.
    const LPropertyList* states = apList->GetList(LString(u"states"));
    const int count = states != nullptr ? states->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const LPropertyList* entry = states->GetListAt(i);
        if (entry == nullptr)
            continue;
        const LString stateType = entry->GetString(LString(u"statetype"), &found);
        if (!found) {
            LERROR(u"State creation failure. 'type' undefined.");
            continue;
        }
        const LString objectType = entry->GetString(LString(u"objecttype"), &found);
        if (!found) {
            LERROR(u"State creation failed. Missing content type");
            continue;
        }
        LIDisplayObject* element = nullptr;
        if (objectType.EqualsIgnoreCase(u"sprite"))
            element = BuildSprite(entry);
        else if (objectType.EqualsIgnoreCase(u"shape"))
            element = BuildShape(entry);
        else if (objectType.EqualsIgnoreCase(u"group"))
            element = BuildGroup(entry, true);
        // Reached for an unknown object type as well as for a builder that failed; the other
        // states are still built.
        if (element == nullptr) {
            LERROR(u"State object creation failure.");
            continue;
        }
        // The state is looked up only after the element is built, so an element with an unknown
        // state has to be deleted here.
        const int state = StateOf(stateType);
        if (state < 0) {
            delete element;
            continue;
        }
        AttachState(button, state, element);
    }
    // Runs once all states are attached, so the button picks its current element from the full
    // set.
    button->UpdateStateObject();
    // Set last, so the listener hears nothing of the setup above.
    if (apListener != nullptr)
        button->SetListener(apListener);
    return button;
}

// Each button in the list gets the same listener. As with BuildGroups, only a refusal by the
// parent gives false.
bool LLayoutBuilder::BuildButtons(const LPropertyList* apList, LDisplayGroup* apParent, LButtonListener* apListener)
{
    bool ok = true;
    const int count = apList != nullptr ? apList->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LButton* button = BuildButton(apList->GetListAt(i), apListener);
        if (button != nullptr && !Adopt(apParent, button))
            ok = false;
    }
    return ok;
}

LIShape* LLayoutBuilder::BuildShape(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    bool found = false;
    const LString type = apList->GetString(LString(u"type"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildShape failure. 'type' not found.");
        return nullptr;
    }
    // An unknown type leaves this null without a message; the id is still checked first, and only
    // then does the method return null.
    LIShape* shape = nullptr;
    if (type.EqualsIgnoreCase(u"rectangle"))
        shape = BuildRectangle(apList);
    else if (type.EqualsIgnoreCase(u"polygon"))
        shape = BuildPolygon(apList);
    else if (type.EqualsIgnoreCase(u"bezier"))
        shape = BuildBezier(apList);
    const LString id = apList->GetString(LString(u"id"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildShape failure. 'id' not found.");
        // The shape may be null here after an unknown type or a failed builder, which delete
        // accepts.
        delete shape;
        return nullptr;
    }
    if (shape == nullptr)
        return nullptr;
    shape->SetId(id);
    // When absent, the flags keep what the LIShape constructor set: stroked, not filled, not
    // antialiased.
    bool flag = apList->GetBool(LString(u"stroked"), &found);
    if (found)
        shape->SetStroked(flag);
    LColor colour;
    if (!ReadColour(apList, u"strokecolor", colour)) {
        LASSERT_FAILURE(u"BuildShape failure.");
        delete shape;
        return nullptr;
    }
    // Called even when the key is absent, with the white that ReadColour supplies, so the colour
    // does not depend on what the concrete shape started with.
    shape->SetStrokeColor(colour);
    flag = apList->GetBool(LString(u"filled"), &found);
    if (found)
        shape->SetFilled(flag);
    // Checked even for a shape that is not filled: a "fillcolor" with three numbers loses the
    // whole shape.
    if (!ReadColour(apList, u"fillcolor", colour)) {
        LASSERT_FAILURE(u"BuildShape failure.");
        delete shape;
        return nullptr;
    }
    shape->SetFillColor(colour);
    flag = apList->GetBool(LString(u"antialiased"), &found);
    if (found)
        shape->SetAntialiased(flag);
    ApplyRelativeZ(apList, shape);
    ApplyScale(apList, shape);
    ApplyCenter(apList, shape);
    ApplyPosition(apList, shape);
    ApplyRotation(apList, u"rotation", shape);
    ApplyBlend(apList, shape);
    ApplyVisible(apList, shape);
    return shape;
}

// Same result rule as BuildSprites: false only for a null or empty list, while failed entries are
// logged and skipped.
bool LLayoutBuilder::BuildShapes(const LPropertyList* apList, LDisplayGroup* apParent)
{
    const int count = apList != nullptr ? apList->GetCount() : 0;
    if (count == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        LIShape* shape = BuildShape(apList->GetListAt(i));
        if (shape == nullptr) {
            LASSERT_FAILURE(u"BuildShapes failure.");
            continue;
        }
        Adopt(apParent, shape);
    }
    return true;
}

LSRectangle* LLayoutBuilder::BuildRectangle(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    LSRectangle* shape = LNEW LSRectangle();
    if (shape == nullptr)
        return nullptr;
    bool found = false;
    const LVectorFloat coords = apList->GetVectorFloat(LString(u"coords"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildRectangle failure. 'coords' not found.");
        delete shape;
        return nullptr;
    }
    // The count is checked before the list is indexed below; a list of another length gives no
    // shape at all.
    if (coords.GetCount() != 4) {
        LASSERT_FAILURE(u"BuildRectangle failure. Invalid number of coords.");
        delete shape;
        return nullptr;
    }
    const LRectangle area(coords[0], coords[1], coords[2], coords[3]);
    if (!shape->SetRectangle(area))
        LASSERT_FAILURE(u"BuildRectangle failure.");
    // The rectangle also becomes the hit area, in the shape's own coordinates, so the scale,
    // centre, position and rotation that BuildShape sets later apply to it too. SetBoundary keeps
    // a copy, which is why a local variable will do.
    shape->SetBoundary(&area);
    return shape;
}

LSPolygon* LLayoutBuilder::BuildPolygon(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    LSPolygon* shape = LNEW LSPolygon();
    if (shape == nullptr)
        return nullptr;
    bool found = false;
    const LVectorFloat coords = apList->GetVectorFloat(LString(u"coords"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildPolygon failure. 'coords' not found.");
        delete shape;
        return nullptr;
    }
    const std::vector<LVector2> points = ReadPoints(coords);
    // Refused points are only logged, and the shape is still returned.
    if (!shape->SetPoints(points.data(), int(points.size()), true))
        LASSERT_FAILURE(u"BuildPolygon failure.");
    // The boundary is taken from the shape's own polygon rather than from the points read, so hit
    // tests follow what the shape accepted. Without a polygon no boundary is set here.
    if (const LPolygon* polygon = shape->GetPolygon()) {
        const LPolygon area(*polygon);
        shape->SetBoundary(&area);
    }
    return shape;
}

LSBezier* LLayoutBuilder::BuildBezier(const LPropertyList* apList)
{
    if (apList == nullptr)
        return nullptr;
    LSBezier* shape = LNEW LSBezier();
    if (shape == nullptr)
        return nullptr;
    bool found = false;
    const LVectorFloat coords = apList->GetVectorFloat(LString(u"coords"), &found);
    if (!found) {
        LASSERT_FAILURE(u"BuildBezier failure. 'coords' not found.");
        delete shape;
        return nullptr;
    }
    const std::vector<LVector2> points = ReadPoints(coords);
    // No boundary is set here, unlike for the rectangle and the polygon. Refused points are logged
    // and the shape is returned all the same.
    if (!shape->Create(int(points.size()), points.data(), true))
        LASSERT_FAILURE(u"BuildBezier failure.");
    return shape;
}

// The group must already contain its buttons, as they are looked up by id and not built. A button
// that is not found ends the reading with false, while a missing number is only logged and reading
// goes on.
bool LLayoutBuilder::ReadScrollBarSpec(const LPropertyList* apList, LDisplayGroup* apGroup, LScrollBarSpec* apSpec)
{
    if (apList == nullptr || apGroup == nullptr || apSpec == nullptr)
        return false;
    bool found = false;
    LButton** const buttons[] = {&apSpec->fpDownArrow, &apSpec->fpUpArrow, &apSpec->fpBar};
    const char16_t* const keys[] = {u"downarrowid", u"uparrowid", u"barid"};
    // The pointers are written one by one, so after a false the spec may be partly filled: with a
    // bad "barid" both arrows are already set. The buttons go on belonging to the group.
    for (int i = 0; i < 3; ++i) {
        const LString id = apList->GetString(LString(keys[i]), &found);
        if (!found)
            LASSERT_FAILURE(LString(u"'") + keys[i] + u"' not found.");
        // The scroll bar listens to these as buttons: anything else is as
        // good as missing.
        LButton* button = dynamic_cast<LButton*>(apGroup->GetMember(id));
        if (button == nullptr) {
            LERROR(u"Scrollbar group not found.");
            return false;
        }
        *buttons[i] = button;
    }
    // This table and the one below are matched by index, so an entry added to one needs its
    // partner at the same place in the other, and the loop's count raised.
    int* const lengths[] = {&apSpec->fBarHeight, &apSpec->fBarAreaHeight, &apSpec->fContentHeight};
    const char16_t* const lengthKeys[] = {u"barheight", u"barareaheight", u"contentheight"};
    for (int i = 0; i < 3; ++i) {
        *lengths[i] = apList->GetInt(LString(lengthKeys[i]), &found);
        if (!found)
            LASSERT_FAILURE(LString(u"'") + lengthKeys[i] + u"' not found.");
    }
    const LVectorFloat start = apList->GetVectorFloat(LString(u"contentstartpos"), &found);
    if (!found)
        LASSERT_FAILURE(u"'contentstartpos' not found.");
    apSpec->fContentStartPos = LVector2(NumberAt(start, 0), NumberAt(start, 1));
    apSpec->fScrollAreaHeight = apList->GetInt(LString(u"scrollareaheight"), &found);
    if (!found)
        LASSERT_FAILURE(u"'scrollareaheight' not found.");
    apSpec->fScrollIncrement = apList->GetInt(LString(u"scrollincrement"), &found);
    if (!found)
        LASSERT_FAILURE(u"'scrollincrement' not found.");
    return true;
}

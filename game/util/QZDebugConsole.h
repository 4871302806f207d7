// QZDebugConsole: the developer's command line. Typed keys build a line that
// Enter runs as a command (raise or remove events, advance the game clock,
// jump to a scene or viewpoint, give an item, list the events in the log).
// It is the first keyboard listener and starts closed; while closed every key
// passes through untouched. Nothing in the game opens it.
#pragma once

#include "Input/LKeyboardListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LIDisplayObject;
class LTextArea;

class QZDebugConsole : public LBase, public LKeyboardListener, public LFrameListener
{
public:
    // Created closed on first call, owned by QZCleaner and registered with
    // LKeyboard at priority -10000.
    static QZDebugConsole* Get();

    // Withdraws the frame and keyboard listeners and deletes the group.
    ~QZDebugConsole() override;

    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}
    // Blinks the caret every half second.
    void OnFrame() override;

    void ExecuteCommand(const LString& aLine);

    // Shows the console with an empty line; no operation of the game calls it.
    bool Open();
    bool IsOpen() const { return fOpen; }
    LTextArea* GetTextArea() const { return fpText; }
    LIDisplayObject* GetCaret() const { return fpCaret; }

    LString ToString() const override;

private:
    QZDebugConsole();

    void Reset();
    void Close();
    void ShowLine(const LString& aLine);

    static QZDebugConsole* sInstance;

    LDisplayGroup* fpGroup;
    LIDisplayObject* fpCaret;
    LTextArea* fpText;
    bool fOpen;
    float fCaretBlinkTime;
};

#pragma once
// What the calculator panel asks of the main window in use: its display timer, the clipboard,
// message boxes, sounds, the modal progress window and the end of the program. The defaults
// suit a program without windows (and tests): messages go to the platform's message sink and
// the progress window is replaced by running the calculation at once.
#include <cstdint>
#include <string>

#include "platform/MessageSink.h"

namespace tallixp {

class GroupPanel;

class PanelHost {
public:
    virtual ~PanelHost();

    // Starts or stops the display timer of the main window of that style (0 classic, 1 skinned).
    virtual void DisplayTimer(std::int32_t windowStyle, bool enabled);
    // Empties the clipboard and puts `text` on it.
    virtual void SetClipboardText(const std::string& text);
    virtual platform::MessageAnswer ShowMessage(const platform::Message& message);
    // Plays a sound file without waiting.
    virtual void PlaySound(const std::string& file);
    // Shows the progress window of that style modally and returns when it has closed; the
    // window runs what CalculationStart names. The default runs it here, without a window.
    virtual void ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle);
    // Takes the progress window of a run that has ended in failure off the screen before the
    // failure's box opens: the box stands alone. The default has no window.
    virtual void CloseProgressWindow();
    // Ends the program after the trace has been written out.
    virtual void ExitProgram();
    // Holds the desktop awake (no screen saver, no lock for idleness) or lets it go; the
    // default does nothing.
    virtual void HoldAwake(bool hold);
};

// Holds the desktop awake while it lives, when `wanted` (the option "switch the screen saver off
// during calculations"), and lets it go however the run ends. A run inside another holds nothing
// more.
class AwakeScope {
public:
    AwakeScope(PanelHost& host, bool wanted);
    ~AwakeScope();
    AwakeScope(const AwakeScope&) = delete;
    AwakeScope& operator=(const AwakeScope&) = delete;

    // Lets the desktop go before the run's scope ends: a run that failed waits on its message
    // box, not on the user, so the screen may sleep while the box stays open.
    static void LetGo(PanelHost& host);

private:
    PanelHost& host_;
    bool held_ = false;
};

}  // namespace tallixp

#pragma once
// The dialogs both main windows open from their menus: print, the script-function list, running a
// script, plug-ins, calculation histories, colours, the number as mantissa, the number
// information and the language chooser. Each opener shows its dialog modally over the window.
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "tallixp/app/MenuCommands.h"

class QWidget;

namespace tallixp {

struct SharedDialogContext {
    QWidget* owner = nullptr;
    // The window's command context (settings, launcher, program folder).
    std::function<MenuCommandContext()> commands;
    // The window's panel now (null for none).
    std::function<GroupPanel*()> panel;
    std::filesystem::path dataFolder;
    // Sees each dialog just before it shows (the window's own hook, read at each opening).
    const std::function<void(QWidget&)>* shown = nullptr;
    // Ends this instance after a new one started in the new language.
    std::function<void()> exitForRestart;
};

// The dialogs of this list by the names the windows give them ("Print", "Scripts", "RunScript",
// "Plugins", "Histories", "Colors", "Mantice", "NumInfo", "Languages").
const std::vector<QString>& SharedDialogNames();
// The opener of dialog `name`; empty for a name not in the list.
std::function<void()> SharedDialogOpener(const QString& name, SharedDialogContext context);

}  // namespace tallixp

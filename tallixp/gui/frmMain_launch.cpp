// The launch table: which component program each menu item and toolbar key starts, with its
// arguments. Every program is looked for in the program folder (see StartComponent).
#include <map>

#include "tallixp/gui/frmMain.h"

namespace tallixp {

// Turns a menu item's name or a toolbar key into the program to start and its arguments, by an
// exact, case-sensitive lookup in a table built on the first call. Names for the same tool repeat
// their entry: "mnuFractals" and "Fractals" both give mathtools with /f. Nothing is started here.
std::optional<LaunchEntry> LaunchCommand(const std::string& command) {
    static const std::map<std::string, LaunchEntry> table = {
        {"mnuMoreCalc", {"fracto", {"/c"}}},      {"MoreNum", {"fracto", {"/c"}}},
        {"mnuGraphicBuild", {"rozovez", {}}},     {"Graph", {"rozovez", {}}},
        {"mnuXResult", {"solver", {"/x"}}},       {"XRes", {"solver", {"/x"}}},
        {"SCalc", {"solver", {"/m"}}},            {"mnuDrobs", {"fracto", {"/d"}}},
        {"Drobs", {"fracto", {"/d"}}},            {"mnuCalcS", {"quickcalc", {}}},
        {"QuickCalc", {"quickcalc", {}}},         {"mnuCalcTarifs", {"fracto", {"/tt"}}},
        {"CalcTarifs", {"fracto", {"/tt"}}},      {"mnuFractals", {"mathtools", {"/f"}}},
        {"Fractals", {"mathtools", {"/f"}}},      {"mnuIntegrals", {"mathtools", {"/i"}}},
        {"Integrals", {"mathtools", {"/i"}}},     {"mnuDecNumConverter", {"mathtools", {"/c"}}},
        {"DecConv", {"mathtools", {"/c"}}},       {"mnuXMLEditor", {"mathtools", {"/x"}}},
        {"xml", {"mathtools", {"/x"}}},           {"3DGraph", {"mathtools", {"/tg"}}},
        {"mnuInspector", {"inspector", {}}},      {"mnuRandomizer", {"randomizer", {}}},
        {"mnuGenSimpleNum", {"fracto", {"/gs"}}}, {"mnuCurrUserSetClear", {"setwiper", {}}},
        {"UNITSHOW", {"fracto", {"/t"}}},
    };
    // find, as the table is const and an unknown command must not add an entry; it gives nullopt,
    // which the window's handlers test before they start a program.
    const auto it = table.find(command);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Only the exact caption "Russian" picks the Russian text; any other, an empty one too, gets the
// English file.
std::string ProgramHistoryFile(const std::string& engCaption) {
    return engCaption == "Russian" ? "whatsnew_ru.txt" : "whatsnew_en.txt";
}

}  // namespace tallixp

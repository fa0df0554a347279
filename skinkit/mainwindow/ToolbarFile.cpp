/*
 * Translates the key of a toolbar entry into the name of the menu command it runs, using a fixed
 * table that is built on the first call and only read afterwards.
 */
#include "skinkit/mainwindow/ToolbarFile.h"

#include <map>

namespace tallixp {

std::string ToolbarCommand(const std::string& key) {
    static const std::map<std::string, std::string> table = {
        {"ManagerNumbers", "mnuOpen1"},    {"Cut", "mnuCut1"},
        {"Copy", "mnuCopy1"},              {"Paste", "mnuPaste1"},
        {"Options", "mnuOptions1"},        {"Graph", "mnuGraphicBuild1"},
        {"MoreNum", "mnuMoreCalc1"},       {"XRes", "mnuXResult1"},
        {"Drobs", "mnuDrobs1"},            {"QuickCalc", "mnuCalcS1"},
        {"Skins", "mnuSkins1"},            {"Properties", "mnuNumProperties"},
        {"HistoryPanels", "mnuHistories"}, {"Undo", "mnuCancel"},
        {"GridPad", "mnuGridPad"},         {"CalcTarifs", "mnuCalcTarifs"},
        {"Trig", "mnuTrigCalc"},           {"Fractals", "mnuFractals"},
        {"Help", "mnuCHM1"},               {"3DGraph", "mnu3DGraph"},
        {"Integrals", "mnuIntegrals"},     {"DecConv", "mnuDecNumConverter"},
        {"xml", "mnuXMLEditor"},           {"Redo", "mnuRedo"},
        {"Print", "mnuPrint"},
    };
    // The comparison is exact, so "xml" is found while "XML" is not. Callers have to expect the
    // empty string before running the result.
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace tallixp

#include "tallixp/skinwindow/ToolbarFile.h"

#include <map>

#include "platform/Folders.h"

namespace tallixp {

namespace fs = std::filesystem;

fs::path FindToolbarFile(const std::string& settingsFolder, const std::string& name, const std::string& skinName) {
    const std::string file = name.empty() ? (skinName.empty() ? std::string() : skinName + ".xml") : name;
    // A name with a folder in it would leave the toolbar folders.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..")
        return {};
    std::vector<fs::path> folders;
    const std::string own = platform::ExpandFolderVars(settingsFolder);
    if (!own.empty()) folders.push_back(fs::path(own) / "Toolbar");
    folders.push_back(platform::ProgramDir() / "Toolbar");
    for (const fs::path& dir : folders) {
        std::error_code ec;
        if (fs::is_regular_file(dir / file, ec)) return dir / file;
    }
    return {};
}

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
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace tallixp

#include "tallixp/gui/ToolbarPictures.h"

#include <QString>
#include <filesystem>
#include <map>

#include "platform/Folders.h"

namespace tallixp {

QIcon ToolbarPicture(const std::string& key) {
    const std::filesystem::path pictures = platform::ProgramDir() / "Toolbar";
    // The toolbar and the menus show the same pictures: each file is read and decoded once per
    // process (kept beyond the application object, so never destroyed).
    static auto* const kept = new std::map<std::string, QIcon>();
    const std::string base = (pictures / key).string();
    if (const auto it = kept->find(base); it != kept->end()) return it->second;
    QIcon icon;
    for (const char* suffix : {"", "@2x"}) {
        const std::filesystem::path file = pictures / (key + suffix + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) icon.addFile(QString::fromStdString(file.string()));
    }
    kept->emplace(base, icon);
    return icon;
}

std::string MenuPictureKey(const std::string& item) {
    static const std::map<std::string, std::string> keys = {
        {"mnuOpen", "ManagerNumbers"},   {"mnuNumProperties", "Properties"}, {"mnuPrint", "Print"},
        {"mnuExit", "Exit"},             {"mnuCancel", "Undo"},              {"mnuRedo", "Redo"},
        {"mnuCut", "Cut"},               {"mnuCopy", "Copy"},                {"mnuPaste", "Paste"},
        {"mnuMaxin", "Maxin"},           {"mnuSkins", "Skins"},              {"mnuOptions", "Options"},
        {"mnuMoreCalc", "MoreNum"},      {"mnuInspector", "Inspector"},      {"mnuGraphicBuild", "Graph"},
        {"mnuXResult", "XRes"},          {"mnuDrobs", "Drobs"},              {"mnuCalcS", "QuickCalc"},
        {"mnuGridPad", "GridPad"},       {"mnuCalcTarifs", "CalcTarifs"},    {"mnuFractals", "Fractals"},
        {"mnuIntegrals", "Integrals"},   {"mnuXMLEditor", "xml"},            {"mnuDecNumConverter", "DecConv"},
        {"mnuCHM", "Help"},              {"mnuProgHistory", "ProgHistory"},  {"mnuReadMe", "ReadMe"},
        {"mnuAbout", "About"},
    };
    const auto it = keys.find(item);
    return it == keys.end() ? std::string() : it->second;
}

}  // namespace tallixp

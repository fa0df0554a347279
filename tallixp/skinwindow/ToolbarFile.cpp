#include "tallixp/skinwindow/ToolbarFile.h"

#include <map>

#include "commonkit/xml/XMLData.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"

namespace tallixp {

namespace fs = std::filesystem;

std::optional<ToolbarFile> ReadToolbarFile(const fs::path& file) {
    commonkit::XMLData xml;
    try {
        if (!xml.LoadXML(file.string())) return std::nullopt;
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
    const auto& top = xml.Container();
    if (!top || top->Count() < 1) return std::nullopt;
    const auto root = top->Item(1);
    if (!root) return std::nullopt;
    auto attribute = [](commonkit::XMLTagData& tag, const char* name) {
        const commonkit::StringList* a = tag.AttributesIfAny();
        return a ? a->CaptionFromKey(name) : std::string();
    };
    ToolbarFile out;
    out.Folder = attribute(*root, "folder");
    if (const auto& children = root->Container())
        for (std::size_t i = 1; i <= children->Count(); ++i)
            if (const auto child = children->Item(static_cast<long long>(i)))
                out.Buttons.push_back({attribute(*child, "name"), attribute(*child, "file"),
                                       attribute(*child, "maskcolor")});
    return out;
}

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

std::uint32_t HexToColor(const std::string& text) {
    std::string t = text;
    if (t.size() < 6) t.insert(0, 6 - t.size(), '0');
    auto hex = [](const std::string& two) -> std::uint32_t {
        std::uint32_t v = 0;
        for (char c : two) {
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
        }
        return v;
    };
    const std::uint32_t red = hex(t.substr(0, 2)), green = hex(t.substr(2, 2)), blue = hex(t.substr(t.size() - 2));
    return red + 256 * green + 65536 * blue;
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

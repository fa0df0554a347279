#pragma once
// Panel files: the text form of one calculator panel (header of twelve lines, then button blocks
// up to "\Buttons"), the reader that builds a fresh GroupPanel from one, the header scan of the
// panel folder that lists the panels on offer, and the loading at start-up and on a panel change.
//
// A refused file never takes the place of a working panel: on a change the current panel stays,
// at start-up the first panel of the folder that loads stands in, and only when none loads is the
// program ended.
//
// PanelFile.cpp holds the reader, PanelFile_scan.cpp the folder scan and the loading rules.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "panelkit/program/Global.h"
#include "platform/MessageSink.h"

namespace commonkit {
class Registries;
}

namespace tallixp {

class GroupPanel;
class PanelGlobals;

inline constexpr const char* kPanelSignature = "Tallix Pro Function Group Panel";
// RULED: a panel file is read only up to 4 MiB, far above any panel's few hundred lines: a larger
// file, a pipe or a device would hold the window before anything could tell it.
inline constexpr std::size_t kPanelFileLimit = std::size_t{4} << 20;

// The panels on offer: entry k of Names, Captions and FileNames describes one file, in scan order.
// Each list is made on first read; a scan appends, nothing clears.
class PanelsSmall {
public:
    std::shared_ptr<commonkit::StringList> Names();
    void Names(std::shared_ptr<commonkit::StringList> v) { names_ = std::move(v); }
    std::shared_ptr<commonkit::StringList> Captions();
    void Captions(std::shared_ptr<commonkit::StringList> v) { captions_ = std::move(v); }
    std::shared_ptr<commonkit::StringList> FileNames();
    void FileNames(std::shared_ptr<commonkit::StringList> v) { fileNames_ = std::move(v); }

private:
    std::shared_ptr<commonkit::StringList> names_;
    std::shared_ptr<commonkit::StringList> captions_;
    std::shared_ptr<commonkit::StringList> fileNames_;
};

// The one list of the program, shared by both main windows; a program's main keeps it.
class PanelsSmallCollections {
public:
    std::shared_ptr<PanelsSmall> Item();
    void Item(std::shared_ptr<PanelsSmall> v) { item_ = std::move(v); }

private:
    std::shared_ptr<PanelsSmall> item_;
};

enum class PanelFileFault { None, NotPanelFile, WrongVersion, Damaged };

struct PanelFileResult {
    // The panel read; nothing when the file was refused.
    std::unique_ptr<GroupPanel> Panel;
    PanelFileFault Fault = PanelFileFault::None;
    // The message shown for a refused file.
    platform::Message Refusal;
};

// Loads the library a kind-2 button names; false when it cannot be loaded.
using PanelLibraryLoader = std::function<bool(const std::string& fileName)>;

// Loads a plug-in library by its bare name from the plug-in folders into the shared object
// registry. Any name with a folder in it is refused: a panel file is data and must not choose
// which code the program runs.
bool LoadPanelPlugin(const std::string& fileName);

// The three refusal messages and the library message, exactly as shown.
platform::Message NotPanelFileMessage(const std::string& fullPath);
platform::Message WrongVersionMessage();
platform::Message DamagedPanelMessage();
platform::Message LibraryNotLoadedMessage(const std::string& fileName);

// Reads a panel file in full into a new panel of these globals. A refused file shows its message
// through the globals' host (unless showMessages is false) and gives no panel. A library that
// cannot be loaded is reported and reading goes on.
PanelFileResult ReadPanelFile(const std::filesystem::path& fullPath, PanelGlobals& globals,
                              const PanelLibraryLoader& loader = LoadPanelPlugin,
                              bool showMessages = true);

// The panel folder of the settings (folder variables expanded); the shipped Panels folder when
// the setting is empty.
std::filesystem::path PanelFolder(commonkit::Registries& settings);
// The file name of the panel loaded at start-up.
std::string DefaultPanelName(commonkit::Registries& settings);
void DefaultPanelName(commonkit::Registries& settings, const std::string& fileName);

// The files of a folder in name order (regular files only); empty for a missing folder.
std::vector<std::filesystem::path> PanelFolderFiles(const std::filesystem::path& folder);

// Reads the first four lines of every file of the folder and appends each accepted one to the
// lists; a refused file shows its message through the host and is left out.
void ScanPanelFolder(const std::filesystem::path& folder, PanelsSmall& list, PanelGlobals& globals);

// A panel change: reads the chosen file; on success it becomes `current` and is noted as the
// default panel. A refused file leaves `current` as it was (its message has been shown): false.
bool ChangePanel(std::unique_ptr<GroupPanel>& current, const std::string& fileName,
                 PanelGlobals& globals, commonkit::Registries& settings,
                 const PanelLibraryLoader& loader = LoadPanelPlugin);

// Start-up: the default panel, or, when it is refused (its message shown), the first panel of
// the folder that loads. When none loads the program is ended through the host and nothing is
// given.
std::unique_ptr<GroupPanel> LoadStartupPanel(PanelGlobals& globals, commonkit::Registries& settings,
                                             const PanelLibraryLoader& loader = LoadPanelPlugin);

}  // namespace tallixp

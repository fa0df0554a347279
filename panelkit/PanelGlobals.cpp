#include "panelkit/PanelGlobals.h"

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"
#include "numcore/script/ScriptCollections.h"
#include "panelkit/program/Global.h"

namespace tallixp {

PanelGlobals::PanelGlobals()
    : defaultOptions_(std::make_unique<UserSettings>()),
      emptyList_(std::make_unique<commonkit::StringList>()) {}
PanelGlobals::~PanelGlobals() = default;

PanelHost& PanelGlobals::HostOrDefault() { return Host ? *Host : defaultHost_; }

numcore::NumCore& PanelGlobals::Engine() {
    if (!ProgramEngine) ProgramEngine = std::make_shared<numcore::NumCore>(Settings);
    return *ProgramEngine;
}

numcore::NumCoreBin& PanelGlobals::MemoryBinEngine() {
    if (!memoryBin_) memoryBin_ = std::make_unique<numcore::NumCoreBin>();
    return *memoryBin_;
}

const UserSettings& PanelGlobals::Options() const {
    return Program ? static_cast<const UserSettings&>(*Program) : *defaultOptions_;
}

const commonkit::StringList& PanelGlobals::ScriptFileList() const {
    return Program ? Program->ScriptFileList : *emptyList_;
}

const commonkit::StringList& PanelGlobals::ScriptNameList() const {
    return Program ? Program->ScriptNameList : *emptyList_;
}

numcore::ScriptCollections& PanelGlobals::Scripts() {
    if (!ScriptEngine) ScriptEngine = std::make_shared<numcore::ScriptCollections>();
    return *ScriptEngine;
}

}  // namespace tallixp

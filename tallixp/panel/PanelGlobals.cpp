#include "tallixp/panel/PanelGlobals.h"

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"

namespace tallixp {

PanelGlobals::PanelGlobals() = default;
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

}  // namespace tallixp

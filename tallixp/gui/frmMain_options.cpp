// The classic window's options dialog: one instance, shown modally over this window; the
// confirm hands the current panel its share of the options.
#include "tallixp/gui/frmMain.h"
#include "tallixp/options/OptionsValues.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/frmOptions.h"

namespace tallixp {

void frmMain::ShowOptions() {
    if (!options_) {
        options_ = std::make_unique<frmOptions>(g_, this);
        options_->Options()->PanelLink = [this]() -> std::unique_ptr<OptionsPanelLink> {
            if (!panel_) return nullptr;
            return std::make_unique<GroupPanelOptionsLink>(*panel_);
        };
    }
    options_->ShowModal();
}

}  // namespace tallixp

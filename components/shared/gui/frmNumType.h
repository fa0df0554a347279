#pragma once
// The number-type dialog every component program shows: the user picks the program's number
// mode (ordinary, exact decimal, exact base 256). The texts come from the program's own language
// holder; OK sets the program's mode and stores it for the next start of every program.
#include <QDialog>
#include <memory>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"

class QComboBox;
class QLabel;
class QGroupBox;
class QPushButton;

namespace commonkit {
class Registries;
}

namespace components {

class frmNumType : public QDialog {
    Q_OBJECT
public:
    // numberType: item 1 the caption, item 2 the frame caption, items 3 onward the modes;
    // buttons: items 1 and 2 the OK and Cancel texts. mode is the program's number mode.
    frmNumType(QWidget* owner, const commonkit::StringList& numberType, const commonkit::StringList& buttons,
               numcore::fnNumberType& mode, std::shared_ptr<commonkit::Registries> settings);

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    numcore::fnNumberType& mode_;
    std::shared_ptr<commonkit::Registries> settings_;
    QGroupBox* fraNumType_;
    QLabel* lblEveryProgram_ = nullptr;  // says the type is set for every program
    QComboBox* cboNumType_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace components

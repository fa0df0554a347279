#include "components/shared/gui/frmNumType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "commonkit/registry/Registries.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/gui/QtText.h"

namespace components {

namespace {

using platform::TwipsToPixels;
constexpr auto Twips = TwipsRect;

using platform::toQt;
}  // namespace

frmNumType::frmNumType(QWidget* owner, const commonkit::StringList& numberType, const commonkit::StringList& buttons,
                       numcore::fnNumberType& mode, std::shared_ptr<commonkit::Registries> settings)
    : QDialog(owner), mode_(mode), settings_(std::move(settings)) {
    setObjectName("frmNumType");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(4335), TwipsToPixels(1905));

    fraNumType_ = new QGroupBox(this);
    fraNumType_->setObjectName("fraNumType");
    fraNumType_->setGeometry(Twips(120, 60, 4095, 1035));
    cboNumType_ = new QComboBox(fraNumType_);
    cboNumType_->setObjectName("cboNumType");
    cboNumType_->setGeometry(Twips(240, 420, 3615, 375));
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(Twips(1680, 1320, 1215, 375));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(Twips(3000, 1320, 1215, 375));

    // The type is one setting of the suite: the dialog says so under the list, the
    // buttons moved down to make room (the sixth text; without it the dialog keeps its old size).
    const std::string everyProgram = numberType.Item(6);
    if (!everyProgram.empty()) {
        lblEveryProgram_ = new QLabel(toQt(everyProgram), this);
        lblEveryProgram_->setObjectName("lblEveryProgram");
        lblEveryProgram_->setWordWrap(true);
        lblEveryProgram_->setGeometry(Twips(120, 1140, 4095, 840));
        setFixedSize(TwipsToPixels(4335), TwipsToPixels(2625));
        cmdOK_->setGeometry(Twips(1680, 2100, 1215, 375));
        cmdCancel_->setGeometry(Twips(3000, 2100, 1215, 375));
    }

    setWindowTitle(toQt(numberType.Item(1)));
    fraNumType_->setTitle(toQt(numberType.Item(2)));
    // The list always names the three modes; a missing text leaves an entry empty.
    for (int k = 0; k < 3; ++k) cboNumType_->addItem(toQt(numberType.Item(k + 3)));
    // A stored mode the list cannot show opens on the first entry.
    const int current = static_cast<int>(mode_);
    cboNumType_->setCurrentIndex(current >= 0 && current < 3 ? current : 0);
    cmdOK_->setText(toQt(buttons.Item(1)));
    cmdCancel_->setText(toQt(buttons.Item(2)));

    connect(cmdOK_, &QPushButton::clicked, this, &frmNumType::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNumType::cmdCancel_Click);
}

void frmNumType::cmdOK_Click() {
    const int chosen = cboNumType_->currentIndex();
    mode_ = static_cast<numcore::fnNumberType>(chosen < 0 ? 0 : chosen);
    if (settings_)
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum",
                                     std::to_string(static_cast<int>(mode_)));
    accept();
}

void frmNumType::cmdCancel_Click() { reject(); }

}  // namespace components

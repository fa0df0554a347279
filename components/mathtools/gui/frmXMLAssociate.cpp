/*
 * Shows the extensions associated so far and hands new ones to an XmlAssociation that the dialog
 * only borrows, so it has to outlive the window. The constructor builds the controls without
 * captions; Form_Load fills in texts and rows and has to run before the dialog is shown. Each
 * click on Add goes straight to the association, whose result decides between a new row, silence
 * and a message.
 */
#include "components/mathtools/gui/frmXMLAssociate.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>

#include "commonkit/lang/UserMessages.h"
#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/mathtools/xml/XmlAssociation.h"
#include "components/mathtools/xml/XmlDocumentEditor.h"
#include "components/shared/gui/TwipsRect.h"

namespace mathtools {

using components::TwipsRect;

std::unique_ptr<XmlAssociation> UserXmlAssociation(Program& program) {
    auto association = std::make_unique<XmlAssociation>(
        *program.Settings, UserAssociationPlaces(), QCoreApplication::applicationFilePath().toStdString(),
        [](const std::string& extension) {
            // Only the name is matched, so no such file has to exist: "xml" is looked up as
            // "file.xml". An unmatched name yields Qt's default type, turned into an empty string
            // below.
            const QMimeType type =
                QMimeDatabase().mimeTypeForFile("file." + toQt(extension), QMimeDatabase::MatchExtension);
            return type.isValid() && !type.isDefault() ? type.name().toStdString() : std::string();
        });
    association->UseList(program.AssociationList);
    return association;
}

frmXMLAssociate::frmXMLAssociate(Program& program, XmlAssociation& association, QWidget* parent)
    : QDialog(parent), p_(program), association_(association) {
    setObjectName("frmXMLAssociate");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(true);
    const QSize size = TwipsRect(0, 0, 4215, 3930).size();
    lblNew_ = new QLabel(this);
    lblNew_->setObjectName("lblNew");
    lblNew_->setGeometry(10, 8, size.width() - 20, 20);
    // The box ends at width - 112 and the button starts at width - 106, a gap of 6; change the two
    // offsets together.
    txtNew_ = MakeBox(this, "txtNew", "", 10, 30, size.width() - 122);
    cmdAdd_ = MakeButton(this, "cmdAdd", size.width() - 106, 28, 96, 27);
    frame_ = MakeFrame(this, "Рамка1", 10, 64, size.width() - 20, size.height() - 110);
    lstList_ = new QListWidget(frame_);
    lstList_->setObjectName("lstList");
    lstList_->setGeometry(8, 22, frame_->width() - 16, frame_->height() - 30);
    cmdOK_ = MakeButton(this, "cmdOK", size.width() - 106, size.height() - 38, 96, 28);
    cmdOK_->setDefault(true);
    // Push buttons in a QDialog are auto-default, so Add would take Enter while it has the focus;
    // with this off, Enter stays with OK.
    cmdAdd_->setAutoDefault(false);
    setFixedSize(size);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmXMLAssociate::cmdAdd_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmXMLAssociate::cmdOK_Click);
}

void frmXMLAssociate::Form_Load() {
    const StringList& t = *p_.Language.xmlEditor()->Current();
    setWindowTitle(Text(t, 23));
    lblNew_->setText(Text(t, 24));
    cmdAdd_->setText(Text(t, 25));
    frame_->setTitle(Text(t, 26));
    cmdOK_->setText(Text(*p_.Language.Buttons(), 1));
    association_.Load();
    const StringList& list = association_.List();
    // StringList counts from 1. Rows are appended without clearing, so a second Form_Load on the
    // same dialog would list the extensions twice.
    for (std::size_t i = 1; i <= list.Count(); ++i) lstList_->addItem(toQt(list.Item(static_cast<long long>(i))));
}

void frmXMLAssociate::cmdAdd_Click() {
    std::string detail;
    const auto result = association_.Add(txtNew_->text().toStdString(), detail);
    if (result == XmlAssociation::Result::Added) {
        lstList_->addItem(txtNew_->text());
        return;
    }
    if (result == XmlAssociation::Result::Empty) return;
    const StringList& t = *p_.Language.xmlEditor()->Current();
    // Whatever is not named here takes entry 29, the write failure included; a new kind of result
    // needs its own case.
    const long long entry = result == XmlAssociation::Result::BadExtension  ? 27
                            : result == XmlAssociation::Result::UnknownType ? 28
                                                                             : 29;
    platform::ShowMessage(FillQuestion(t.Item(entry), detail), t.Item(23), platform::MessageButtons::OK,
                          result == XmlAssociation::Result::WriteFailed ? platform::MessageIcon::Critical
                                                                        : platform::MessageIcon::Warning);
}

// Nothing is left to apply: additions went to the association at their click.
void frmXMLAssociate::cmdOK_Click() { accept(); }

}  // namespace mathtools

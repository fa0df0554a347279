/*
 * Builds a fixed-size dialog from an AboutInfo, with its places given in twips. The constructor
 * takes over everything it needs from the info, so the info has to last only for that call. Show
 * runs the box from the stack and returns once it is closed.
 */
#include "components/shared/gui/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "commonkit/lang/UserMessages.h"
#include "components/shared/gui/PlacedControl.h"

namespace components {

frmAbout::frmAbout(QWidget* owner, const AboutInfo& info) : QDialog(owner) {
    FixedWindow(*this, "frmAbout", 5730, 3045);
    const std::string title = info.Title.toStdString();
    setWindowTitle(!info.Caption.isEmpty()
                       ? info.Caption
                       : QString::fromStdString(commonkit::TableText("about_caption", "О %1", {title})));

    // The dialog is the parent of this and the other controls and deletes them; the members are
    // plain pointers for use only.
    imgIcon_ = PlacedControl<QLabel>(this, "imgIcon", 120, 120, 735, 735);
    // The label must have its place before this line, since its size chooses the picture's. An
    // icon may hand back a smaller picture, which the scaling below stretches to the label.
    imgIcon_->setPixmap(info.Icon.pixmap(imgIcon_->size()));
    imgIcon_->setScaledContents(true);

    lblTitle_ = PlacedControl<QLabel>(this, "lblTitle", 1080, 120, 4530, 420);
    QFont big = lblTitle_->font();
    // Relative to the font the label has, so a 10 point font gives a 14 point title.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblTitle_->setFont(big);
    lblTitle_->setText(info.Title);

    lblVersion_ = PlacedControl<QLabel>(this, "lblVersion", 1080, 600, 4530, 285);
    lblVersion_->setText(QString::fromStdString(
        commonkit::TableText("about_version", "Version %1.%2.%3",
                             {std::to_string(info.Major), std::to_string(info.Minor), std::to_string(info.Revision)})));

    lblDescription_ = PlacedControl<QLabel>(this, "lblDescription", 1080, 960, 4530, 1320);
    lblDescription_->setWordWrap(true);
    lblDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription_->setText(info.Description);

    // The etched line: grey over white.
    auto* grey = PlacedControl<QFrame>(this, "linGrey", 120, 2385, 5490, 15);
    grey->setStyleSheet("background: #a0a0a0;");
    // Starts at 2400, where the grey line's 2385 + 15 ends, so the two touch without overlapping.
    auto* white = PlacedControl<QFrame>(this, "linWhite", 120, 2400, 5490, 15);
    white->setStyleSheet("background: #ffffff;");

    // The right edge, 4395 + 1215 = 5610, matches that of the lines, 120 + 5490.
    cmdOK_ = PlacedControl<QPushButton>(this, "cmdOK", 4395, 2520, 1215, 390);
    cmdOK_->setText(info.OkText);
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    // Esc closes the dialog through reject, which counts the same as OK here.
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::Show(QWidget* owner, const AboutInfo& info) {
    frmAbout box(owner, info);
    // The result is dropped, as OK and Esc mean the same.
    box.exec();
}

}  // namespace components

#pragma once
// The about box of the component programs and the skin editor: the program's picture, title,
// version and description, and an OK button that is both the default and the cancel button.
#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace components {

struct AboutInfo {
    QString Title;
    QString Caption;  // the window's caption; empty: "About <Title>" from the message table
    int Major = 0, Minor = 0, Revision = 0;
    QString Description;
    QIcon Icon;
    QString OkText = QStringLiteral("OK");
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QWidget* owner, const AboutInfo& info);
    // Shows the box modally over owner.
    static void Show(QWidget* owner, const AboutInfo& info);

private:
    QLabel *imgIcon_, *lblTitle_, *lblVersion_, *lblDescription_;
    QPushButton* cmdOK_;
};

}  // namespace components

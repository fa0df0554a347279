#pragma once
// The about box of the component programs: the program's icon, title, version and comments,
// and an OK button that is both the default and the cancel button.
#include <QDialog>
#include <QIcon>
#include <QString>

namespace components {

struct AboutText {
    QString Caption;      // the window's caption ("About Skinforge")
    QString Title;        // the program's title
    int Major = 0, Minor = 0, Revision = 0;
    QString Description;  // the comments, one or more lines
    QString OK;           // the button's text
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const AboutText& text, const QIcon& icon, QWidget* owner = nullptr);
};

}  // namespace components

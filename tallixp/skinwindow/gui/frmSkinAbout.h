#pragma once
// The skin information window: the author, web site, e-mail address and free text a skin file
// gives. The web site opens in the desktop's browser, and only as an http or https address.
#include <QDialog>
#include <QUrl>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace commonkit {
class LanguageTable;
class TallixSkins;
}  // namespace commonkit

namespace tallixp {

class Launcher;

class frmSkinAbout : public QDialog {
    Q_OBJECT
public:
    // `skin` may be null (no skin chosen): every field stays empty. `entryCaption` is the
    // chooser's selected entry.
    frmSkinAbout(std::shared_ptr<commonkit::TallixSkins> skin, const QString& entryCaption,
                 std::shared_ptr<commonkit::LanguageTable> language, Launcher& launcher, QWidget* owner = nullptr);

    void Form_Activate();
    void lblURL_Click();
    // Underlined and blue with the hand pointer while the pointer is over the address.
    void lblURL_Hover(bool over);

    // The address as the browser gets it: an http or https URL with a host, else empty (a bare
    // "www.x" is taken as http).
    static QUrl WebAddress(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<commonkit::TallixSkins> skin_;
    QString entryCaption_;
    std::shared_ptr<commonkit::LanguageTable> language_;
    Launcher& launcher_;

    QLabel* lblTitle_ = nullptr;
    QLabel* lblCreator_ = nullptr;
    QLabel* lblCreatorName_ = nullptr;
    QLabel* lblWWW_ = nullptr;
    QLabel* lblURL_ = nullptr;
    QLabel* lblEMail_ = nullptr;
    QLabel* lblEMailName_ = nullptr;
    QLabel* lblAdditionalInfo_ = nullptr;
    QPlainTextEdit* txtAdditionalInfoName_ = nullptr;
    QLabel* imgIcon_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

}  // namespace tallixp

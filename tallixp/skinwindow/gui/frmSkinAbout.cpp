/*
 * Shows a skin's author, web site, e-mail and further text in a fixed-size modal dialog. The
 * constructor only lays out the widgets; each showing runs Form_Activate, which fills in the
 * captions from the language table and the values from the skin. The web site label is a plain
 * label that acts as a link: the event filter turns pointer events into lblURL_Hover and
 * lblURL_Click. Both ask WebAddress whether the text counts as a link, so the label looks
 * clickable exactly when a click would open something.
 */
#include "tallixp/skinwindow/gui/frmSkinAbout.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "platform/gui/QtText.h"

namespace tallixp {

namespace {

QRect Twips(float left, float top, float width, float height) { return imagectl::PxRect({left, top, width, height}); }
using platform::toQt;
}  // namespace

frmSkinAbout::frmSkinAbout(std::shared_ptr<commonkit::TallixSkins> skin, const QString& entryCaption,
                           std::shared_ptr<commonkit::LanguageTable> language, Launcher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      skin_(std::move(skin)),
      entryCaption_(entryCaption),
      language_(std::move(language)),
      launcher_(launcher) {
    setObjectName(QStringLiteral("frmSkinAbout"));
    setFixedSize(imagectl::Px(6105), imagectl::Px(4170));
    setModal(true);
    setMouseTracking(true);
    auto label = [this](const char* name, QRect place) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        return l;
    };
    lblTitle_ = label("lblTitle", Twips(720, 240, 4215, 375));
    lblTitle_->setAlignment(Qt::AlignCenter);
    QFont big = lblTitle_->font();
    big.setPointSizeF(13.5);
    lblTitle_->setFont(big);
    lblCreator_ = label("lblCreator", Twips(240, 840, 1300, 255));
    lblCreatorName_ = label("lblCreatorName", Twips(1560, 840, 4400, 255));
    lblWWW_ = label("lblWWW", Twips(240, 1320, 1180, 255));
    lblURL_ = label("lblURL", Twips(1440, 1320, 4500, 255));
    lblURL_->setMouseTracking(true);
    // A QLabel has no signals for hovering or clicking on plain text, so its raw events are
    // watched. Tracking makes moves arrive without a pressed button.
    lblURL_->installEventFilter(this);
    lblEMail_ = label("lblEMail", Twips(240, 1800, 1060, 255));
    lblEMailName_ = label("lblEMailName", Twips(1320, 1800, 4600, 255));
    lblEMailName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAdditionalInfo_ = label("lblAdditionalInfo", Twips(120, 2160, 4000, 255));
    txtAdditionalInfoName_ = new QPlainTextEdit(this);
    txtAdditionalInfoName_->setObjectName(QStringLiteral("txtAdditionalInfoName"));
    txtAdditionalInfoName_->setGeometry(Twips(120, 2520, 3975, 1455));
    txtAdditionalInfoName_->setReadOnly(true);
    txtAdditionalInfoName_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    imgIcon_ = label("imgIcon", Twips(4320, 2400, 1815, 1215));
    imgIcon_->setScaledContents(false);
    imgIcon_->setAlignment(Qt::AlignCenter);
    imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(64, 64));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(Twips(4440, 3720, 1575, 375));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    // Starts the label in its resting look: no underline, the dialog's text colour and the arrow
    // cursor.
    lblURL_Hover(false);
}

QUrl frmSkinAbout::WebAddress(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) t.prepend(QLatin1String("http://"));
    QUrl url(t, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

// The texts are filled in at every showing, so a dialog shown again picks up the current language
// table and skin contents.
void frmSkinAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmSkinAbout::Form_Activate() {
    // Emptied first because the skin may be null; the value fields then stay blank instead of
    // keeping what an earlier showing left.
    lblCreatorName_->clear();
    lblEMailName_->clear();
    lblURL_->clear();
    txtAdditionalInfoName_->clear();
    setWindowTitle(QString());
    // Falls back to the English text when there is no language table or its entry is empty; with
    // entry 3 empty, the author caption reads "Author:".
    auto item = [this](long long n, const char* design) {
        const std::string t = language_ ? language_->SkinAbout()->Item(n) : std::string();
        return t.empty() ? QString::fromUtf8(design) : toQt(t);
    };
    lblTitle_->setText(item(2, "Skin information"));
    lblCreator_->setText(item(3, "Author:"));
    lblWWW_->setText(item(4, "Web site:"));
    lblEMail_->setText(item(5, "E-mail:"));
    lblAdditionalInfo_->setText(item(6, "More information:"));
    setWindowTitle(item(1, "About the skin") + QLatin1Char(' ') + entryCaption_);
    if (skin_) {
        lblCreatorName_->setText(toQt(skin_->Autor()));
        lblEMailName_->setText(toQt(skin_->EMail()));
        lblURL_->setText(toQt(skin_->WebSite()));
        txtAdditionalInfoName_->setPlainText(toQt(skin_->AdditionalInfo()));
    }
    SetFormFont(this, QStringLiteral("Tahoma"));
}

void frmSkinAbout::lblURL_Hover(bool over) {
    // Text that is no web address keeps the plain look even under the pointer, so it does not
    // invite a click that would do nothing.
    const bool link = over && WebAddress(lblURL_->text()).isValid();
    QFont f = lblURL_->font();
    f.setUnderline(link);
    lblURL_->setFont(f);
    QPalette p = lblURL_->palette();
    // The resting colour is read from the dialog's palette, not the label's: the label's own may
    // still hold the blue set by the last hover.
    p.setColor(QPalette::WindowText, link ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    lblURL_->setPalette(p);
    lblURL_->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void frmSkinAbout::lblURL_Click() {
    // Only a web address reaches the desktop: the text comes from a skin file of any origin.
    const QUrl url = WebAddress(lblURL_->text());
    // The address is checked again at the click, independent of the look shown. FullyEncoded
    // passes it on percent-encoded, so a space travels as %20.
    if (url.isValid()) launcher_.OpenDocument(url.toString(QUrl::FullyEncoded).toStdString());
}

// A click is the release of the left button; other buttons do nothing. Handled events still go on
// to the base class, so the label gets them as well.
bool frmSkinAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblURL_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) lblURL_Hover(true);
        else if (event->type() == QEvent::Leave) lblURL_Hover(false);
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            lblURL_Click();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tallixp

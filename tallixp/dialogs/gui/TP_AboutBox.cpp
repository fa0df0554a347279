/*
 * Shows the about panel with icon, version, description, web links and mail address, and passes
 * mouse activity on the panel to its owner as signals. The constructor builds and places every
 * control, then Initialize fills in the texts that depend on the edition and the language. The two
 * link labels have no click handling of their own: eventFilter watches them, ShowLink switches
 * their look and Open checks the address and hands it to OpenUrl. A move over the bare panel
 * returns both links to their normal look.
 */
#include "tallixp/dialogs/gui/TP_AboutBox.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <QUrl>
#include <exception>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/Folders.h"
#include "tallixp/dialogs/AboutLinks.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "edition/EditionDLL.h"
#include "platform/LogSink.h"
#include "tallixp/dialogs/gui/DialogTexts.h"

namespace tallixp {

namespace {

// Blue in the 0x00BBGGRR form 0xFF0000.
const QColor kHotLink(0, 0, 255);

// Sets two palette roles because labels draw with WindowText while the text box draws with Text;
// one call thus serves both kinds.
void TextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Window is the ground of labels and panels, Base the page of the text box.
void Background(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// On a release, Qt's buttons() no longer holds the button just let go, while button() names it.
// Joining both keeps it: letting go of the left button alone still reports left.
std::int16_t Button(const QMouseEvent* e) { return imagectl::ButtonOf(e->buttons() | e->button()); }

}  // namespace

TP_AboutBox::TP_AboutBox(const edition::EditionDLL* edition, commonkit::LanguageTable* language,
                         AboutLinks links, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TP_AboutBox"));
    resize(Px(kDesignWidth), Px(kDesignHeight));
    // Without tracking, Qt sends moves only while a button is held, and a highlighted link would
    // not return to normal when the pointer leaves it.
    setMouseTracking(true);
    backColor_ = palette().color(QPalette::Window);
    // Kept as a replaceable function, which Open calls for every address.
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    // 825 twips are 55 pixels; the icon is asked for at the label's size, so the geometry must be
    // set first.
    imgMain_ = MakeLabel(this, "imgMain", 0, 360, 825, 825);
    imgMain_->setScaledContents(true);
    imgMain_->setPixmap(traybadge::cTrayBadge::DefaultIcon().pixmap(imgMain_->size()));

    lblVersion_ = MakeLabel(this, "lblVersion", 960, 240, 4005, 345);
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSize(12);
    big.setBold(true);
    lblVersion_->setFont(big);
    // Stands until Initialize writes the real version, and remains when there is no edition.
    lblVersion_->setText(QStringLiteral("TP_Version"));

    txtDescription_ = new QTextEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setGeometry(Px(960), Px(600), Px(4695), Px(855));
    txtDescription_->setReadOnly(true);
    txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Background(txtDescription_, palette().color(QPalette::Button));

    lblWWW_ = MakeLabel(this, "lblWWW", 120, 1320, 495, 255);
    lblWWW_->setText(QStringLiteral("www"));
    // The width of 0 is provisional: adjustSize below fits the label to its text.
    lblURL_ = MakeLabel(this, "lblURL", 240, 1680, 0, 255);
    lblEMail_ = MakeLabel(this, "lblEMail", 3480, 1680, 615, 255);
    lblEMail_->setText(QStringLiteral("EMail"));
    lblEMailName_ = MakeLabel(this, "lblEMailName", 4320, 1680, 1935, 255);
    // The mail name can be selected and copied but is no link; it gets no event filter.
    lblEMailName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblURLcl_ = MakeLabel(this, "lblURLcl", 240, 2160, 0, 255);

    lblURL_->setText(QString::fromStdString(links.WebSite));
    lblURLcl_->setText(QString::fromStdString(links.ProductPage));
    lblEMailName_->setText(QString::fromStdString(links.EMail));
    // The texts must be set by now, since both the size and the visibility follow from them.
    // Tracking is needed on the labels as well, because a child does not take it over from its
    // parent.
    for (QLabel* link : {lblURL_, lblURLcl_}) {
        link->adjustSize();
        link->setMouseTracking(true);
        link->installEventFilter(this);
        link->setVisible(!link->text().isEmpty());
    }
    lblWWW_->setVisible(!links.WebSite.empty() || !links.ProductPage.empty());
    lblEMail_->setVisible(!links.EMail.empty());
    lblEMailName_->setVisible(!links.EMail.empty());
    // Without a link to show, the description takes their rows too, down to the separator.
    if (links.WebSite.empty() && links.ProductPage.empty() && links.EMail.empty()) {
        // 180 twips keep 12 pixels free above the separator. Subtracting the box's own top turns
        // that bottom edge into a height.
        txtDescription_->resize(txtDescription_->width(), Px(kSeparatorTop - 180) - txtDescription_->y());
        txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    // The etched separator: white over grey.
    auto* upper = new QFrame(this);
    upper->setObjectName(QStringLiteral("Line1_0"));
    // Two pixels high, while Line1_1 is one pixel high at the same top. The later sibling lies in
    // front, so the grey covers the first row and the white shows in the second. BackColor knows
    // both by the name prefix "Line1".
    upper->setGeometry(0, Px(kSeparatorTop), Px(6615), 2);
    upper->setStyleSheet(QStringLiteral("background: #ffffff;"));
    auto* lower = new QFrame(this);
    lower->setObjectName(QStringLiteral("Line1_1"));
    lower->setGeometry(0, Px(kSeparatorTop), Px(6600), 1);
    lower->setStyleSheet(QStringLiteral("background: #808080;"));

    // Comes last because it writes into the controls made above.
    Initialize(edition, language);
}

// Without an edition the description stays empty and the version label keeps its first text, but
// the tooltips are still set. Without a language the section is null and SectionText gives the
// fallbacks.
void TP_AboutBox::Initialize(const edition::EditionDLL* edition, commonkit::LanguageTable* language) {
    // Each step on its own: one that fails leaves its control as designed and the next still runs.
    auto step = [](const char* what, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            platform::LogProblem("TP_AboutBox", std::string(what) + ": " + e.what());
        }
    };
    const commonkit::StringList* about = language ? language->AboutBox().get() : nullptr;
    if (edition) {
        step("description", [&] {
            // The edition's description in the interface's language; the edition's own text where
            // the table has none.
            // The version, the licence and what is new from the program's own change list.
            std::string text = commonkit::TableMessageIn(language, "about_description", "",
                                                         "Tallix Pro %1.\r\nЛицензия: все права принадлежат "
                                                         "разработчикам Tallix; программу можно устанавливать и "
                                                         "использовать.",
                                                         {edition->Version()})
                                   .text;
            // The news are looked up by the language's English caption, which is empty without a
            // language table.
            const std::string news =
                LatestNews(platform::ProgramDir().string(), language ? language->EngCaption() : std::string());
            // With no news the heading is left out too.
            if (!news.empty())
                text += "\r\n\r\n" + commonkit::TableMessageIn(language, "about_news", "", "Что нового:\r\n%1", {news}).text;
            // The line ends are reduced to a single newline after all parts are joined, so those
            // in the table texts and in the news are covered as well.
            txtDescription_->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        });
        step("version", [&] {
            lblVersion_->setText(SectionText(about, 2, "Version") + QLatin1Char(' ') +
                                 QString::fromStdString(edition->Version()));
        });
    }
    // The empty fallback means no tooltip where the table has no entry.
    step("link tooltip", [&] { lblURL_->setToolTip(SectionText(about, 3, "")); });
    step("link tooltip", [&] { lblURLcl_->setToolTip(SectionText(about, 4, "")); });
}

void TP_AboutBox::BackColor(const QColor& color) {
    backColor_ = color;
    // Direct children only, so the inner widgets of the text box are not handled one by one. The
    // separator lines are left out and keep their etched look.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->objectName().startsWith(QLatin1String("Line1"))) Background(w, color);
    // A plain child widget does not paint its own ground by default; without this the new Window
    // colour would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TP_AboutBox::ForeColor(const QColor& color) {
    foreColor_ = color;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Controls are chosen by name prefix, so a new one follows the text colour only if its
        // name starts with one of these four.
        const QString n = w->objectName();
        if (n.startsWith(QLatin1String("lbl")) || n.startsWith(QLatin1String("chk")) ||
            n.startsWith(QLatin1String("fra")) || n.startsWith(QLatin1String("txt")))
            TextColour(w, color);
    }
}

void TP_AboutBox::ShowLink(QLabel* link, bool hot) {
    QFont f = link->font();
    f.setUnderline(hot);
    link->setFont(f);
    // A link that is not hot takes the panel's current text colour, so it also fits after
    // ForeColor has been changed.
    TextColour(link, hot ? kHotLink : ForeColor());
    link->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TP_AboutBox::Open(const QLabel* link) {
    // The label's visible text is the address itself; there is no separate target. Blank text is
    // ignored without a log entry, other text that fails the check is logged.
    const std::string address = link->text().trimmed().toStdString();
    if (!IsWebAddress(address)) {
        if (!address.empty())
            platform::LogProblem("TP_AboutBox", "The address \"" + address + "\" is not a web address; not opened");
        return;
    }
    // Also accepts an address written without a scheme and adds one.
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    // An empty OpenUrl is logged like a failed opening.
    if (!OpenUrl || !OpenUrl(url)) platform::LogProblem("TP_AboutBox", "The address " + address + " could not be opened");
}

// Opens the link without any mouse event, through the same check as a real click.
void TP_AboutBox::lblURL_Click() { Open(lblURL_); }
void TP_AboutBox::lblURLcl_Click() { Open(lblURLcl_); }

// Handles the two link labels only; whatever is not consumed here goes on to the base class.
bool TP_AboutBox::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && (link == lblURL_ || link == lblURLcl_)) {
        if (event->type() == QEvent::MouseMove) {
            // Taken here, so the move does not reach the background and reset the link.
            ShowLink(link, true);
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the label that was pressed even when the pointer has left
            // it, so the position is tested: dragging off the link before letting go cancels the
            // click.
            if (m->button() == Qt::LeftButton && link->rect().contains(m->position().toPoint())) Open(link);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Positions go out in twips, not pixels, as in the other two mouse signals.
void TP_AboutBox::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(Button(e), imagectl::ShiftOf(e->modifiers()), imagectl::Twips(e->position().x()),
                   imagectl::Twips(e->position().y()));
}

void TP_AboutBox::mouseMoveEvent(QMouseEvent* e) {
    // A move has no button of its own, so only the buttons held down are passed, not the joined
    // set Button gives.
    emit MouseMove(imagectl::ButtonOf(e->buttons()), imagectl::ShiftOf(e->modifiers()),
                   imagectl::Twips(e->position().x()), imagectl::Twips(e->position().y()));
    // Moves over a link are consumed in eventFilter, so arriving here means the pointer is on
    // neither link and both can be reset.
    ShowLink(lblURL_, false);
    ShowLink(lblURLcl_, false);
    setCursor(Qt::ArrowCursor);
}

void TP_AboutBox::mouseReleaseEvent(QMouseEvent* e) {
    // Button keeps the button just released in the signal; buttons() alone would report none.
    emit MouseUp(Button(e), imagectl::ShiftOf(e->modifiers()), imagectl::Twips(e->position().x()),
                 imagectl::Twips(e->position().y()));
}

}  // namespace tallixp

// The classic window's memory list and about box, and the about box control's links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "MainWindowFixture.h"
#include "platform/Files.h"
#include "tallixp/dialogs/AboutLinks.h"
#include "tallixp/dialogs/gui/TP_AboutBox.h"
#include "tallixp/dialogs/gui/frmAbout.h"
#include "tallixp/dialogs/gui/frmMemList.h"

namespace tallixp_test {

// Takes the links the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival; the link test reads entry 0 as the clicked label's and entry 1 as
    // the product page's.
    std::vector<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name given to setUrlHandler, so renaming it, or
    // changing its QUrl parameter, breaks the link test without a compile error.
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace {

// Two numbers at the top level and no folder. The Clear test compares the file's size with this
// text's, so the file has to be written byte for byte.
const std::string kList =
    "<?xml version=\"1.0\"?>\r\n<numbers version=\"1.0\" type=\"folders\" id=\"m\">\r\n"
    "\t<number id=\"e\" text=\"2.72\"/>\r\n\t<number id=\"g\" text=\"9.81\"/>\r\n</numbers>";

// Gives the tests a list file with known numbers and a way to act on a dialog while the menu
// command that opened it is still running.
class MemListAbout : public MainWindowTest {
protected:
    // Language, settings and list file are put into g here, before a test triggers an item. The
    // write is checked with EXPECT because ASSERT, which returns from its function, cannot be used
    // in a constructor.
    MemListAbout() {
        g.LanguageTable = Language("english.lng");
        g.RegistrySettings = env.settings;
        list = data / "mem.xml";
        EXPECT_TRUE(platform::WriteFileAtomic(list, kList));
        g.MemListFile = list.string();
    }
    // Hooks the window's DialogShown: the dialog's name is recorded at once, and act runs from the
    // event loop by a zero timer. Calling it again replaces the earlier callback. The callbacks
    // end with cmdOK_Click, cmdCancel_Click or accept(), so that Trigger can return.
    void OnShow(std::function<void(QWidget&)> act) {
        window->DialogShown = [this, act](QWidget& d) {
            shown.push_back(d.objectName().toStdString());
            // The dialog is the timer's context object, so if it is destroyed first the callback
            // is dropped and does not run on a dangling reference.
            QTimer::singleShot(0, &d, [&d, act] { act(d); });
        };
    }
    template <class T>
    static T* In(QWidget& d, const char* name) {
        // A missing child is reported by name and returned as null. ASSERT is not possible in a
        // function that returns a value, and the callers use the pointer straight away.
        T* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Selects a number as a user would. Setting the current index does not emit clicked, so the
    // signal is sent by hand after it. A text that is not found ends just this helper, not the
    // calling test.
    static void ClickNumber(QWidget& d, const QString& text) {
        auto* tree = In<QTreeView>(d, "tvwNumbers");
        // The search starts at the first top row and goes down into the children; it stops at the
        // first exact match.
        const auto found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        tree->setCurrentIndex(found.front());
        emit tree->clicked(found.front());
    }
    // Stores the three addresses where the about box looks for them. Call it before the form is
    // built or AboutLinksOf is called, as both tests that use it do.
    void Links(const char* site, const char* page, const char* mail) {
        env.settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, tallixp::kAboutKey, "WebSite", site);
        env.settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, tallixp::kAboutKey, "ProductPage", page);
        env.settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, tallixp::kAboutKey, "EMail", mail);
    }

    std::filesystem::path list;
    // Object names of the dialogs in the order they were shown, one entry for each showing, so a
    // form shown again counts again.
    std::vector<std::string> shown;
};

// Opens the list three times: Insert with "e" chosen must put 2.72 on the display, then two
// openings end with Cancel and are compared by address.
TEST_F(MemListAbout, TheMenuItemOpensTheListAndInsertPutsTheNumberOnTheDisplay) {
    OnShow([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Number list");
        EXPECT_EQ(In<QPushButton>(d, "cmdOK")->text(), "Insert");
        EXPECT_EQ(In<QPushButton>(d, "cmdCancel")->text(), "Cancel");
        EXPECT_EQ(In<QPushButton>(d, "cmdClear")->text(), "Clear");
        const QLabel* info = In<QLabel>(d, "lblInfo");
        EXPECT_EQ(info->text(), "Characters in the number :");
        // The whole caption fits its strip, and the count stands clear of it.
        EXPECT_LE(info->fontMetrics().horizontalAdvance(info->text()), info->width());
        EXPECT_GE(In<QLabel>(d, "lblSize")->x(), info->geometry().right());
        ClickNumber(d, "e");
        static_cast<tallixp::frmMemList&>(d).cmdOK_Click();
    });
    Trigger("mnuMemList");
    EXPECT_EQ(Shown(), "2.72");
    EXPECT_TRUE(messages.Messages().empty());
    // Insert only hid it: the same list; Cancel unloads it.
    tallixp::frmMemList* first = nullptr;
    OnShow([&](QWidget& d) {
        first = static_cast<tallixp::frmMemList*>(&d);
        first->cmdCancel_Click();
    });
    Trigger("mnuMemList");
    OnShow([&](QWidget& d) {
        EXPECT_NE(&d, first);
        static_cast<tallixp::frmMemList&>(d).cmdCancel_Click();
    });
    Trigger("mnuMemList");
    EXPECT_EQ(shown.size(), 3u);
}

// Goes through Clear with both answers, then through a save that cannot succeed.
TEST_F(MemListAbout, ClearAsksAndAFailedSaveIsReported) {
    OnShow([this](QWidget& d) {
        auto& dialog = static_cast<tallixp::frmMemList&>(d);
        messages.SetAnswer(platform::MessageAnswer::No);
        dialog.cmdClear_Click();
        // After No the file still has its full length, so the question comes before the list is
        // touched.
        EXPECT_EQ(std::filesystem::file_size(list), kList.size());
        messages.SetAnswer(platform::MessageAnswer::Yes);
        dialog.cmdClear_Click();
        // Emptied: the file that is read again afresh holds nothing.
        EXPECT_EQ(std::filesystem::file_size(list), 0u);
        dialog.cmdCancel_Click();
    });
    Trigger("mnuMemList");
    // One question for No and one for Yes; the emptying itself adds no message.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].icon, platform::MessageIcon::Warning);

    // Drops the two questions, so the search below sees just what the failed save reports.
    messages.Clear();
    // A plain file takes the place of a folder: mem.xml cannot be created under it, whatever
    // rights the test runs with.
    ASSERT_TRUE(platform::WriteFileAtomic(data / "blocker", "x"));
    g.MemListFile = (data / "blocker" / "mem.xml").string();
    OnShow([](QWidget& d) { static_cast<tallixp::frmMemList&>(d).cmdOK_Click(); });
    Trigger("mnuMemList");
    bool reported = false;
    // Looks through the messages for the text together with its icon, and does not depend on how
    // many there are or on their order.
    for (const auto& m : messages.Messages())
        reported |= m.text == "Error of saving xml list of numbers!" && m.icon == platform::MessageIcon::Critical;
    EXPECT_TRUE(reported);
}

// With no file named in g, confirming the dialog must write memlist.xml in the data folder without
// a message, even though no number was chosen.
TEST_F(MemListAbout, AnEmptyListSettingKeepsTheListInTheDataFolder) {
    g.MemListFile.clear();
    OnShow([](QWidget& d) { static_cast<tallixp::frmMemList&>(d).cmdOK_Click(); });
    Trigger("mnuMemList");
    EXPECT_TRUE(std::filesystem::exists(data / "memlist.xml"));
    EXPECT_TRUE(messages.Messages().empty());
}

// Links is not called here, so the addresses are empty and their labels must be hidden. The rest
// checks the description's text and how the layout closes up.
TEST_F(MemListAbout, AboutShowsTheVersionAndHidesEmptyLinks) {
    OnShow([this](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "About Tallix Pro 0.1");
        EXPECT_EQ(In<QLabel>(d, "lblVersion")->text(),
                  QString::fromStdString("Version " + g.EditionInfo.Version()));
        // The version, the licence and what is new from the program's own change list, in the
        // interface's language; no placeholder.
        const QString description = In<QTextEdit>(d, "txtDescription")->toPlainText();
        EXPECT_TRUE(description.startsWith(QString::fromStdString("Tallix Pro " + g.EditionInfo.Version() + ".\nLicence: "))) << description.toStdString();
        EXPECT_TRUE(description.contains("What is new:\n0.1\n- The classic main window")) << description.toStdString();
        EXPECT_FALSE(description.contains(";-)") || description.contains("whatsnew")) << description.toStdString();
        // The English text must hold no Cyrillic letter, which catches a part taken from the other
        // language.
        for (const QChar c : description) EXPECT_FALSE(c.script() == QChar::Script_Cyrillic) << description.toStdString();
        for (const char* name : {"lblURL", "lblURLcl", "lblEMail", "lblEMailName", "lblWWW"})
            EXPECT_TRUE(In<QLabel>(d, name)->isHidden()) << name;
        // The description takes the room of the hidden links, down to the separator line.
        const QWidget* box = In<QTextEdit>(d, "txtDescription");
        const QWidget* line = d.findChild<QWidget*>("Line1_0");
        ASSERT_NE(line, nullptr);
        // The box must end in the last pixels above the line: with the line at y = 200, its bottom
        // may be 181 to 199.
        EXPECT_GT(box->geometry().bottom(), line->y() - 20);
        EXPECT_LT(box->geometry().bottom(), line->y());
        // OK follows the separator closely, and the window ends just below OK: no empty band.
        const QWidget* ok = In<QPushButton>(d, "cmdOK");
        // The line's own y is relative to its parent, so it is mapped into the window's
        // coordinates before it is compared with the OK button.
        const int lineInWindow = line->mapTo(&d, QPoint(0, 0)).y();
        EXPECT_GT(ok->y(), lineInWindow);
        EXPECT_LE(ok->y() - lineInWindow, 20);
        // bottom() is the last pixel row inside the button, top + height - 1. In a window 300 high
        // it has to be 288 or more.
        EXPECT_LE(d.height() - ok->geometry().bottom(), 12);
        static_cast<QDialog&>(d).accept();
    });
    Trigger("mnuAbout");
    // The menu item opened one dialog and no other.
    EXPECT_EQ(shown, std::vector<std::string>{"frmAbout"});
}

// The table is exchanged before the item is triggered, as the fixture's constructor has set the
// English one. The same parts of the description are then expected in Russian.
TEST_F(MemListAbout, TheRussianAboutBoxShowsTheVersionLicenceAndNews) {
    g.LanguageTable = Language("russian.lng");
    OnShow([this](QWidget& d) {
        const QString description = In<QTextEdit>(d, "txtDescription")->toPlainText();
        EXPECT_TRUE(description.startsWith(QString::fromStdString("Tallix Pro " + g.EditionInfo.Version() + ".\nЛицензия: "))) << description.toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8("Что нового:\n0.1\n- Классическое главное окно")))
            << description.toStdString();
        EXPECT_FALSE(description.contains(";-)") || description.contains("whatsnew")) << description.toStdString();
        static_cast<QDialog&>(d).accept();
    });
    Trigger("mnuAbout");
}

// Follows the links from the settings to the desktop's open call, with the recorder in the
// desktop's place for both schemes.
TEST_F(MemListAbout, FilledLinksShowAndOpenThroughTheDesktop) {
    Links("https://www.example.org", "www.example.org/calc", "team@example.org");
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QDesktopServices::setUrlHandler("http", &recorder, "open");
    {
        // The inner block destroys the form before the handlers are removed, and the recorder,
        // declared outside it, outlives both.
        tallixp::frmAbout about(g, window.get());
        about.show();
        tallixp::TP_AboutBox* box = about.AboutBox();
        QLabel* url = box->findChild<QLabel*>("lblURL");
        ASSERT_TRUE(url->isVisibleTo(&about));
        EXPECT_EQ(url->text(), "https://www.example.org");
        EXPECT_EQ(url->toolTip(), "Open the web site");
        EXPECT_EQ(box->findChild<QLabel*>("lblURLcl")->toolTip(), "Open the product's page");
        EXPECT_EQ(box->findChild<QLabel*>("lblEMailName")->text(), "team@example.org");
        // Hover: underlined and blue until the background is crossed.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(url, &move);
        EXPECT_TRUE(url->font().underline());
        EXPECT_EQ(url->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QTest::mouseMove(box, QPoint(300, 250));
        // A second move is sent to the box itself, so its handler runs whether or not the
        // simulated one above was delivered.
        QMouseEvent back(QEvent::MouseMove, QPointF(300, 250), box->mapToGlobal(QPointF(300, 250)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &back);
        EXPECT_FALSE(url->font().underline());
        // The first link is opened by a mouse click on the label, the second by calling its
        // handler, which makes two recorded links.
        QTest::mouseClick(url, Qt::LeftButton, {}, QPoint(2, 2));
        box->lblURLcl_Click();
    }
    ASSERT_EQ(recorder.opened.size(), 2u);
    EXPECT_EQ(recorder.opened[0], QUrl("https://www.example.org"));
    // The stored page has no scheme, and QUrl would read such a text as a path with an empty host.
    // A filled host therefore shows that a scheme was put in front.
    EXPECT_EQ(recorder.opened[1].host(), "www.example.org");
    // The handlers point at the local recorder, so they are taken out while it still exists.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// Checks the rule by itself on a table of addresses, then that a click on the control obeys it.
TEST_F(MemListAbout, OnlyWebAddressesAreOpened) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"https://www.example.org", true}, {"http://example.org/a b", false}, {"www.example.org", true},
        {"file:///bin/sh", false},         {"/usr/bin/xterm", false},        {"javascript:alert(1)", false},
        {"example", false},                {"https://", false},              {"", false},
        {"mailto:team@example.org", false}, {"$(reboot).org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tallixp::IsWebAddress(c.address), c.web) << c.address;
    Links("file:///bin/sh", "", "");
    std::vector<QUrl> opened;
    tallixp::TP_AboutBox box(&g.EditionInfo, g.LanguageTable.get(), tallixp::AboutLinksOf(g));
    // Replaces the opening, so a link that got through would land in opened. The stored file:
    // address must be stopped before this call.
    box.OpenUrl = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    box.lblURL_Click();
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tallixp_test

#include "MemListAboutTest.moc"

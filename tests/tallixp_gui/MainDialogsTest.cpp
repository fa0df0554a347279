// The print, script-list, run-script, plug-in and history dialogs of the classic window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "MainWindowFixture.h"
#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/strings/StringList.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/ScriptList.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/dialogs/HistoryFile.h"
#include "tallixp/dialogs/PluginList.h"
#include "tallixp/dialogs/gui/frmHistories.h"
#include "tallixp/dialogs/gui/frmPlugins.h"
#include "tallixp/dialogs/gui/frmPrint.h"
#include "tallixp/dialogs/gui/frmRunScript.h"
#include "tallixp/dialogs/gui/frmScripts.h"
#include "tallixp/gui/QtFilter.h"
#include "panelkit/GroupPanel.h"

namespace tallixp_test {
namespace {

namespace fs = std::filesystem;

// A script that loads and whose main function doubles its argument: Twice(8) is 16, and
// Twice(21)+1 is 42+1 = 43. The tests also compare copies of it byte for byte, so its \r\n line
// ends matter.
const char* const kGoodScript =
    "/init\r\nMAINFUNCTION Twice\r\n\\init\r\n/function Twice (a:numeric) :numeric\r\n/var\r\nr:numeric\r\n\\var\r\n"
    "$r=$a*2\r\nreturn $r\r\n\\function\r\n";
// A script that cannot be loaded for want of its init section. The failure is expected to name a
// log called after the script, such as bad.tds.err.log.
const char* const kBadScript = "no init section here\r\n";

class MainDialogs : public MainWindowTest {
protected:
    // The shared script list outlives one test. Dropping it before and after each test keeps a
    // function such as Twice, made callable by one test, from being found in the next.
    MainDialogs() { numcore::ScriptList::SetShared(nullptr); }
    ~MainDialogs() override { numcore::ScriptList::SetShared(nullptr); }
    fs::path Home() const { return platform::DataDir(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with the failure recorded.
    void Put(const fs::path& file, const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomic(file, text)); }
    template <class T>
    T* Child(QWidget& w, const char* name) {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // missing name is reported before the null pointer goes back to the caller.
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string Eval(const std::string& formula) {
        // A fresh calculator is built for each call and no dialog is handed to it, so a script
        // function is found only if pressing OK has made it available outside the dialog. The
        // formulas given here do not contain x, so its value 0 has no effect on them.
        numcore::EquationCalc calc(platform::SettingsStore::Shared());
        calc.DevExact(15);
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
    std::shared_ptr<commonkit::StringList> History(std::initializer_list<const char*> entries) {
        // Entries keep the order given. They are read back with numbers from 1, so Item(1) is the
        // first.
        auto list = std::make_shared<commonkit::StringList>();
        for (const char* e : entries) list->Add(e);
        return list;
    }
};

// ---- print ----

std::string PdfText(const fs::path& pdf) {
    // The lone "-" sends the extracted text to standard output, which the pipe reads, and the
    // tool's own complaints are dropped. The quotes keep a path with blanks in one piece.
    const std::string cmd = "pdftotext '" + pdf.string() + "' - 2>/dev/null";
    std::string out;
    // If the pipe cannot be opened the text stays empty, and the caller's searches then fail with
    // that empty text shown.
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(MainDialogs, PrintWithoutAPrinterSavesAPdfThatHoldsTheNumber) {
    // These 26 digits are more than a double can hold, so finding them all in the PDF shows that
    // the number travels as text and is not rounded on the way.
    const std::string number = "31415926535897932384626433";
    tallixp::frmPrint dialog(window.get(), number, History({"2+3", "=5"}), nullptr);
    // Both hooks make the test independent of the machine: the first reports no printer, which
    // sends Print down the PDF road, and the second gives the path at once instead of waiting for
    // a user.
    dialog.PrinterPresent = [] { return false; };
    const fs::path pdf = Home() / "print.pdf";
    dialog.SavePdfDialog = [&](const QString&) { return pdf.string(); };
    Child<QCheckBox>(dialog, "chkNumber")->setChecked(true);
    Child<QCheckBox>(dialog, "chkHistoryCalc")->setChecked(true);
    // The pages are built by hand once the boxes are ticked, because Print sends nothing before a
    // first build, as the next test shows.
    dialog.tmrMain_Timer();
    EXPECT_EQ(Child<QLabel>(dialog, "lblPages")->text(), "Pages: 1");
    messages.Clear();
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("PDF"), std::string::npos);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The checks above need no outside tool, so they have already counted when the test skips here
    // for want of pdftotext.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(number), std::string::npos) << text;
    EXPECT_NE(text.find("History of calculation:"), std::string::npos) << text;
}

TEST_F(MainDialogs, PrintBeforeTheFirstBuildSendsNothing) {
    tallixp::frmPrint dialog(window.get(), "5", nullptr, nullptr);
    dialog.PrinterPresent = [] { return false; };
    // Turns true if the save dialog is reached. The timer's handler is not called in this test, so
    // Print has no pages and must return without asking for a file or showing a message.
    bool asked = false;
    dialog.SavePdfDialog = [&](const QString&) {
        asked = true;
        return std::string();
    };
    messages.Clear();
    dialog.cmdPrint_Click();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDialogs, ALongChoiceCountsItsPages) {
    auto history = std::make_shared<commonkit::StringList>();
    // The entries run from "1+0" to "1+399". How many pages they fill depends on fonts and page
    // size, so the test asks for more than 3 and compares the label with the dialog's own count.
    for (int i = 0; i < 400; ++i) history->Add("1+" + std::to_string(i));
    tallixp::frmPrint dialog(window.get(), "1", history, nullptr);
    Child<QCheckBox>(dialog, "chkHistoryCalc")->setChecked(true);
    dialog.tmrMain_Timer();
    EXPECT_GT(dialog.PageCount(), 3);
    EXPECT_EQ(Child<QLabel>(dialog, "lblPages")->text(), QString("Pages: %1").arg(dialog.PageCount()));
}

TEST_F(MainDialogs, ThePrintDialogSpeaksTheUsersLanguageFromTheMomentItOpens) {
    struct Case {
        const char* file;
        const char* pages;
        const char* title;
        const char* number;
    } cases[] = {{"english.lng", "Pages: 0", "Print", "Number"}, {"russian.lng", "Страниц: 0", "Печать", "Число"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The dialog receives a plain pointer to the table. This variable owns the table and is
        // declared first, so the table outlives the dialog.
        const auto language = Language(c.file);
        tallixp::frmPrint dialog(window.get(), "5", nullptr, language.get());
        // Before the first build the label shows no page, in the dialog's language.
        EXPECT_EQ(Child<QLabel>(dialog, "lblPages")->text(), QString::fromUtf8(c.pages));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(Child<QCheckBox>(dialog, "chkNumber")->text(), QString::fromUtf8(c.number));
        if (QString(c.file) == "english.lng") {
            // The range is Unicode's Cyrillic block. One such letter in the English dialog means a
            // text that was left untranslated.
            static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
            for (const QLabel* l : dialog.findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains(cyrillic)) << l->text().toStdString();
            // Check boxes are abstract buttons too, so this loop covers them together with the
            // push buttons.
            for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
                EXPECT_FALSE(b->text().contains(cyrillic)) << b->text().toStdString();
        }
    }
}

TEST_F(MainDialogs, APdfNameTypedWithoutItsExtensionIsWrittenWithIt) {
    struct Case {
        const char *typed, *written;
    } cases[] = {{"report", "report.pdf"}, {"report.pdf", "report.pdf"}, {"REPORT.PDF", "REPORT.PDF"},
                 {"notes.txt", "notes.txt.pdf"}, {"/tmp/a.b/report", "/tmp/a.b/report.pdf"}};
    // An ending .pdf in either case is kept, and any other ending is kept with .pdf added:
    // notes.txt becomes notes.txt.pdf. Only the last part of the path counts, so the dot in
    // /tmp/a.b does not pass for an extension.
    for (const Case& c : cases) EXPECT_EQ(tallixp::PdfFileName(c.typed), c.written) << c.typed;

    tallixp::frmPrint dialog(window.get(), "42", nullptr, nullptr);
    dialog.PrinterPresent = [] { return false; };
    // The hook returns the name as typed, without an extension, so the dialog itself must add it:
    // report.pdf has to exist and a plain report must not.
    dialog.SavePdfDialog = [&](const QString&) { return (Home() / "report").string(); };
    Child<QCheckBox>(dialog, "chkNumber")->setChecked(true);
    dialog.tmrMain_Timer();
    dialog.cmdPrint_Click();
    EXPECT_TRUE(fs::exists(Home() / "report.pdf"));
    EXPECT_FALSE(fs::exists(Home() / "report"));
    // The save dialog opens in a folder of the user's, not wherever the program was started.
    const QFileInfo folder(tallixp::PdfFolder());
    EXPECT_TRUE(folder.isDir() && folder.isAbsolute()) << tallixp::PdfFolder().toStdString();
}

TEST_F(MainDialogs, EachFilterTextNamesItsPatternsOnce) {
    struct Case {
        const char *filter, *qt;
    } cases[] = {
        {"Tallix DataBase Script (*.tds)|*.tds", "Tallix DataBase Script (*.tds)"},
        {"Skin files (*.tsk)|*.tsk|All files|*.*", "Skin files (*.tsk);;All files (*.*)"},
        {"Values separated by \",\" (*.csv;*.txt)|*.csv;*.txt|All files (*)|*",
         "Values separated by \",\" (*.csv *.txt);;All files (*)"},
        {"Scripts (old)|*.tds", "Scripts (old) (*.tds)"},
        {"Plug-in install files (*.tsc)|*.tsc", "Plug-in install files (*.tsc)"},
    };
    // The input alternates label and patterns, split by "|", while Qt wants them as "label
    // (patterns)" joined by ";;". A label that already ends with its patterns is not given them
    // twice, "All files" gains (*.*), and "Scripts (old)" gains (*.tds) because "(old)" is no
    // pattern. Several patterns are parted by blanks, so *.csv;*.txt becomes *.csv *.txt.
    for (const Case& c : cases) EXPECT_EQ(tallixp::QtFilter(c.filter), QString::fromUtf8(c.qt)) << c.filter;
}

// ---- script list ----

TEST_F(MainDialogs, AScriptThatFailsToLoadIsReportedAndAGoodOneIsCallableAtOnce) {
    Put(Home() / "bad.tds", kBadScript);
    Put(Home() / "good.tds", kGoodScript);
    tallixp::frmScripts dialog(window.get(), panels, nullptr, Home().string());
    QTreeWidget* list = Child<QTreeWidget>(dialog, "lvwScripts");
    // The hook below captures this variable by reference, so assigning a new path makes the same
    // dialog choose another file at the next Add.
    fs::path chosen = Home() / "bad.tds";
    dialog.OpenScriptDialog = [&](const QString&, const QString& filter, const QString&) {
        EXPECT_EQ(filter, "Tallix DataBase Script (*.tds)|*.tds");
        return chosen.string();
    };
    messages.Clear();
    dialog.cmdAdd_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("bad.tds.err.log"), std::string::npos) << messages.Messages()[0].text;
    // The failed script must leave no row behind, so the good one added next is the only row.
    EXPECT_EQ(list->topLevelItemCount(), 0);

    chosen = Home() / "good.tds";
    messages.Clear();
    dialog.cmdAdd_Click();
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "good.tds");
    // The first column is the file's name, the second the function the script names after
    // MAINFUNCTION.
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Twice");
    // OK both writes fnc.lbf and makes the functions available to the running program, which is
    // why the calculator in Eval finds Twice without a restart.
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(Home() / "fnc.lbf"));
    EXPECT_EQ(Eval("Twice(21)+1"), "43");
}

// The list names a script by its name in the scripts folder: one chosen elsewhere is copied
// there, unchanged, and still runs when the original is gone.
TEST_F(MainDialogs, AScriptFromAnotherFolderIsCopiedInAndListedByName) {
    // This folder lies below the scripts folder yet counts as another one: a script chosen in it
    // must still be copied up into the scripts folder itself.
    const fs::path elsewhere = Home() / "elsewhere";
    fs::create_directories(elsewhere);
    Put(elsewhere / "twice.tds", kGoodScript);
    Put(elsewhere / "broken.tds", kBadScript);
    tallixp::frmScripts dialog(window.get(), panels, nullptr, Home().string());
    QTreeWidget* list = Child<QTreeWidget>(dialog, "lvwScripts");
    fs::path chosen = elsewhere / "twice.tds";
    dialog.OpenScriptDialog = [&](const QString&, const QString&, const QString&) { return chosen.string(); };
    messages.Clear();
    dialog.cmdAdd_Click();
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "twice.tds");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Twice");
    EXPECT_EQ(platform::ReadFileBytes(Home() / "twice.tds"), std::optional<std::string>(kGoodScript));
    // The original is compared as well, so moving the file or rewriting it in place would fail
    // here.
    EXPECT_EQ(platform::ReadFileBytes(elsewhere / "twice.tds"), std::optional<std::string>(kGoodScript));
    // The same file again is no copy of its own; a script that does not load leaves no copy.
    dialog.cmdAdd_Click();
    // Choosing the script again adds a second row, although the file in the scripts folder is
    // shared by both.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    chosen = elsewhere / "broken.tds";
    dialog.cmdAdd_Click();
    // The messages were not cleared after the repeated Add, so this one message also shows that
    // the repeat raised none.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_FALSE(fs::exists(Home() / "broken.tds"));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // Another script of that name in the scripts folder is never overwritten.
    messages.Clear();
    fs::create_directories(elsewhere / "other");
    // This file has the same name as the copy but other contents, so putting it into the scripts
    // folder would destroy the script listed there. The refusal has to name the existing file's
    // path.
    Put(elsewhere / "other" / "twice.tds", kBadScript);
    chosen = elsewhere / "other" / "twice.tds";
    dialog.cmdAdd_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find((Home() / "twice.tds").string()), std::string::npos)
        << messages.Messages()[0].text;
    EXPECT_EQ(platform::ReadFileBytes(Home() / "twice.tds"), std::optional<std::string>(kGoodScript));
    EXPECT_EQ(list->topLevelItemCount(), 2);

    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    // With the originals gone, the name in the list can only lead to the copy in the scripts
    // folder.
    fs::remove_all(elsewhere);
    EXPECT_EQ(Eval("Twice(21)+1"), "43");
}

// A script that names no main function keeps its row, with an empty function name.
TEST_F(MainDialogs, AScriptWithoutAMainFunctionKeepsItsRow) {
    std::string noMain = kGoodScript;
    // Only the text inside the init section is removed. The section stays, so the script still
    // loads but names no main function.
    noMain.replace(noMain.find("MAINFUNCTION Twice"), std::strlen("MAINFUNCTION Twice"), "");
    Put(Home() / "helpers.tds", noMain);
    {
        tallixp::frmScripts dialog(window.get(), panels, nullptr, Home().string());
        dialog.OpenScriptDialog = [&](const QString&, const QString&, const QString&) {
            return (Home() / "helpers.tds").string();
        };
        messages.Clear();
        dialog.cmdAdd_Click();
        EXPECT_TRUE(messages.Messages().empty());
        dialog.cmdOK_Click();
    }
    // A second dialog reads the list back from fnc.lbf, so the row with its empty function name
    // must survive both the writing and the reading.
    tallixp::frmScripts reopened(window.get(), panels, nullptr, Home().string());
    QTreeWidget* list = Child<QTreeWidget>(reopened, "lvwScripts");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "helpers.tds");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "");
    tallixp::frmRunScript run(window.get(), panels, nullptr);
    EXPECT_EQ(Child<QComboBox>(run, "cboScripts")->count(), 1);
}

TEST_F(MainDialogs, DeleteAsksAndNoKeepsTheRow) {
    // The list is written directly, without the scripts it names, since showing and deleting rows
    // needs only the list.
    Put(Home() / "fnc.lbf", numcore::ScriptList::ComposeFile({{"a.tds", "f"}, {"b.tds", "g"}},
                                                             commonkit::kDefaultScriptListKey));
    tallixp::frmScripts dialog(window.get(), panels, nullptr, Home().string());
    QTreeWidget* list = Child<QTreeWidget>(dialog, "lvwScripts");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    messages.Clear();
    dialog.cmdDelete_Click();  // nothing selected
    EXPECT_TRUE(messages.Messages().empty());
    list->setCurrentItem(list->topLevelItem(0));
    // The recorder gives this answer to the question that Delete asks, so the same click is tried
    // first with No and then with Yes.
    messages.SetAnswer(platform::MessageAnswer::No);
    dialog.cmdDelete_Click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    dialog.cmdDelete_Click();
    // The remaining row is chosen explicitly after the first deletion, so the test does not rely
    // on what the list selects by itself.
    list->setCurrentItem(list->topLevelItem(0));
    dialog.cmdDelete_Click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    dialog.cmdOK_Click();
    const auto bytes = platform::ReadFileBytes(Home() / "fnc.lbf");
    ASSERT_TRUE(bytes);
    // fnc.lbf held two entries when the dialog opened. Reading none now shows that OK writes an
    // empty list too, rather than leaving the old file in place.
    EXPECT_TRUE(numcore::ScriptList::ParseFile(*bytes, commonkit::kDefaultScriptListKey).empty());
}

// ---- run script ----

TEST_F(MainDialogs, RunScriptFillsTheCallRunsItAndOkPutsTheResultOnTheDisplay) {
    Put(Home() / "good.tds", kGoodScript);
    Put(Home() / "bad.tds", kBadScript);
    // The order matters: the dialog opens on the first entry, hence "Twice()" in the command line,
    // and index 1 is the script that fails.
    Put(Home() / "fnc.lbf", numcore::ScriptList::ComposeFile({{"good.tds", "Twice"}, {"bad.tds", "Other"}},
                                                             commonkit::kDefaultScriptListKey));
    tallixp::frmRunScript dialog(window.get(), panels, nullptr);
    std::vector<std::string> opened;
    // Collects the logs the dialog wants to open, so the answers No and Yes can be told apart
    // without starting a viewer.
    dialog.OpenLog = [&](const std::string& log) { opened.push_back(log); };
    // With the option on, the desktop is held awake while a function runs and let go at its end,
    // before a failure is told.
    RecordingHost awake;
    // Puts the former host back however the test ends, including the early return of a failed
    // ASSERT. It is declared after the recording host and so runs before that host is destroyed,
    // which keeps the panels from holding a pointer to a dead object.
    struct HostBack {
        PanelGlobals& panels;
        tallixp::PanelHost* host;
        ~HostBack() { panels.Host = host; }
    } back{panels, panels.Host};
    panels.Host = &awake;
    panels.Program = &g;
    // This is the option that makes the dialog hold the desktop awake. It is read through the
    // program pointer set just above.
    g.ScreenSaverNoExist = true;
    QLineEdit* command = Child<QLineEdit>(dialog, "txtCommand");
    QLineEdit* result = Child<QLineEdit>(dialog, "txtResult");
    EXPECT_EQ(command->text(), "Twice()");
    command->setText("Twice(8)");
    dialog.cmdCalc_Click();
    EXPECT_EQ(result->text(), "16");
    // Exactly one hold followed by one release. The list is emptied before the failing run, which
    // must show the same pair.
    EXPECT_EQ(awake.awake, (std::vector<bool>{true, false}));

    Child<QComboBox>(dialog, "cboScripts")->setCurrentIndex(1);
    // The handler is called directly after the index is set, so that the command line is filled
    // for the newly chosen script.
    dialog.cboScripts_Click();
    EXPECT_EQ(command->text(), "Other()");
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::No);
    awake.awake.clear();
    dialog.cmdCalc_Click();
    EXPECT_EQ(awake.awake, (std::vector<bool>{true, false}));
    // A failure gives two messages in a fixed order: first the news, then a Yes/No question about
    // the log. With No, no log is opened and the earlier result 16 stays.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(messages.Messages()[1].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(result->text(), "16");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    dialog.cmdCalc_Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("bad.tds.err.log"), std::string::npos);

    panels.DisplayText = "7";
    // Both failed runs left the result line alone, so OK still has the 16 of the first run to put
    // in place of the 7.
    dialog.cmdOK_Click();
    EXPECT_EQ(panels.DisplayText, "16");
}

TEST_F(MainDialogs, RunScriptWithoutAListSelectsNothingAndOkEmptiesTheDisplay) {
    tallixp::frmRunScript dialog(window.get(), panels, nullptr);
    EXPECT_EQ(Child<QComboBox>(dialog, "cboScripts")->count(), 0);
    EXPECT_TRUE(Child<QLineEdit>(dialog, "txtCommand")->text().isEmpty());
    // Calculate says why nothing runs, in the language of the window.
    for (const auto& [file, word] : {std::pair<const char*, const char*>{"english.lng", "list of script functions is empty"},
                                     {"russian.lng", "Список скрипт-функций пуст"}}) {
        auto table = Language(file);
        // A new dialog is built for each language, and its table is owned by the variable above
        // it, which outlives the dialog.
        tallixp::frmRunScript told(window.get(), panels, table.get());
        messages.Clear();
        told.cmdCalc_Click();
        ASSERT_EQ(messages.Messages().size(), 1u) << file;
        EXPECT_NE(messages.Messages()[0].text.find(word), std::string::npos) << messages.Messages()[0].text;
    }
    panels.DisplayText = "7";
    // Nothing was calculated in this dialog, so OK passes on an empty result and the 7 disappears.
    dialog.cmdOK_Click();
    EXPECT_EQ(panels.DisplayText, "");
}

// ---- plug-ins ----

TEST(PluginInstallFile, EntriesInAnyOrderAndTheHeaderChecked) {
    // The two header lines must come first, then entries count only between /Install and \Install,
    // so Name=After does not replace Sample. A line is split at its first equals sign, which
    // leaves "A=B" as the caption, and a line without one is skipped.
    const auto read = tallixp::ReadPluginInstall(
        "Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nFileName=bin/sample\r\nVersion=2\r\nName=Sample\r\n"
        "Caption=A=B\r\nno equals sign\r\n\\Install\r\nName=After\r\n");
    EXPECT_EQ(read.Error, tallixp::PluginInstallError::None);
    EXPECT_EQ(read.Plugin.Name, "Sample");
    EXPECT_EQ(read.Plugin.FileName, "bin/sample");
    EXPECT_EQ(read.Plugin.Title, "A=B");
    struct Case {
        const char* text;
        tallixp::PluginInstallError error;
    };
    using E = tallixp::PluginInstallError;
    // The checks run from the outside in: container header, kind of file, section, name, program.
    // A name with a backslash is refused like a missing one, since the name becomes part of a
    // settings key where the backslash separates levels. An absolute program path, one that climbs
    // with "..", and a missing one all give BadFileName.
    const Case cases[] = {
        {"Something else\r\n", E::NotContainer},
        {"Tallix Script Settings\r\nSaved Numbers\r\n/Install\r\n", E::NotPluginInstall},
        {"Tallix Script Settings\r\nPlugin Install\r\nVersion=1\r\n", E::NoInstallSection},
        {"Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nFileName=p\r\n\\Install\r\n", E::NoName},
        {"Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nName=a\\b\r\nFileName=p\r\n", E::NoName},
        {"Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nName=n\r\nFileName=/bin/sh\r\n", E::BadFileName},
        {"Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nName=n\r\nFileName=../../bin/sh\r\n", E::BadFileName},
        {"Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nName=n\r\n", E::BadFileName},
    };
    for (const Case& c : cases) EXPECT_EQ(tallixp::ReadPluginInstall(c.text).Error, c.error) << c.text;
}

class PluginDialog : public MainDialogs {
protected:
    PluginDialog() {
        fs::create_directories(Home() / "Plugins");
        fake = Home() / "Plugins" / "fakeplug";
        Put(fake, "#!/bin/sh\nexit 0\n");
        // The owner gets execute permission as well as read and write, so that the small shell
        // script can stand for a plug-in's program.
        fs::permissions(fake, fs::perms::owner_all);
    }
    void SetList(std::initializer_list<const char*> names) {
        // Numbers start at 1, and an empty name still uses up its number: {"A", "B", "", "D"}
        // stores D under "4".
        int n = 1;
        for (const char* name : names)
            env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPluginsKey, std::to_string(n++),
                                            name);
    }
    std::string Value(const std::string& key, const std::string& name) {
        // A value that does not exist and one that is empty both come back as "", so the tests
        // that expect "" accept either.
        return env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, key, name, "");
    }
    fs::path fake;
};

TEST_F(PluginDialog, ListsUpToTheFirstEmptyNumber) {
    SetList({"A", "B", "", "D"});
    tallixp::frmPlugins dialog(window.get(), *env.settings, *launcherSeen, nullptr, "");
    // Reading stops at the empty number 3, so D under number 4 is not listed. This is why a
    // removal has to close the gap it makes.
    EXPECT_EQ(Child<QTreeWidget>(dialog, "lvwPlugins")->topLevelItemCount(), 2);
}

TEST_F(PluginDialog, InstallsAfterConfirmingListsAndStartsTheSelectedRow) {
    SetList({"Other"});
    // This plug-in is registered but its program does not exist, which gives a row that can be
    // listed and chosen but not started.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, std::string(tallixp::kPluginsKey) + "\\Other", "",
                                    "missing");
    const fs::path install = Home() / "fake.tsc";
    Put(install, "Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nFileName=fakeplug\r\nVersion=2\r\n"
                 "Name=Fake\r\nCaption=Fake plug-in\r\n\\Install\r\n");
    tallixp::frmPlugins dialog(window.get(), *env.settings, *launcherSeen, nullptr, "");
    dialog.OpenInstallDialog = [&](const QString&, const QString&, const QString&) { return install.string(); };
    QTreeWidget* list = Child<QTreeWidget>(dialog, "lvwPlugins");
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::No);
    dialog.cmdAdd_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // The next free number is 2. After No it must still be empty, so nothing may be stored before
    // the question is answered.
    EXPECT_EQ(Value(tallixp::kPluginsKey, "2"), "");
    messages.SetAnswer(platform::MessageAnswer::Yes);
    dialog.cmdAdd_Click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(Value(tallixp::kPluginsKey, "2"), "Fake");
    // FileName goes to the default value of the plug-in's subkey and Caption to its Title, the
    // same two values that the list reads.
    EXPECT_EQ(Value(std::string(tallixp::kPluginsKey) + "\\Fake", ""), "fakeplug");
    EXPECT_EQ(Value(std::string(tallixp::kPluginsKey) + "\\Fake", "Title"), "Fake plug-in");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "Fake plug-in");

    list->setCurrentItem(list->topLevelItem(1));
    dialog.cmdExecute_Click();
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    // The install file gives only the bare name fakeplug. The program started must be that name
    // resolved to the Plugins folder.
    EXPECT_EQ(fs::path(launcherSeen->starts[0].program), fake);
    // A row whose program is not in the plug-in folders is a message, not a start.
    messages.Clear();
    list->setCurrentItem(list->topLevelItem(0));
    dialog.cmdExecute_Click();
    // The count still includes the start of the row above, so staying at 1 means that this row
    // started nothing.
    EXPECT_EQ(launcherSeen->starts.size(), 1u);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(PluginDialog, RefusesAProgramOutsideThePluginFolders) {
    const fs::path install = Home() / "evil.tsc";
    Put(install, "Tallix Script Settings\r\nPlugin Install\r\n/Install\r\nName=Evil\r\nFileName=../../bin/sh\r\n\\Install\r\n");
    tallixp::frmPlugins dialog(window.get(), *env.settings, *launcherSeen, nullptr, "");
    dialog.OpenInstallDialog = [&](const QString&, const QString&, const QString&) { return install.string(); };
    messages.Clear();
    dialog.cmdAdd_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The one message is a warning and not the question that a usable install file leads to. The
    // value "1" stays empty, so nothing was registered.
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(Value(tallixp::kPluginsKey, "1"), "");
}

TEST_F(PluginDialog, RemovingTheSecondOfThreeRenumbersAndKeepsItsKey) {
    SetList({"One", "Two", "Three"});
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, std::string(tallixp::kPluginsKey) + "\\Two", "",
                                    "two");
    tallixp::frmPlugins dialog(window.get(), *env.settings, *launcherSeen, nullptr, "");
    QTreeWidget* list = Child<QTreeWidget>(dialog, "lvwPlugins");
    list->setCurrentItem(list->topLevelItem(1));
    messages.SetAnswer(platform::MessageAnswer::Yes);
    dialog.cmdDelete_Click();
    // Three moves from number 3 to 2 and the last number is emptied, because a gap at 2 would hide
    // Three from the list. Only the numbering changes: the subkey of Two keeps its program.
    EXPECT_EQ(Value(tallixp::kPluginsKey, "1"), "One");
    EXPECT_EQ(Value(tallixp::kPluginsKey, "2"), "Three");
    EXPECT_EQ(Value(tallixp::kPluginsKey, "3"), "");
    EXPECT_EQ(Value(std::string(tallixp::kPluginsKey) + "\\Two", ""), "two");
    EXPECT_EQ(list->topLevelItemCount(), 2);
}

// ---- histories ----

TEST_F(MainDialogs, AHistorySavedAndLoadedWithAndWithoutItsResult) {
    GroupPanel* panel = window->Panel();
    ASSERT_NE(panel, nullptr);
    // The third entry holds a line break of its own. It must come back as a single entry, with
    // \r\n read back as \n.
    panel->HistoryItem(History({"2+3", "=5", "two\r\nlines"}));
    panels.DisplayText = "5";
    const fs::path with = Home() / "with.xml", without = Home() / "without.xml";
    {
        tallixp::frmHistories dialog(window.get(), panels, panel, nullptr, Home().string());
        dialog.SaveHistoryDialog = [&](const QString&, const QString&, const QString&) { return with.string(); };
        Child<QCheckBox>(dialog, "chkWithResult")->setChecked(true);
        dialog.cmdSave_Click();
        // Replacing the hook lets one dialog write both files, the first with the result and the
        // second without it.
        dialog.SaveHistoryDialog = [&](const QString&, const QString&, const QString&) { return without.string(); };
        Child<QCheckBox>(dialog, "chkWithResult")->setChecked(false);
        dialog.cmdSave_Click();
        // OK without a load keeps the panel's history.
        dialog.cmdOK_Click();
        EXPECT_EQ(panel->HistoryItem()->Count(), 3u);
    }
    // Both the history and the display are changed, so the values checked after loading can only
    // have come from the files.
    panel->HistoryItem(History({"other"}));
    panels.DisplayText = "9";
    {
        tallixp::frmHistories dialog(window.get(), panels, panel, nullptr, Home().string());
        dialog.OpenHistoryDialog = [&](const QString&, const QString&, const QString&) { return with.string(); };
        dialog.cmdLoad_Click();  // without the result ticked the display stays
        EXPECT_EQ(panels.DisplayText, "9");
        Child<QCheckBox>(dialog, "chkWithResult")->setChecked(true);
        dialog.cmdLoad_Click();
        EXPECT_EQ(panels.DisplayText, "5");
        dialog.OpenHistoryDialog = [&](const QString&, const QString&, const QString&) { return without.string(); };
        dialog.cmdLoad_Click();
        // With the box ticked, a file that holds no result empties the display instead of leaving
        // the 5 of the previous load.
        EXPECT_EQ(panels.DisplayText, "");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtFile")->text().toStdString(), without.string());
        dialog.cmdOK_Click();
    }
    // OK takes the entries of the last load, the file without a result. Both files were saved from
    // the same three entries.
    const auto history = panel->HistoryItem();
    ASSERT_EQ(history->Count(), 3u);
    EXPECT_EQ(history->Item(1), "2+3");
    EXPECT_EQ(history->Item(2), "=5");
    EXPECT_EQ(history->Item(3), "two\nlines");
}

// What the panel's history is after the dialog closes: only OK after a load replaces it.
TEST_F(MainDialogs, TheHistoryIsReplacedOnlyByOKAfterALoad) {
    GroupPanel* panel = window->Panel();
    ASSERT_NE(panel, nullptr);
    const fs::path file = Home() / "saved.xml";
    // The file is written without a dialog, with other entries than the panel's, so the two
    // sources cannot be confused in the table below.
    ASSERT_TRUE(tallixp::SaveHistoryFile(file.string(), {"7*6", "=42"}, ""));
    const struct {
        const char* what;
        bool load;
        bool ok;
        std::vector<std::string> after;
    } cases[] = {
        // RULED: OK without a load keeps the history, where emptying it would lose the user's.
        {"OK without a load", false, true, {"2+3", "=5"}},
        {"Cancel without a load", false, false, {"2+3", "=5"}},
        {"Cancel after a load", true, false, {"2+3", "=5"}},
        {"OK after a load", true, true, {"7*6", "=42"}},
    };
    for (const auto& c : cases) {
        // The panel outlives each dialog, so its history is set afresh for every case, or the case
        // that replaces it could affect another one.
        panel->HistoryItem(History({"2+3", "=5"}));
        tallixp::frmHistories dialog(window.get(), panels, panel, nullptr, Home().string());
        dialog.OpenHistoryDialog = [&](const QString&, const QString&, const QString&) { return file.string(); };
        if (c.load) dialog.cmdLoad_Click();
        if (c.ok) dialog.cmdOK_Click();
        else dialog.cmdCancel_Click();
        std::vector<std::string> after;
        const auto history = panel->HistoryItem();
        // Items are numbered from 1 to Count. A missing history gives an empty list, which matches
        // none of the cases and is reported as a difference.
        for (std::size_t i = 1; history && i <= history->Count(); ++i) after.push_back(history->Item(i));
        EXPECT_EQ(after, c.after) << c.what;
    }
}

TEST_F(MainDialogs, AnUnreadableHistoryNamesThePathEveryTime) {
    const fs::path bad = Home() / "bad.xml";
    // The elements are left open, so the file exists but cannot be read as XML.
    Put(bad, "<histories><history>open");
    const auto language = Language("english.lng");
    tallixp::frmHistories dialog(window.get(), panels, window->Panel(), language.get(), Home().string());
    dialog.OpenHistoryDialog = [&](const QString&, const QString&, const QString&) { return bad.string(); };
    messages.Clear();
    dialog.cmdLoad_Click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(bad.string()), std::string::npos);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
}

TEST(HistoryFile, AnotherRootNameReadsTheSame) {
    tallixp_test::ScopedPanelEnvironment env;
    const fs::path file = platform::DataDir() / "h.xml";
    ASSERT_TRUE(platform::WriteFileAtomic(file, "<other><result>12</result><history>a\r\nb</history></other>"));
    const auto read = tallixp::LoadHistoryFile(file.string());
    ASSERT_TRUE(read);
    // The name of the root element is not checked. A line break written plainly in the history
    // element separates entries, so "a\r\nb" gives two.
    EXPECT_EQ(read->Entries, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read->Result, "12");
}

// ---- help files ----

TEST(HelpFiles, EveryLanguageNamesAShippedHelpAndTheHistoryAndReadMeShip) {
    const fs::path resources = TALLIX_SOURCE_RESOURCES;
    for (const char* lng : {"english.lng", "russian.lng"}) {
        std::ifstream in(resources / "Languages" / lng);
        std::string line, help;
        while (std::getline(in, line))
            if (line.rfind("HelpFile=", 0) == 0) {
                // "HelpFile=" has 9 characters, so the rest of the line is the page's path.
                // getline removes only the \n, and the \r of a Windows line end has to be cut off,
                // or the path would name no file.
                help = line.substr(9);
                if (!help.empty() && help.back() == '\r') help.pop_back();
                break;
            }
        ASSERT_FALSE(help.empty()) << lng;
        std::ifstream page(resources / help);
        // A page that is missing reads as an empty text, so it shows up as a failure for every
        // section looked for.
        const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
        for (const char* section : {"id=\"window\"", "id=\"modes\"", "id=\"panels\"", "id=\"formulas\"",
                                    "id=\"scripts\"", "id=\"files\""})
            EXPECT_NE(html.find(section), std::string::npos) << help << " " << section;
    }
    for (const char* file : {"Pro/whatsnew_en.txt", "Pro/whatsnew_ru.txt", "Pro/readme/readme.htm"})
        EXPECT_TRUE(fs::is_regular_file(resources / file)) << file;
}

TEST_F(MainDialogs, TheHelpMenuOpensTheDataFoldersCopyFirst) {
    g.LanguageTable = Language("english.lng");
    window->mnuCHM_Click();
    // With no copy in the data folder, the first click still opens one document. The second click
    // must find the copy made in between, so the folder is looked at on each click.
    ASSERT_EQ(launcherSeen->documents.size(), 1u);
    fs::create_directories(Home() / "Help");
    Put(Home() / "Help" / "tallix_en.html", "<html>mine</html>");
    window->mnuCHM_Click();
    ASSERT_EQ(launcherSeen->documents.size(), 2u);
    EXPECT_EQ(fs::path(launcherSeen->documents[1]), Home() / "Help/tallix_en.html");
}

// ---- the classic window's commands ----

TEST_F(MainDialogs, TheMenuItemsAndToolbarKeysOpenTheDialogs) {
    std::vector<QString> shown;
    window->DialogShown = [&](QWidget& dialog) {
        shown.push_back(dialog.objectName());
        // The zero timer rejects the dialog only once events are being handled, when a modal
        // dialog is already waiting, so the call that opened it can return. The dialog is the
        // timer's context object: if it is destroyed first, the call is dropped.
        QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
    };
    for (const char* item : {"mnuPrint", "mnuEditScripts", "mnuRunScript", "mnuPluginsEdit", "mnuHistories"})
        Trigger(item);
    for (const char* key : {"Print", "HistoryPanels"}) {
        QAction* a = window->ToolbarAction(QString::fromLatin1(key));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // The order is the order of the triggers: five menu items, then the two toolbar keys, which
    // must lead to the same print and history dialogs as the menu.
    const std::vector<QString> expected = {"frmPrint", "frmScripts", "frmRunScript", "frmPlugins",
                                           "frmHistories", "frmPrint", "frmHistories"};
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace tallixp_test

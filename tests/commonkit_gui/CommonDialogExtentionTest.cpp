/*
 * Runs the open, save, colour, font, print, folder and help calls of CommonDialogExtention against
 * real Qt dialogs, with a script standing in for the user. A typical test sets properties on the
 * fixture's dialog object, builds a DialogScript whose steps inspect and then close the dialogs,
 * and makes the Show call. The script has to exist before that call, because the steps run while
 * the call is still waiting for its dialog. Afterwards Finished() is checked and the properties
 * are read back to see what the dialog changed and what it left alone.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DialogScript.h"
#include "commonkit/gui/CommonDialogExtention.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/gui/QtText.h"

// The process environment as POSIX exposes it. The last test points it at an array of its own and
// then puts it back.
extern char** environ;

using commonkit::CommonDialogExtention;
using commonkit::DialogCancelled;
using Step = DialogScript::Step;

namespace {

using platform::fromQt;

// Some dialogs hide accept() behind their own protected override; QDialog's is public.
void Accept(QDialog* d) { d->accept(); }

void ChooseFile(QFileDialog* d, const QString& name) { DialogScript::ChooseFile(d, name); }

// The ASSERT returns from this helper only, so the calling test records the failure and still
// carries on. The byte reaches the disk when f is closed by its destructor, before the caller
// opens a dialog.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Builds a step that picks a file and presses accept. The lambda captures by value because it runs
// long after this function has returned, when temporaries such as In("a.num") are gone.
Step AcceptFile(const QString& path, const QString& nameFilter = {}) {
    return DialogScript::As<QFileDialog>([=](QFileDialog* d) {
        if (!nameFilter.isEmpty()) d->selectNameFilter(nameFilter);
        ChooseFile(d, path);
        Accept(d);
    });
}

// Works on a plain QWidget, so one step can cancel every kind of dialog the tests open, including
// all five in the CancelError test.
Step Reject() { return [](QWidget* w) { DialogScript::Dismiss(w); }; }

// Members are destroyed in reverse order: dlg_ goes first, while messages_ and both temporary
// folders still exist. Keep dlg_ last when adding members.
class DialogTest : public ::testing::Test {
protected:
    // Runs after dlg_ has been constructed, so the variable is in place for the calls a test makes
    // but not for the constructor. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid() && dir_.isValid());
        setenv("TALLIX_HOME", home_.path().toUtf8().constData(), 1);
        folder_ = dir_.path();
    }
    // Only joins the path and does not look at the disk, so it also serves for files that do not
    // exist yet, such as "fresh" or "out.pdf".
    QString In(const QString& name) const { return QDir(folder_).filePath(name); }

    QTemporaryDir home_;
    QTemporaryDir dir_;
    QString folder_;
    platform::MessageRecorder messages_;
    CommonDialogExtention dlg_;
};

}  // namespace

TEST_F(DialogTest, StartsEmptyAndIconSizeIsSmallOrLarge) {
    EXPECT_EQ(dlg_.flags(), 0);
    EXPECT_EQ(dlg_.FileName(), "");
    EXPECT_EQ(dlg_.FilterIndex(), 0);
    EXPECT_EQ(dlg_.RGBResult(), 0);
    EXPECT_EQ(dlg_.FontSize(), 0);
    EXPECT_FALSE(dlg_.CancelError());
    EXPECT_EQ(dlg_.hOwner(), nullptr);

    EXPECT_EQ(dlg_.IconSize(), 32);  // never set
    dlg_.IconSize(16);
    EXPECT_EQ(dlg_.IconSize(), 16);
    // 24 is neither of the two sizes, and it reads back as 32, the same as the unset value.
    dlg_.IconSize(24);
    EXPECT_EQ(dlg_.IconSize(), 32);
}

TEST_F(DialogTest, OpenTakesTheChosenFileAndFilter) {
    Touch(In("page.htm"));
    Touch(In("notes.txt"));
    // The filter is a run of description|patterns pairs. The step below sees each pair as one Qt
    // name filter, with the semicolons between patterns turned into spaces.
    dlg_.Filter("HTML (*.htm;*.html)|*.htm;*.html|Text (*.txt)|*.txt");
    dlg_.DialogTitle("Open a page");
    dlg_.InitDir(fromQt(folder_));
    dlg_.flags(commonkit::cdlOFNFileMustExist | commonkit::cdlOFNHideReadOnly);

    DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Open a page");
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        // Both sides are made canonical because the temporary folder may be reached through a
        // symbolic link, which would make equal folders compare as different text.
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(folder_).canonicalPath());
        EXPECT_EQ(d->nameFilters(), QStringList({"HTML (*.htm *.html)", "Text (*.txt)"}));
        EXPECT_EQ(d->selectedNameFilter(), "HTML (*.htm *.html)");
        d->selectNameFilter("Text (*.txt)");
        ChooseFile(d, In("notes.txt"));
        Accept(d);
    })});
    dlg_.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dlg_.FileName(), fromQt(In("notes.txt")));
    EXPECT_EQ(dlg_.FileTitle(), "notes.txt");
    // FilterIndex counts from 1, so choosing the second pair gives 2. It was 0 before the call,
    // and the dialog then started on the first pair.
    EXPECT_EQ(dlg_.FilterIndex(), 2);
    // Derived from the first pattern list before the dialog, and kept.
    EXPECT_EQ(dlg_.DefaultExt(), "html");
}

// The type column names a suffix the program names itself (a saved calculation, which the
// desktop's database may take for a game image), and leaves the others to the desktop.
TEST_F(DialogTest, TheTypeColumnTakesTheNamesGiven) {
    Touch(In("run.smc"));
    Touch(In("notes.txt"));
    dlg_.Filter("All files|*.*");
    dlg_.InitDir(fromQt(folder_));
    dlg_.TypeName("smc", "Saved calculation");
    std::string smcType, txtType;
    DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
        auto* model = d->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // QFileSystemModel reads the folder in the background, so the rows may have no data yet.
        // qWait keeps the event loop running while it waits, and the limit is 200 rounds of 10 ms,
        // about two seconds.
        for (int i = 0; i < 200 && (model->index(In("run.smc")).data().isNull() ||
                                    model->index(In("notes.txt")).data().isNull());
             ++i)
            QTest::qWait(10);
        // Column 2 of QFileSystemModel is the type. The text is copied into a std::string outside
        // the step because the model belongs to the dialog.
        smcType = model->index(In("run.smc")).siblingAtColumn(2).data().toString().toStdString();
        txtType = model->index(In("notes.txt")).siblingAtColumn(2).data().toString().toStdString();
        DialogScript::Dismiss(d);
    })});
    dlg_.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(smcType, "Saved calculation");
    // The desktop's wording for a text file differs between systems, so the test only requires
    // that there is some and that it is not the name given for "smc".
    EXPECT_NE(txtType, "Saved calculation");
    EXPECT_FALSE(txtType.empty());
}

TEST_F(DialogTest, OpenCancelledEmptiesFileNameAndKeepsTheRest) {
    Touch(In("a.num"));
    dlg_.Filter("Numbers (*.num)|*.num");
    dlg_.InitDir(fromQt(folder_));
    {
        // An accepted dialog comes first, so that there are values for the cancelled one to keep.
        // The block ends this script before the next one is created.
        DialogScript script({AcceptFile(In("a.num"))});
        dlg_.ShowOpen();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_EQ(dlg_.FileTitle(), "a.num");
    ASSERT_EQ(dlg_.FilterIndex(), 1);
    ASSERT_EQ(dlg_.DefaultExt(), "num");

    // A later filter does not derive the extension again.
    dlg_.Filter("Text (*.txt)|*.txt|Numbers (*.num)|*.num");
    // FilterIndex is a position, not a link to a filter: 1 meant Numbers in the first dialog and
    // means Text now. The default suffix stays "num" all the same.
    DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->defaultSuffix(), "num");
        EXPECT_EQ(d->selectedNameFilter(), "Text (*.txt)");  // FilterIndex 1
        d->reject();
    })});
    // CancelError is false here, so cancelling returns normally and the emptied FileName is the
    // sign of it.
    EXPECT_NO_THROW(dlg_.ShowOpen());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dlg_.FileName(), "");
    EXPECT_EQ(dlg_.FileTitle(), "a.num");
    EXPECT_EQ(dlg_.FilterIndex(), 1);
    EXPECT_EQ(dlg_.DefaultExt(), "num");
}

TEST_F(DialogTest, CancelErrorReportsEveryCancelledDialog) {
    dlg_.CancelError(true);
    dlg_.Filter("Text (*.txt)|*.txt");
    dlg_.InitDir(fromQt(folder_));
    // A name is set beforehand so that the emptying after a cancel can be seen. The colour, font
    // and filter values are set for the opposite reason, to show that they survive.
    dlg_.FileName(fromQt(In("old.txt")));
    dlg_.FilterIndex(1);
    dlg_.RGBResult(0x123456);
    dlg_.FontName("DejaVu Sans");
    dlg_.FontSize(11);
    QPrinter printer;
    // PDF output lets the print dialog be shown without a real printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(In("out.pdf"));
    dlg_.SetPrinter(&printer);

    struct Case { const char* name; void (CommonDialogExtention::*show)(); };
    const Case cases[] = {
        {"open", &CommonDialogExtention::ShowOpen}, {"save", &CommonDialogExtention::ShowSave},
        {"colour", &CommonDialogExtention::ShowColor}, {"font", &CommonDialogExtention::ShowFont},
        {"printer", &CommonDialogExtention::ShowPrinter},
    };
    // Each round has its own script with a single step, so a dialog that fails to appear is
    // reported under the name of its case.
    for (const auto& c : cases) {
        DialogScript script({Reject()});
        EXPECT_THROW((dlg_.*c.show)(), DialogCancelled) << c.name;
        EXPECT_TRUE(script.Finished()) << c.name;
    }
    EXPECT_EQ(dlg_.FileName(), "");
    EXPECT_EQ(dlg_.FilterIndex(), 1);
    EXPECT_EQ(dlg_.RGBResult(), 0x123456);
    EXPECT_EQ(dlg_.FontSize(), 11);
    EXPECT_EQ(dlg_.FontName(), "DejaVu Sans");
    EXPECT_EQ(printer.copyCount(), 1);
}

TEST_F(DialogTest, SaveAlwaysAsksBeforeOverwriting) {
    Touch(In("report.html"));
    dlg_.Filter("HTML (*.htm;*.html)|*.htm;*.html");
    dlg_.InitDir(fromQt(folder_));
    // Open options do not reach the save dialog, and the overwrite prompt is always on.
    dlg_.flags(commonkit::cdlOFNAllowMultiselect | commonkit::cdlOFNFileMustExist);

    bool asked = false;
    // The second step runs inside the first: Accept(d) raises the overwrite question and does not
    // return until it is answered. The steps must therefore stay in this order.
    DialogScript script({
        DialogScript::As<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
            EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
            ChooseFile(d, In("report.html"));
            Accept(d);
        }),
        DialogScript::As<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            // Only Yes lets the file dialog close. Any other answer would leave it open and
            // ShowSave waiting.
            box->button(QMessageBox::Yes)->click();
        }),
    });
    dlg_.ShowSave();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(asked);
    EXPECT_EQ(dlg_.FileName(), fromQt(In("report.html")));
    // The open options are ignored for saving but not cleared, so a later ShowOpen still finds
    // them.
    EXPECT_EQ(dlg_.flags(), commonkit::cdlOFNAllowMultiselect | commonkit::cdlOFNFileMustExist);
}

TEST_F(DialogTest, SaveAddsTheDefaultExtension) {
    dlg_.Filter("HTML (*.htm;*.html)|*.htm;*.html");
    dlg_.InitDir(fromQt(folder_));
    {
        // The typed name has no suffix, so the "html" derived from the filter is added and "fresh"
        // becomes "fresh.html".
        DialogScript script({AcceptFile(In("fresh"))});
        dlg_.ShowSave();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(dlg_.FileName(), fromQt(In("fresh.html")));
    EXPECT_EQ(dlg_.FileTitle(), "fresh.html");

    // "*.*" gives the extension "*", which is never appended to a name.
    CommonDialogExtention all;
    // A separate object is needed because dlg_ already holds "html", and an extension once derived
    // is not replaced by a later filter.
    all.Filter("All files (*.*)|*.*");
    all.InitDir(fromQt(folder_));
    DialogScript second({AcceptFile(In("plain"))});
    all.ShowSave();
    EXPECT_TRUE(second.Finished());
    EXPECT_EQ(all.DefaultExt(), "*");
    EXPECT_EQ(all.FileName(), fromQt(In("plain")));
}

TEST_F(DialogTest, OpenOptionsFromFlags) {
    Touch(In("one.txt"));
    Touch(In("two.txt"));
    dlg_.Filter("Text (*.txt)|*.txt");
    dlg_.InitDir(fromQt(folder_));
    dlg_.flags(commonkit::cdlOFNOverwritePrompt);
    {
        DialogScript script({DialogScript::As<QFileDialog>([](QFileDialog* d) {
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
            // Without cdlOFNFileMustExist the mode is AnyFile; the first open test sets that flag
            // and gets ExistingFile.
            EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);  // a new name may be typed
            d->reject();
        })});
        dlg_.ShowOpen();
        EXPECT_TRUE(script.Finished());
    }
    // Several files chosen give the folder alone.
    dlg_.flags(commonkit::cdlOFNAllowMultiselect);
    DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
        // Qt's file dialog reads quoted names separated by blanks as several files, which the
        // count of 2 confirms before accepting.
        ChooseFile(d, "\"one.txt\" \"two.txt\"");
        EXPECT_EQ(d->selectedFiles().size(), 2);
        Accept(d);
    })});
    dlg_.ShowOpen();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(QDir(QString::fromStdString(dlg_.FileName())).canonicalPath(),
              QDir(folder_).canonicalPath());
}

TEST_F(DialogTest, OpenStartsInTheProgramFolderWithoutInitDir) {
    dlg_.Filter("Text (*.txt)|*.txt");
    QTemporaryDir program;
    const char* before = std::getenv("TALLIX_PROGRAM_DIR");
    // Copied at once, since the pointer from getenv may no longer be valid after the setenv below.
    const std::string saved = before ? before : "";
    setenv("TALLIX_PROGRAM_DIR", program.path().toUtf8().constData(), 1);
    const QString programDir = QString::fromStdString(platform::ProgramDir().string());
    ASSERT_EQ(programDir, program.path());
    DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(programDir).canonicalPath());
        d->reject();
    })});
    dlg_.ShowOpen();
    // Testing the pointer, not the saved text, keeps a variable that was unset apart from one that
    // was set but empty.
    if (before) {
        setenv("TALLIX_PROGRAM_DIR", saved.c_str(), 1);
    } else {
        unsetenv("TALLIX_PROGRAM_DIR");
    }
    EXPECT_TRUE(script.Finished());
    // The program folder is used for this one dialog and is not written back to InitDir.
    EXPECT_EQ(dlg_.InitDir(), "");
}

TEST_F(DialogTest, BadFileNameOrFilterFailsBeforeAnyDialog) {
    DialogScript none;  // any dialog would fail the test
    // One character over the limit, the shortest name that must be refused. The filter is valid,
    // so the length alone causes the error.
    dlg_.FileName(std::string(CommonDialogExtention::kMaxFileName + 1, 'a'));
    dlg_.Filter("Text (*.txt)|*.txt");
    for (auto show : {&CommonDialogExtention::ShowOpen, &CommonDialogExtention::ShowSave}) {
        try {
            (dlg_.*show)();
            // Reached only if the call did not throw. ADD_FAILURE does not end the test, so the
            // save dialog is still tried after a failure of the open one.
            ADD_FAILURE() << "no error for an over-long FileName";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.Number(), platform::errInvalidArgument);
        }
    }
    // The long name is cleared so that the empty filter is the only thing wrong. Setting
    // DefaultExt shows that a known extension does not make up for a missing filter.
    dlg_.FileName("");
    dlg_.Filter("");
    dlg_.DefaultExt("txt");
    for (auto show : {&CommonDialogExtention::ShowOpen, &CommonDialogExtention::ShowSave}) {
        try {
            (dlg_.*show)();
            ADD_FAILURE() << "no error for an empty Filter";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.Number(), platform::errSubscript);
        }
    }
    EXPECT_TRUE(none.Finished());
}

TEST_F(DialogTest, ColourStartsFromRGBResultWhenAskedAndTakesTheChoice) {
    // Red is in the lowest byte: 0x00FF8040 is red 0x40, green 0x80 and blue 0xFF, which is the
    // QColor the step expects.
    dlg_.RGBResult(0x00FF8040);
    dlg_.flags(commonkit::cdlCCRGBInit | commonkit::cdlCCFullOpen);
    {
        DialogScript script({DialogScript::As<QColorDialog>([](QColorDialog* d) {
            EXPECT_EQ(d->currentColor(), QColor(0x40, 0x80, 0xFF));
            d->setCurrentColor(QColor(0x12, 0x34, 0x56));
            Accept(d);
        })});
        dlg_.ShowColor();
        EXPECT_TRUE(script.Finished());
    }
    // The same order on the way back: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    EXPECT_EQ(dlg_.RGBResult(), 0x563412);

    // Without cdlCCRGBInit the dialog starts from black even though RGBResult holds a colour, and
    // cancelling leaves that colour in place.
    dlg_.flags(0);
    DialogScript script({DialogScript::As<QColorDialog>([](QColorDialog* d) {
        EXPECT_EQ(d->currentColor(), QColor(Qt::black));
        d->reject();
    })});
    dlg_.ShowColor();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dlg_.RGBResult(), 0x563412);
}

TEST_F(DialogTest, FontTakesTheChosenFont) {
    const QStringList families = QFontDatabase::families();
    // Qt silently substitutes another font for a missing family, so without this check a missing
    // font would show up as a confusing mismatch further down.
    ASSERT_TRUE(families.contains("DejaVu Sans") && families.contains("DejaVu Serif"))
        << "the DejaVu fonts are needed";
    dlg_.FontName("DejaVu Sans");
    dlg_.FontSize(10);
    dlg_.Underline(true);
    dlg_.RGBResult(0x0000FF);
    DialogScript script({DialogScript::As<QFontDialog>([](QFontDialog* d) {
        const QFont start = d->currentFont();
        EXPECT_EQ(start.family(), "DejaVu Sans");
        EXPECT_EQ(start.pointSize(), 10);
        EXPECT_TRUE(start.underline());
        EXPECT_FALSE(start.bold());
        // The arguments after the family are size, weight and italic. Underline is left off here,
        // so the Underline(true) set earlier must come back as false.
        QFont chosen("DejaVu Serif", 14, QFont::Bold, true);
        chosen.setStrikeOut(true);
        d->setCurrentFont(chosen);
        Accept(d);
    })});
    dlg_.ShowFont();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dlg_.FontName(), "DejaVu Serif");
    EXPECT_EQ(dlg_.FontSize(), 14);
    EXPECT_TRUE(dlg_.Bold());
    EXPECT_TRUE(dlg_.Italic());
    EXPECT_TRUE(dlg_.StrikeThru());
    EXPECT_FALSE(dlg_.Underline());
    EXPECT_EQ(dlg_.RGBResult(), 0x0000FF);
}

TEST_F(DialogTest, PrinterTakesTheDialogsSettings) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(In("out.pdf"));
    printer.setPageOrientation(QPageLayout::Landscape);
    dlg_.SetPrinter(&printer);
    // Comparing addresses shows that the object works on the caller's own QPrinter, so the
    // dialog's settings can be read from printer directly. It has to stay alive through both
    // calls.
    ASSERT_EQ(&dlg_.Printer(), &printer);
    {
        DialogScript script({Reject()});
        dlg_.ShowPrinter();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(printer.copyCount(), 1);

    DialogScript script({DialogScript::As<QPrintDialog>([](QPrintDialog* d) {
        // "copies" is the object name of the spin box inside Qt's own print dialog. The step
        // reaches it by that name because it is not part of the public interface.
        auto* copies = d->findChild<QSpinBox*>("copies");
        ASSERT_TRUE(copies);
        copies->setValue(3);
        Accept(d);
    })});
    dlg_.ShowPrinter();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(printer.copyCount(), 3);
    // Landscape and the output file were set on the printer before the dialog, so accepting a new
    // copy count must not reset them.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.outputFileName(), In("out.pdf"));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(DialogTest, FolderBecomesInitDirAndCancelKeepsIt) {
    ASSERT_TRUE(QDir(folder_).mkdir("chosen"));
    const QString chosen = In("chosen");
    dlg_.InitDir(fromQt(folder_));
    dlg_.DialogPrompt("Pick the number folder");
    {
        DialogScript script({DialogScript::As<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Pick the number folder");
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            EXPECT_TRUE(d->testOption(QFileDialog::ShowDirsOnly));
            // The dialog is moved into the folder and accepted with nothing selected there, so the
            // folder itself is the result.
            d->setDirectory(chosen);
            Accept(d);
        })});
        EXPECT_EQ(dlg_.ShowFolder(), fromQt(chosen));
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(dlg_.InitDir(), fromQt(chosen));

    dlg_.flags(commonkit::Folder_INCLUDEFILES);
    DialogScript script({DialogScript::As<QFileDialog>([](QFileDialog* d) {
        EXPECT_FALSE(d->testOption(QFileDialog::ShowDirsOnly));
        d->reject();
    })});
    // A cancelled folder dialog returns the InitDir already held, so the return value alone does
    // not tell a cancel from a choice.
    EXPECT_EQ(dlg_.ShowFolder(), fromQt(chosen));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dlg_.InitDir(), fromQt(chosen));
}

namespace {
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};
}  // namespace

TEST_F(DialogTest, HelpOpensInTheDesktopViewer) {
    UrlRecorder recorder;
    // Takes over the "file" scheme for the whole process, so the calls below end up in the
    // recorder.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    const QString help = In("tables.chm");
    dlg_.FileName(fromQt(help));
    dlg_.ShowWebHelp();
    dlg_.ShowWebHelp("columns.htm");
    dlg_.HelpFile(fromQt(In("old.hlp")));
    dlg_.ShowHelp();
    // HelpQuit opens nothing, and neither does ShowWebHelp with an empty FileName. Five calls are
    // made in all and three of them leave a URL.
    dlg_.HelpCommand(commonkit::HelpQuit);
    dlg_.ShowHelp();
    dlg_.FileName("");
    dlg_.ShowWebHelp();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // handler must not outlive the recorder.
    QDesktopServices::unsetUrlHandler("file");

    ASSERT_EQ(recorder.urls.size(), 3);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(help));
    EXPECT_EQ(recorder.urls[1].toLocalFile(), help);
    // The page name travels as the URL's fragment, so the local file is still the one in FileName.
    EXPECT_EQ(recorder.urls[1].fragment(), "columns.htm");
    EXPECT_EQ(recorder.urls[2], QUrl::fromLocalFile(In("old.hlp")));
}

TEST_F(DialogTest, ActionShowsTheDialogAndWindowsOnlyMembersDoNothing) {
    {
        DialogScript script({DialogScript::As<QColorDialog>([](QColorDialog* d) { d->reject(); })});
        dlg_.Action(commonkit::cdlgColor);
        EXPECT_TRUE(script.Finished());
    }
    // A script without steps, kept alive to the end of the test, so a dialog opened by any of the
    // calls below would fail it.
    DialogScript none;
    dlg_.DialogPrompt("kept");
    dlg_.AppName("");
    dlg_.FileName("shell32.dll");
    // Action numbers that open no dialog, with 0 and a negative one among them. The checks at the
    // end show that they leave the properties alone too.
    for (int action : {0, 6, 7, 9, 10, 11, 12, 13, 14, 15, -1}) {
        dlg_.Action(action);
    }
    dlg_.ShowShutDown();
    dlg_.ShowRestart();
    dlg_.ShowRun();
    EXPECT_EQ(dlg_.ShowFormat(1, 2, 3), 0);
    dlg_.ShowIcon();
    dlg_.ShowObjectProp("printer", "General");
    dlg_.ShowAbout();
    dlg_.ShowFindFiles();
    EXPECT_TRUE(dlg_.CrazyReBoot(commonkit::EWX_REBOOT, true));
    dlg_.StopCrazyReBoot();
    EXPECT_EQ(dlg_.GetWindowsPath(), "");
    EXPECT_TRUE(none.Finished());
    EXPECT_EQ(dlg_.DialogPrompt(), "kept");
    EXPECT_EQ(dlg_.AppName(), "");
    EXPECT_EQ(dlg_.FileName(), "shell32.dll");
    EXPECT_EQ(dlg_.hIcon(), 0);
}

TEST(CommonDialogExtention, WindowsTypeReadsTheFirst33EnvironmentEntries) {
    struct Case { int position; const char* entry; int expected; };
    // Positions count from 1. Entry 33 is the last one read, so the same text at 34 gives 0. The
    // match is exact: other letter case, a trailing blank or an empty value all give 0.
    const Case cases[] = {
        {1, "OS=Windows_NT", 1},  {33, "OS=Windows_NT", 1}, {34, "OS=Windows_NT", 0},
        {5, "os=Windows_NT", 0},  {5, "OS=windows_nt", 0},  {5, "OS=Windows_NT ", 0},
        {0, nullptr, 0},          {1, "OS=", 0},
    };
    char** saved = environ;
    for (const auto& c : cases) {
        std::vector<std::string> entries;
        for (int i = 1; i <= 40; ++i) {
            // Position 0 never equals i, so the null entry of that case is not turned into a
            // string. Forty entries are enough for position 34 to exist.
            entries.push_back(i == c.position ? c.entry : "VAR" + std::to_string(i) + "=x");
        }
        std::vector<char*> env;
        // The pointers are taken only once entries is complete, because a push_back can move the
        // strings and leave earlier pointers dangling.
        for (auto& e : entries) env.push_back(e.data());
        // environ has to end with a null pointer, which is how its readers find the end.
        env.push_back(nullptr);
        environ = env.data();
        const int got = CommonDialogExtention().GetWindowsType();
        // Restored straight after the call, before the check and before entries and env go out of
        // scope, so that nothing else reads the temporary array.
        environ = saved;
        EXPECT_EQ(got, c.expected) << (c.entry ? c.entry : "none") << " at " << c.position;
    }
}

#include "CommonDialogExtentionTest.moc"

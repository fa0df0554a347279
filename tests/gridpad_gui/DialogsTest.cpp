// The four small dialogs, driven by their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "gridpad/FakeMdbTools.h"
#include "gridpad/GridPadHome.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtMessageSink.h"
#include "support/Screenshot.h"

namespace {

// Drives the add-field, new-database and table-options dialogs through their child widgets, found
// by object name, and checks what they leave in the program state, the settings and the database
// file. The fixture starts a Program on the settings of its GridPadHome base. A test builds a
// dialog on that program, calls Form_Load before it touches a control, types or clicks, then reads
// the outcome. Messages land in the recorder, which also gives the answer to a question. The
// Russian fixture does the same with another language file, for captions, an import error and
// pictures.
class Dialogs : public gridpad_test::GridPadHome {
protected:
    // The recorder is a member, so it already exists when the body runs Main(); the program itself
    // is made here because it needs the settings that the base has set up first.
    explicit Dialogs(const char* language = "english.lng") : GridPadHome(language) {
        program = std::make_unique<gridpad::Program>(settings);
        program->Main();
    }
    // A name that matches no child of type T fails the test with that name printed, and null goes
    // back to the caller.
    template <class T = QWidget>
    T* Find(QWidget* w, const char* name) {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Sends one key event per character, so the dialog reacts after each of them, as it does for a
    // user; setText would hand it the whole string in one change.
    void Type(QWidget* w, const char* box, const QString& text) {
        auto* edit = Find<QLineEdit>(w, box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    bool OkEnabled(QWidget* w) { return Find<QPushButton>(w, "cmdOK")->isEnabled(); }
    void Click(QWidget* w, const char* button) { QTest::mouseClick(Find<QPushButton>(w, button), Qt::LeftButton); }
    // A database with one table "t" holding one record, opened in the model.
    void OpenTable() {
        gridpad::db::Connection c;
        c.Create(home / "d.sqlite");
        c.Execute("CREATE TABLE t (a TEXT)");
        c.Execute("INSERT INTO t VALUES ('1')");
        // The helper connection lets go of the file before the model opens it. A failed ASSERT
        // below leaves only this helper; the calling test still goes on.
        c.Close();
        ASSERT_TRUE(program->DataBase().OpenDataBase((home / "d.sqlite").string()));
    }

    // Declared before the program so that it is destroyed after it: members go in reverse order.
    platform::MessageRecorder messages;
    std::unique_ptr<gridpad::Program> program;
};

TEST_F(Dialogs, AddFieldStripsBadEndingsAndAddsTheColumn) {
    OpenTable();
    gridpad::frmAddField d(nullptr, *program);
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), "Add a new column");
    EXPECT_FALSE(OkEnabled(&d));
    EXPECT_EQ(Find<QComboBox>(&d, "cboType")->count(), 5);
    EXPECT_EQ(Find<QComboBox>(&d, "cboType")->currentText(), "VARCHAR (255)");
    Type(&d, "txtName", "price$");
    EXPECT_EQ(Find<QLineEdit>(&d, "txtName")->text(), "price");
    // Here the whole name arrives at once with two bad endings. Both the @ and the quote before it
    // are cut, while the ! stays because it is not at the end: a!b"@ becomes a!b.
    Find<QLineEdit>(&d, "txtName")->setText("a!b\"@");
    EXPECT_EQ(Find<QLineEdit>(&d, "txtName")->text(), "a!b");
    EXPECT_TRUE(OkEnabled(&d));
    Find<QComboBox>(&d, "cboType")->setCurrentText("DOUBLE");
    Click(&d, "cmdOK");
    EXPECT_TRUE(program->State.FieldAdded);
    // The table had the single column "a", and Item counts from 1, so the new column is number 2.
    EXPECT_EQ(program->DataBase().Columns()->Item(2), "a!b");

    // FieldAdded is still true from the first dialog, so a false after Cancel proves that the
    // second one reset it.
    gridpad::frmAddField again(nullptr, *program);
    again.Form_Load();
    Type(&again, "txtName", "x");
    Click(&again, "cmdCancel");
    EXPECT_FALSE(program->State.FieldAdded);
}

// OpenTable has already made a column "a". The flag must tell that a column was really added, not
// just that OK was pressed.
TEST_F(Dialogs, AddFieldThatTheModelRefusesLeavesFieldAddedOff) {
    OpenTable();
    gridpad::frmAddField d(nullptr, *program);
    d.Form_Load();
    Type(&d, "txtName", "a");  // taken
    Click(&d, "cmdOK");
    EXPECT_FALSE(program->State.FieldAdded);
}

// OK is worked out again after a change in either box: name alone is off, name and file are on,
// and clearing the name turns it off again.
TEST_F(Dialogs, NewDataBaseNeedsBothBoxesAndMakesTheFile) {
    gridpad::frmNewDataBase d(nullptr, *program);
    d.Form_Load();
    EXPECT_EQ(Find<QPushButton>(&d, "cmdBrowse")->text(), "Browse");
    EXPECT_FALSE(OkEnabled(&d));
    Type(&d, "txtName", "Shop");
    EXPECT_FALSE(OkEnabled(&d));
    Type(&d, "txtFile", QString::fromStdString((home / "shop.sqlite").string()));
    EXPECT_TRUE(OkEnabled(&d));
    Find<QLineEdit>(&d, "txtName")->clear();
    EXPECT_FALSE(OkEnabled(&d));
    Type(&d, "txtName", "Shop");
    Click(&d, "cmdOK");
    EXPECT_TRUE(std::filesystem::exists(home / "shop.sqlite"));
    EXPECT_TRUE(program->DataBase().IsOpen());
}

// A typed name of an existing database: its data go only after a Yes.
TEST_F(Dialogs, NewDataBaseOverAnExistingFileAsksFirst) {
    OpenTable();
    const QString path = QString::fromStdString((home / "d.sqlite").string());
    // No has to come first: Yes empties the file, and the table "t" must still be there to show
    // that No kept it.
    for (const auto answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
        messages.Clear();
        // The question is asked and answered inside the click on OK, so the answer must be set
        // before it.
        messages.SetAnswer(answer);
        gridpad::frmNewDataBase d(nullptr, *program);
        d.Form_Load();
        Type(&d, "txtName", "Shop");
        Type(&d, "txtFile", path);
        Click(&d, "cmdOK");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.find(path.toStdString()), std::string::npos);
        // Reads the file through a connection of its own, so the check does not depend on what the
        // model believes.
        gridpad::db::Connection check;
        check.Open(home / "d.sqlite");
        const bool yes = answer == platform::MessageAnswer::Yes;
        EXPECT_EQ(check.TableNames(), yes ? std::vector<std::string>{} : std::vector<std::string>{"t"});
        EXPECT_EQ(d.result(), yes ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(Dialogs, TableOptionsStoreSeparatorAndKeepTheLogin) {
    // The state is set before Form_Load, which fills the controls from it.
    program->State.CellSeparator = ";";
    program->State.UseLoginFlag = true;
    gridpad::frmTableOptions d(nullptr, *program);
    d.Form_Load();
    EXPECT_EQ(Find<QLineEdit>(&d, "txtRazd")->text(), ";");
    // No database opened here can use a login: the choice is shown, kept, and says why it is off.
    auto* login = Find<QCheckBox>(&d, "chkLogin");
    EXPECT_TRUE(login->isChecked());
    EXPECT_FALSE(login->isEnabled());
    EXPECT_NE(login->toolTip().indexOf("no logins"), -1);
    Find<QLineEdit>(&d, "txtRazd")->clear();
    Click(&d, "cmdOK");
    EXPECT_EQ(d.result(), QDialog::Rejected);  // an empty separator is refused
    EXPECT_EQ(program->State.CellSeparator, ";");
    // The box holds one character: the comma is taken and the x after it is dropped.
    Type(&d, "txtRazd", ",x");
    EXPECT_EQ(Find<QLineEdit>(&d, "txtRazd")->text(), ",");
    Click(&d, "cmdOK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The separator is stored as its decimal character code, and the comma is 44.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kProKey, "TableSepparator"), "44");
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kGridPadKey, "UseLogin"), "1");
    EXPECT_TRUE(program->State.UseLoginFlag);
}

TEST_F(Dialogs, TableOptionsCancelStoresNothing) {
    gridpad::frmTableOptions d(nullptr, *program);
    d.Form_Load();
    // Gives Cancel a change to throw away.
    Type(&d, "txtRazd", "|");
    Click(&d, "cmdCancel");
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, gridpad::kProKey, "TableSepparator"), "");
}

class RussianDialogs : public Dialogs {
protected:
    // TEST_F builds its fixture without arguments, so another language needs a derived class.
    RussianDialogs() : Dialogs("russian.lng") {}
};

TEST_F(RussianDialogs, CaptionsComeFromTheRussianTable) {
    gridpad::frmTableOptions d(nullptr, *program);
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), "Настройки таблицы");
    EXPECT_EQ(Find<QCheckBox>(&d, "chkLogin")->text(), "Использовать логин и пароль для доступа к базе данных");
    EXPECT_EQ(Find<QPushButton>(&d, "cmdCancel")->text(), "Отмена");
    EXPECT_EQ(Find<QCheckBox>(&d, "chkLogin")->toolTip().toStdString(),
              "Открываемые здесь базы данных не требуют входа: файл SQLite не знает пользователей, а файлы Access "
              "читаются без паролей.");
}

// An Access file mdb-export cannot read is refused in Russian, and the box shows the whole text.
TEST_F(RussianDialogs, AnAccessImportFailureIsShownWhole) {
    gridpad_test::FakeMdbTools fake(home / "bin");
    // One table whose exported text opens a quote and ends without closing it, which makes the
    // import fail after the file itself was accepted.
    fake.Tables({{"Заказы", "a,b\n1\n\"never closed\n"}});
    const auto mdb = home / "shop.mdb";
    // The length must be given, since the bytes begin with a zero: built from the pointer alone
    // the string would end there and be empty.
    Write(mdb, std::string("\0\1\0\0Standard Jet DB\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 40));
    EXPECT_FALSE(program->DataBase().OpenDataBase(mdb.string()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    const platform::Message& told = messages.Messages()[0];
    EXPECT_EQ(told.title, "Редактор таблиц");
    EXPECT_EQ(told.text, "Не удалось прочитать файл Access " + mdb.string() +
                             ":\r\nПрограмма mdb-export выдала повреждённый текст таблицы «Заказы».");
    // The recorder only kept the message, so the real box is built from it here, and show() leaves
    // the test running where exec() would wait for a button.
    const auto box = platform::MessageBoxFor(told, nullptr);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // The object name QMessageBox itself gives to the label with its main text.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    // Every line of the text fits the label as laid out, none cut at its side or foot.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_LE(label->geometry().right(), box->width());
    tallix_test::CheckScreenshot(*box, "gridpad-access-import-failed-ru");
}

// Pictures of the three dialogs on a virtual X server.
TEST_F(RussianDialogs, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    // An ASSERT in here returns from the lambda only, which is why it returns nothing; the next
    // dialog is still tried after a failure.
    auto save = [&](QDialog& d, const char* name) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Exposed means the window is on screen, not that everything is painted; the extra wait
        // gives pending paint and layout events time to run.
        QTest::qWait(100);
        ASSERT_TRUE(d.grab().toImage().save(QString::fromStdString((out / name).string())));
        d.hide();
    };
    gridpad::frmAddField add(nullptr, *program);
    add.Form_Load();
    save(add, "gridpad-addfield.png");
    gridpad::frmNewDataBase create(nullptr, *program);
    create.Form_Load();
    save(create, "gridpad-newdatabase.png");
    gridpad::frmTableOptions options(nullptr, *program);
    options.Form_Load();
    save(options, "gridpad-tableoptions.png");
}

}  // namespace

/*
 * Checks the main window around the drawing itself: texts and enabled states at start, selection,
 * mouse coordinates, questions about unsaved work, the settings dialog, the angle unit and the
 * shipped number settings. The tests act through menu items, toolbar buttons or the window's
 * handlers and compare the model, the picture and the recorded messages. Unsaved work is made with
 * the Delete item, which clears the field's picture and marks the work as changed. One test starts
 * the real program as a separate process, to see it register its document type on its own.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <fstream>
#include <functional>

#include "GraphWindowFixture.h"
#include "support/Screenshot.h"
#include "support/WaitForText.h"
#include "components/rozovez/gui/FieldPictureBox.h"
#include "components/rozovez/gui/frmRozovezSettings.h"
#include "platform/RuntimeError.h"

using namespace rozovez_test;
using rozovez::FieldPictureBox;

namespace {

class RussianWindowTest : public GraphWindowTest {
protected:
    RussianWindowTest() : GraphWindowTest("russian.lng") {}
};

std::string Text(QLabel* l) { return l->text().toStdString(); }

}  // namespace

TEST_F(GraphWindowTest, StartUpAppliesTheLanguageAndTheStartStates) {
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(window->windowTitle(), "Graph builder");
    EXPECT_EQ(Item("mnuNew")->text(), "&New");
    EXPECT_EQ(window->findChild<QMenu*>("mnuTools")->title(), "&Tools");
    EXPECT_EQ(window->ToolButton("Copy")->toolTip(), "Copy picture");
    // These act on a field, a graph or a running build, and there is none yet. The Copy button is
    // enabled at start although the Copy menu item is not, so the menu and toolbar lists are not
    // copies of each other.
    for (const char* name : {"mnuSave", "mnuDelete", "mnuCopy", "mnuCut", "mnuGoAct", "mnuGoStop"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    for (const char* name : {"mnuNew", "mnuOpen", "mnuConvert", "mnuConstruct", "mnuExit", "mnuNumType", "mnuSettings"}) EXPECT_TRUE(Item(name)->isEnabled()) << name;
    for (const char* key : {"Save", "Del", "Cut", "Go", "Stop"})
        EXPECT_FALSE(window->ToolButton(key)->isEnabled()) << key;
    for (const char* key : {"New", "Open", "construct", "Copy", "Cancel"}) EXPECT_TRUE(window->ToolButton(key)->isEnabled()) << key;
    EXPECT_FALSE(window->ButtonActivation());
    // The document type is registered for this program folder.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CLASSES_ROOT, "RozovezFile\\shell\\open\\command", ""),
              "\"" + (home / "bin" / "rozovez").string() + "\"%1");
}

TEST_F(RussianWindowTest, TheRussianTextsAreApplied) {
    EXPECT_EQ(window->windowTitle(), "Построитель графиков");
    EXPECT_EQ(Item("mnuNew")->text(), "&Новый");
    EXPECT_EQ(Item("mnuGoStop")->text(), "&Закончить");
    EXPECT_EQ(window->ToolButton("Go")->toolTip(), "Построить график функции");
}

TEST_F(GraphWindowTest, AFieldIsShownSelectedAndReadUnderThePointer) {
    SelectFirstGraph(Field2D("F", "-100", "100"));
    QTreeWidgetItem* node = Tree()->topLevelItem(0);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(0), "F");
    EXPECT_TRUE(node->isExpanded());
    EXPECT_EQ(node->child(0)->text(0), "y=x");
    for (const char* name : {"mnuDelete", "mnuCut", "mnuCopy"}) EXPECT_TRUE(Item(name)->isEnabled()) << name;
    EXPECT_EQ(window->CurrentField(), 1);
    ASSERT_TRUE(window->CurrentGraph());
    // Twips per field unit: the inner picture is 8295 twips wide and the field 200 units, so 8295
    // / 200 = 41.475.
    EXPECT_EQ(window->CurrentGraph()->IScale(), "41.475");
    EXPECT_EQ(window->CurrentGraph()->YScale(), "41.475");
    EXPECT_NE(program->Squares->Item(1)->Picture()->Handle(), 0u);

    // Pixel 276 of the 553-pixel inner picture begins half a pixel left of the centre (4147.5 twips).
    const int border = FieldPictureBox::kBorder;
    // The mouse position counts from the widget's corner, so the border is added to reach the
    // inner pixel. Pixel 276 starts at 276 * 15 = 4140 twips, 7.5 left of the centre, and -7.5 /
    // 41.475 = -0.1808318.
    QTest::mouseMove(Picture(), QPoint(border + 276, border + 276));
    EXPECT_EQ(Text(Label("lblX")), "X = -0.1808318");
    // Across, 359 * 15 - 4147.5 = 1237.5 twips give 29.83725; down, 4147.5 - 193 * 15 = 1252.5
    // twips give 30.19892, positive because Y grows upwards.
    QTest::mouseMove(Picture(), QPoint(border + 359, border + 193));
    EXPECT_EQ(Text(Label("lblX")), "X = 29.83725");
    EXPECT_EQ(Text(Label("lblY")), "Y = 30.19892");
    // The exact centre lies inside a pixel, where no mouse move lands, so the handler is called
    // with twips directly.
    window->pcbGraphics_MouseMove(8295 / 2.0, 8295 / 2.0);
    EXPECT_EQ(Text(Label("lblX")), "X = 0");
    EXPECT_EQ(Text(Label("lblY")), "Y = 0");

    // 500 / 41.475 = 12.05546. Only the left button tells the coordinates, so the count stays at
    // one after the right click.
    window->pcbGraphics_MouseDown(Qt::LeftButton, 8295 / 2.0 + 500, 8295 / 2.0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Coordinates");
    EXPECT_EQ(messages.Messages()[0].text, "X = 12.05546\r\nY = 0");
    window->pcbGraphics_MouseDown(Qt::RightButton, 0, 0);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// RULED: a field node selects its field and shows its picture (it left the picture of another
// field shown over its name); it chooses no graph.
TEST_F(GraphWindowTest, FieldNodesSelectTheirFieldAndNewForgetsTheSelection) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    program->Squares->Add(Field2D("B\\C", "-1", "1"));  // a name with "\" still shows and selects
    program->Squares->Add(Field2D("A", "-5", "5"));     // and so does a repeated one
    window->UpdateTree();
    window->NodeClick(Tree()->topLevelItem(0));
    EXPECT_EQ(window->CurrentField(), 1);
    EXPECT_FALSE(window->CurrentGraph());
    // The third field shares its name with the first, so the number 3 cannot come from the node's
    // text.
    window->NodeClick(Tree()->topLevelItem(2)->child(0));
    EXPECT_EQ(window->CurrentField(), 3);
    EXPECT_EQ(window->CurrentGraph(), program->Squares->Item(3)->GraphList(1));
    window->NodeClick(Tree()->topLevelItem(1)->child(0));
    EXPECT_EQ(window->CurrentField(), 2);
    EXPECT_EQ(window->CurrentGraph()->IScale(), "4147.5");

    // New asks nothing here: fields put straight into the model and merely viewed do not count as
    // unsaved work.
    Item("mnuNew")->trigger();
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(program->Squares->Count(), 0u);
    EXPECT_EQ(window->CurrentField(), 0);
    EXPECT_FALSE(window->CurrentGraph());
    // Without a field, clear does nothing.
    window->ClearField();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GraphWindowTest, NewOpenAndConvertAskBeforeReplacingUnsavedWork) {
    SelectFirstGraph(Field2D("F", "-10", "10"));
    Item("mnuDelete")->trigger();  // the field's picture changed: the work is no document's
    ASSERT_TRUE(window->WorkChanged());
    const auto work = program->Squares;
    // A document is waiting, so a command that went on would replace the work without a dialog.
    program->StartDocumentPath = (home / "waiting.gdt").string();
    for (const char* name : {"mnuNew", "mnuOpen", "mnuConvert"}) {
        messages.Clear();
        messages.SetAnswer(platform::MessageAnswer::Cancel);
        // Set again for each command, because one that went through would use up the flag. Finding
        // it still set afterwards shows that Cancel stopped the command before it took the waiting
        // document.
        program->StartDocumentPending = true;
        Item(name)->trigger();
        ASSERT_EQ(messages.Messages().size(), 1u) << name;
        EXPECT_EQ(messages.Messages()[0].text, "Save the changes to the graphs before they are replaced?") << name;
        EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel) << name;
        EXPECT_EQ(program->Squares, work) << name;
        EXPECT_EQ(Tree()->topLevelItemCount(), 1) << name;
        EXPECT_TRUE(program->StartDocumentPending) << name;
    }
    // The toolbar's New asks the same; No drops the work.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::No);
    window->ToolButton("New")->trigger();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(program->Squares->Count(), 0u);
    EXPECT_FALSE(window->WorkChanged());
    // With nothing unsaved, New asks nothing.
    messages.Clear();
    Item("mnuNew")->trigger();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GraphWindowTest, MenuCutClearsToTheAxesAndTheButtonOnlyCopies) {
    SelectFirstGraph(Field2D("F", "-100", "100", 0x00FFFF));
    auto* box = static_cast<FieldPictureBox*>(Picture());
    // A QImage copy shares its pixels until one side is changed, so this stays the picture as it
    // was drawn, whatever the box does later.
    const QImage drawn = box->Image();
    // The first tick mark stands at 20, 829.5 twips (about 55 pixels) right of the centre.
    window->ToolButton("Cut")->trigger();
    EXPECT_EQ(box->Image(), drawn);
    Item("mnuCut")->trigger();
    const QImage axes = box->Image();
    EXPECT_NE(axes, drawn);
    // With 553 pixels the middle column is 276. The tick is sought from 45 to 65 pixels to its
    // right, around the 829.5 / 15 = 55.3 where it should stand, and five rows above the middle so
    // that the horizontal axis is not mistaken for it.
    const int c = axes.width() / 2;
    EXPECT_EQ(axes.pixelColor(c, 10), QColor(Qt::black));       // the vertical axis
    int tick = -1;
    for (int x = c + 45; x < c + 66 && tick < 0; ++x)
        if (drawn.pixelColor(x, c - 5) == QColor(Qt::black)) tick = x;
    // Without this, a search that found nothing would leave -1 and the check below would read a
    // column outside the image.
    ASSERT_GE(tick, 0);  // where the tick was
    EXPECT_EQ(axes.pixelColor(tick, c - 5), QColor(Qt::yellow));  // no tick left (0x00FFFF is yellow)
}

TEST_F(GraphWindowTest, TheTimerShowsProgressAndReportsAFailureOnce) {
    window->ProgressSource = [] { return 250.f; };
    window->tmrMain_Timer();
    EXPECT_EQ(window->findChild<QProgressBar*>("pbrFunc")->value(), 250);
    // The return type is written out because a body that only throws would deduce void. The form's
    // own timer calls the source from here on, so the test waits for its tick instead of calling
    // the handler.
    window->ProgressSource = []() -> float { throw platform::RuntimeError(6); };
    // The next tick of the running timer; a loaded machine may take a while to give it.
    for (int waited = 0; waited < 2000 && messages.Messages().empty(); waited += 10) QTest::qWait(10);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(window->ErrGo().GetFunction(), "tmrMain_Timer");
    EXPECT_EQ(window->ErrGo().GetModules(), "frmGraphics");
    // Waiting on shows that later ticks do not repeat the message. The bar keeps 250, the last
    // value that was read.
    QTest::qWait(50);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(window->findChild<QProgressBar*>("pbrFunc")->value(), 250);
}

TEST_F(GraphWindowTest, ExitAndCancelEndAtOnce) {
    Item("mnuExit")->trigger();
    EXPECT_EQ(exits, 1);
    window->ToolButton("Cancel")->trigger();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(program->Engine->Active(), "STOP");
    window->mnuGoStop_Click();
    EXPECT_EQ(window->StopRequest(), "STOP");
}

TEST_F(GraphWindowTest, EveryWayOutAsksAboutUnsavedWork) {
    SelectFirstGraph(Field2D("F", "-10", "10"));
    Item("mnuDelete")->trigger();
    ASSERT_TRUE(window->WorkChanged());
    // Both ways are tried with Cancel first, which must leave everything as it was, so the second
    // way starts from the same unsaved work.
    const std::function<void()> ways[] = {[&] { Item("mnuExit")->trigger(); },
                                          [&] { window->ToolButton("Cancel")->trigger(); }};
    for (const auto& way : ways) {
        messages.Clear();
        messages.SetAnswer(platform::MessageAnswer::Cancel);
        way();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, "Save the changes to the graphs before closing?");
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(window->WorkChanged());
    }
    // No drops the work and ends.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::No);
    window->ToolButton("Cancel")->trigger();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(exits, 1);
}

TEST_F(GraphWindowTest, SettingsDialogLoadsAndStoresPointLines) {
    const char* key = "Software\\Tallix\\Pro\\Rozovez";
    // The stored 2 counts as on, and OK writes it back as 1, so the value is read as a truth value
    // and not kept as it stood.
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "PointLines", "2");
    {
        rozovez::frmRozovezSettings dialog(window.get(), *program);
        EXPECT_EQ(dialog.windowTitle(), "Graph builder settings");
        auto* box = dialog.findChild<QCheckBox*>("chkPointLines");
        EXPECT_EQ(box->text(), "Join the points of a graph");
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(program->PointLines);
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdCancel")->text(), "Cancel");
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    }
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, key, "PointLines"), "1");
    {
        // The box is cleared and the dialog cancelled: neither the program's flag nor the stored
        // setting may follow the box.
        rozovez::frmRozovezSettings dialog(window.get(), *program);
        dialog.findChild<QCheckBox*>("chkPointLines")->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }
    EXPECT_TRUE(program->PointLines);
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, key, "PointLines"), "1");
}

TEST(GraphProgram, StartsAndRegistersItsDocumentType) {
    // This test has no fixture, so it makes its own data folder and hands it to the child process
    // through the environment; the test's own environment stays as it is.
    const auto home = std::filesystem::temp_directory_path() / ("rozovez-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALLIX_HOME", QString::fromStdString(home.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // The argument list passes the path as one argument in spite of its blanks. No such document
    // is made here, and the program still has to be running afterwards.
    program.start(QString(TALLIX_BIN_DIR) + "/rozovez", {"/tmp/a graph with blanks.gdt"});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(tallix_test::WaitForText(home / "HKEY_CLASSES_ROOT.reg", "RozovezFile"));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.kill();
    // kill only asks for the end; without the wait the process could still write into the folder
    // while it is removed.
    program.waitForFinished(5000);
    std::filesystem::remove_all(home);
}

// Two fields in their own colours: a click on a field's node shows that field's picture, whatever
// was shown before (a graph of the other field, or the other field's node).
TEST_F(GraphWindowTest, AFieldNodeShowsItsOwnPicture) {
    program->Squares->Add(Field2D("Red", "-10", "10", 0x0000FF));
    program->Squares->Add(Field2D("Blue", "-5", "5", 0xFF0000));
    window->UpdateTree();
    // grab paints the widget, so the colour is that of the picture actually on view and not of the
    // one kept in the model. A quarter of the way in from the corner is clear of the axes, which
    // cross in the middle.
    auto shownColour = [this] {
        const QImage shown = Picture()->grab().toImage();
        return shown.pixelColor(shown.width() / 4, shown.height() / 4);
    };
    const struct {
        QTreeWidgetItem* first;
        QTreeWidgetItem* then;
        QColor colour;
    } cases[] = {
        {Tree()->topLevelItem(0)->child(0), Tree()->topLevelItem(1), QColor(0, 0, 255)},
        {Tree()->topLevelItem(1)->child(0), Tree()->topLevelItem(0), QColor(255, 0, 0)},
        {Tree()->topLevelItem(0), Tree()->topLevelItem(1), QColor(0, 0, 255)},
    };
    for (const auto& c : cases) {
        window->NodeClick(c.first);
        const QColor before = shownColour();
        const QRect r = Tree()->visualItemRect(c.then);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_NE(shownColour(), before);
        EXPECT_EQ(shownColour(), c.colour) << c.then->text(0).toStdString();
        EXPECT_FALSE(window->CurrentGraph());
        EXPECT_FALSE(Item("mnuGoAct")->isEnabled());
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// The graphs' formulas take the calculator's angle unit ("DegreezType"), which a label shows, in
// either language; a unit the suite does not know reads as degrees.
namespace {

struct AngleCase {
    const char* language;
    const char* unit;
    numcore::fnDegreezType expected;
    const char* label;
};

class GraphAngleUnitTest : public GraphWindowTest, public ::testing::WithParamInterface<AngleCase> {
protected:
    // The parameter is already set when the fixture is constructed, so the language can come from
    // it here.
    GraphAngleUnitTest() : GraphWindowTest(GetParam().language) {}
};

}  // namespace

TEST_P(GraphAngleUnitTest, TheFormulasTakeTheCalculatorsAngleUnit) {
    const AngleCase& c = GetParam();
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DegreezType", c.unit);
    // The fixture's window started before the unit was stored, so a second one is needed to read
    // it. It is built before the old one is destroyed, both on the same program, and needs its own
    // EndProcess.
    window = std::make_unique<rozovez::frmGraphics>(*program);
    window->EndProcess = [this] { ++exits; };
    window->Form_Load();
    window->show();
    EXPECT_EQ(program->Evaluator->DegrType(), c.expected);
    EXPECT_EQ(Text(Label("lblAngle")), c.label);
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, std::string("rozovez-angle-") + c.unit + "-" + c.language));
    // sin(90) of the unit: 1 in degrees, sin(90 rad) in radians.
    program->Evaluator->LoadEquation("sin(x)", false);
    std::string x = "x", ninety = "90";
    const double value = program->Evaluator->CalcEquation(x, ninety);
    // sin(90) is 1 with degrees and about 0.894 with radians, so a wrong unit is far outside the
    // tolerance.
    EXPECT_NEAR(value, c.expected == numcore::fvRadians ? std::sin(90.0) : 1.0, 1e-12) << c.unit;
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Units, GraphAngleUnitTest,
    ::testing::Values(AngleCase{"english.lng", "1", numcore::fvRadians, "Angles in radians"},
                      AngleCase{"english.lng", "0", numcore::fvDegreez, "Angles in degrees"},
                      AngleCase{"english.lng", "7", numcore::fvDegreez, "Angles in degrees"},
                      AngleCase{"russian.lng", "1", numcore::fvRadians, "Углы в радианах"},
                      AngleCase{"russian.lng", "0", numcore::fvDegreez, "Углы в градусах"}));

// A data folder the calculator has not started in yet: the engine and the evaluator take the
// shipped defaults, not 0 places and no pi.
TEST_F(GraphWindowTest, AFreshDataFolderGivesTheShippedValues) {
    const numcore::NumCore& e = *program->Engine;
    const numcore::EquationCalc& c = *program->Evaluator;
    const struct {
        const char* name;
        std::int32_t engine, evaluator, shipped;
    } rows[] = {
        {"DevCount", e.DevExact(), c.DevExact(), 30},
        {"RadCount", e.RadExact(), c.RadExact(), 30},
        {"DelMoreExist", e.DelMoreExist(), c.DelMoreExist(), 1},
        {"DelMoreMuch", e.DelMoreMuch(), c.DelMoreMuch(), 30},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.engine, r.shipped) << r.name;
        EXPECT_EQ(r.evaluator, r.shipped) << r.name;
    }
    EXPECT_EQ(e.LogrExact(), 30);
    // 22 characters are the 3, the point and 20 decimal places; the digits beyond are left open.
    EXPECT_EQ(e.PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(c.PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(c.ExpValue().substr(0, 22), "2.71828182845904523536");
    // The defaults are applied without being written to the settings, where the value still reads
    // as empty.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DevCount", ""), "");
}

namespace {

class RussianGraphWindowTest : public GraphWindowTest {
protected:
    RussianGraphWindowTest() : GraphWindowTest("russian.lng") {}
};

// A document past its bound: the message and its reason both in the window's language.
void ExpectRefusedInLanguage(const std::filesystem::path& home, platform::MessageRecorder& messages,
                             const std::function<QAction*(const char*)>& item, const std::string& reason) {
    // The caller has to name this same file as the pending start document, or Open would ask for
    // one. The item is passed as a function because the fixture's Item is protected and this
    // function stands outside the class.
    const auto file = home / "large.gdt";
    std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n";
    // The file starts like XML and is then stretched to 2 GiB, eight times the bound, so that its
    // size is the reason for the refusal. The 2 is widened first because 2 << 30 does not fit a
    // 32-bit int.
    std::filesystem::resize_file(file, std::uintmax_t{2} << 30);
    messages.Clear();
    item("mnuOpen")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string& text = messages.Messages()[0].text;
    EXPECT_NE(text.find(file.string() + reason), std::string::npos) << text;
}

}  // namespace

TEST_F(GraphWindowTest, ADocumentPastItsBoundIsRefusedWithTheReasonInEnglish) {
    program->StartDocumentPath = (home / "large.gdt").string();
    program->StartDocumentPending = true;
    ExpectRefusedInLanguage(home, messages, [this](const char* n) { return Item(n); },
                            " is larger than 256 MiB and was not read");
}

TEST_F(RussianGraphWindowTest, ADocumentPastItsBoundIsRefusedWithTheReasonInRussian) {
    program->StartDocumentPath = (home / "large.gdt").string();
    program->StartDocumentPending = true;
    ExpectRefusedInLanguage(home, messages, [this](const char* n) { return Item(n); },
                            " больше 256 MiB и не прочитан");
}

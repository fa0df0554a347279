/*
 * Drives the calculator's window as a user would: picks a formula in the tree, types into the
 * boxes of its frame, presses a button and looks at the result box, the recorded messages and the
 * files in the private folder. Settings and language files have to be in place before Open, which
 * builds the program and loads the window. The number lives in program->ResultText; Shown first
 * runs the window's timer step, which brings it into the box. Ending the program only raises a
 * counter, so a test can go on after OK or Cancel.
 */
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <fstream>
#include <functional>

#include "QuickCalcWindowFixture.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "support/Centred.h"

using namespace quickcalc_test;

namespace {

std::string Read(const std::filesystem::path& file) { return platform::ReadFileBytes(file).value_or("<none>"); }

// The same window and number settings with the Russian table; the language has to be handed to the
// base constructor, since it is stored there.
class RussianWindowTest : public QuickCalcWindowTest {
protected:
    RussianWindowTest() : QuickCalcWindowTest("russian.lng") {}
};

}  // namespace

// RULED: Calculate computes the formula whose frame is shown: the circle right after start and
// after a group node was clicked, where a first Calculate used to do nothing without a word.
TEST_F(QuickCalcWindowTest, TheFrameShownIsTheFormulaCalculated) {
    // Replaces the 2 places the fixture has stored. In number mode 0 the result still has only 15
    // significant digits, however many places pi has.
    Pro("PiCount", "31");
    Open();
    EXPECT_TRUE(Find("fraPiR")->isVisible());
    EXPECT_EQ(Find<QComboBox>("cboTypePiR")->currentIndex(), 0);
    EXPECT_EQ(window->CurrentKey(), "PiR");
    EXPECT_EQ(Tree()->currentItem(), window->Node("PiR"));
    // For radius 2 the area and the perimeter are both 4 * pi, so the number does not tell the two
    // kinds apart; the check of the list's index above does.
    Type("txtPiR", "2");
    Calculate();
    EXPECT_EQ(program->ResultText, "12.5663706143592");
    Pick("SCube");
    Type("txtSCubeR", "2");
    // A group node keeps the frame and its formula.
    Pick("Geometric");
    // The group node has no frame of its own, so the cube's surface is computed: 6 * 2 * 2 = 24.
    Calculate();
    EXPECT_TRUE(Find("fraSCube")->isVisible());
    EXPECT_EQ(window->CurrentKey(), "SCube");
    EXPECT_EQ(Shown(), "24");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(RussianWindowTest, TheFrameShownAtStartIsCalculated) {
    Open();
    Type("txtPiR", "2");
    Calculate();
    // Pi is cut to 2 places by the fixture: 3.14 * 2 * 2 = 12.56.
    EXPECT_EQ(Shown(), "12.56");
    EXPECT_TRUE(messages.Messages().empty());
}

// RULED: the scalar product needs the angle; an empty one was taken as 0 and gave |A| |B|.
TEST_F(QuickCalcWindowTest, AnEmptyAngleIsRefusedByName) {
    Open();
    Pick("Vectors");
    // Entry 3 is the scalar product, the action here that reads the angle box.
    Choose("cboActVectors", 3);
    for (const auto& [x, y] : {std::pair{"txtVectorsX1", "1"}, {"txtVectorsY1", "2"}, {"txtVectorsX2", "3"},
                               {"txtVectorsY2", "4"}})
        Type(x, y);
    Calculate();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Fill in the field \"Angle between the vectors, degrees\".");
    EXPECT_EQ(messages.Messages()[0].title, "Message");
    EXPECT_EQ(Shown(), "");
    // A typed 0 is a valid angle, unlike an empty box. The product comes from the lengths and the
    // angle, not from the coordinates: sqrt(5) * 5 * cos 0 = 11.18..., where 1 * 3 + 2 * 4 would
    // give 11.
    Type("txtUgolVectors", "0");
    Calculate();
    EXPECT_EQ(Shown(), "11.1803398874989");
    // Still the one message from the refusal: the second calculation adds none.
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(RussianWindowTest, AnEmptyAngleIsRefusedByName) {
    Open();
    Pick("Vectors");
    Choose("cboActVectors", 3);
    for (const char* box : {"txtVectorsX1", "txtVectorsY1", "txtVectorsX2", "txtVectorsY2"}) Type(box, "1");
    // Blanks alone count as empty, so the message asks to fill the field in rather than to enter a
    // number.
    Type("txtUgolVectors", "  ");
    Calculate();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Заполните поле «Угол между векторами, градусов».");
    EXPECT_EQ(messages.Messages()[0].title, "Сообщение");
}

TEST_F(QuickCalcWindowTest, TheWindowOpensCentred) {
    Open();
    // The position can be judged only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    tallix_test::ExpectCentredOnScreen(*window);
}

TEST_F(RussianWindowTest, TheWindowOpensCentred) {
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The texts differ in width from the English ones, so centring is checked for this table as
    // well.
    tallix_test::ExpectCentredOnScreen(*window);
}

TEST_F(QuickCalcWindowTest, OneFrameAtATimeAndInputsKept) {
    Open();
    Pick("SCube");
    Type("txtSCubeR", "2");
    Pick("CircleOut");
    int visible = 0;
    // Frames are told from other group boxes by the prefix "fra". isVisible also needs the window
    // itself to be shown, which Open does.
    for (QGroupBox* f : window->findChildren<QGroupBox*>())
        if (f->objectName().startsWith("fra") && f->isVisible()) ++visible;
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(Find("fraCircleOut")->isVisible());
    Pick("SCube");
    // The box keeps its text while another frame is shown, so the formula can be calculated
    // without typing again.
    EXPECT_EQ(Find<QLineEdit>("txtSCubeR")->text(), "2");
    Calculate();
    EXPECT_EQ(Shown(), "24");
}

TEST_F(QuickCalcWindowTest, TriangleLabelsFollowTheKind) {
    Open();
    // Before any choice the labels show the texts of the frame list.
    EXPECT_EQ(Find<QLabel>("lblCatet1")->text(), "Hypotenuse");
    // Picking the node selects kind 0, the hypotenuse, which needs both legs; the labels change
    // with it.
    Pick("LineThree");
    EXPECT_EQ(Find<QLabel>("lblCatet1")->text(), "Leg 1");
    EXPECT_EQ(Find<QLabel>("lblCatet2")->text(), "Leg 2");
    // Choose also emits activated, the signal of a user's choice, which setCurrentIndex alone does
    // not emit.
    Choose("cboLineThreeType", 1);
    EXPECT_EQ(Find<QLabel>("lblCatet1")->text(), "Hypotenuse");
    EXPECT_EQ(Find<QLabel>("lblCatet2")->text(), "Leg 2");
    Choose("cboLineThreeType", 2);
    EXPECT_EQ(Find<QLabel>("lblCatet1")->text(), "Hypotenuse");
    EXPECT_EQ(Find<QLabel>("lblCatet2")->text(), "Leg 1");
    // Kind 2 looks for leg 2 from the hypotenuse and leg 1: sqrt(5 * 5 - 3 * 3) = 4.
    Type("txtCatet1", "5");
    Type("txtCatet2", "3");
    Calculate();
    EXPECT_EQ(Shown(), "4");
    // Picking the node again starts from the hypotenuse.
    Pick("LineThree");
    EXPECT_EQ(Find<QComboBox>("cboLineThreeType")->currentIndex(), 0);
    EXPECT_EQ(Find<QLabel>("lblCatet1")->text(), "Leg 1");
}

TEST_F(QuickCalcWindowTest, ResultViewOfTwentySixCharacters) {
    Open();
    auto* bar = Find<QScrollBar>("hscResult");
    // Set directly, because only the view is tested here and no formula is needed.
    program->ResultText = std::string(26, '1');
    EXPECT_EQ(Shown(), QString(26, '1'));
    // The range is read after Shown, since the timer step sets it. Its maximum is the length less
    // 26, here 26 - 26 = 0.
    EXPECT_EQ(bar->maximum(), 0);
    program->ResultText = "123456789012345678901234567";
    EXPECT_EQ(Shown(), "12345678901234567890123456");
    EXPECT_EQ(bar->maximum(), 1);
    // The bar's value is the index of the first character shown: at 1 the view drops the leading 1
    // and ends with the 27th character.
    bar->setValue(1);
    EXPECT_EQ(Shown(), "23456789012345678901234567");
}

TEST_F(QuickCalcWindowTest, ACopyFromTheResultBoxIsTheWholeNumber) {
    OpenOnTheExactPyramidOfOne();
    Calculate();
    const QString whole = "0." + QString(60, '3');  // 1 * 1 / 3 to 60 places
    ASSERT_EQ(QString::fromStdString(program->ResultText), whole);
    auto* box = Find<QLineEdit>("txtResult");
    // The whole number has 62 characters, so the box holds only its first 26.
    EXPECT_EQ(Shown().size(), 26);
    // Without this, text left from an earlier copy could satisfy the check.
    QApplication::clipboard()->clear();
    box->setFocus();
    // Selects only the 26 characters the box holds; the copy still has to deliver all 62.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
}

TEST_F(QuickCalcWindowTest, ApplyOkAndCancel) {
    Open();
    const auto calcs = home / "calcs.ini";
    EXPECT_EQ(Read(calcs), "");
    // RULED: with no result Apply hands nothing back and says so (an empty result reached the
    // calculator as one).
    QTest::mouseClick(Find<QPushButton>("cmdApply"), Qt::LeftButton);
    EXPECT_EQ(Read(calcs), "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "There is no result yet: calculate the formula first.");
    Pick("VolumeCube");
    Type("txtVolumCubeR", "3");
    Calculate();
    // Cancel ends the program without writing, though there is a result by now.
    QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Read(calcs), "");
    // The window is still alive because its end is only counted. OK writes the 3 * 3 * 3 = 27 and
    // then ends.
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(Read(calcs), "Type=QuickCalc\r\nResult=27\r\n");
}

TEST_F(QuickCalcWindowTest, CalculateIsRefusedWhileACalculationRuns) {
    // 60 places keep the engine busy long enough to yield, which the hook below depends on.
    OpenOnTheExactPyramidOfOne();
    auto* calc = Find<QPushButton>("cmdCalc");
    int yields = 0, enabledSeen = 0;
    // The hook runs in the middle of the calculation. It holds references to the local counters
    // and the button, so the old hook has to be back before the test leaves.
    auto old = platform::SetYieldHook([&] {
        ++yields;
        if (calc->isEnabled()) ++enabledSeen;
        // A second press, and a direct call, while the engine works.
        QTest::mouseClick(calc, Qt::LeftButton);
        // The direct call goes past the disabled button, so the handler itself has to refuse a
        // calculation within a calculation.
        window->cmdCalc_Click();
    });
    Calculate();
    platform::SetYieldHook(std::move(old));
    // Without a single yield the checks on the button would pass with nothing tested.
    EXPECT_GT(yields, 0);
    EXPECT_EQ(enabledSeen, 0);
    // The button must come back when the calculation is over, and the result must not be disturbed
    // by the refused attempts.
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_EQ(program->ResultText, "0." + std::string(60, '3'));
}

TEST_F(QuickCalcWindowTest, VectorFilesGoToTheChosenFolder) {
    Open();
    // The folder question reads this member when it is asked, so it may be set after Open.
    chosenFolder = QString::fromStdString((home / "mine").string());
    std::filesystem::create_directories(home / "mine");
    QTest::mouseClick(Find<QPushButton>("cmdVectorsFolder"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("lblVectorsFolder")->toolTip(), chosenFolder);
    // Stands for the number of an earlier formula, which must be gone after the vector has been
    // written.
    program->ResultText = "7";
    Pick("Vectors");
    // The default action is the sum: (1, 2) + (3, 4) = (4, 6). The number 3 is used only by the
    // multiplication further down.
    for (auto [box, value] : {std::pair{"txtVectorsX1", "1"}, {"txtVectorsY1", "2"}, {"txtVectorsX2", "3"},
                              {"txtVectorsY2", "4"}, {"txtNumVectors", "3"}})
        Type(box, value);
    Calculate();
    EXPECT_EQ(Read(home / "mine" / "vectors.txt"), "<Vectors>\r\nX=4\r\nY=6\r\n</Vectors>\r\n");
    // The file must follow the chosen folder, not the directory the test was started in.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "vectors.txt"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The result of the calculation is written to the file vectors.txt");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    // Entry 2 multiplies the first vector by the number, 3 * (1, 2) = (3, 6), and writes to a file
    // of its own.
    Choose("cboActVectors", 2);
    Calculate();
    EXPECT_EQ(Read(home / "mine" / "vectors-x.txt"), "<Vectors>\r\nX=3\r\nY=6\r\n</Vectors>\r\n");
    // RULED: a vector goes to its file and leaves no number to hand back (the 7 of another
    // formula stayed, and OK handed it back).
    EXPECT_EQ(program->ResultText, "");
    // A folder that is gone: told, nothing written.
    std::filesystem::remove_all(home / "mine");
    Calculate();
    // Two confirmations came from the files written above; the third message is the failure.
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[2].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(program->ResultText, "");
}

TEST_F(QuickCalcWindowTest, TheDataFolderIsTheDefaultForVectorFiles) {
    Open();
    Pick("Vectors");
    // The second vector is all zeros, which are numbers and not empty boxes. The angle and the
    // number stay empty, as the sum does not read them.
    for (auto [box, value] : {std::pair{"txtVectorsX1", "1"}, {"txtVectorsY1", "0"}, {"txtVectorsX2", "0"},
                              {"txtVectorsY2", "0"}})
        Type(box, value);
    Calculate();
    EXPECT_EQ(Read(home / "vectors.txt"), "<Vectors>\r\nX=1\r\nY=0\r\n</Vectors>\r\n");
}

TEST_F(QuickCalcWindowTest, AUsersErrorIsToldOnceAndShowsNoNumber) {
    Open();
    // An old number that must not remain in view after the failed calculation.
    program->ResultText = "5";
    Pick("CircleIn");
    // The radius is the area divided by half the perimeter. Zero is accepted by each box on its
    // own, but here it makes the divisor 0, so the error arises in the formula.
    for (const char* side : {"txtSideAVpis", "txtSideBVpis", "txtSideCVpis"}) Type(side, "0");
    Type("txtSVpis", "6");
    Calculate();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("Inscribed circle"), std::string::npos);
    EXPECT_EQ(Shown(), "");
}

TEST_F(QuickCalcWindowTest, GravityAndHeatFrames) {
    Open();
    Pick("GravS");
    EXPECT_TRUE(Find("fraGravity")->isVisible());
    // The third box belongs to the kind with two bodies and is hidden for the others tried here.
    EXPECT_FALSE(Find("txtGravSTp3")->isVisible());
    EXPECT_EQ(Find<QLabel>("lblGravSTp1")->text(), "Mass of the body, kg:");
    Choose("cboGraviSType", 2);
    EXPECT_TRUE(Find("txtGravSTp3")->isVisible());
    EXPECT_EQ(Find<QLabel>("lblGravSTp3")->text(), "Distance between the bodies, m:");
    // Picking the node again goes back to the first kind, which hides the third box.
    Pick("GravS");
    EXPECT_FALSE(Find("txtGravSTp3")->isVisible());

    Pick("CountJar");
    // The same list is refilled for each kind of heat, so the pointer stays good while the entries
    // change.
    auto* substance = Find<QComboBox>("cboCountJarVes");
    EXPECT_EQ(substance->count(), 12);
    EXPECT_EQ(substance->currentText(), "Dry firewood");
    EXPECT_FALSE(Find("txtCountJarTp2")->isVisible());
    Choose("cboCountJarType", 1);
    EXPECT_EQ(substance->count(), 8);
    // After a refill the choice starts at the first entry; an old index could point past a shorter
    // list.
    EXPECT_EQ(substance->currentIndex(), 0);
    Choose("cboCountJarType", 2);
    // Every row of the specific-heat table can be chosen: 14 names, the last two after the lists.
    ASSERT_EQ(substance->count(), 14);
    EXPECT_EQ(substance->itemText(12), "Paraffin wax");
    EXPECT_EQ(substance->itemText(13), "Water");
    EXPECT_TRUE(Find("txtCountJarTp3")->isVisible());
    EXPECT_EQ(Find<QLabel>("lblCountJarTp2")->text(), "Final temperature, °C:");
    // Heating takes mass * specific heat * (final - initial). 2600 J for 2 kg and 10 degrees means
    // 130 for the first substance.
    Type("txtCountJarTp1", "2");
    Type("txtCountJarTp2", "10");
    Type("txtCountJarTp3", "0");
    Calculate();
    EXPECT_EQ(Shown(), "2600");
    // Water is the last row: 2 * 4200 * (10 - 0) = 84000. The typed values stay when only the
    // substance changes.
    Choose("cboCountJarVes", 13);
    Calculate();
    EXPECT_EQ(Shown(), "84000");
    Choose("cboCountJarType", 3);
    EXPECT_EQ(substance->count(), 5);
    Pick("CountJar");
    EXPECT_EQ(Find<QComboBox>("cboCountJarType")->currentIndex(), 0);
    EXPECT_FALSE(Find("txtCountJarTp2")->isVisible());
}

TEST_F(QuickCalcWindowTest, TextsOfTheLanguageTable) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Formula calculator");
    EXPECT_EQ(Find<QPushButton>("cmdCalc")->text(), "Calculate");
    EXPECT_EQ(Find<QPushButton>("cmdApply")->text(), "Apply");
    EXPECT_EQ(window->Node("Geometric")->text(0), "Geometry");
    EXPECT_EQ(window->Node("CountJar")->text(0), "Quantity of heat");
    EXPECT_EQ(Find<QGroupBox>("fraVolumeCub")->title(), "Volume of a cube");
    EXPECT_EQ(Find<QComboBox>("cboActVectors")->itemText(3), "Scalar product of the vectors");
    // The label ends in a colon, which the messages about the field leave out.
    EXPECT_EQ(Find<QLabel>("lblAngleVectors")->text(), "Angle between the vectors, degrees:");
}


// Melting mercury takes its heat of fusion, not 0 J.
TEST_F(RussianWindowTest, MeltingMercuryAndHeatingWater) {
    Open();
    Pick("CountJar");
    Choose("cboCountJarType", 1);
    auto* substance = Find<QComboBox>("cboCountJarVes");
    ASSERT_EQ(substance->count(), 8);
    // The last of the eight entries, so a table one row short would show up here.
    Choose("cboCountJarVes", 7);
    EXPECT_EQ(substance->currentText(), "Ртуть");
    Type("txtCountJarTp1", "2");
    Calculate();
    // 2 kg at 12000 J per kg; the temperature boxes are not needed for melting.
    EXPECT_EQ(Shown(), "24000");
    Choose("cboCountJarType", 2);
    ASSERT_EQ(substance->count(), 14);
    EXPECT_EQ(substance->itemText(12), "Парафин");
    EXPECT_EQ(substance->itemText(13), "Вода");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(RussianWindowTest, TheRussianTable) {
    Open();
    EXPECT_EQ(Find<QGroupBox>("fraCircleIn")->title(), "Радиус вписанной окружности");
    EXPECT_EQ(window->Node("PiR")->text(0), "Окружность");
    EXPECT_EQ(Find<QComboBox>("cboTypePiR")->itemText(1), "Периметр круга");
    EXPECT_EQ(Find<QPushButton>("cmdCancel")->text(), "Отмена");
    // The Russian table must load without a complaint, not merely supply these texts.
    EXPECT_TRUE(messages.Messages().empty());
}

// The Russian label above the angle box takes three lines: all of it shows, above the box.
TEST_F(RussianWindowTest, TheAngleLabelOfTheVectorsShowsWhole) {
    Open();
    Pick("Vectors");
    auto* label = Find<QLabel>("lblAngleVectors");
    const QWidget* box = Find("txtUgolVectors");
    EXPECT_EQ(label->text(), "Угол между векторами, градусов:");
    // heightForWidth is the height the wrapped text needs at the label's width; a lower label
    // would cut off a line.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_LE(label->geometry().bottom(), box->geometry().top());
}

TEST_F(QuickCalcWindowTest, ALanguageFileWithFewerPagesLoads) {
    const auto folder = home / "langs";
    std::filesystem::create_directories(folder);
    // Has one page, which names an unknown key and the cube, one frame and no texts for physics.
    // The gaps must be bridged, not reported.
    std::ofstream(folder / "short.lng", std::ios::binary)
        << "Tallix Language Table\r\nVersion=1\r\nEngCaption=S\r\nOutCaption=S\r\nHelpFile=\r\n/Buttons\r\n0=OK\r\n"
           "\\Buttons\r\n/TypeNum\r\n0=N\r\n\\TypeNum\r\n\\Options\r\n/QuickCalc\r\n0=Short\r\n/Pages\r\n"
           "/Page \"Only\"\r\nItem(1,NoSuchKey)=x\r\nItem(2,SCube)=Cube\r\n\\Page\r\n\\Pages\r\n\\QuickCalc\r\n"
           "/Geometry\r\n/Frames\r\n/Frame PiR\r\n0=Circle\r\n1=Radius\r\n2=Kind\r\n\\Frame\r\n\\Frames\r\n"
           "\\Geometry\r\n/Phisics\r\n\\Phisics\r\n";
    // The machine's settings hold the folder of the language files, the user's the name of the
    // file chosen from it.
    settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "",
                                folder.string());
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                "short.lng");
    Open();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(window->windowTitle(), "Short");
    // The single page names the first group. The second group has no page and keeps its built-in
    // Russian name, checked below.
    EXPECT_EQ(window->Node("Geometric")->text(0), "Only");
    EXPECT_EQ(window->Node("SCube")->text(0), "Cube");
    EXPECT_EQ(window->Node("Phisics")->text(0), "Физика");
    // Two entries of a three-item list stay empty.
    EXPECT_EQ(Find<QComboBox>("cboTypePiR")->itemText(0), "");
    // These frames have no texts in the file; picking them must work all the same.
    Pick("GravS");
    Pick("CountJar");
    // Without texts there is no substance to choose, and the heat then comes out as 0.
    EXPECT_EQ(Find<QComboBox>("cboCountJarVes")->count(), 0);
    Type("txtCountJarTp1", "2");
    Calculate();
    EXPECT_EQ(Shown(), "0");
}

TEST_F(QuickCalcWindowTest, ADamagedLanguageFileIsToldAndTheWindowStillWorks) {
    const auto folder = home / "langs";
    std::filesystem::create_directories(folder);
    // The file breaks off after the version line, so the header is recognised but the table is
    // incomplete.
    std::ofstream(folder / "bad.lng", std::ios::binary) << "Tallix Language Table\r\nVersion=1\r\n";
    settings->SaveSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "",
                                folder.string());
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                "bad.lng");
    Open();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Errors!!");
    Pick("SSphere");
    Type("txtSSphereR", "2");
    // The formulas do not depend on the texts: 4 * 3.14 * 2 * 2 = 50.24.
    Calculate();
    EXPECT_EQ(Shown(), "50.24");
}

TEST_F(QuickCalcWindowTest, AHandBackThatCannotBeWrittenKeepsTheWindow) {
    // A folder in the file's place: neither emptying nor writing it can succeed.
    std::filesystem::create_directories(home / "calcs.ini" / "inside");
    Open();
    // The failed emptying is told at the start, but the window opens anyway.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("calcs.ini"), std::string::npos);
    Pick("SCube");
    Type("txtSCubeR", "3");
    Calculate();
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(messages.Messages().size(), 2u);
    // OK must not end the program when the write fails, or the result would be lost; 6 * 3 * 3 =
    // 54 is still shown.
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Shown(), "54");
}

TEST_F(QuickCalcWindowTest, ClosingTheWindowWritesTheTrace) {
    // Has to be stored before Open, like the other settings.
    Pro("IsWriteHistory", "1");
    Open();
    Pick("SCube");
    Type("txtSCubeR", "3");
    Calculate();
    // Closing by the window's own means must end the program just as the buttons do, and the trace
    // has to be on disk by then.
    window->close();
    EXPECT_EQ(exits, 1);
    EXPECT_NE(Read(home / "runhistory.log").find("Function: ToPoint( 9)"), std::string::npos);
}

namespace {

// The two languages of the tests below.
class QuickCalcTexts : public QuickCalcWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is set before the fixture is constructed, so the base can already be given the
    // right language.
    QuickCalcTexts() : QuickCalcWindowTest(GetParam() ? "russian.lng" : "english.lng") {}
    const char* Pick2(const char* english, const char* russian) const { return GetParam() ? russian : english; }
    // The label of a box as the message names it.
    std::string FieldName(const char* label) {
        // "Mass of the body, kg:" becomes "Mass of the body, kg". Labels follow the chosen kind,
        // so this is called after Pick.
        std::string t = Find<QLabel>(label)->text().toStdString();
        while (!t.empty() && (t.back() == ':' || t.back() == ' ')) t.pop_back();
        return t;
    }
};

}  // namespace

// The heat of melting 2 kg of mercury (24000 J), then another formula: what OK hands back is
// never the heat. Switching the formula, the kind of a frame, a vector written to its file and a
// refused box each leave no result.
TEST_P(QuickCalcTexts, AnotherCalculationLeavesNoEarlierResult) {
    chosenFolder = QString::fromStdString(home.string());
    Open();
    const auto calcs = home / "calcs.ini";
    // Builds a real earlier result for each case. The ASSERT inside returns only from the lambda,
    // not from the test.
    auto heat = [this] {
        Pick("CountJar");
        Choose("cboCountJarType", 1);
        Choose("cboCountJarVes", 7);
        Type("txtCountJarTp1", "2");
        Calculate();
        ASSERT_EQ(Shown(), "24000");
    };
    const struct {
        const char* what;
        std::function<void()> then;
    } cases[] = {
        {"vector sum",
         [this] {
             Pick("Vectors");
             Choose("cboActVectors", 0);
             // The sum needs neither the angle nor the number, so it succeeds and writes its file;
             // the result is empty because a vector is no number.
             for (const char* box : {"txtVectorsX1", "txtVectorsY1", "txtVectorsX2", "txtVectorsY2"}) Type(box, "1");
             Calculate();
         }},
        {"another formula", [this] { Pick("SCube"); }},
        {"another kind", [this] { Choose("cboCountJarType", 2); }},
        {"refused box",
         [this] {
             // Letters after a number are refused too; the box is not read as 2.
             Type("txtCountJarTp1", "2kg");
             Calculate();
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from 24000 again, so an empty result comes from its own step and not
        // from the case before.
        heat();
        messages.Clear();
        c.then();
        EXPECT_EQ(Shown(), "") << c.what;
        EXPECT_EQ(program->ResultText, "") << c.what;
        // With no result OK hands nothing back, so the file stays as empty as the start left it.
        QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(Read(calcs), "") << c.what;
    }
}

// A box the formula reads that is empty or holds letters is refused with a message naming it;
// nothing is computed from it as 0. Boxes the chosen action does not read are not looked at.
TEST_P(QuickCalcTexts, ABoxWithoutANumberIsRefusedByName) {
    Open();
    const struct {
        const char* key;
        const char* box;
        const char* label;
        const char* text;
        // The two flags select the message expected: fill in, not negative or, with both false,
        // must hold a number.
        bool empty;
        bool negative = false;
    } cases[] = {
        {"SCube", "txtSCubeR", "lblSCubeR", "", true},
        {"SCube", "txtSCubeR", "lblSCubeR", "abc", false},
        {"SCube", "txtSCubeR", "lblSCubeR", "0ab", false},
        {"SCube", "txtSCubeR", "lblSCubeR", "1a", false},
        {"SCube", "txtSCubeR", "lblSCubeR", "1.2.3", false},
        {"SCube", "txtSCubeR", "lblSCubeR", "-", false},
        {"VolumeCube", "txtVolumCubeR", "lblVolumCubeR", "  ", true},
        {"VCilindre", "txtVCilindreH", "lblVCilindreH", "x", false},
        // RULED: a radius, a length, a mass or a distance below 0 is refused (it was taken).
        {"VSphere", "txtVSphereR", "lblVSphereR", "-3", false, true},
        {"VCilindre", "txtVCilindreH", "lblVCilindreH", "-10", false, true},
        {"GravS", "txtGravSTp1", "lblGravSTp1", "-1E3", false, true},
    };
    for (const auto& c : cases) {
        Pick(c.key);
        const quickcalc::FrameDef* def = quickcalc::FrameOf(c.key);
        ASSERT_TRUE(def) << c.key;
        // Fills each text box of the frame first, so that the one spoilt next is the only reason
        // for a refusal. The other order would overwrite the bad text.
        for (const auto& f : def->controls)
            if (f.kind == quickcalc::ControlDef::Text) Type(f.name.c_str(), "2");
        Type(c.box, c.text);
        messages.Clear();
        Calculate();
        // Exactly one message: the refusal must not be followed by an error from the formula.
        // "-1E3" is read as -1000 and so gets the message about negative numbers.
        ASSERT_EQ(messages.Messages().size(), 1u) << c.box << " " << c.text;
        const std::string field = FieldName(c.label);
        EXPECT_FALSE(field.empty());
        EXPECT_EQ(messages.Messages()[0].text,
                  c.empty      ? std::string(Pick2("Fill in the field \"", "Заполните поле «")) + field +
                                     Pick2("\".", "».")
                  : c.negative ? std::string(Pick2("The number in the field \"", "Число в поле «")) + field +
                                     Pick2("\" must not be negative.", "» не может быть отрицательным.")
                               : std::string(Pick2("The field \"", "В поле «")) + field +
                                     Pick2("\" must hold a number.", "» должно быть число."))
            << c.text;
        EXPECT_EQ(Shown(), "") << c.text;
        // hasFocus is true only in the active window, which a test run cannot count on; the second
        // condition lets the check pass then.
        EXPECT_TRUE(Find<QWidget>(c.box)->hasFocus() || !window->isActiveWindow());
    }
    // A number with blanks or a comma is a number; the length of a vector reads no B and no angle.
    Pick("SCube");
    // The blanks are dropped and the comma is taken as the decimal point: 6 * 2.5 * 2.5 = 37.5.
    Type("txtSCubeR", " 2,5 ");
    messages.Clear();
    Calculate();
    EXPECT_EQ(Shown(), "37.5");
    Pick("Vectors");
    Choose("cboActVectors", 1);
    // Emptied because the loop above may have left numbers here; the length must come out without
    // them.
    for (const char* box : {"txtVectorsX2", "txtVectorsY2", "txtNumVectors", "txtUgolVectors"}) Type(box, "");
    Type("txtVectorsX1", "-3");
    Type("txtVectorsY1", "4");
    Calculate();
    // sqrt(9 + 16) = 5.
    EXPECT_EQ(Shown(), "5");  // a coordinate may lie below 0
    Pick("SCube");
    // Minus zero is not below 0, so it is accepted, and the result has no minus sign.
    Type("txtSCubeR", "-0");
    Calculate();
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(messages.Messages().empty());
}

// The generator names the runs by language instead of by index, so a failure tells which table it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Languages, QuickCalcTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });

namespace {

// Whether every name of the formula tree shows whole within the tree's viewport.
void ExpectEveryNameWhole(quickcalc::frmQuickCalc& window) {
    auto* tree = window.findChild<QTreeWidget*>("tvwMain");
    ASSERT_NE(tree, nullptr);
    // Items below a collapsed node have no rectangle to measure.
    tree->expandAll();
    // Lets the tree lay itself out after the expansion, before widths and positions are read.
    QCoreApplication::processEvents();
    const QFontMetrics metrics(tree->font());
    int longest = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Whole in the tree's column: within the viewport, or reached by scrolling sideways.
        const QRect r = tree->visualItemRect(*it);
        // The text begins after the indentation and the icon. With r.x() 20, an icon of 16 and a
        // name of 150 pixels it ends at 186.
        const int textRight = r.x() + tree->iconSize().width() + metrics.horizontalAdvance((*it)->text(0));
        EXPECT_LE(textRight, std::max(tree->viewport()->width(), tree->columnWidth(0))) << (*it)->text(0).toStdString();
        // Asks the column for icon, name and one step of indentation, with one pixel of tolerance:
        // 16 + 150 + 20 = 186 needs a column of at least 185.
        EXPECT_GE(tree->columnWidth(0) + 1, textRight - r.x() + tree->indentation()) << (*it)->text(0).toStdString();
        longest = std::max(longest, metrics.horizontalAdvance((*it)->text(0)));
    }
    // Fails if the tree is empty or the font measures nothing, since the loop would then prove
    // nothing.
    EXPECT_GT(longest, 0);
    // The frames right of the tree do not overlap it.
    for (QGroupBox* frame : window.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (frame->isVisible()) EXPECT_GT(frame->x(), tree->geometry().right()) << frame->objectName().toStdString();
}

}  // namespace

// RULED: the tree is as wide as its longest name ("Volume of a spheric…" was cut).
TEST_F(QuickCalcWindowTest, EveryFormulaNameShowsWhole) {
    Open();
    ExpectEveryNameWhole(*window);
}

TEST_F(RussianWindowTest, EveryFormulaNameShowsWhole) {
    Open();
    // The Russian names have other lengths, so the width has to fit this table too.
    ExpectEveryNameWhole(*window);
}

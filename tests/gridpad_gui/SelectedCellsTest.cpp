// The calculations of the table window read the cells the view grid shows selected, however they
// were marked: a click and a Shift+click, Shift and the arrow keys, Ctrl+A, a column header.
// Empty cells and cells holding no number are left out, and the result line says how many.
// Expected values come from python3 (fractions, statistics).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <functional>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/gui/TableGridModel.h"
#include "components/gridpad/gui/frmTable.h"
#include "gridpad/GridPadHome.h"
#include "platform/MessageSink.h"
#include "support/Screenshot.h"

namespace {

class SelectedCells : public gridpad_test::GridPadHome, public ::testing::WithParamInterface<const char*> {
protected:
    SelectedCells() : GridPadHome(GetParam()) {
        russian = std::string(GetParam()) == "russian.lng";
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DevCount", "30");
        program = std::make_unique<gridpad::Program>(settings);
        program->Main();
        window = std::make_unique<gridpad::frmTable>(*program);
        window->EndProgram = [] {};
        window->Form_Load();
        window->resize(900, 560);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Prices 1.5, 2.25, 0.75, 3, then a word, an empty cell and 5.
        gridpad::db::Connection c;
        c.Create(home / "p.sqlite");
        c.Execute("CREATE TABLE prices (item TEXT, price TEXT)");
        c.ExecuteEach("INSERT INTO prices VALUES (?, ?)", {{"tea", "1.5"}, {"jam", "2.25"}, {"salt", "0.75"},
                                                          {"milk", "3"}, {"bread", "abc"}, {"eggs", ""},
                                                          {"rice", "5"}});
        c.Close();
        window->ChooseFile = [this](const gridpad::FileQuestion&) {
            return gridpad::FileAnswer{(home / "p.sqlite").string(), 1};
        };
        window->Action("mnuOpenDataBase")->trigger();
        window->tvwTable_NodeClick(window->Node("__prices"));
        grid = window->findChild<QTableView*>("frdMain");
        grid->setFocus();
    }
    void Click(int row, int column, Qt::KeyboardModifiers keys = {}) {
        const QRect cell = grid->visualRect(window->GridModel().index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, cell.center());
    }
    // The result of a Calculate entry and the line at the window's foot.
    std::string Run(const char* entry) {
        window->CalcResult.clear();
        window->Action(entry)->trigger();
        return window->CalcResult;
    }
    QString Shown() { return window->findChild<QLabel*>("lblResult")->text(); }
    QString LeftOut(int n) const {
        return QString::fromUtf8(russian ? "Пропущено ячеек (пустых или без числа): " : "Cells left out (empty or no number): ") +
               QString::number(n);
    }

    bool russian = false;
    platform::MessageRecorder messages;
    std::unique_ptr<gridpad::Program> program;
    std::unique_ptr<gridpad::frmTable> window;
    QTableView* grid = nullptr;
};

}  // namespace

// RULED: the cells calculated are the cells shown selected; the range was built from the mouse
// press and release only, so a Shift+click over four prices summed one (3).
TEST_P(SelectedCells, EveryWayOfMarkingCellsIsWhatIsCalculated) {
    const struct {
        const char* how;
        std::function<void()> mark;
        const char* sum;
        const char* mean;
        int leftOut;
    } cases[] = {
        {"click, Shift+click", [&] { Click(0, 1); Click(3, 1, Qt::ShiftModifier); }, "7.5", "1.875", 0},
        {"Shift+Down", [&] {
             Click(0, 1);
             for (int i = 0; i < 3; ++i) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
         }, "7.5", "1.875", 0},
        {"Ctrl+A", [&] { QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier); }, "12.5", "2.5", 9},
        {"column header", [&] {
             QHeaderView* header = grid->horizontalHeader();
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                               QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
         }, "12.5", "2.5", 2},
        {"drag", [&] {
             const QRect from = grid->visualRect(window->GridModel().index(1, 1));
             const QRect to = grid->visualRect(window->GridModel().index(2, 1));
             QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from.center());
             QMouseEvent move(QEvent::MouseMove, to.center(), grid->viewport()->mapToGlobal(to.center()),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(grid->viewport(), &move);
             QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to.center());
         }, "3", "1.5", 0},
    };
    for (const auto& c : cases) {
        grid->clearSelection();
        c.mark();
        EXPECT_EQ(Run("mnuSumm"), c.sum) << c.how;
        EXPECT_EQ(Run("mnuMid"), c.mean) << c.how;
        if (c.leftOut) EXPECT_TRUE(Shown().endsWith(LeftOut(c.leftOut))) << c.how << " " << Shown().toStdString();
        else EXPECT_FALSE(Shown().contains(LeftOut(0).chopped(1))) << c.how << " " << Shown().toStdString();
    }
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, russian ? "gridpad-selected-cells-ru" : "gridpad-selected-cells-en"));
}

// The selection stays shown, and calculated, when the grid reloads after an insert.
TEST_P(SelectedCells, TheShownSelectionOutlivesAReload) {
    Click(0, 1);
    Click(3, 1, Qt::ShiftModifier);
    window->RefreshGrid();
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 4);
    EXPECT_EQ(Run("mnuSumm"), "7.5");
}

// Only words and empty cells selected: no number to take a mean of, and the user is told.
TEST_P(SelectedCells, CellsWithoutNumbersGiveNoMean) {
    Click(4, 1);
    Click(5, 1, Qt::ShiftModifier);
    window->CalcResult = "7";
    window->Action("mnuMid")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, russian ? "В выделенных ячейках нет чисел." : "The selected cells hold no numbers.");
    EXPECT_EQ(window->CalcResult, "7");
    // A sum over no numbers is 0, with the cells left out told.
    EXPECT_EQ(Run("mnuSumm"), "0");
    EXPECT_TRUE(Shown().endsWith(LeftOut(2)));
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, russian ? "gridpad-cells-left-out-ru" : "gridpad-cells-left-out-en"));
}

// The harmonic mean is n / sum(1/x); the renamed entry gives the population standard deviation.
TEST_P(SelectedCells, EntriesGiveTheQuantitiesTheyName) {
    gridpad::db::Connection c;
    c.Open(home / "p.sqlite");
    c.Execute("UPDATE prices SET price = '2.5' WHERE item = 'bread'");
    c.Execute("UPDATE prices SET price = '11' WHERE item = 'eggs'");
    c.Execute("UPDATE prices SET price = '7' WHERE item = 'salt'");
    c.Close();
    window->RefreshGrid();
    // 7, 3, 2.5, 11 and 5: python3 gives 5 / sum(1/x) = 4.284124629080119.
    // The exact modes cut 5775/1348 after the 30 fraction digits of DevCount.
    const struct {
        numcore::fnNumberType mode;
        const char* harmonic;
    } modes[] = {{numcore::Normal, "4.28412462908012"},
                 {numcore::Extrem10, "4.284124629080118694362017804154"},
                 {numcore::Extrem256, "4.284124629080118694362017804154"}};
    for (const auto& m : modes) {
        program->DataBase().func().NumberType(m.mode);
        grid->clearSelection();
        Click(2, 1);
        Click(6, 1, Qt::ShiftModifier);
        EXPECT_EQ(Run("mnuMidHarmonic"), m.harmonic) << m.mode;
    }
    program->DataBase().func().NumberType(numcore::Normal);
    EXPECT_EQ(window->Action("mnuSquareDivisor")->text().toStdString(),
              russian ? "Стандартное отклонение (генеральное)" : "Population standard deviation");
    EXPECT_EQ(window->Action("mnuMidHarmonic")->text().toStdString(),
              russian ? "Среднее гармоническое данных" : "Harmonic mean");
    // python3: statistics.pstdev([7, 3, 2.5, 11, 5]) = 3.0919249667480613.
    window->Action("mnuSquareDivisor")->trigger();
    EXPECT_NEAR(QApplication::clipboard()->text().toDouble(), 3.0919249667480613, 1e-13);
    EXPECT_TRUE(messages.Messages().empty());
}

// RULED: Insert the result writes the result the foot shows: after a sum, the standard deviation
// (the sum, no longer shown, went into the cell).
TEST_P(SelectedCells, InsertTheResultWritesTheResultShown) {
    Click(0, 1);
    Click(3, 1, Qt::ShiftModifier);
    ASSERT_EQ(Run("mnuSumm"), "7.5");
    window->Action("mnuSquareDivisor")->trigger();
    const QString deviation = QApplication::clipboard()->text();
    // python3: statistics.pstdev([1.5, 2.25, 0.75, 3]) = 0.8385254915624212.
    EXPECT_NEAR(deviation.toDouble(), 0.8385254915624212, 1e-13);
    ASSERT_TRUE(Shown().contains(deviation));
    Click(5, 1);
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window->GridModel().index(5, 1).data().toString(), deviation);
}

INSTANTIATE_TEST_SUITE_P(Languages, SelectedCells, ::testing::Values("english.lng", "russian.lng"));

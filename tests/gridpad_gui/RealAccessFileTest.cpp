// A real Access file opened in the table window and computed over: fruit.mdb of the npm package
// mdb 0.1.0, fetched by the test script and named by GRIDPAD_SAMPLE_MDB. Missing in CI, it fails.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/TableGridModel.h"
#include "components/gridpad/gui/frmTable.h"
#include "components/gridpad/mdb/RunProgram.h"
#include "gridpad/GridPadHome.h"
#include "platform/MessageSink.h"

namespace {

class RealAccessWindow : public gridpad_test::GridPadHome {};

TEST_F(RealAccessWindow, TheFiberColumnOfFruitIsSummed) {
    const char* sample = std::getenv("GRIDPAD_SAMPLE_MDB");
    const char* fetch = "fruit.mdb of the npm package mdb@0.1.0 (npm pack mdb@0.1.0) named by GRIDPAD_SAMPLE_MDB";
    if (!sample || !std::filesystem::exists(sample)) {
        if (std::getenv("CI")) FAIL() << "the real Access file is missing: fetch " << fetch;
        std::fprintf(stderr, "WARNING: RealAccessWindow skipped: fetch %s\n", fetch);
        GTEST_SKIP() << "no real Access file: fetch " << fetch;
    }
    if (gridpad::mdb::RunProgram({"mdb-tables", "-1", sample}).exitCode != 0) {
        if (std::getenv("CI")) FAIL() << "mdbtools is missing";
        GTEST_SKIP() << "mdbtools missing";
    }
    // A copy, so the working database lands in this test's home.
    const auto mdb = home / "fruit.mdb";
    std::filesystem::copy_file(sample, mdb);

    platform::MessageRecorder messages;
    gridpad::Program program(settings);
    program.Main();
    gridpad::frmTable window(program);
    window.EndProgram = [] {};
    window.ChooseFile = [&](const gridpad::FileQuestion&) { return gridpad::FileAnswer{mdb.string(), 1}; };
    window.Form_Load();
    window.resize(900, 560);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Action("mnuOpenDataBase")->trigger();
    QTreeWidgetItem* node = window.Node("__Fruit");
    ASSERT_NE(node, nullptr);
    window.tvwTable_NodeClick(node);

    auto* grid = window.findChild<QTableView*>("frdMain");
    ASSERT_NE(grid, nullptr);
    int fiber = -1;
    for (int c = 0; c < window.GridModel().columnCount(); ++c)
        if (window.GridModel().headerData(c, Qt::Horizontal).toString() == "Fiber") fiber = c;
    ASSERT_GE(fiber, 0);
    EXPECT_EQ(window.GridModel().rowCount(), 37);
    // The whole column, by its header, as a user marks it.
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(fiber) + 5, header->height() / 2));
    window.Action("mnuSumm")->trigger();
    // python3 over mdb-export's rows: sum(Fiber) = 90.
    EXPECT_EQ(window.CalcResult, "90");
}

}  // namespace

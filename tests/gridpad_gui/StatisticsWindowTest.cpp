// The statistics window offscreen: the column plot drawn at sample pixels, a table read out of
// a generated picture through Open picture, the build-table dialog, and calculations stopped
// or refused in the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QTreeWidget>
#include <cstdlib>
#include <deque>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/db/Connection.h"
#include "components/gridpad/gui/frmBuildTable.h"
#include "components/gridpad/gui/frmGraphPlot.h"
#include "components/gridpad/gui/frmStatictics.h"
#include "components/gridpad/gui/frmTable.h"
#include "gridpad/GridPadHome.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "support/Screenshot.h"

namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

class StatisticsWindows : public gridpad_test::GridPadHome {
protected:
    explicit StatisticsWindows(const char* language = "english.lng") : GridPadHome(language) {
        gridpad::db::Connection c;
        c.Create(home / "s.sqlite");
        c.Execute("CREATE TABLE series (a TEXT, b TEXT)");
        c.ExecuteEach("INSERT INTO series VALUES (?, ?)", {{"5", "2"}, {"10", "3"}, {"0", "4"}});
        c.Close();
        program = std::make_unique<gridpad::Program>(settings);
        program->Main();
        window = std::make_unique<gridpad::frmTable>(*program);
        window->ChooseFile = [this](const gridpad::FileQuestion&) {
            gridpad::FileAnswer a{files.empty() ? std::string() : files.front(), 1};
            if (!files.empty()) files.pop_front();
            return a;
        };
        window->PrepareStatistics = [this](gridpad::frmStatictics& s) {
            s.ChooseColor = [this](QWidget*, std::uint32_t current) {
                if (colours.empty()) return current;
                const std::uint32_t c = colours.front();
                colours.pop_front();
                return c;
            };
            s.RunPlotDialog = [this](gridpad::frmGraphPlot& d) { plot ? plot(d) : (void)d.exec(); };
            s.RunBuildDialog = [this](gridpad::frmBuildTable& d) { build ? build(d) : (void)d.exec(); };
        };
        window->Form_Load();
        window->show();
        files.push_back((home / "s.sqlite").string());
        window->Action("mnuOpenDataBase")->trigger();
        window->tvwTable_NodeClick(window->Node("__series"));
    }
    static void Type(QWidget& w, const char* name, const QString& text) {
        auto* edit = w.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
    // The build dialog filled in: each column added and given the next colour, the values of
    // the scan 0 to 10 by 1, the new table's name.
    static void FillBuild(gridpad::frmBuildTable& d, std::initializer_list<const char*> columns, const char* name) {
        for (const char* c : columns) {
            Type(d, "txtColumn", c);
            d.cmdAddColumn_Click();
            d.cmdColumnColor_Click();
        }
        Type(d, "txtBeginValue", "0");
        Type(d, "txtEndsValue", "10");
        Type(d, "txtStepValue", "1");
        Type(d, "txtNewTable", name);
    }
    // Waits until the statistics window has run its first action.
    gridpad::frmStatictics* OpenedStatistics() {
        window->Action("mnuStatisics")->trigger();
        gridpad::frmStatictics* s = window->Statistics();
        if (s) QTest::qWait(50);
        return s;
    }
    // Whether a pixel near (x, y) has the colour.
    static bool Near(const QImage& image, int x, int y, std::uint32_t colour) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(x + dx, y + dy) && gridpad::ValueOfColor(image.pixelColor(x + dx, y + dy)) == colour)
                    return true;
        return false;
    }
    static bool Anywhere(const QImage& image, std::uint32_t colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (gridpad::ValueOfColor(image.pixelColor(x, y)) == colour) return true;
        return false;
    }
    // The plot dialog answered: column a red and ticked, column b green and not ticked.
    void PlotColumnA(int lineType = 0) {
        colours = {kRed, kGreen};
        plot = [lineType](gridpad::frmGraphPlot& d) {
            QTreeWidget* list = d.List();
            ASSERT_EQ(list->topLevelItemCount(), 2);
            list->setCurrentItem(list->topLevelItem(0));
            d.findChild<QComboBox*>("cboLineType")->setCurrentIndex(lineType);
            d.cmdLineColor_Click();
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            list->setCurrentItem(list->topLevelItem(1));
            d.cmdLineColor_Click();
            d.cmdOK_Click();
        };
    }
    std::vector<std::vector<std::string>> Rows(const std::string& table) {
        auto& db = program->DataBase();
        db.CurrentTable(table);
        std::vector<std::vector<std::string>> out;
        gridpad::db::Recordset* r = db.GetDataMember();
        for (long long i = 0; r && i < r->RecordCount(); ++i) {
            out.emplace_back();
            for (std::size_t f = 0; f < r->FieldCount(); ++f) out.back().push_back(r->At(i, f).value_or(""));
        }
        return out;
    }

    platform::MessageRecorder messages;
    std::unique_ptr<gridpad::Program> program;
    std::unique_ptr<gridpad::frmTable> window;
    std::deque<std::string> files;
    std::deque<std::uint32_t> colours;
    std::function<void(gridpad::frmGraphPlot&)> plot;
    std::function<void(gridpad::frmBuildTable&)> build;
};

class RussianStatisticsWindows : public StatisticsWindows {
protected:
    RussianStatisticsWindows() : StatisticsWindows("russian.lng") {}
};

TEST_F(StatisticsWindows, TheStatisticsItemDrawsTheTickedColumn) {
    PlotColumnA();
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), "Statistics");
    EXPECT_EQ(s->findChild<QAction*>("DrawGraph")->toolTip(), "Draw the chosen columns");
    const QImage& c = s->Canvas();
    ASSERT_GT(c.width(), 100);
    // Records 1 to 3 across, 0 to 10 upwards inside the axes: the values 5, 10, 0; the line starts
    // at record 1, no piece runs from (0, 0) (RULED).
    const QRectF area = s->PlotFrame();
    ASSERT_GT(area.left(), 5);
    ASSERT_LT(area.bottom(), c.height() - 5);
    auto px = [&](double record) { return static_cast<int>(area.left() + record / 3 * area.width()); };
    auto py = [&](double value) { return static_cast<int>(area.top() + (10 - value) / 10 * area.height()); };
    EXPECT_FALSE(Near(c, px(0.5), py(2.5), kRed));
    EXPECT_TRUE(Near(c, px(1.5), py(7.5), kRed));
    EXPECT_TRUE(Near(c, px(2.5), py(5), kRed));
    EXPECT_FALSE(Near(c, px(2.5), py(9), kRed));
    // The configured but unticked column is not drawn.
    EXPECT_FALSE(Anywhere(c, kGreen));
    // A legend in the top right corner: a piece of red line beside the column's name.
    bool legend = false;
    for (int x = static_cast<int>(area.right()) - 60; x < area.right(); ++x)
        for (int y = static_cast<int>(area.top()); y < area.top() + 24; ++y)
            if (c.valid(x, y) && gridpad::ValueOfColor(c.pixelColor(x, y)) == kRed) legend = true;
    EXPECT_TRUE(legend);
    EXPECT_TRUE(messages.Messages().empty());

    // The window's DrawGraph key draws again, now in dots.
    PlotColumnA(2);
    s->findChild<QAction*>("DrawGraph")->trigger();
    // From record 1 to 2 the dots stand at every fifth of the way, with gaps between them.
    EXPECT_TRUE(Near(s->Canvas(), px(1.4), py(7), kRed));
    EXPECT_FALSE(Near(s->Canvas(), px(1.5), py(7.5), kRed));
}

TEST_F(StatisticsWindows, TheWindowOpensCentredOnTheTableWindow) {
    window->setGeometry(120, 60, 620, 520);
    QTest::qWait(20);
    plot = [](gridpad::frmGraphPlot& d) { d.cmdCancel_Click(); };
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    const QPoint owner = window->frameGeometry().center(), shown = s->frameGeometry().center();
    EXPECT_LE(std::abs(shown.x() - owner.x()), 1) << shown.x() << " against " << owner.x();
    EXPECT_LE(std::abs(shown.y() - owner.y()), 1) << shown.y() << " against " << owner.y();
}

TEST_F(StatisticsWindows, ThePlotHasAxesWithItsExtremesLabelled) {
    PlotColumnA();
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    const QImage& c = s->Canvas();
    const QRect area = s->PlotFrame().toRect();
    auto dark = [&](int x, int y) { return c.valid(x, y) && qGray(c.pixel(x, y)) < 128; };
    auto near = [&](int x, int y, bool across) {
        return dark(x, y) || (across ? dark(x, y - 1) || dark(x, y + 1) : dark(x - 1, y) || dark(x + 1, y));
    };
    // The value axis on the left and the record axis at the foot.
    int axis = 0;
    for (int y = area.top() + 2; y < area.bottom() - 2; ++y) axis += near(area.left(), y, false) ? 1 : 0;
    EXPECT_GT(axis, (area.height() - 4) * 9 / 10);
    axis = 0;
    for (int x = area.left() + 2; x < area.right() - 2; ++x) axis += near(x, area.bottom(), true) ? 1 : 0;
    EXPECT_GT(axis, (area.width() - 4) * 9 / 10);
    // Labels beside the ends of the axes: ink left of the top and of the foot of the value axis,
    // and under both ends of the record axis.
    auto inkIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (dark(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(QRect(0, area.top() - 6, area.left() - 6, 12)));
    EXPECT_TRUE(inkIn(QRect(0, area.bottom() - 6, area.left() - 6, 12)));
    EXPECT_TRUE(inkIn(QRect(area.left() - 6, area.bottom() + 6, 12, 14)));
    EXPECT_TRUE(inkIn(QRect(area.right() - 8, area.bottom() + 6, 16, 14)));
    EXPECT_FALSE(inkIn(QRect(area.left() + area.width() / 2 - 20, area.bottom() + 6, 40, 14)));
    EXPECT_TRUE(tallix_test::SaveScreenshot(*s, "gridpad-plot-axes"));
}

TEST_F(StatisticsWindows, ThePlotDialogShowsNumberColumnsByNumberAndStaysOpenWhenItRefuses) {
    gridpad::db::Connection c;
    c.Open(home / "s.sqlite");
    c.Execute("CREATE TABLE scores (v TEXT, w TEXT, same TEXT)");
    c.ExecuteEach("INSERT INTO scores VALUES (?, ?, ?)",
                  {{"3", "105", "2"}, {"7", "26.25", "2"}, {"9", "3", "2"}, {"10", "4", "2"}});
    c.Close();
    files.push_back((home / "s.sqlite").string());
    window->Action("mnuOpenDataBase")->trigger();
    window->tvwTable_NodeClick(window->Node("__scores"));

    int refusals = 0;
    bool stayed = false;
    plot = [&](gridpad::frmGraphPlot& d) {
        QTreeWidget* list = d.List();
        ASSERT_EQ(list->topLevelItemCount(), 3);
        // RULED: number columns by number: 3, 7, 9, 10 spans 3 to 10 (it was "10" to "10").
        EXPECT_EQ(list->topLevelItem(0)->text(1), "10");
        EXPECT_EQ(list->topLevelItem(0)->text(2), "3");
        EXPECT_EQ(list->topLevelItem(1)->text(1), "105");
        EXPECT_EQ(list->topLevelItem(1)->text(2), "3");
        QTimer::singleShot(0, &d, [&] {
            // Nothing ticked: told what to do, and the dialog stays.
            d.cmdOK_Click();
            refusals = static_cast<int>(messages.Messages().size());
            EXPECT_NE(messages.Messages().back().text.find("Tick the columns"), std::string::npos);
            // A column whose values are all alike has no range: told, and it stays again.
            list->topLevelItem(2)->setCheckState(0, Qt::Checked);
            d.cmdOK_Click();
            refusals = static_cast<int>(messages.Messages().size());
            EXPECT_NE(messages.Messages().back().text.find("no range"), std::string::npos);
            stayed = d.isVisible();
            list->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
            // RULED: a column ticked without a colour takes the first plot colour no column has
            // (the third took blue): red.
            list->setCurrentItem(list->topLevelItem(0));
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            EXPECT_EQ(list->topLevelItem(0)->text(3), "#FF0000");
            EXPECT_EQ(list->topLevelItem(0)->text(4), "0");
            d.cmdOK_Click();
        });
        d.exec();
    };
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(stayed);
    // Drawn over 3 to 10 in its red; column 3 is configured, so it widens the range to 2 (its
    // blue came from the tick), but it is not drawn.
    EXPECT_EQ(messages.Messages().size(), 2u);
    EXPECT_TRUE(Anywhere(s->Canvas(), kRed));
    EXPECT_FALSE(Anywhere(s->Canvas(), kBlue));
}

// A white picture of the statistics window's size: a red line across at row 100, a blue one at
// row 300 in its left part only.
std::string Picture(const std::filesystem::path& file, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(255, 0, 0));
    p.drawLine(0, 100, size.width() - 1, 100);
    p.setPen(QColor(0, 0, 255));
    p.drawLine(0, 300, 199, 300);
    p.end();
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    return file.string();
}

TEST_F(StatisticsWindows, OpenPictureImportsTheTableBuiltFromIt) {
    QSize box;
    std::string written;
    colours = {kRed, kBlue};
    build = [&](gridpad::frmBuildTable& d) {
        FillBuild(d, {"high", "low"}, "lines");
        d.cmdOK_Click();
    };
    box = gridpad::frmStatictics(*program, {}).Canvas().size();
    files.push_back(Picture(home / "lines.bmp", box));
    window->Action("mnuPicOpen")->trigger();

    ASSERT_NE(window->Node("__lines"), nullptr);
    written = window->Statistics()->BuiltTableFile;
    EXPECT_FALSE(written.empty());
    EXPECT_FALSE(std::filesystem::exists(written));  // the table file goes once imported
    const auto rows = Rows("lines");
    ASSERT_EQ(rows.size(), 11u);
    const std::string high = platform::FormatGeneral(0 + 100 * (10.0 / box.height()));
    const std::string low = platform::FormatGeneral(0 + 300 * (10.0 / box.height()));
    for (int x = 0; x <= 10; ++x) {
        const bool left = static_cast<int>(x / 10.0 * box.width()) < 200;
        EXPECT_EQ(rows[x], (std::vector<std::string>{high, left ? low : ""})) << x;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(StatisticsWindows, ClosingTheWindowWithoutBuildingImportsNothing) {
    build = [](gridpad::frmBuildTable& d) {
        d.cmdCancel_Click();
        QTimer::singleShot(0, d.parentWidget(), [w = d.parentWidget()] { w->close(); });
    };
    files.push_back(Picture(home / "p.bmp", QSize(50, 50)));
    const auto before = program->DataBase().Tables()->Count();
    window->Action("mnuPicOpen")->trigger();
    EXPECT_EQ(program->DataBase().Tables()->Count(), before);
    EXPECT_TRUE(window->Statistics()->BuildCancelled);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(StatisticsWindows, APictureThatCannotBeLoadedIsTold) {
    build = [](gridpad::frmBuildTable& d) { ADD_FAILURE() << "no dialog for a picture that did not load"; d.cmdCancel_Click(); };
    Write(home / "broken.bmp", "not a picture");
    files.push_back((home / "broken.bmp").string());
    QTimer::singleShot(200, window.get(), [this] {
        if (window->Statistics()) window->Statistics()->close();
    });
    window->Action("mnuPicOpen")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("broken.bmp"), std::string::npos);
}

TEST_F(StatisticsWindows, TheBuildDialogKeepsItsRowsAndRefusesWhatCannotBeScanned) {
    std::deque<std::uint32_t> chosen = {kRed, kBlue};
    gridpad::frmBuildTable d(window.get(), *program, [&](QWidget*, std::uint32_t) {
        const auto c = chosen.front();
        chosen.pop_front();
        return c;
    });
    d.Form_Load();
    QTreeWidget* list = d.List();
    Type(d, "txtColumn", "one");
    d.cmdAddColumn_Click();
    d.cmdAddColumn_Click();  // the same name twice
    ASSERT_EQ(list->topLevelItemCount(), 2);
    list->setCurrentItem(list->topLevelItem(1));
    d.cmdColumnColor_Click();
    list->setCurrentItem(list->topLevelItem(0));
    d.cmdColumnColor_Click();
    EXPECT_EQ(list->topLevelItem(0)->text(1), "#0000FF");  // the second choice went to the first row
    EXPECT_EQ(list->topLevelItem(1)->text(1), "#FF0000");
    // Delete answered No removes nothing; Yes the selected row.
    messages.SetAnswer(platform::MessageAnswer::No);
    d.cmdDelColumn_Click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    d.cmdDelColumn_Click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    messages.Clear();
    // OK without a table name does nothing; with one it takes the values (empty boxes are 0).
    d.cmdOK_Click();
    EXPECT_FALSE(d.BuildConfirmed);
    Type(d, "txtNewTable", "t");
    Type(d, "txtStepValue", "0.5x");
    d.cmdOK_Click();
    EXPECT_TRUE(d.BuildConfirmed);
    EXPECT_EQ(d.BuildColumns, (std::vector<std::string>{"one"}));
    EXPECT_EQ(d.BuildColors, (std::vector<std::uint32_t>{kRed}));
    EXPECT_EQ(d.StepValue, 0.5);
    EXPECT_EQ(d.EndsValue, 0);
    EXPECT_TRUE(messages.Messages().empty());
    // A column without a colour is refused with a message.
    d.BuildConfirmed = false;
    Type(d, "txtColumn", "two");
    d.cmdAddColumn_Click();
    d.cmdOK_Click();
    EXPECT_FALSE(d.BuildConfirmed);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(StatisticsWindows, AScanOfZeroStepIsToldAndTheWindowStays) {
    colours = {kRed};
    build = [](gridpad::frmBuildTable& d) {
        Type(d, "txtColumn", "a");
        d.cmdAddColumn_Click();
        d.cmdColumnColor_Click();
        Type(d, "txtNewTable", "t");
        d.cmdOK_Click();
        QTimer::singleShot(0, d.parentWidget(), [w = d.parentWidget()] { w->close(); });
    };
    files.push_back(Picture(home / "p.bmp", QSize(50, 50)));
    const auto before = program->DataBase().Tables()->Count();
    window->Action("mnuPicOpen")->trigger();
    EXPECT_EQ(program->DataBase().Tables()->Count(), before);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("step"), std::string::npos);
}

TEST_F(StatisticsWindows, AnEmptySelectionIsToldAndEscStopsALongDivisor) {
    window->CalcResult = "7";
    window->RunCalculation(5);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(window->CalcResult, "7");
    messages.Clear();

    // Two numbers of 60 000 digits: Esc, sent while the engine lets events run, stops it.
    std::string a(60000, '7'), b(60000, '3');
    a[100] = '1';
    b[200] = '9';
    gridpad::db::Connection c;
    c.Open(home / "s.sqlite");
    c.ExecuteEach("INSERT INTO series VALUES (?, ?)", {{a, "1"}, {b, "1"}});
    c.Close();
    window->tvwTable_NodeClick(window->Node("__series"));
    program->DataBase().func().NumberType(numcore::Extrem10);
    window->GridPress(4, 1);
    window->GridRelease(5, 1);
    std::uint32_t now = 0;
    int events = 0;
    const auto oldClock = platform::SetClock([&now] { return now += 1000; });
    const auto oldHook = platform::SetYieldHook([&] {
        if (++events == 2) QTest::keyClick(window.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    });
    window->RunCalculation(2);
    platform::SetYieldHook(oldHook);
    platform::SetClock(oldClock);
    EXPECT_TRUE(program->DataBase().LastCalculationCancelled());
    EXPECT_EQ(window->CalcResult, "7");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(StatisticsWindows, EveryCalculateEntryGivesTheEnginesOwnValue) {
    window->GridPress(1, 2);
    window->GridRelease(3, 2);  // 2, 3, 4
    commonkit::StringList list;
    for (const char* v : {"2", "3", "4"}) list.Add(v);
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        program->DataBase().func().NumberType(mode);
        numcore::NumCore e(settings);
        e.InitSettings();
        gridpad_test::TakeShippedDigits(e);
        e.NumberType(mode);
        const bool exact = mode != numcore::Normal;
        const struct {
            const char* entry;
            std::string expected;
        } cases[] = {
            {"mnuSumm", e.SummAll(list)},
            {"mnuMuch", e.MuchAll(list)},
            {"mnuMid", e.MidIn(list)},
            {"mnuMax", "4"},
            {"mnuMin", "2"},
            {"mnuMidGeo", exact ? e.GeoMIDIn(list) : e.GeoMid(list)},
            {"mnuMultunomial", exact ? e.MultinomIn(list) : e.Multinom(list)},
            {"mnuMinDevCrat", exact ? e.CalcNOCIn(list) : e.CalcNOC(list)},
            {"mnuMaxCrat", exact ? e.CalcNODIn(list) : e.CalcNOD(list)},
            {"mnuDivisor", e.MiddleOutToMid(list)},
            {"mnuMedian", e.Median(list)},
        };
        for (const auto& c : cases) {
            window->CalcResult.clear();
            messages.Clear();
            window->Action(c.entry)->trigger();
            EXPECT_EQ(window->CalcResult, c.expected) << c.entry << " mode " << mode;
            // Where the engine gives no value (it failed), the user is told why.
            EXPECT_EQ(messages.Messages().size(), c.expected.empty() ? 1u : 0u) << c.entry << " mode " << mode;
        }
        // RULED: the harmonic mean is n / sum(1/x), python3: 3 / (1/2 + 1/3 + 1/4) = 36/13, in the
        // exact modes cut after DevExact digits (36/13 by long division).
        window->Action("mnuMidHarmonic")->trigger();
        const std::string harmonic = window->CalcResult;
        if (exact) {
            std::string digits = "2";
            for (int i = 0, rest = 36 % 13; i < e.DevExact(); ++i, rest = rest * 10 % 13)
                digits += (i == 0 ? "." : "") + std::to_string(rest * 10 / 13);
            // RULED: the cut quotient shows no trailing zeros (the 30th place of 36/13 is a 0): the
            // same number.
            digits.erase(digits.find_last_not_of('0') + 1);
            if (digits.back() == '.') digits.pop_back();
            EXPECT_EQ(harmonic, digits) << mode;
        } else {
            EXPECT_EQ(harmonic, "2.76923076923077") << mode;
        }
        // RULED: the standard deviation goes to the clipboard and is the last result.
        window->Action("mnuSquareDivisor")->trigger();
        // Its right digits: the engine's text, cut where the bound of its root ends.
        const std::string deviation = QApplication::clipboard()->text().toStdString();
        EXPECT_EQ(e.StandartOutGeneral(list).rfind(deviation, 0), 0u) << mode << ": " << deviation;
        EXPECT_GE(deviation.size(), 16u) << mode << ": " << deviation;
        EXPECT_EQ(window->CalcResult, deviation) << mode;
    }
}

// RULED: each ticked column takes a colour of its own (all took the button's one blue), and a
// column of text is not offered ("Largest value: apple").
TEST_F(StatisticsWindows, EachTickedColumnHasItsOwnColourAndTextColumnsAreNotOffered) {
    gridpad::db::Connection c;
    c.Open(home / "s.sqlite");
    c.Execute("CREATE TABLE fruit (item TEXT, price TEXT, weight TEXT)");
    c.ExecuteEach("INSERT INTO fruit VALUES (?, ?, ?)", {{"apple", "2", "150"}, {"pear", "3", "120"}});
    c.Close();
    files.push_back((home / "s.sqlite").string());
    window->Action("mnuOpenDataBase")->trigger();
    window->tvwTable_NodeClick(window->Node("__fruit"));
    int listed = -1;
    plot = [&](gridpad::frmGraphPlot& d) {
        QTreeWidget* list = d.List();
        listed = list->topLevelItemCount();
        ASSERT_EQ(listed, 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "price");
        EXPECT_EQ(list->topLevelItem(1)->text(0), "weight");
        for (int i : {0, 1}) list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(list->topLevelItem(0)->text(3), "#0000FF");
        EXPECT_EQ(list->topLevelItem(1)->text(3), "#FF0000");
        d.show();
        EXPECT_TRUE(tallix_test::SaveScreenshot(d, "gridpad-graph-plot-colours-en"));
        d.cmdOK_Click();
    };
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(listed, 2);
    // Both lines are drawn, each in its colour.
    EXPECT_TRUE(Anywhere(s->Canvas(), kBlue));
    EXPECT_TRUE(Anywhere(s->Canvas(), kRed));
}

// The inserted standard deviation is shown whole: the column widens (it showed "2…").
TEST_F(StatisticsWindows, AnInsertedNumberIsShownWhole) {
    window->GridPress(1, 1);
    window->GridRelease(3, 1);
    window->Action("mnuSquareDivisor")->trigger();
    ASSERT_GE(window->CalcResult.size(), 10u);
    window->GridPress(1, 2);
    window->GridRelease(1, 2);
    window->Action("InsertRES")->trigger();
    for (const char* name : {"frdMain", "dtgMain"}) {
        auto* grid = window->findChild<QTableView*>(name);
        ASSERT_NE(grid, nullptr) << name;
        const QString shown = grid->model()->index(0, 1).data().toString();
        EXPECT_EQ(shown.toStdString(), window->CalcResult) << name;
        EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(shown)) << name;
    }
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, "gridpad-inserted-deviation-en"));
}

TEST_F(RussianStatisticsWindows, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    PlotColumnA(1);
    gridpad::frmStatictics* s = OpenedStatistics();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QTest::qWait(100);
    EXPECT_TRUE(tallix_test::SaveScreenshot(*s, "gridpad-statistics"));

    gridpad::frmGraphPlot plotDialog(s, *program, [](QWidget*, std::uint32_t) { return kRed; });
    plotDialog.Form_Load();
    plotDialog.List()->setCurrentItem(plotDialog.List()->topLevelItem(0));
    plotDialog.cmdLineColor_Click();
    plotDialog.List()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    plotDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plotDialog));
    QTest::qWait(100);
    EXPECT_TRUE(tallix_test::SaveScreenshot(plotDialog, "gridpad-graph-plot"));

    gridpad::frmBuildTable buildDialog(s, *program, [](QWidget*, std::uint32_t) { return kBlue; });
    buildDialog.Form_Load();
    FillBuild(buildDialog, {"y"}, "lines");
    buildDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&buildDialog));
    QTest::qWait(100);
    EXPECT_TRUE(tallix_test::SaveScreenshot(buildDialog, "gridpad-build-table"));
}

}  // namespace

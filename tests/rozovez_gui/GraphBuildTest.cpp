/*
 * Runs builds from the toolbar's Go action and checks their outcome by the pixels in the picture
 * box, the sample count and the recorded messages. A test puts one graph into the model and
 * selects it with Select, triggers Go, which returns when the build has ended or was refused, and
 * then looks at the result. Documents are saved, opened and converted through the start document
 * path with its pending flag set, so that no file dialog opens. Tests that call Select more than
 * once empty the model in between, because the selection clicks the first graph in the tree.
 */
#include <QTimer>
#include <fstream>
#include <sstream>

#include "GraphWindowFixture.h"
#include "components/rozovez/doc/GraphDocument.h"
#include "components/rozovez/gui/FieldPictureBox.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Twips.h"

using namespace rozovez_test;
using rozovez::FieldPictureBox;

namespace {

// A 2D document of the older kind with one field "G" and one graph "x=y".
std::string OlderDocumentWith(const std::string& pictureLine, const std::string& graphListLine) {
    // The graph list line is a parameter so that a test can break the nesting: "/GraphList"
    // matches the fixed closing "\GraphList", while "/Graphs" leaves that without its opening line
    // and the document counts as damaged. Ordinate=1 with the formula y is what the tree shows as
    // "x=y".
    return "Tallix Script Settings\r\nSavers Graph\r\nVersion=1\r\nSquareCount=1\r\n/Square G\r\nBackColor=255\r\n"
           "/Begin\r\nX=-10\r\nY=-10\r\n\\Begin\r\n/Ends\r\nX=10\r\nY=10\r\n\\Ends\r\n" +
           pictureLine + "\r\nCount=1\r\n" + graphListLine +
           "\r\n/Graph 1\r\nOrdinate=1\r\nTextFormula=y\r\nBegin=-10\r\nEnds=10\r\nIStep=0.1\r\n"
           "ForeColor=0\r\n\\Graph\r\n\\GraphList\r\n\\Square\r\n";
}

class GraphBuildTest : public GraphWindowTest {
protected:
    // TEST_F builds the fixture without arguments, and the window takes its language while the
    // base constructor runs, so each language needs a class of its own that passes the file name
    // up here.
    explicit GraphBuildTest(const char* language = "english.lng") : GraphWindowTest(language) {}
    // Converts an older document of that text, named as the start document.
    void Convert(const std::string& text, const char* name = "old.tsc") {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the conversion reads it.
        std::ofstream(home / name, std::ios::binary) << text;
        program->StartDocumentPath = (home / name).string();
        program->StartDocumentPending = true;
        window->ConvertDocument();
    }
    FieldPictureBox* Box() { return window->findChild<FieldPictureBox*>("pcbGraphics"); }
    // Selects a one-graph field from -10 to 10 with the formula given, sampled every 0.01.
    std::shared_ptr<rozovez::GraphSettings> Select(const char* ordinate, const char* formula) {
        // The returned graph is the object the window has selected, so a test may change it
        // afterwards and the next Go uses the new values. The model must be empty on entry: with a
        // field already in it, the click would select that field's graph instead of this one.
        auto field = Field2D("F", "-10", "10");
        auto graph = field->GraphList(1);
        graph->Ordinate(ordinate);
        graph->TextFormula(formula);
        graph->BeginCoord()->X("-10");
        graph->EndCoord()->X("10");
        graph->Trace()->X("0.01");
        graph->ForeColor(0x0000FF);  // red
        SelectFirstGraph(field);
        return graph;
    }
    // Whether a pixel near the picture position of the field point (x, y) has the graph's red.
    bool RedNear(double x, double y) {
        // Needs a selected graph, whose scales are twips per field unit. In a picture 8295 twips
        // and 553 pixels wide, a field from -10 to 10 has the scale 414.75, so the point (2, 4)
        // lies 4147.5 + 829.5 = 4977 twips across and 4147.5 - 1659 = 2488.5 down, which is pixel
        // (331, 165). Y is subtracted because picture rows grow downwards.
        const auto graph = window->CurrentGraph();
        const QImage& image = Box()->Image();
        const double cx = Box()->InnerWidth() / 2, cy = Box()->InnerHeight() / 2;
        const int px = static_cast<int>((cx + x * std::stod(graph->IScale())) / platform::kTwipsPerPixel);
        const int py = static_cast<int>((cy - y * std::stod(graph->YScale())) / platform::kTwipsPerPixel);
        // One pixel of tolerance each way takes up the rounding of the casts above; valid() skips
        // neighbours outside the image.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(px + dx, py + dy) && image.pixelColor(px + dx, py + dy) == QColor(255, 0, 0)) return true;
        return false;
    }
    // RULED: a range, a step or a field size that is no number is refused by name before
    // anything is drawn ("abc" was drawn as 0).
    void ExpectBoxesThatAreNoNumberRefused(bool russian) {
        // The three texts fail in different ways: "abc" has no digits, "" is empty, and "1a"
        // starts with a digit, so a parser that stops at the first bad character would take it as
        // 1.
        const struct {
            const char* text;
            void (*set)(rozovez::GraphSettings&, const char*);
            const char *english, *inRussian;
        } cases[] = {
            {"abc", [](rozovez::GraphSettings& g, const char* t) { g.BeginCoord()->X(t); },
             "The box \"y=x, Start coordinates X = abc\" holds no number. Correct it in the constructor.",
             "В поле «y=x, Начальные координаты X = abc» нет числа. Исправьте его в конструкторе."},
            {"", [](rozovez::GraphSettings& g, const char* t) { g.EndCoord()->X(t); },
             "The box \"y=x, End coordinates X = \" holds no number. Correct it in the constructor.",
             "В поле «y=x, Конечные координаты X = » нет числа. Исправьте его в конструкторе."},
            {"1a", [](rozovez::GraphSettings& g, const char* t) { g.Trace()->X(t); },
             "The box \"y=x, Steps X = 1a\" holds no number. Correct it in the constructor.",
             "В поле «y=x, Шаги X = 1a» нет числа. Исправьте его в конструкторе."},
        };
        for (const auto& c : cases) {
            program->Squares = std::make_shared<rozovez::SquareCollections>();
            auto graph = Select("y=", "x");
            c.set(*graph, c.text);
            messages.Clear();
            window->ToolButton("Go")->trigger();
            ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
            EXPECT_EQ(messages.Messages()[0].text, russian ? c.inRussian : c.english);
            EXPECT_EQ(messages.Messages()[0].title, russian ? "Ошибка!" : "Error!");
            EXPECT_EQ(window->LastBuildSamples(), 0);
        }
        // A field size, too.
        program->Squares = std::make_shared<rozovez::SquareCollections>();
        Select("y=", "x");
        program->Squares->Item(1)->Ends()->Y("ten");
        messages.Clear();
        window->ToolButton("Go")->trigger();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, russian ? "В поле «F, Размер поля, До Y = ten» нет числа. Исправьте его в конструкторе."
                                                       : "The box \"F, Field size, To Y = ten\" holds no number. Correct it in the constructor.");
    }
    std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

class RussianGraphBuildTest : public GraphBuildTest {
protected:
    RussianGraphBuildTest() : GraphBuildTest("russian.lng") {}
};

}  // namespace

TEST_F(GraphBuildTest, PlotsAppearAtTheirSamplePixels) {
    // The points in off mirror a point of on across the x axis, so a picture drawn upside down
    // fails: for x^2 the point (2, 4) must be red and (2, -4) must not.
    struct Case {
        const char* formula;
        std::vector<std::pair<double, double>> on, off;
    } cases[] = {
        {"x^2", {{2, 4}, {-3, 9}, {0.5, 0.25}}, {{2, -4}}},
        {"sin(x)", {{1, 0.841471}, {-2, -0.909297}, {3.14159, 0}}, {{1, -0.841471}}},
        {"1/x", {{2, 0.5}, {-4, -0.25}, {0.25, 4}}, {{2, -0.5}}},
    };
    // Angles in radians, as the evaluator's angle-unit setting may say.
    program->Evaluator->DegrType(numcore::fvRadians);
    // The expected sine values depend on the radians set above: sin(1) is 0.841471 there, but
    // about 0.017 in degrees.
    for (const auto& c : cases) {
        program->Squares = std::make_shared<rozovez::SquareCollections>();
        Select("y=", c.formula);
        window->ToolButton("Go")->trigger();
        EXPECT_FALSE(window->Building());
        // From -10 to 10 by 0.01 is 20 / 0.01 = 2000 steps; the count is one per step and not 2001
        // for both ends.
        EXPECT_EQ(window->LastBuildSamples(), 2000) << c.formula;
        for (auto [x, y] : c.on) EXPECT_TRUE(RedNear(x, y)) << c.formula << " at " << x;
        for (auto [x, y] : c.off) EXPECT_FALSE(RedNear(x, y)) << c.formula << " at " << x;
        EXPECT_TRUE(Label("lblX")->text().isEmpty());
        // The picture is kept as the field's picture.
        EXPECT_EQ(program->Squares->Item(1)->Picture()->Pixels(), FieldPictureBox::FromImage(Box()->Image()).Pixels());
    }
    // The samples of 1/x run across x = 0, so an empty recorder also says that the pole raised no
    // message.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GraphBuildTest, AStopClickQueuedDuringThePlotEndsItWithinOneSample) {
    auto graph = Select("y=", "x");
    // 400000 samples: the window answers on the build's clock (about every 20 ms), so the run is
    // long enough for the timer's fifth tick.
    graph->BeginCoord()->X("-2000");
    graph->EndCoord()->X("2000");
    int ticks = 0;
    long long atClick = -1;
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [&] {
        // The fifth tick, well inside the run, clicks Stop.
        if (++ticks != 5) return;
        // The sample number follows from the position in the label: behind the four characters of
        // "X = ", -1990 gives (-1990 + 2000) / 0.01 = 1000. Rounding takes away the small error of
        // the division. An empty label counts as sample 0.
        const QString shown = Label("lblX")->text();  // "X = " and the sample in hand
        atClick = shown.isEmpty() ? 0 : std::llround((shown.mid(4).toDouble() + 2000) / 0.01);
        window->ToolButton("Stop")->trigger();
    });
    counter.start(1);
    // Go returns only after the build has ended, so the timer can fire only because the build
    // handles events while it runs; the Stop click arrives from inside this call.
    window->ToolButton("Go")->trigger();
    counter.stop();
    ASSERT_GE(atClick, 0);
    EXPECT_LT(window->LastBuildSamples(), 400000);
    // At most one sample may follow the click; a negative difference would mean that the label ran
    // ahead of the count.
    EXPECT_GE(window->LastBuildSamples() - atClick, 0);
    EXPECT_LE(window->LastBuildSamples() - atClick, 1);
    EXPECT_GT(ticks, 0);  // events were processed while it ran
    EXPECT_FALSE(window->Building());
}

// RULED: Stop is offered only while a build runs, and a build draws the field afresh: the curve
// of an earlier run of a formula since changed does not stay under the new one.
TEST_F(GraphBuildTest, StopIsOfferedWhileABuildRunsAndARunLeavesNoEarlierCurve) {
    auto graph = Select("y=", "x");
    auto* stop = window->ToolButton("Stop");
    EXPECT_FALSE(stop->isEnabled());
    bool offered = false;
    QTimer probe;
    // The flag latches: Stop is disabled again by the time Go returns, so only the timer inside
    // the build can see it enabled.
    QObject::connect(&probe, &QTimer::timeout, [&] { offered = offered || stop->isEnabled(); });
    probe.start(1);
    window->ToolButton("Go")->trigger();
    probe.stop();
    EXPECT_TRUE(offered);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(window->ToolButton("Go")->isEnabled());
    EXPECT_TRUE(RedNear(5, 5));
    graph->TextFormula("-x");
    window->ToolButton("Go")->trigger();
    EXPECT_TRUE(RedNear(5, -5));
    EXPECT_FALSE(RedNear(5, 5)) << "the curve of y=x stayed";
    EXPECT_FALSE(stop->isEnabled());
}

TEST_F(GraphBuildTest, AStepOfZeroIsRefusedWithAMessage) {
    auto graph = Select("y=", "x");
    graph->Trace()->X("0");
    window->ToolButton("Go")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(window->LastBuildSamples(), 0);
}

TEST_F(GraphBuildTest, ABoxThatIsNoNumberIsRefusedByName) { ExpectBoxesThatAreNoNumberRefused(false); }
TEST_F(RussianGraphBuildTest, ABoxThatIsNoNumberIsRefusedByName) { ExpectBoxesThatAreNoNumberRefused(true); }

TEST_F(GraphBuildTest, AnEvaluationErrorIsShownOnce) {
    // The open bracket spoils the formula for the whole range of 2000 samples; a single message
    // shows that the failure is not reported per sample.
    Select("y=", "(x+1");
    window->ToolButton("Go")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
}

// A formula that cannot be read is told in the user's language, naming the place.
TEST_F(GraphBuildTest, AFormulaThatCannotBeReadIsToldInTheUsersLanguage) {
    // None of these is quietly repaired: 2x is not taken as 2*x, an empty argument is not skipped,
    // and PI is treated as a name without a value.
    const struct {
        const char* formula;
        const char* text;
    } cases[] = {
        {"2x+1", "The formula cannot be read: \"2x\" is no number, name, operator, bracket or comma!"},
        {"max(,x)", "The argument 1 of max is empty"},
        {"2*PI*x", "PI has no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        messages.Clear();
        Select("y=", c.formula);
        window->ToolButton("Go")->trigger();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.text);
        EXPECT_EQ(messages.Messages()[0].title, "Error!");
        program->Squares = std::make_shared<rozovez::SquareCollections>();
    }
}

TEST_F(RussianGraphBuildTest, AFormulaThatCannotBeReadIsToldInTheUsersLanguage) {
    Select("y=", "max(,x)");
    window->ToolButton("Go")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Аргумент 1 функции max пуст");
    EXPECT_EQ(messages.Messages()[0].title, "Ошибка!");
}

TEST_F(RussianGraphBuildTest, TheMessagesAreInTheWindowsLanguage) {
    Select("y=", "(x+1");
    window->ToolButton("Go")->trigger();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Ошибка!");
    messages.Clear();
    // The build left work no document holds: the conversion asks first.
    messages.SetAnswer(platform::MessageAnswer::No);
    Convert(OlderDocumentWith("Picture=g.bmp", "/GraphList"));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Сохранить изменения в графиках, прежде чем они будут заменены?");
    EXPECT_EQ(messages.Messages()[0].title, "Построитель графиков");
    EXPECT_EQ(messages.Messages()[1].text, "Файл " + (home / "g.bmp").string() + " не найден!");
    EXPECT_EQ(messages.Messages()[1].title, "Ошибка!");
    messages.Clear();
    // The first conversion left nothing unsaved, so no question comes this time. The damage is
    // found only after the picture line has been read, hence the order of the two messages.
    Convert(OlderDocumentWith("Picture=g.bmp", "/Graphs"));
    ASSERT_EQ(messages.Messages().size(), 2u);  // the picture, then the damage
    EXPECT_EQ(messages.Messages()[1].text, "Сохраненная настройка графиков повреждена!!");
    EXPECT_EQ(messages.Messages()[1].title, "Ошибка чтения");
}

TEST_F(GraphBuildTest, SaveAndOpenThroughTheStartDocument) {
    Select("y=", "x^2");
    window->ToolButton("Go")->trigger();
    const auto path = home / "work.gdt";
    program->StartDocumentPath = path.string();
    program->StartDocumentPending = true;
    window->SaveDocument();
    EXPECT_FALSE(program->StartDocumentPending);
    EXPECT_EQ(ReadBytes(path), rozovez::GraphDocumentText(*program->Squares));
    // The picture goes into a bitmap named after the field, beside the document; opening the
    // document reads it back from there.
    ASSERT_TRUE(std::filesystem::exists(home / "F.bmp"));
    EXPECT_FALSE(QImage(QString::fromStdString((home / "F.bmp").string())).isNull());

    // A document that cannot be read is reported and the work in hand stays.
    const auto broken = home / "broken.gdt";
    std::ofstream(broken, std::ios::binary) << "<<<";
    // Holding a second reference keeps the old collection alive, so the model opened later cannot
    // get the same address and comparing the pointers means something.
    const auto before = program->Squares;
    program->StartDocumentPath = broken.string();
    program->StartDocumentPending = true;
    window->OpenDocument();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(program->Squares, before);
    EXPECT_EQ(Tree()->topLevelItemCount(), 1);

    program->StartDocumentPath = path.string();
    program->StartDocumentPending = true;
    window->OpenDocument();
    EXPECT_NE(program->Squares, before);
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "y=x^2");
    EXPECT_FALSE(program->Squares->Item(1)->Picture()->Empty());  // the bitmap beside it
    EXPECT_TRUE(window->ButtonActivation());
    EXPECT_FALSE(window->CurrentGraph());
}

TEST_F(GraphBuildTest, AFieldNameThatIsNoFileNameIsRefused) {
    // The field name becomes the name of its bitmap, so "../escape" would put the picture outside
    // the document's folder. The whole save is refused, document included, and the message names
    // the field.
    auto field = Field2D("../escape", "-10", "10");
    program->Squares->Add(field);
    program->StartDocumentPath = (home / "x.gdt").string();
    program->StartDocumentPending = true;
    window->SaveDocument();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("../escape"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home / "x.gdt"));
}

TEST_F(GraphBuildTest, AnOlderDocumentIsConvertedAndAFailedOneKeepsTheWork) {
    Convert(OlderDocumentWith("Picture=g.bmp", "/GraphList"));
    // The missing picture is reported and the conversion goes on.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The file " + (home / "g.bmp").string() + " was not found!");
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "x=y");
    EXPECT_TRUE(Item("mnuSave")->isEnabled());

    messages.Clear();
    const auto before = program->Squares;
    // Version=2 is refused where the Version=1 of the sample text is taken; the comparison of
    // pointers shows that the model was not replaced by a half-read one.
    Convert("Tallix Script Settings\r\nSavers Graph\r\nVersion=2\r\n", "bad.tsc");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(program->Squares, before);
}

TEST_F(GraphBuildTest, ASurfaceIsDrawnOverItsField) {
    auto field = Field2D("S", "-10", "10");
    field->TypeOfSquare(1);
    auto graph = field->GraphList(1);
    graph->Ordinate("z=");
    graph->TextFormula("0");
    graph->BeginCoord()->X("-5");
    graph->BeginCoord()->Y("-5");
    graph->EndCoord()->X("5");
    graph->EndCoord()->Y("5");
    graph->Trace()->X("1");
    graph->Trace()->Y("1");
    graph->ForeColor(0x0000FF);
    SelectFirstGraph(field);
    window->ToolButton("Go")->trigger();
    EXPECT_FALSE(window->Building());
    // A flat surface without turning is the grid itself: its corner (-5, -5) lies a quarter of
    // the way into the picture and the centre of a cell stays empty.
    const QImage& image = window->findChild<FieldPictureBox*>("pcbGraphics")->Image();
    // Turns a field point into a pixel by proportion: -5 gives (-5 + 10) / 20 = 0.25 of the width.
    // Y is not flipped as in RedNear, which makes no difference here because the flat grid is
    // symmetric about the centre.
    auto redNear = [&](double fx, double fy) {
        const int px = static_cast<int>((fx + 10) / 20 * image.width()), py = static_cast<int>((fy + 10) / 20 * image.height());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(px + dx, py + dy) && image.pixelColor(px + dx, py + dy) == QColor(255, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(redNear(-5, -5));
    EXPECT_TRUE(redNear(5, 5));
    EXPECT_TRUE(redNear(0, 2.5));  // on the line x = 0
    // The grid lines stand at whole numbers, nearly 28 pixels apart, so the centre of a cell is
    // well clear of them; (7, 7) lies beyond the surface's end at 5.
    EXPECT_FALSE(redNear(0.5, 0.5));
    EXPECT_FALSE(redNear(7, 7));
    EXPECT_TRUE(messages.Messages().empty());
}

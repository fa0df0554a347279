// The solver as a user meets it in both languages: the number-type dialog's texts and the mode
// it stores, the closed-form dialog that stores no root it did not find, a coefficient that is
// no number told by name, and no design placeholder in the main window.
#include <QGroupBox>
#include <QToolBar>

#include "SolverWindowFixture.h"
#include "support/NumTypeDialogCheck.h"
#include "support/Screenshot.h"

using namespace solver_test;

namespace {

class SolverTexts : public SolverWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    using Boxes = std::vector<std::pair<const char*, const char*>>;

    SolverTexts() : SolverWindowTest(GetParam() ? "russian.lng" : "english.lng"), russian(GetParam()) {}
    const char* Pick(const char* english, const char* inRussian) const { return russian ? inRussian : english; }
    std::string Lang(const char* name) const { return std::string(name) + (russian ? "-ru" : "-en"); }
    void Tool(const char* key) {
        auto* a = Find<QToolBar>("tlbMain")->findChild<QAction*>(key);
        ASSERT_TRUE(a) << key;
        a->trigger();
    }
    static bool OkEnabled(QDialog& d) { return d.findChild<QPushButton*>("cmdOK")->isEnabled(); }
    static void Solve(QDialog& d, const Boxes& boxes) {
        for (const auto& [box, text] : boxes) Type(d, box, text);
        Press(d, "cmdCalc");
    }
    // The closed-form dialog of `tool`: the boxes typed and solved, then `then` on the dialog.
    void SolveIn(const char* tool, const Boxes& boxes, const std::function<void(QDialog&)>& then) {
        fill = [&](QDialog& d) {
            Solve(d, boxes);
            then(d);
        };
        Tool(tool);
        fill = nullptr;
    }
    // The one message of the last step, in the dialog's title; the record is cleared.
    void ExpectTold(const std::string& text, const std::string& what = {}) {
        ASSERT_EQ(messages.Messages().size(), 1u) << what;
        EXPECT_EQ(messages.Messages()[0].text, text) << what;
        EXPECT_EQ(messages.Messages()[0].title, Pick("Solving the equation", "Решение уравнения")) << what;
        messages.Clear();
    }

    bool russian;
};

}  // namespace

TEST_P(SolverTexts, TheNumberTypeDialogNamesTheModesAndStoresThePickedOne) {
    Open();
    fill = [&](QDialog& d) { tallix_test::PickNumType(russian, 0, 2, "solver-number-type")(&d); };
    Trigger("mnuNumType");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(program->NumberMode, numcore::Extrem256);
    EXPECT_EQ(tallix_test::StoredTypeNum(*home.settings), "2");
    fill = [&](QDialog& d) { tallix_test::PickNumType(russian, 2, 1)(&d); };
    Trigger("mnuNumType");
    EXPECT_EQ(program->NumberMode, numcore::Extrem10);
    EXPECT_EQ(tallix_test::StoredTypeNum(*home.settings), "1");
}

// After a solved equation, a solve that finds no root or is refused takes the old roots away and
// leaves OK disabled, so neither the list nor the document gets an equation with wrong roots.
TEST_P(SolverTexts, AFailedOrRefusedSolveClearsTheRootsAndStoresNothing) {
    Open();
    const struct {
        const char* tool;
        Boxes solved, failed;
        const char* english;
        const char* inRussian;
    } cases[] = {
        {"Quadro",
         {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}},
         {{"txtQuadroA", "0"}},
         "The coefficient A must not be 0.",
         "Коэффициент A не может быть равен 0."},
        {"Exp",
         {{"txtExpXA", "2"}, {"txtExpXB", "8"}},
         {{"txtExpXB", "-8"}},
         "The base and the value must be greater than 0.",
         "Основание и значение должны быть больше 0."},
        {"Linear",
         {{"txtLineA", "2"}, {"txtLineB", "4"}},
         {{"txtLineA", "0"}},
         "The coefficient A must not be 0.",
         "Коэффициент A не может быть равен 0."},
    };
    for (const auto& c : cases) {
        SolveIn(c.tool, c.solved, [&](QDialog& d) {
            EXPECT_NE(Label(d, "lblX1"), "X1") << c.tool;
            EXPECT_TRUE(OkEnabled(d));
            Solve(d, c.failed);
            EXPECT_EQ(Label(d, "lblX1"), "X1") << c.tool;
            EXPECT_EQ(Label(d, "lblX2"), "X2") << c.tool;
            EXPECT_FALSE(OkEnabled(d)) << c.tool;
            Press(d, "cmdOK");
            Press(d, "cmdCancel");
        });
        ExpectTold(Pick(c.english, c.inRussian), c.tool);
    }
    EXPECT_EQ(program->Document->Count(), 0u);
    EXPECT_EQ(Equations()->count(), 0);
}

// An edit of a coefficient takes the roots of the old one away; OK then adds the equation without
// roots, as right after opening.
TEST_P(SolverTexts, AnEditedCoefficientTakesTheOldRootsAway) {
    Open();
    SolveIn("Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}}, [&](QDialog& d) {
        auto* c = d.findChild<QLineEdit*>("txtQuadroC");
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, "5");
        EXPECT_EQ(Label(d, "lblX1"), "X1");
        EXPECT_TRUE(OkEnabled(d));
        Press(d, "cmdOK");
    });
    ASSERT_EQ(program->Document->Count(), 1u);
    EXPECT_EQ(program->Document->Item(1)->TextFormula(), "(1)*x^2+(-3)*x+(5)");
    EXPECT_EQ(program->Document->Item(1)->Count(), 0u);
}

// The ordinary mode's doubles overflow: 1e300 / 1e-300, a root of 1e300 over 2e-300, a root of
// 1e10 over 2e-308. Such a root is no number; it is told, not shown, and OK stores nothing.
// RULED: 1e300 x^2 + 1e300 x + 1, refused here while its square of 1e300 overflowed, has the roots
// -1 and -1E-300 the doubles hold: it is ClosedFormTest's row now.
TEST_P(SolverTexts, ARootBeyondTheDoublesIsRefused) {
    Open();
    const struct {
        const char* tool;
        Boxes boxes;
    } cases[] = {
        {"Linear", {{"txtLineA", "1e-300"}, {"txtLineB", "1e300"}}},
        {"Quadro", {{"txtQuadroA", "1e-300"}, {"txtQuadroB", "1e300"}, {"txtQuadroC", "1"}}},
        {"Quadro", {{"txtQuadroA", "1e-308"}, {"txtQuadroB", "1e10"}, {"txtQuadroC", "0"}}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.tool) + " " + c.boxes[0].second;
        SolveIn(c.tool, c.boxes, [&](QDialog& d) {
            EXPECT_EQ(Label(d, "lblX1"), "X1") << what;
            EXPECT_EQ(Label(d, "lblX2"), "X2") << what;
            EXPECT_FALSE(OkEnabled(d)) << what;
            Press(d, "cmdOK");
            Press(d, "cmdCancel");
        });
        ExpectTold(Pick("The root lies beyond the range of the ordinary number type.",
                        "Корень выходит за пределы обычного типа числа."),
                   what);
    }
    EXPECT_EQ(program->Document->Count(), 0u);
    EXPECT_EQ(Equations()->count(), 0);
}

// Every coefficient box of the three forms: an edit of it takes the roots solved from the old
// coefficients away.
TEST_P(SolverTexts, AnEditOfAnyBoxTakesTheRootsAway) {
    Open();
    const struct {
        const char* tool;
        Boxes solved;
        const char* edited;
    } cases[] = {
        {"Linear", {{"txtLineA", "2"}, {"txtLineB", "4"}}, "txtLineA"},
        {"Linear", {{"txtLineA", "2"}, {"txtLineB", "4"}}, "txtLineB"},
        {"Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}}, "txtQuadroA"},
        {"Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}}, "txtQuadroB"},
        {"Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}}, "txtQuadroC"},
        {"Exp", {{"txtExpXA", "2"}, {"txtExpXB", "8"}}, "txtExpXA"},
        {"Exp", {{"txtExpXA", "2"}, {"txtExpXB", "8"}}, "txtExpXB"},
    };
    for (const auto& c : cases) {
        SolveIn(c.tool, c.solved, [&](QDialog& d) {
            EXPECT_NE(Label(d, "lblX1"), "X1") << c.edited;
            auto* box = d.findChild<QLineEdit*>(c.edited);
            ASSERT_TRUE(box) << c.edited;
            box->setFocus();
            box->end(false);
            QTest::keyClicks(box, "5");
            EXPECT_EQ(Label(d, "lblX1"), "X1") << c.edited;
            EXPECT_EQ(Label(d, "lblX2"), "X2") << c.edited;
            Press(d, "cmdOK");
        });
        ASSERT_GT(program->Document->Count(), 0u);
        const auto e = program->Document->Item(program->Document->Count());
        EXPECT_EQ(e->Count(), 0u) << c.edited;
        EXPECT_EQ(e->Begin(), "") << c.edited;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// The main window's own texts of a choice: the unsaved-work question and the note of an Apply
// with no root chosen.
TEST_P(SolverTexts, TheMainWindowAsksAndTellsInItsLanguage) {
    Open();
    QTest::mouseClick(Find<QPushButton>("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Pick("Choose a root in the list of results first.", "Сначала выберите корень в списке результатов."));
    messages.Clear();
    NewEquation("x-2", "0", "5", "0.5", "0.001");
    messages.SetAnswer(platform::MessageAnswer::Cancel);
    QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("Save the changes to the equations before closing?",
                                                "Сохранить изменения в уравнениях перед закрытием?"));
    EXPECT_EQ(messages.Messages()[0].title, Pick("Equation solver", "Решение уравнений"));
    EXPECT_EQ(exits, 0);
}

TEST_P(SolverTexts, ACoefficientThatIsNoNumberIsOneMessageNamingIt) {
    Open();
    const struct {
        const char* tool;
        Boxes boxes;
        const char* field;
    } cases[] = {
        {"Linear", {{"txtLineA", "2"}, {"txtLineB", "--"}}, "B"},
        {"Quadro", {{"txtQuadroA", "x"}, {"txtQuadroB", "1"}, {"txtQuadroC", "1"}}, "A"},
        {"Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "1"}, {"txtQuadroC", ""}}, "C"},
        {"Exp", {{"txtExpXA", "2"}, {"txtExpXB", "8,5"}}, "B"},
    };
    for (const auto& c : cases) {
        SolveIn(c.tool, c.boxes, [&](QDialog& d) {
            EXPECT_EQ(Label(d, "lblX1"), "X1") << c.field;
            EXPECT_FALSE(OkEnabled(d));
            Press(d, "cmdCancel");
        });
        ExpectTold(std::string(Pick("The coefficient ", "Коэффициент ")) + c.field +
                       Pick(" is not a number.", " не является числом."),
                   c.field);
    }
    EXPECT_EQ(program->Document->Count(), 0u);
}

// RULED: the base-256 mode has no closed-form arithmetic; Solve says so instead of doing nothing.
TEST_P(SolverTexts, TheBase256ModeSaysItSolvesNothingHere) {
    program->NumberMode = numcore::Extrem256;
    Open();
    SolveIn("Quadro", {{"txtQuadroA", "1"}, {"txtQuadroB", "-3"}, {"txtQuadroC", "2"}}, [&](QDialog& d) {
        EXPECT_EQ(Label(d, "lblX1"), "X1");
        EXPECT_FALSE(OkEnabled(d));
        Press(d, "cmdCancel");
    });
    ExpectTold(Pick("Equations of a fixed form are solved in the ordinary and the exact decimal number types only.",
                    "Уравнения заданного вида решаются только в обычном и точном десятичном типах числа."));
}

// No design placeholder before a root is chosen; the count once one is. Pictured with each
// closed-form page.
TEST_P(SolverTexts, TheWindowsShowNoPlaceholders) {
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(Find<QLabel>("lblNSize")->text().toStdString(),
              Pick("Characters in the number:", "Количество символов в числе:"));
    EXPECT_EQ(Find<QLabel>("lblSize")->text(), "");
    for (auto* l : window->findChildren<QLabel*>()) EXPECT_NE(l->text(), "SIZE") << l->objectName().toStdString();
    for (auto* g : window->findChildren<QGroupBox*>()) EXPECT_FALSE(g->title().isEmpty()) << g->objectName().toStdString();
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, Lang("solver-main")));
    NewEquation("x^2-4", "-5", "5", "0.5", "0.0000001");
    ClickLine(Equations(), 0);
    Trigger("mnuCalcXr");
    ASSERT_GT(Roots()->count(), 0);
    ClickLine(Roots(), 0);
    EXPECT_EQ(Find<QLabel>("lblSize")->text(),
              QString::number(Roots()->item(0)->text().size()));

    for (const char* tool : {"Linear", "Quadro", "Exp"}) {
        fill = [&](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d)) << tool;
            EXPECT_FALSE(d.windowTitle().isEmpty());
            for (auto* b : d.findChildren<QPushButton*>()) EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
            for (const char* caption : {"lblLineX", "lblQuadro", "lblExpX"})
                EXPECT_FALSE(d.findChild<QLabel*>(caption)->text().isEmpty()) << caption;
            EXPECT_TRUE(tallix_test::SaveScreenshot(d, Lang((std::string("solver-closed-") + tool).c_str())));
            Press(d, "cmdCancel");
        };
        Tool(tool);
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

// A bound, the step or the tolerance that is no number read whole is refused
// by its field's name, the dialog staying open ("abc" was a step of 0, "1a" a bound of 1).
TEST_P(SolverTexts, ANewEquationsFieldThatIsNoNumberIsRefusedByName) {
    Open();
    const struct {
        const char* box;
        const char* text;
        const char* english;
        const char* inRussian;
    } cases[] = {
        {"txtBegin", "abc", "Start value", "Начальное значение"},
        {"txtEnd", "1a", "End value", "Конечное значение"},
        {"txtStepSearch", "abc", "Search step", "Шаг поиска"},
        {"txtStepSearch", "2 0", "Search step", "Шаг поиска"},
        {"txtStopPoint", "1/2", "Tolerance |f(x)|", "Допуск |f(x)|"},
    };
    for (const auto& c : cases) {
        bool stayed = false;
        fill = [&](QDialog& d) {
            Type(d, "txtXRes", "x^2-4");
            Type(d, "txtBegin", "-5");
            Type(d, "txtEnd", "5");
            Type(d, "txtStepSearch", "1");
            Type(d, "txtStopPoint", "0.001");
            Type(d, c.box, c.text);
            Press(d, "cmdOK");
            stayed = d.result() != QDialog::Accepted;  // OK did not end it
            Press(d, "cmdCancel");
        };
        Trigger("mnuNewXRest");
        fill = nullptr;
        EXPECT_TRUE(stayed) << c.box << " " << c.text;
        EXPECT_EQ(Equations()->count(), 0) << c.box;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.box << " " << c.text;
        const std::string name = Pick(c.english, c.inRussian);
        EXPECT_EQ(messages.Messages()[0].text,
                  russian ? "В поле «" + name + "» нет числа. Введите число, например -1.5 или 1E-3."
                          : "The field \"" + name + "\" holds no number. Type a number, such as -1.5 or 1E-3.")
            << c.box;
        messages.Clear();
    }
    // "-1,5" reads with its comma as the point, and the equation is added.
    NewEquation("x^2-4", "-5,5", "5", "1", "0.001");
    EXPECT_EQ(Equations()->count(), 1);
    EXPECT_TRUE(messages.Messages().empty());
}

// RULED: an empty bound, step or tolerance is refused by name, in the dialog and in a document's
// equation at Solve; it ended the search without a word, which read as "no root".
TEST_P(SolverTexts, AnEmptyFieldIsRefusedByName) {
    Open();
    const auto told = [&](const std::string& name) {
        return russian ? "Поле «" + name + "» пусто. Введите число, например -1.5 или 1E-3."
                       : "The field \"" + name + "\" is empty. Type a number, such as -1.5 or 1E-3.";
    };
    bool stayed = false;
    fill = [&](QDialog& d) {
        EXPECT_EQ(Label(d, "lblStopPoint"), Pick("Tolerance |f(x)|", "Допуск |f(x)|"));
        Type(d, "txtXRes", "x^2-4");
        Type(d, "txtEnd", "5");
        Press(d, "cmdOK");
        stayed = d.result() != QDialog::Accepted;
        EXPECT_TRUE(tallix_test::SaveScreenshot(d, Lang("solver-new-equation")));
        Press(d, "cmdCancel");
    };
    Trigger("mnuNewXRest");
    fill = nullptr;
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Equations()->count(), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, told(Pick("Start value", "Начальное значение")));
    messages.Clear();
    // An equation whose tolerance is empty, as a document may hold it.
    NewEquation("x^2-4", "-5", "5", "1", "0.001");
    program->Document->Item(1)->IStep("");
    ClickLine(Equations(), 0);
    Trigger("mnuCalcXr");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, told(Pick("Tolerance |f(x)|", "Допуск |f(x)|")));
    EXPECT_EQ(Roots()->count(), 0);
}

// A function name the evaluator does not know is refused as the formula line refuses it,
// naming the function and the nearest known one, not searched to "no root".
TEST_P(SolverTexts, AnUnknownFunctionIsNamedWithTheNearestKnownOne) {
    Open();
    NewEquation("sinn(x)", "-1", "1", "0.3", "0.001");
    ClickLine(Equations(), 0);
    Trigger("mnuCalcXr");
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string text = messages.Messages()[0].text;
    EXPECT_NE(text.find("sinn"), std::string::npos) << text;
    EXPECT_NE(text.find(Pick("Did you mean sin?", "Может быть, имелась в виду sin?")), std::string::npos) << text;
    EXPECT_EQ(Roots()->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, SolverTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });

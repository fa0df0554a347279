/*
 * Drives the graph constructor dialog as a user would, through its tree, toolbar, boxes and
 * sliders, and then looks at the form, the dialog's model and the main window. Tests of the dialog
 * alone open it with Open and read Committed, since program->Squares keeps its old content until
 * the main window takes the result over. Tests of that takeover use RunConstructor, which runs the
 * real modal command. The messages recorder supplies the answers to questions, so an answer has to
 * be set before the action that asks.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "GraphWindowFixture.h"
#include "components/rozovez/gui/frmGraphNew.h"

using namespace rozovez_test;
using rozovez::frmGraphNew;

namespace {

// Adds the dialog helpers to the main window fixture. The language file is a constructor argument
// so that a derived fixture can run the same helpers with another one.
class ConstructorTest : public GraphWindowTest {
protected:
    explicit ConstructorTest(const char* language = "english.lng") : GraphWindowTest(language) {}
    // Shows the dialog without a modal loop, so the test goes on at once and can inspect it
    // between steps. The caller owns it, and it must be gone before the fixture's program and
    // window are.
    std::unique_ptr<frmGraphNew> Open() {
        auto d = std::make_unique<frmGraphNew>(window.get(), *program->Squares, program->Constructor, program->Language);
        d->show();
        return d;
    }
    static QTreeWidget* TreeOf(frmGraphNew& d) { return d.findChild<QTreeWidget*>("tvwGraphics"); }
    // Selects the node first and then calls the click handler directly, so no mouse position or
    // visible row is needed.
    static void Click(frmGraphNew& d, QTreeWidgetItem* node) {
        TreeOf(d)->setCurrentItem(node);
        d.NodeClick(node);
    }
    // Toolbar actions are found by object name, the prefix plus the key. A key that does not exist
    // gives a null action, and the trigger would crash the test.
    static void Button(frmGraphNew& d, const char* key) {
        d.findChild<QAction*>(QString("tlbGraphics_") + key)->trigger();
    }
    // A 3D field "S" with one surface, its graph node clicked.
    std::unique_ptr<frmGraphNew> OpenOnSurface() {
        // The field already brings one graph; setting its type to 1 before it is added turns that
        // graph into a surface. Its key in the dialog's model is "S\\0", the field's name and a
        // zero-based index.
        auto field = Field2D("S", "-10", "10");
        field->TypeOfSquare(1);
        program->Squares->Add(field);
        auto d = Open();
        Click(*d, TreeOf(*d)->topLevelItem(0)->child(0));
        return d;
    }
    // Runs the main window's Constructor command, doing work in the dialog once it is up; a
    // dialog that work leaves open is closed, and one that never shows fails the test.
    void RunConstructor(const std::function<void(frmGraphNew&)>& work) {
        bool ran = false;
        // ShowConstructor blocks in the dialog's own event loop, so the work is queued beforehand
        // and runs from inside that loop. Capturing locals by reference holds because the call
        // does not return before the dialog has ended.
        QTimer::singleShot(0, window.get(), [&] {
            auto* d = qobject_cast<frmGraphNew*>(QApplication::activeModalWidget());
            // If something else is modal, or nothing is, ran stays false and the expectation at
            // the end fails.
            if (!d) return;
            ran = true;
            work(*d);
            if (d->isVisible()) d->done(QDialog::Rejected);
        });
        // Keeps a dialog that never ends from hanging the run: after ten seconds the active modal
        // widget is closed. It captures nothing, since it may fire after this function has
        // returned, and the window as context cancels it when the window is destroyed.
        QTimer::singleShot(10000, window.get(), [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        window->ShowConstructor();
        EXPECT_TRUE(ran);
    }
};

// Runs the same helpers with the Russian language file.
class RussianConstructorTest : public ConstructorTest {
protected:
    RussianConstructorTest() : ConstructorTest("russian.lng") {}
};

// The texts a user reads in the dialog: captions, frame titles, tips.
QStringList ShownTexts(QWidget& d) {
    QStringList texts{d.windowTitle()};
    for (auto* l : d.findChildren<QLabel*>()) texts << l->text();
    for (auto* g : d.findChildren<QGroupBox*>()) texts << g->title();
    // Texts and tips are both collected because a button may show only a tip, as the colour
    // buttons do.
    for (auto* b : d.findChildren<QPushButton*>()) texts << b->text() << b->toolTip();
    for (auto* a : d.findChildren<QAction*>()) texts << a->text() << a->toolTip();
    return texts;
}

// The caption, title or tip that a language entry sets on the control it names.
QString CaptionOf(QObject* control) {
    // qobject_cast gives null for a null pointer, so a control that was not found ends at "(no
    // caption)" and shows up as a readable mismatch instead of a crash.
    if (auto* l = qobject_cast<QLabel*>(control)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(control)) return g->title();
    if (auto* a = qobject_cast<QAction*>(control)) return a->text();
    // A button without text carries its language entry as a tip, so the tip stands in for it.
    if (auto* b = qobject_cast<QPushButton*>(control)) return b->text().isEmpty() ? b->toolTip() : b->text();
    return "(no caption)";
}

}  // namespace

TEST_F(ConstructorTest, EveryTextIsTheEnglishFilesAndNoneIsRussian) {
    auto d = Open();
    const auto& entries = *program->Language.ConstructWindow();
    // Guards the loop below, which would pass without checking anything if the section were empty.
    ASSERT_GT(entries.Count(), 20u);
    EXPECT_EQ(d->windowTitle(), "Graph constructor");
    for (std::size_t i = 1; i <= entries.Count(); ++i) {
        // The entries count from 1, and each key is the object name of the control that the text
        // belongs to. "__title" names no control; it is the window title, checked above.
        const QString name = QString::fromStdString(entries.Key(static_cast<long long>(i)));
        if (name == "__title") continue;
        QObject* control = d->findChild<QObject*>(name);
        ASSERT_TRUE(control) << name.toStdString();
        EXPECT_EQ(CaptionOf(control).toStdString(), entries.Item(static_cast<long long>(i))) << name.toStdString();
    }
    // The Cyrillic block of Unicode. This also catches texts that have no language entry and so
    // escape the loop above.
    const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    for (const QString& text : ShownTexts(*d)) EXPECT_FALSE(text.contains(cyrillic)) << text.toStdString();
    EXPECT_EQ(d->findChild<QGroupBox*>("frxNewSquare")->title(), "Field settings");
    EXPECT_EQ(d->findChild<QLabel*>("lblSquareIn")->text(), "From:");
    EXPECT_EQ(d->findChild<QPushButton*>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(d->findChild<QPushButton*>("cmdBackground")->toolTip(), "Background colour");
    EXPECT_TRUE(d->findChild<QPushButton*>("cmdBackground")->text().isEmpty());
}

TEST_F(RussianConstructorTest, TheRussianTextsAreTheDialogsOwn) {
    auto d = Open();
    // A sample of entries covering frame titles, labels, a button text and, with cmdLineColor, a
    // tip. The comparison is made in UTF-8, the encoding the literals must have.
    const std::pair<const char*, const char*> expected[] = {
        {"frxNewSquare", "Настройки поля"}, {"lblNewSquare", "Имя поля:"},    {"lblSquareIn", "От:"},
        {"lblSquareOut", "До:"},            {"frxGraphic", "Свойства графика"}, {"lblBegin", "Начальные координаты:"},
        {"lblTrace", "Шаги:"},              {"lblTilt", "Наклон:"},           {"lblRotateX", "Вращение X"},
        {"lblRotateY", "Вращение Y"},       {"cmdCancel", "Отмена"},          {"cmdLineColor", "Цвет разметки"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(CaptionOf(d->findChild<QObject*>(name)).toStdString(), text) << name;
}

TEST_F(ConstructorTest, TheRangeAndTheBoundsSitInTheirOwnFrames) {
    auto d = Open();
    auto* range = d->findChild<QGroupBox*>("fraGraphics");
    auto* size = d->findChild<QGroupBox*>("fraSizeSquare");
    ASSERT_TRUE(range && size);
    // findChild searches all levels and would find a misplaced control as well, so the direct
    // parent is compared.
    EXPECT_EQ(range->parent(), d->findChild<QGroupBox*>("frxGraphic"));
    EXPECT_EQ(size->parent(), d->findChild<QGroupBox*>("frxNewSquare"));
    EXPECT_EQ(range->title(), "Graph range");
    EXPECT_EQ(size->title(), "Field size");
    for (const char* box : {"txtXBegin", "txtXEnds", "txtTrace", "txtYBegin", "txtYEnds", "txtYTrace"})
        EXPECT_EQ(d->findChild<QLineEdit*>(box)->parent(), range) << box;
    for (const char* box : {"txtSquareInX", "txtSquareInY", "txtSquareInZ", "txtSquareOutX", "txtSquareOutY", "txtSquareOutZ"})
        EXPECT_EQ(d->findChild<QLineEdit*>(box)->parent(), size) << box;
    // The frames lie within their editors.
    EXPECT_TRUE(QRect(QPoint(0, 0), range->parentWidget()->size()).contains(range->geometry()));
    EXPECT_TRUE(QRect(QPoint(0, 0), size->parentWidget()->size()).contains(size->geometry()));
}

TEST_F(ConstructorTest, EveryWayARotationSliderMovesTurnsTheSurface) {
    auto d = OpenOnSurface();
    // The clicks below need the final sizes and a shown window; before that the groove and handle
    // positions would be meaningless.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const auto surface = d->Model().GraphOf("S\\0");
    ASSERT_TRUE(surface);
    // Pairs each slider with the getter of the angle it should write, so one loop body serves
    // both. The getter is called on the graph in the dialog's model, which must change without any
    // OK.
    struct Slider {
        const char* name;
        float (rozovez::GraphSettings::*angle)() const;
    } sliders[] = {{"sldRotateX", &rozovez::GraphSettings::Rotate}, {"sldRotateY", &rozovez::GraphSettings::RotateY}};
    for (const auto& [name, angle] : sliders) {
        auto* slider = d->findChild<QSlider*>(name);
        ASSERT_TRUE(slider && slider->isVisible()) << name;
        auto stored = [&] { return ((*surface).*angle)(); };
        // A slider holds whole ten-thousandths of the angle: a value of 15000 stands for 1.5.
        auto shown = [&] { return static_cast<float>(slider->value() / 10000.0); };
        EXPECT_EQ(slider->value(), 0);
        // A click in the groove, right of the handle.
        QStyleOptionSlider option;
        // initFrom copies only the general widget state. Range and position have to be filled in
        // by hand, or the style would compute the handle's place for some other value.
        option.initFrom(slider);
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        // Three quarters of the width lies right of a handle standing at 0, in the middle of the
        // range, so the value must rise. The handle's height is used to hit the groove and not the
        // space around it.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, handle.center().y()));
        EXPECT_GT(slider->value(), 0) << name;
        EXPECT_FLOAT_EQ(stored(), shown()) << name;
        const int afterClick = slider->value();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_GT(slider->value(), afterClick) << name;
        EXPECT_FLOAT_EQ(stored(), shown()) << name;
        const int afterRight = slider->value();
        QTest::keyClick(slider, Qt::Key_PageUp);
        // Only a change is asked for here and for the wheel, not a direction, unlike the right
        // arrow above, which must raise the value.
        EXPECT_NE(slider->value(), afterRight) << name;
        EXPECT_FLOAT_EQ(stored(), shown()) << name;
        const int beforeWheel = slider->value();
        // An angle delta of 120 is one notch of an ordinary wheel. The event is sent straight to
        // the slider, so the real mouse position plays no part.
        QWheelEvent wheel(QPointF(slider->rect().center()), slider->mapToGlobal(QPointF(slider->rect().center())), {},
                          QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        EXPECT_NE(slider->value(), beforeWheel) << name;
        EXPECT_FLOAT_EQ(stored(), shown()) << name;
    }
    // Clicking the node again shows the stored angles and writes nothing new.
    const float rotate = surface->Rotate();
    Click(*d, TreeOf(*d)->topLevelItem(0)->child(0));
    EXPECT_FLOAT_EQ(surface->Rotate(), rotate);
    // Rounding matters because the angle is a float: 0.7f * 10000.0 is slightly under 7000 and
    // would be cut to 6999 by a plain cast.
    EXPECT_EQ(d->findChild<QSlider*>("sldRotateX")->value(), static_cast<int>(std::lround(rotate * 10000.0)));
}

// No node is clicked in this test: the toolbar actions themselves must select the new node and
// fill the form. The formula typed afterwards has to reach both the node's text and the model.
TEST_F(ConstructorTest, ANewGraphIsShownInTheFormAtOnce) {
    auto d = Open();
    Button(*d, "Square3D");
    QTreeWidgetItem* field = TreeOf(*d)->topLevelItem(0);
    EXPECT_EQ(TreeOf(*d)->currentItem(), field);
    Button(*d, "Chart");
    ASSERT_EQ(field->childCount(), 1);
    EXPECT_EQ(TreeOf(*d)->currentItem(), field->child(0));
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    // A surface names its z.
    EXPECT_EQ(d->findChild<QComboBox*>("cboBeginGraph")->currentText(), "z=");
    EXPECT_EQ(field->child(0)->text(0), "z=x");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtFormula")->text(), "x");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtXBegin")->text(), "-10");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtTrace")->text(), "0.5");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtYTrace")->text(), "0.5");
    EXPECT_TRUE(d->findChild<QSlider*>("sldTilt")->isVisibleTo(d.get()));
    // Typing edits the new graph.
    d->findChild<QLineEdit*>("txtFormula")->setText("x*y");
    EXPECT_EQ(field->child(0)->text(0), "z=x*y");
    EXPECT_EQ(d->Model().GraphOf("New_SQT1\\0")->TextFormula(), "x*y");
}

// Field A stays in program->Squares throughout, since nothing here hands a result to the main
// window, so every dialog opened below starts from the same single field.
TEST_F(ConstructorTest, TheCloseBoxAsksBeforeDroppingWhatWasMadeHere) {
    {
        // Nothing edited: it closes without a word.
        program->Squares->Add(Field2D("A", "-10", "10"));
        auto d = Open();
        Click(*d, TreeOf(*d)->topLevelItem(0));  // filling the boxes is no edit
        d->close();
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_FALSE(d->isVisible());
    }
    // Cancel keeps the dialog open and commits nothing, No closes it and drops the work, Yes
    // closes it and commits.
    struct Case {
        platform::MessageAnswer answer;
        bool open, committed;
    } cases[] = {{platform::MessageAnswer::Cancel, true, false},
                 {platform::MessageAnswer::No, false, false},
                 {platform::MessageAnswer::Yes, false, true}};
    for (const auto& c : cases) {
        // The recorder collects over the whole test, so it is emptied before each case; otherwise
        // the count of one would fail from the second case on.
        messages.Clear();
        messages.SetAnswer(c.answer);
        auto d = Open();
        Button(*d, "Square3D");
        d->close();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, "Graph constructor");
        EXPECT_EQ(messages.Messages()[0].text, "Keep the changes made in the constructor?");
        EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(d->isVisible(), c.open);
        EXPECT_EQ(static_cast<bool>(d->Committed()), c.committed);
        // A new field is appended after A, so the last item is the surface field just made.
        if (c.committed) EXPECT_EQ(d->Committed()->Item(d->Committed()->Count())->TypeOfSquare(), 1);
    }
    // Cancel is the user's own choice to drop the work: no question.
    messages.Clear();
    auto d = Open();
    Button(*d, "Square2D");
    d->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(d->Committed());
}

// Checks that the default bounds and steps of a new surface are usable together, from the
// constructor through to the main window's picture.
TEST_F(ConstructorTest, ANewSurfaceMadeWithTheDefaultsDraws) {
    RunConstructor([&](frmGraphNew& d) {
        Button(d, "Square3D");
        Button(d, "Chart");
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    ASSERT_EQ(program->Squares->Count(), 1u);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the tree itself.
    const QRect r = Tree()->visualItemRect(Tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
    // Taken after the graph is selected and before it is drawn, so that the difference holds only
    // what Go adds.
    const QImage before = Picture()->grab().toImage();
    window->ToolButton("Go")->trigger();
    EXPECT_TRUE(messages.Messages().empty());  // no step refused
    const QImage after = Picture()->grab().toImage();
    // The loop reads both images at the same positions, so a difference in size has to end the
    // test here.
    ASSERT_EQ(after.size(), before.size());
    // The mesh spreads over most of the picture, not a dot in its middle.
    QRect drawn;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) drawn |= QRect(x, y, 1, 1);
    EXPECT_GT(drawn.width(), after.width() / 2) << drawn.width() << " of " << after.width();
    EXPECT_GT(drawn.height(), after.height() / 2) << drawn.height() << " of " << after.height();
}

// Field A is selected before the new one is made. If the selection stayed there, Chart would add
// its graph to A, which is why A's count is checked to be still 1.
TEST_F(ConstructorTest, ANewFieldIsSelectedShownAndTakesTheNextGraph) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    Click(*d, TreeOf(*d)->topLevelItem(0));
    Button(*d, "Square3D");
    QTreeWidgetItem* added = TreeOf(*d)->topLevelItem(1);
    ASSERT_TRUE(added);
    EXPECT_EQ(TreeOf(*d)->currentItem(), added);
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_FALSE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>("txtNewSquare")->text(), "New_SQT1");
    // A new 3D field spans -15 to 15, a new 2D field -10 to 10, so the values also show which of
    // the two fills the boxes.
    EXPECT_EQ(d->findChild<QLineEdit*>("txtSquareInX")->text(), "-15");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtSquareOutZ")->text(), "15");
    EXPECT_TRUE(d->findChild<QLineEdit*>("txtSquareInZ")->isVisible());
    Button(*d, "Chart");
    EXPECT_EQ(added->childCount(), 1);
    EXPECT_EQ(d->Model().FieldNamed("A")->Count(), 1u);
    EXPECT_EQ(d->Model().FieldNamed("New_SQT1")->Count(), 1u);
    // A 2D field made next is shown with its own bounds, and no Z.
    Button(*d, "Square2D");
    EXPECT_EQ(TreeOf(*d)->currentItem(), TreeOf(*d)->topLevelItem(2));
    EXPECT_EQ(d->findChild<QLineEdit*>("txtSquareOutX")->text(), "10");
    EXPECT_FALSE(d->findChild<QLineEdit*>("txtSquareInZ")->isVisible());
}

TEST_F(ConstructorTest, TheFormFollowsTheSelectionMovedByTheKeys) {
    auto field = Field2D("A", "-10", "10");
    field->GraphList(1)->TextFormula("x^2");
    program->Squares->Add(field);
    auto d = Open();
    QTreeWidget* tree = TreeOf(*d);
    // The Down key moves to the next visible row. With the field collapsed its graph would not be
    // that row.
    tree->expandAll();
    tree->setFocus();
    // Click is avoided on purpose in this test, as it calls the click handler itself; here the
    // change of the current item alone must bring up the form.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    EXPECT_FALSE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>("txtFormula")->text(), "x^2");
    EXPECT_FALSE(d->Edited());  // showing is no edit
}

// The Yes set once answers both deletions. The second Del removes the field only because deleting
// the graph moved the selection up to it; after that nothing is left to select, and the model's
// current key must be empty.
TEST_F(ConstructorTest, ADeletedNodesFormGoesWithIt) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    Click(*d, TreeOf(*d)->topLevelItem(0)->child(0));
    ASSERT_TRUE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    messages.SetAnswer(platform::MessageAnswer::Yes);
    Button(*d, "Del");
    // The graph's field is selected and shown in its place.
    EXPECT_FALSE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    EXPECT_EQ(TreeOf(*d)->currentItem(), TreeOf(*d)->topLevelItem(0));
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>("txtNewSquare")->text(), "A");
    Button(*d, "Del");
    EXPECT_EQ(TreeOf(*d)->topLevelItemCount(), 0);
    EXPECT_FALSE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_FALSE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    EXPECT_EQ(d->Model().State().currentKey, "");
}

// A graph's key contains its field's name, so renaming A to B turns "A\\0" into "B\\0". The node
// must follow, or the form would look up a key that no longer exists.
TEST_F(ConstructorTest, ARenamedFieldsGraphIsStillEdited) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    Click(*d, TreeOf(*d)->topLevelItem(0));
    d->findChild<QLineEdit*>("txtNewSquare")->setText("B");
    Click(*d, TreeOf(*d)->topLevelItem(0)->child(0));
    EXPECT_EQ(d->findChild<QLineEdit*>("txtFormula")->text(), "x");
    d->findChild<QLineEdit*>("txtFormula")->setText("x^3");
    EXPECT_EQ(d->Model().GraphOf("B\\0")->TextFormula(), "x^3");
    EXPECT_EQ(TreeOf(*d)->topLevelItem(0)->child(0)->text(0), "y=x^3");
}

// The main window has to replace its scales, its selected graph and its drawn ticks when the
// dialog hands back a changed range, without any further click.
TEST_F(ConstructorTest, AChangedRangeRedrawsTheTicksAtOnce) {
    SelectFirstGraph(Field2D("F", "-10", "10"));
    const QImage oldTicks = Picture()->grab().toImage();
    RunConstructor([&](frmGraphNew& d) {
        Click(d, TreeOf(d)->topLevelItem(0));
        for (const char* box : {"txtSquareInX", "txtSquareInY"}) d.findChild<QLineEdit*>(box)->setText("-0.2");
        for (const char* box : {"txtSquareOutX", "txtSquareOutY"}) d.findChild<QLineEdit*>(box)->setText("0.2");
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    // The graph stays selected and its scales follow the new range.
    ASSERT_TRUE(window->CurrentGraph());
    // Compares the objects themselves: the window must point at the graph in the list it took
    // over, not at one from the list before it.
    EXPECT_EQ(window->CurrentGraph(), program->Squares->Item(1)->GraphList(1));
    EXPECT_EQ(window->CurrentGraph()->IScale(), "20737.5");
    const QImage shown = Picture()->grab().toImage();
    EXPECT_NE(shown, oldTicks);
    // What Edit > Clear draws for the new range is what shows already.
    Item("mnuDelete")->trigger();
    // Clear redraws the field from the current settings, so an equal image shows that the ticks
    // were already up to date.
    EXPECT_EQ(Picture()->grab().toImage(), shown);
}

// Delete and cut need only some work to be present, while saving also needs a graph selected in
// the tree. The keys are therefore checked in three states: empty, after the constructor, and
// after the click.
TEST_F(ConstructorTest, TheToolbarKeysFollowTheirMenuItems) {
    for (const char* key : {"Save", "Del", "Cut"}) EXPECT_FALSE(window->ToolButton(key)->isEnabled()) << key;
    program->Squares->Add(Field2D("F", "-10", "10"));
    // The field was put into the list behind the window's back. Confirming the constructor makes
    // the window take the list over and update its commands.
    RunConstructor([&](frmGraphNew& d) { d.findChild<QPushButton*>("cmdOK")->click(); });
    // The first pair fixes the element type, to which the bare braces convert.
    for (const auto& [item, key] : {std::pair{"mnuDelete", "Del"}, {"mnuCut", "Cut"}}) {
        EXPECT_TRUE(Item(item)->isEnabled()) << item;
        EXPECT_TRUE(window->ToolButton(key)->isEnabled()) << key;
    }
    EXPECT_FALSE(Item("mnuSave")->isEnabled());
    EXPECT_FALSE(window->ToolButton("Save")->isEnabled());
    const QRect r = Tree()->visualItemRect(Tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(Item("mnuSave")->isEnabled());
    EXPECT_TRUE(window->ToolButton("Save")->isEnabled());
    // The toolbar's Clear draws the field anew, as the menu's does.
    const QImage field = Picture()->grab().toImage();
    Item("mnuCut")->trigger();
    // Cut must visibly change the picture first, or the comparison after Del would hold even if
    // Del did nothing.
    EXPECT_NE(Picture()->grab().toImage(), field);
    window->ToolButton("Del")->trigger();
    EXPECT_EQ(Picture()->grab().toImage(), field);
}

// Goes through the three answers on one window, which is shown again after each close. Work made
// in the constructor counts as changed until it is saved.
TEST_F(ConstructorTest, ClosingTheWindowAsksOverANewSurfaceNotSaved) {
    window->close();  // nothing to lose
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(window->isVisible());
    window->show();
    RunConstructor([&](frmGraphNew& d) {
        Button(d, "Square3D");
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_TRUE(window->WorkChanged());
    messages.SetAnswer(platform::MessageAnswer::Cancel);
    window->close();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Save the changes to the graphs before closing?");
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_TRUE(window->isVisible());
    // The exit command must respect Cancel as well: exits, the fixture's count, stays at 0.
    Item("mnuExit")->trigger();
    EXPECT_EQ(exits, 0);
    // Yes saves and then closes.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::Yes);
    // The path is set before closing, so Yes has a file to write to; the file's existence is
    // checked afterwards.
    program->StartDocumentPath = (home / "kept.gdt").string();
    program->StartDocumentPending = true;
    window->close();
    EXPECT_TRUE(std::filesystem::exists(home / "kept.gdt"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->WorkChanged());
    // No closes without saving.
    window->show();
    // The save above cleared the changed state, so new work is needed before the window asks
    // again.
    RunConstructor([&](frmGraphNew& d) {
        Button(d, "Square2D");
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::No);
    window->close();
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_FALSE(window->isVisible());
}

// Follows a whole session from an empty list to OK, without a message expected on the way.
TEST_F(ConstructorTest, StepsBuildAFieldAndAGraphThatOkHandsBack) {
    auto d = Open();
    Button(*d, "Square2D");
    QTreeWidgetItem* field = TreeOf(*d)->topLevelItem(0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(0), "New_SQ1");
    Click(*d, field);
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>("txtSquareInX")->text(), "-10");
    EXPECT_FALSE(d->findChild<QLineEdit*>("txtSquareInZ")->isVisible());
    d->findChild<QLineEdit*>("txtSquareOutX")->setText("50");
    d->findChild<QLineEdit*>("txtNewSquare")->setText("12");
    // A name that starts with a digit gets an underscore in front, so "12" becomes "_12" in the
    // tree and in the committed field.
    EXPECT_EQ(field->text(0), "_12");
    Button(*d, "Chart");
    ASSERT_EQ(field->childCount(), 1);
    EXPECT_EQ(field->child(0)->text(0), "y=x");
    Click(*d, field->child(0));
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxGraphic")->isVisible());
    d->findChild<QLineEdit*>("txtFormula")->setText("x^2");
    EXPECT_EQ(field->child(0)->text(0), "y=x^2");
    d->findChild<QPushButton*>("cmdOK")->click();
    ASSERT_TRUE(d->Committed());
    EXPECT_TRUE(d->ConstructorChanged());
    const auto f = d->Committed()->Item(1);
    EXPECT_EQ(f->NameOf(), "_12");
    EXPECT_EQ(f->Ends()->X(), "50");
    EXPECT_EQ(f->GraphList(1)->TextFormula(), "x^2");
    // OK only offers the result through Committed. No main window command is running here to take
    // it, so the program's list stays empty.
    EXPECT_EQ(program->Squares->Count(), 0u);  // the main window takes it on OK
}

// The typed -1 goes into the dialog's own copy. The program's field must still begin at -10, which
// would fail if the dialog shared its objects.
TEST_F(ConstructorTest, CancelLeavesTheWorkAsItWas) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    Click(*d, TreeOf(*d)->topLevelItem(0));
    d->findChild<QLineEdit*>("txtSquareInX")->setText("-1");
    d->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(d->Committed());
    EXPECT_FALSE(d->ConstructorChanged());
    EXPECT_EQ(program->Squares->Item(1)->Begin()->X(), "-10");
}

// With "x=" the argument runs along y, so the label beside its begin box reads Y. Filling the
// slider from the tilt, 1.5 * 10000 = 15000, must not write a changed angle back.
TEST_F(ConstructorTest, AnXGraphSelectsItsOrdinateAndASurfaceItsTilt) {
    auto field = Field2D("A", "-10", "10");
    field->TypeOfSquare(1);
    field->GraphList(1)->Ordinate("x=");
    field->GraphList(1)->Tilt(1.5f);
    program->Squares->Add(field);
    auto d = Open();
    Click(*d, TreeOf(*d)->topLevelItem(0)->child(0));
    EXPECT_EQ(d->findChild<QComboBox*>("cboBeginGraph")->currentText(), "x=");
    EXPECT_EQ(d->findChild<QLabel*>("lblXBegin")->text(), "Y");
    EXPECT_EQ(d->findChild<QSlider*>("sldTilt")->value(), 15000);
    EXPECT_FLOAT_EQ(d->Model().GraphOf("A\\0")->Tilt(), 1.5f);
}

// Del works on the tree's current item, so selecting it is enough and no click is simulated.
TEST_F(ConstructorTest, DeleteAsksAndNoKeepsEverything) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    TreeOf(*d)->setCurrentItem(TreeOf(*d)->topLevelItem(0)->child(0));
    messages.SetAnswer(platform::MessageAnswer::No);
    Button(*d, "Del");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(d->Model().Squares()->Item(1)->Count(), 1u);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    // Selected again so that the second Del aims at the graph whatever the refused one did to the
    // selection.
    TreeOf(*d)->setCurrentItem(TreeOf(*d)->topLevelItem(0)->child(0));
    Button(*d, "Del");
    EXPECT_EQ(d->Model().Squares()->Item(1)->Count(), 0u);
    EXPECT_EQ(TreeOf(*d)->topLevelItem(0)->childCount(), 0);
}

TEST_F(ConstructorTest, TheLabelsAtTheEdgesStayInsideThePicture) {
    SelectFirstGraph(Field2D("F", "-10", "10"));
    const QImage shot = Picture()->grab().toImage();
    const int w = shot.width(), h = shot.height();
    // A pixel darker than mid grey counts as ink, which covers text and also axis or tick lines.
    // The areas searched below therefore keep a distance of 4 pixels from the axes.
    const auto ink = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 128; };
    // "10" under the axis at the right edge: whole, not a "1" cut by the edge.
    int columns = 0, last = 0;
    // Looks through the 16 rows from 4 pixels under the middle, where the x axis of a range from
    // -10 to 10 lies. The last pixel column is left out of the search.
    for (int x = w - 25; x < w - 1; ++x) {
        bool now = false;
        for (int y = h / 2 + 4; y < h / 2 + 20; ++y) now |= ink(x, y);
        if (now) ++columns, last = x;
    }
    // At least four inked columns are needed for both digits, and the last one must leave a gap
    // before the edge; a cut label would run right up to it.
    EXPECT_GE(columns, 4);
    EXPECT_LT(last, w - 2);
    // "-10" beside the axis at the bottom edge.
    bool bottom = false;
    // Searches left of the y axis in the bottom 16 rows, without the very last one. A label pushed
    // below the picture would leave this area empty.
    for (int x = w / 2 - 40; x < w / 2 - 4; ++x)
        for (int y = h - 16; y < h - 1; ++y) bottom |= ink(x, y);
    EXPECT_TRUE(bottom);
}

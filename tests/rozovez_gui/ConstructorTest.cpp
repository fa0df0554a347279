#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "GraphWindowFixture.h"
#include "components/rozovez/gui/frmGraphNew.h"

using namespace rozovez_test;
using rozovez::frmGraphNew;

namespace {

class ConstructorTest : public GraphWindowTest {
protected:
    std::unique_ptr<frmGraphNew> Open() {
        auto d = std::make_unique<frmGraphNew>(window.get(), *program->Squares, program->Constructor, program->Language);
        d->show();
        return d;
    }
    static QTreeWidget* TreeOf(frmGraphNew& d) { return d.findChild<QTreeWidget*>("tvwGraphics"); }
    static void Click(frmGraphNew& d, QTreeWidgetItem* node) {
        TreeOf(d)->setCurrentItem(node);
        d.NodeClick(node);
    }
    static void Button(frmGraphNew& d, const char* key) {
        d.findChild<QAction*>(QString("tlbGraphics_") + key)->trigger();
    }
};

}  // namespace

TEST_F(ConstructorTest, StepsBuildAFieldAndAGraphThatOkHandsBack) {
    auto d = Open();
    Button(*d, "Square2D");
    QTreeWidgetItem* field = TreeOf(*d)->topLevelItem(0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(0), "New_SQ1");
    Click(*d, field);
    EXPECT_TRUE(d->findChild<QGroupBox*>("frxNewSquare")->isVisible());
    EXPECT_EQ(d->findChild<QLineEdit*>("txtSquareInX")->text(), "-100");
    EXPECT_FALSE(d->findChild<QLineEdit*>("txtSquareInZ")->isVisible());
    d->findChild<QLineEdit*>("txtSquareOutX")->setText("50");
    d->findChild<QLineEdit*>("txtNewSquare")->setText("12");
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
    EXPECT_EQ(program->Squares->Count(), 0u);  // the main window takes it on OK
}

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

TEST_F(ConstructorTest, DeleteAsksAndNoKeepsEverything) {
    program->Squares->Add(Field2D("A", "-10", "10"));
    auto d = Open();
    TreeOf(*d)->setCurrentItem(TreeOf(*d)->topLevelItem(0)->child(0));
    messages.SetAnswer(platform::MessageAnswer::No);
    Button(*d, "Del");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(d->Model().Squares()->Item(1)->Count(), 1u);
    messages.SetAnswer(platform::MessageAnswer::Yes);
    TreeOf(*d)->setCurrentItem(TreeOf(*d)->topLevelItem(0)->child(0));
    Button(*d, "Del");
    EXPECT_EQ(d->Model().Squares()->Item(1)->Count(), 0u);
    EXPECT_EQ(TreeOf(*d)->topLevelItem(0)->childCount(), 0);
}

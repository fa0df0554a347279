#pragma once
// The formula calculator's window in a private data folder, with its messages recorded, its
// folder question answered and its "end at once" counted instead of run.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "components/quickcalc/app/Program.h"
#include "components/quickcalc/formulas/FrameTable.h"
#include "components/quickcalc/gui/frmQuickCalc.h"
#include "quickcalc/QuickCalcEnvironment.h"

namespace quickcalc_test {

class QuickCalcWindowTest : public QuickCalcEnvironment {
protected:
    explicit QuickCalcWindowTest(const char* language = "english.lng") {
        Pro("TypeNum", "0");
        Pro("PiCount", "2");
        Pro("DevCount", "5");
        Language(language);
    }
    ~QuickCalcWindowTest() override {
        window.reset();
        program.reset();
    }
    // Creates and loads the window (after the test has made its settings).
    void Open() {
        program = std::make_unique<quickcalc::Program>(settings);
        window = std::make_unique<quickcalc::frmQuickCalc>(*program);
        window->EndProcess = [this] { ++exits; };
        window->ChooseFolder = [this](const QString&, const QString&) { return chosenFolder; };
        window->Form_Load();
        window->show();
    }
    template <class T = QWidget>
    T* Find(const char* name) {
        return window->findChild<T*>(name);
    }
    QTreeWidget* Tree() { return Find<QTreeWidget>("tvwMain"); }
    void Pick(const std::string& key) {
        QTreeWidgetItem* node = window->Node(key);
        ASSERT_TRUE(node) << key;
        if (node->parent()) node->parent()->setExpanded(true);
        Tree()->scrollToItem(node);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(node).center());
        // A group node leaves the formula shown current.
        if (quickcalc::FrameOf(key)) ASSERT_EQ(window->CurrentKey(), key);
    }
    void Type(const char* box, const char* text) {
        auto* edit = Find<QLineEdit>(box);
        ASSERT_TRUE(edit) << box;
        edit->setText(text);
    }
    void Choose(const char* list, int entry) {
        auto* box = Find<QComboBox>(list);
        ASSERT_TRUE(box) << list;
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }
    void Calculate() { QTest::mouseClick(Find<QPushButton>("cmdCalc"), Qt::LeftButton); }
    // The exact decimal mode to 60 places, on the pyramid of base 1 and height 1 (volume 1/3).
    void OpenOnTheExactPyramidOfOne() {
        Pro("TypeNum", "1");
        Pro("DevCount", "60");
        Open();
        Pick("VLinePiramide");
        Type("txtSVLinePiramide", "1");
        Type("txtHVLinePiramide", "1");
    }
    QString Shown() {
        window->tmrMain_Timer();
        return Find<QLineEdit>("txtResult")->text();
    }

    std::unique_ptr<quickcalc::Program> program;
    std::unique_ptr<quickcalc::frmQuickCalc> window;
    QString chosenFolder;
    int exits = 0;
};

}  // namespace quickcalc_test

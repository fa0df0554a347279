#pragma once
// The solver's main window in a private data folder, its messages recorded, its dialogs filled
// and closed by the test instead of shown modally, and its "end at once" counted.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "components/solver/app/Program.h"
#include "components/solver/gui/frmXResult.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"

namespace solver_test {

class SolverWindowTest : public ::testing::Test {
protected:
    explicit SolverWindowTest(const char* language = "english.lng") : home("solver-gui", language) {
        program = std::make_unique<solver::Program>(home.settings);
        solver::StartUp(*program);
    }
    ~SolverWindowTest() override { window.reset(); }

    void Open() {
        window = std::make_unique<solver::frmXResult>(*program);
        window->EndProcess = [this] { ++exits; };
        // No file dialog in a test: a save is cancelled unless the test names a file.
        window->ChooseSaveFile = [this](const std::string&) { return saveAs; };
        window->RunDialog = [this](QDialog& d) {
            ++dialogs;
            if (fill) fill(d);
        };
        window->Form_Load();
        window->show();
    }
    template <class T = QWidget>
    T* Find(const char* name) {
        return window->findChild<T*>(name);
    }
    static void Type(QDialog& d, const char* box, const char* text) {
        auto* edit = d.findChild<QLineEdit*>(box);
        ASSERT_TRUE(edit) << box;
        edit->setText(QString::fromUtf8(text));
    }
    static void Press(QDialog& d, const char* button) {
        auto* b = d.findChild<QPushButton*>(button);
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The text of a label, or of a read-only field that shows a result.
    static QString Label(QDialog& d, const char* name) {
        if (auto* field = d.findChild<QLineEdit*>(name)) return field->text();
        return d.findChild<QLabel*>(name)->text();
    }
    void Trigger(const char* name) {
        auto* a = window->findChild<QAction*>(name);
        ASSERT_TRUE(a) << name;
        a->trigger();
    }
    QListWidget* Equations() { return Find<QListWidget>("lstXResults"); }
    QListWidget* Roots() { return Find<QListWidget>("lstResult"); }
    void ClickLine(QListWidget* list, int row) {
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Adds an equation through the new-equation dialog.
    void NewEquation(const char* formula, const char* begin, const char* end, const char* step, const char* point) {
        fill = [=](QDialog& d) {
            Type(d, "txtXRes", formula);
            Type(d, "txtBegin", begin);
            Type(d, "txtEnd", end);
            Type(d, "txtStepSearch", step);
            Type(d, "txtStopPoint", point);
            Press(d, "cmdOK");
        };
        Trigger("mnuNewXRest");
        fill = nullptr;
    }
    std::vector<std::string> Lines(QListWidget* list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    tallix_test::ComponentHome home;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    std::unique_ptr<solver::Program> program;
    std::unique_ptr<solver::frmXResult> window;
    std::function<void(QDialog&)> fill;
    std::string saveAs;
    int dialogs = 0;
    int exits = 0;
};

}  // namespace solver_test

/*
 * Starts a mathtools program on a fresh home folder for each test and gives the derived fixtures
 * the means to drive a window: find a child by its object name, fill a box, click a button and
 * read calcs.ini. The order matters: folder, settings, program, then Main. At the end the program
 * is dropped before its folder is deleted.
 */
#pragma once
// A started mathtools (its texts, engines and data folder) in a private TALLIX_HOME, with its
// messages recorded.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "components/mathtools/app/Program.h"
#include "mathtools/MathToolsHome.h"
#include "platform/MessageSink.h"

namespace mathtools_test {

class MathToolsTest : public ::testing::Test {
protected:
    explicit MathToolsTest(const char* language = "english.lng") {
        home = FreshFolder("mathtools-gui");
        settings = HomeSettings(home, language);
        program = std::make_unique<mathtools::Program>(settings);
        mathtools::Main(*program, {});
    }
    ~MathToolsTest() override {
        program.reset();
        // With an error code remove_all does not throw, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    template <class T = QWidget>
    T* Find(QWidget* window, const char* name) {
        T* w = window->findChild<T*>(name);
        // The ASSERT macros need a function returning void, so a missing child is recorded here
        // and null is returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Type(QWidget* window, const char* box, const char* text) { Find<QLineEdit>(window, box)->setText(text); }
    void Click(QWidget* window, const char* button) {
        QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
    }
    std::string HandBack() {
        // Binary mode keeps CR LF as written; a missing file gives an empty string.
        std::ifstream in(home / "calcs.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    platform::MessageRecorder messages;
    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
    std::unique_ptr<mathtools::Program> program;
};

}  // namespace mathtools_test

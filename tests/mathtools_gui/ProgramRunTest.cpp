// The built program: a word that is no switch opens nothing, and every start removes calcs.ini.
#include <QProcess>

#include "MathToolsFixture.h"

using namespace mathtools_test;

namespace {

class ProgramRun : public MathToolsTest {};

TEST_F(ProgramRun, AnyOtherWordEndsAfterTheStartUp) {
    for (const char* word : {"/t", "/tg", "/s", "/F"}) {
        std::ofstream(home / "calcs.ini") << "Type=FromPlugins\r\nResult=5\r\n";
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALLIX_HOME", QString::fromStdString(home.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(std::string(TALLIX_BIN_DIR) + "/mathtools"), {QString::fromLatin1(word)});
        ASSERT_TRUE(p.waitForFinished(30000)) << word;
        // RULED: a word that is no switch ends with status 2 after naming the switches.
        EXPECT_EQ(p.exitCode(), 2) << word;
        EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini")) << word;
    }
}

}  // namespace

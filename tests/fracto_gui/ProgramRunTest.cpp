// The built program: a run without a window ends by itself, after taking away the hand-back
// files of an earlier run.
#include <QProcess>
#include <QProcessEnvironment>

#include "fracto/FractoHome.h"

namespace {

class FractoProgram : public fracto_test::FractoHome {
protected:
    int Run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALLIX_HOME", QString::fromStdString(home.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString((std::filesystem::path(TALLIX_BIN_DIR) / "fracto").string()), args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

TEST_F(FractoProgram, RunsWithoutAWindowEndAtOnceAndLeaveNoHandBack) {
    for (const QStringList& args : {QStringList{}, QStringList{"/D"}, QStringList{"/gs2"},
                                    QStringList{"/TT", "x"}}) {
        Write("calcs.ini", "Type=CalcMoreNum\r\nResult=5\r\n");
        Write("tunits.ini", "0\r\n1\r\nMASS\r\n");
        // RULED: no switch it knows ends with status 2 after naming the switches.
        EXPECT_EQ(Run(args), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini")) << args.join(' ').toStdString();
        EXPECT_FALSE(std::filesystem::exists(home / "tunits.ini")) << args.join(' ').toStdString();
    }
}

}  // namespace

#pragma once
// A launcher that starts programs for real, each with its own data folder and offscreen, and
// ends them again when the test is done.
#include <QProcess>
#include <filesystem>
#include <memory>
#include <vector>

#include "tallixp/gui/frmMain.h"

namespace tallixp_test {

class OwningLauncher : public tallixp::Launcher {
public:
    explicit OwningLauncher(std::filesystem::path home) : home_(std::move(home)) {}
    ~OwningLauncher() override {
        for (auto& p : started) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALLIX_HOME", QString::fromStdString(home_.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        p->start(QString::fromStdString(program), list);
        const bool ok = p->waitForStarted(10000);
        started.push_back(std::move(p));
        return ok;
    }
    bool OpenDocument(const std::string&) override { return false; }
    std::vector<std::unique_ptr<QProcess>> started;

private:
    std::filesystem::path home_;
};

}  // namespace tallixp_test

#pragma once
// A temporary settings store and error control for evaluator tests, so no test reads or writes
// the user's folders or shares state with another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace evaltest {

inline constexpr const char* kPi = "3.14159265358979";
inline constexpr const char* kE = "2.71828182845905";

class EvalFixture : public ::testing::Test {
protected:
    // The data folder, the shared settings store and the shared log are this fixture's own: no
    // test reads or writes the user's real data folder.
    EvalFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallix-eval-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        const char* old = std::getenv("TALLIX_HOME");
        hadHome_ = old != nullptr;
        oldHome_ = old ? old : "";
        ::setenv("TALLIX_HOME", dir_.c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(dir_, dir_);
        oldStore_ = platform::SettingsStore::SetShared(store_);
        errors_ = std::make_unique<commonkit::TallixErrorsControl>(dir_);
        oldLog_ = commonkit::SetSharedErrorsControl(errors_.get());
    }
    ~EvalFixture() override {
        commonkit::SetSharedErrorsControl(oldLog_);
        platform::SettingsStore::SetShared(oldStore_);
        if (hadHome_) ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        else ::unsetenv("TALLIX_HOME");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // An evaluator with pi and e set, in the given mode.
    std::unique_ptr<numcore::EquationCalc> MakeCalc(numcore::fnNumberType mode = numcore::Normal) {
        auto calc = std::make_unique<numcore::EquationCalc>(store_, errors_.get());
        calc->TypeNum(mode);
        calc->PiValue(kPi);
        calc->Engine().PiValue(kPi);
        calc->Engine().ExpValue(kE);
        calc->DevExact(15);
        return calc;
    }

    std::filesystem::path dir_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::unique_ptr<commonkit::TallixErrorsControl> errors_;
    platform::MessageRecorder messages_;

private:
    bool hadHome_ = false;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> oldStore_;
    commonkit::TallixErrorsControl* oldLog_ = nullptr;
};

}  // namespace evaltest

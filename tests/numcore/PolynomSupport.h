#pragma once
// A temporary settings store, an own shared engine for the polynomial classes and helpers to
// build polynomials from formula text, so no test touches the user's folders or another test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/poly/Polynom.h"
#include "numcore/poly/SharedNumCore.h"
#include "platform/Files.h"
#include "platform/settings/SettingsStore.h"

namespace polytest {

class PolyFixture : public ::testing::Test {
protected:
    PolyFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallix-poly-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = std::make_shared<platform::SettingsStore>(dir_, dir_);
        engine_ = std::make_unique<numcore::NumCore>(std::make_shared<commonkit::Registries>(store_));
        engine_->DevExact(15);
        engine_->RadExact(15);
        previous_ = numcore::SetSharedNumCore(engine_.get());
    }
    ~PolyFixture() override {
        numcore::SetSharedNumCore(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::shared_ptr<numcore::Polynom> Load(const std::string& formula) {
        auto p = std::make_shared<numcore::Polynom>(store_);
        EXPECT_TRUE(p->LoadStrFormula(formula)) << formula;
        return p;
    }

    std::unique_ptr<numcore::EquationCalc> MakeCalc(numcore::fnNumberType mode = numcore::Normal) {
        auto calc = std::make_unique<numcore::EquationCalc>(store_);
        calc->TypeNum(mode);
        calc->DevExact(15);
        return calc;
    }

    // The prime file setting, pointing at a file written with the given text.
    void UsePrimes(const std::string& text) {
        const auto path = dir_ / "primes.txt";
        ASSERT_TRUE(platform::WriteFileAtomic(path, text));
        UsePrimeFile(path.string());
    }
    void UsePrimeFile(const std::string& path) {
        commonkit::Registries(store_).SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro",
                                                        "SimpleNumFile", path);
    }

    std::filesystem::path dir_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::unique_ptr<numcore::NumCore> engine_;
    numcore::NumCore* previous_ = nullptr;
};

}  // namespace polytest

// Errors the user causes: one message from the driver naming the kind, in the interface language,
// no internal error report and no errors.log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DriverFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "numcore/eval/EvalMessages.h"
#include "numcore/eval/EquationCalc.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "platform/Folders.h"
#include "panelkit/program/Global.h"

namespace tallixp_test {
namespace {

using tallixp::GroupPanel;
using tallixp::kLanguagesKey;

// One calculation and its expected message. The operands are texts, as typed, and second stays
// empty for an operation with one operand; the message texts are compared whole, line break
// included.
struct UserErrorCase {
    std::int32_t mode;
    const char* name;
    const char* first;
    const char* second;
    const char* english;
    const char* russian;
};

// The TEST_F below shares this fixture for its language helpers only. It has no parameter, so it
// must not call GetParam.
class UserErrors : public DriverTest, public ::testing::WithParamInterface<UserErrorCase> {
protected:
    // The folder goes into the settings first, because the table is given a bare file name to
    // load. The table becomes current only after a successful load; the assertion leaves this
    // helper, so a failed load keeps the former one.
    void UseLanguage(const char* file) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        (platform::ProgramDir() / "Languages").string());
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(file));
        commonkit::SetCurrentLanguageTable(table);
    }
    // The current table is global to the program and would outlast the test. ErrorReportText below
    // counts on there being none.
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }
};

TEST_P(UserErrors, OneMessageInTheInterfaceLanguageAndNoReport) {
    const UserErrorCase& c = GetParam();
    // Both languages run on the same panel, one after the other, so the second pass also shows
    // that a failure does not stop the next calculation from reporting its own.
    for (const auto& [file, text] : {std::pair{"english.lng", c.english}, std::pair{"russian.lng", c.russian}}) {
        UseLanguage(file);
        // Without this the second language would find the first one's message too, and the count
        // of one would fail.
        host.messages.clear();
        // A failed calculation returns an empty text; the reason reaches the user only through the
        // host's message.
        EXPECT_EQ(Run(c.mode, c.name, c.first, c.second), "") << file;
        EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Failed);
        // Must stop here on a wrong count, as the lines below index the first message.
        ASSERT_EQ(host.messages.size(), 1u) << file;
        EXPECT_EQ(host.messages[0].text, text) << file;
        // One title for each kind of message: a limit passed, or any other failed calculation.
        const bool limit = c.name == std::string("Factorial");
        const bool english = file == std::string("english.lng");
        EXPECT_EQ(host.messages[0].title, limit ? (english ? "Limit" : "Предел")
                                                : (english ? "Calculation error" : "Ошибка вычисления"))
            << file;
        // Checked in each pass: an error of the user's making must not create the log.
        EXPECT_FALSE(std::filesystem::exists(commonkit::SharedErrorsControl().ErrorsLogPath())) << file;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryMode, UserErrors, ::testing::Values(
    UserErrorCase{0, "Devide", "10", "0", "Division was not calculated:\r\nDivision by zero.",
                  "Вычисление частного не выполнено:\r\nДеление на ноль."},
    UserErrorCase{0, "Factorial", "171", "", "The limit of an ordinary number is exceeded; use exact numbers!",
                  "Превышен предел обычного числа, используйте точные числа!"},
    UserErrorCase{1, "Devide", "10", "0", "Division was not calculated:\r\nDivision by zero.",
                  "Вычисление частного не выполнено:\r\nДеление на ноль."},
    UserErrorCase{1, "Step", "-2", "0.5", "Power was not calculated:\r\nThe argument is outside the domain of the function.",
                  "Вычисление степени не выполнено:\r\nАргумент вне области определения функции."},
    UserErrorCase{2, "Devide", "10", "0", "Division was not calculated:\r\nDivision by zero.",
                  "Вычисление частного не выполнено:\r\nДеление на ноль."}));
// clang-format on

// The boxes of every message of a kind carry the kind's title, from the one table, in both
// languages; a formula that fails while it is calculated is a calculation error.
TEST_F(UserErrors, EveryMessageOfAKindHasTheKindsTitle) {
    for (const auto& [file, calculation, limit, formula] :
         {std::tuple{"english.lng", "Calculation error", "Limit", "Formula error"},
          std::tuple{"russian.lng", "Ошибка вычисления", "Предел", "Ошибка в формуле"}}) {
        SCOPED_TRACE(file);
        UseLanguage(file);
        // Busy and fault messages share the title of the arithmetic errors. "eval_failed" belongs
        // here too, although its neighbours with the eval_ prefix are formula errors in the list
        // below.
        for (const char* key : {"calc_error", "calc_fault", "calc_busy", "error_division_by_zero", "error_domain",
                                "error_overflow", "eval_failed"})
            EXPECT_EQ(commonkit::TableMessage(key, "", "").title, calculation) << key;
        EXPECT_EQ(commonkit::TableMessage("normal_limit", "", "").title, limit);
        for (const char* key : {"formula_error", "formula_no_number", "eval_brackets", "eval_unknown_function",
                                "eval_argument_count", "eval_malformed", "eval_unreadable"})
            EXPECT_EQ(commonkit::TableMessage(key, "", "").title, formula) << key;
        // Here the title is found from the evaluator's message text instead of a table key.
        EXPECT_EQ(numcore::FormulaErrorMessage(numcore::evaltext::kBracketsMessage).title, formula);
        // The number in brackets after the text must not hide the kind: "(11)" is appended and the
        // title is still that of a calculation error.
        EXPECT_EQ(numcore::FormulaErrorMessage(std::string(numcore::evaltext::kFailed) + " (11)").title, calculation);
    }
}

TEST(ErrorReportText, TheBoxSpeaksTheInterfaceLanguage) {
    const std::string text = commonkit::TableText("error_report_saved", "История ошибки записана в файле errors.log");
    EXPECT_EQ(text, "История ошибки записана в файле errors.log");  // no table: the program's own words
    // A marker with no value to match stays as it stands: two values fill %1 and %2, and %3 is
    // left in the text.
    EXPECT_EQ(commonkit::FillIn("%1 of %2, %3", {"a", "b"}), "a of b, %3");
}

}  // namespace
}  // namespace tallixp_test

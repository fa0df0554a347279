#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "commonkit/registry/Registries.h"
#include "components/shared/gui/frmNumType.h"
#include "platform/settings/SettingsStore.h"

namespace {

class NumTypeDialog : public ::testing::Test {
protected:
    NumTypeDialog() {
        home = std::filesystem::temp_directory_path() / ("numtype-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
        const char* texts[] = {"Number type", "Mode:", "Ordinary", "Decimal", "Base 256"};
        for (const char* t : texts) numberType.Add(t);
        buttons.Add("OK");
        buttons.Add("Cancel");
    }
    ~NumTypeDialog() override { std::filesystem::remove_all(home); }
    std::string Stored() { return settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "none"); }

    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
    commonkit::StringList numberType, buttons;
};

TEST_F(NumTypeDialog, TakesItsTextsByPositionAndStoresTheChoice) {
    numcore::fnNumberType mode = numcore::Normal;
    components::frmNumType dialog(nullptr, numberType, buttons, mode, settings);
    auto* list = dialog.findChild<QComboBox*>("cboNumType");
    ASSERT_TRUE(list);
    EXPECT_EQ(dialog.windowTitle(), "Number type");
    EXPECT_EQ(dialog.findChild<QGroupBox*>("fraNumType")->title(), "Mode:");
    EXPECT_EQ(list->itemText(2), "Base 256");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(list->currentIndex(), 0);
    list->setCurrentIndex(2);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(mode, numcore::Extrem256);
    EXPECT_EQ(Stored(), "2");
}

// The dialog says that it sets the type of every program, under the list
// and clear of the buttons; without the text it keeps its old look.
TEST_F(NumTypeDialog, SaysItSetsTheTypeOfEveryProgram) {
    numcore::fnNumberType mode = numcore::Normal;
    commonkit::StringList six = numberType;
    six.Add("Set for every program.");
    components::frmNumType dialog(nullptr, six, buttons, mode, settings);
    auto* note = dialog.findChild<QLabel*>("lblEveryProgram");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "Set for every program.");
    EXPECT_LE(dialog.findChild<QGroupBox*>("fraNumType")->geometry().bottom(), note->geometry().top());
    EXPECT_LE(note->geometry().bottom(), dialog.findChild<QPushButton*>("cmdOK")->geometry().top());
    EXPECT_LE(dialog.findChild<QPushButton*>("cmdOK")->geometry().bottom(), dialog.height());
    components::frmNumType five(nullptr, numberType, buttons, mode, settings);
    EXPECT_FALSE(five.findChild<QLabel*>("lblEveryProgram"));
}

TEST_F(NumTypeDialog, CancelChangesNothing) {
    numcore::fnNumberType mode = numcore::Extrem10;
    components::frmNumType dialog(nullptr, numberType, buttons, mode, settings);
    auto* list = dialog.findChild<QComboBox*>("cboNumType");
    EXPECT_EQ(list->currentIndex(), 1);
    list->setCurrentIndex(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(mode, numcore::Extrem10);
    EXPECT_EQ(Stored(), "none");
}

TEST_F(NumTypeDialog, OpensWithShortTextsAndAModeOutOfRange) {
    commonkit::StringList two;
    two.Add("Caption");
    two.Add("Frame");
    auto mode = static_cast<numcore::fnNumberType>(7);
    components::frmNumType dialog(nullptr, two, buttons, mode, settings);
    auto* list = dialog.findChild<QComboBox*>("cboNumType");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "");
    EXPECT_EQ(list->currentIndex(), 0);
}

}  // namespace

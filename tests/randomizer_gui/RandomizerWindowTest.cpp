// The number list generator's window: pages, both lists written with their messages, missing
// inputs doing nothing, a file that cannot be written told as a failure, and its picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <fstream>

#include "components/randomizer/gui/frmRandomizer.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

// Builds a loaded and shown window over its own settings home for each test, and records the
// messages the window raises. Tests act as a user would, by filling boxes and clicking buttons
// found by object name, then compare the recorded messages and the file on disk.
class RandomizerWindow : public ::testing::Test {
public:
    // The default language gives the fixture the no-argument constructor that TEST_F needs. The
    // window is made in the body, after the home has its settings, and Form_Load runs before the
    // window is shown.
    explicit RandomizerWindow(const char* language = "english.lng") : home("randomizer-gui", language) {
        window = std::make_unique<randomizer::frmRandomizer>(home.settings);
        window->Form_Load();
        window->show();
    }
    // The lookup needs both the object name and the widget type to match. It yields null
    // otherwise, and callers use the result unchecked, so renaming a control in the window breaks
    // these tests at run time, not at compile time.
    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QWidget* Page(const char* name) { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    void Click(const char* name) { QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton); }

    // Declaration order matters: members are destroyed in reverse, so the window goes first, while
    // the settings and the recorder still exist.
    platform::MessageRecorder messages;
    tallix_test::ComponentHome home;
    std::unique_ptr<randomizer::frmRandomizer> window;
};

class RussianRandomizerWindow : public RandomizerWindow {
protected:
    RussianRandomizerWindow() : RandomizerWindow("russian.lng") {}
};

TEST_F(RandomizerWindow, TabsShowOnePageEach) {
    EXPECT_TRUE(Page("frxNumbers")->isVisible());
    EXPECT_FALSE(Page("frxStep")->isVisible());
    // The direction starts at index 1, which writes the stepped list from the highest number down.
    EXPECT_EQ(window->findChild<QComboBox*>("cboNavigation")->currentIndex(), 1);
    window->tabMain_Click(2);
    EXPECT_FALSE(Page("frxNumbers")->isVisible());
    EXPECT_TRUE(Page("frxStep")->isVisible());
    // Tabs are numbered from 1 and the third has no page of its own here, so the step page stays
    // visible.
    window->tabMain_Click(3);
    EXPECT_TRUE(Page("frxStep")->isVisible());
    window->tabMain_Click(1);
    EXPECT_TRUE(Page("frxNumbers")->isVisible());
}

TEST_F(RussianRandomizerWindow, TheRandomListIsWrittenBeforeItsMessage) {
    const auto file = home.home / "random.txt";
    Box("txtBrowseNumber")->setText(QString::fromStdString(file.string()));
    Box("txtNumCount")->setText("3");
    Box("txtMaxDegree")->setText("2");
    Click("cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Список случайных чисел успешно создан!");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Information);
    const std::string text = tallix_test::ReadFile(file);
    // Three numbers take two line breaks, and the text must end in a digit, not a break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.back(), '\n');
}

TEST_F(RussianRandomizerWindow, TheSteppedListReplacesALongerFileInBothDirections) {
    const auto file = home.home / "steps.txt";
    // The old content is 27 bytes and the new list only 10, so a write that failed to cut the file
    // would leave old lines at its end. The temporary stream closes at the end of this statement,
    // so the content is on disk before the click.
    std::ofstream(file) << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n";
    window->tabMain_Click(2);
    Box("txtBrowseStep")->setText(QString::fromStdString(file.string()));
    Box("txtFrom")->setText("5");
    Box("txtTo")->setText("8");
    // RULED: Down counts down (both directions ascended).
    for (int direction : {1, 0}) {
        // Without clearing, the second pass would count the first pass's message as well.
        messages.Clear();
        // From stays 5 and To stays 8 in both passes; the direction changes only the order of the
        // output, not the meaning of the limits.
        window->findChild<QComboBox*>("cboNavigation")->setCurrentIndex(direction);
        Click("cmdGenerationStep");
        EXPECT_EQ(tallix_test::ReadFile(file), direction == 1 ? "8\r\n7\r\n6\r\n5" : "5\r\n6\r\n7\r\n8") << direction;
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, "Список чисел создан!");
    }
}

// RULED: a missing file, an empty box, a box without a number and a backward range are each
// told by name (they did nothing without a word, and "abc" was read as 0).
void ExpectMissingInputsTold(RandomizerWindow& w, platform::MessageRecorder& messages, const std::filesystem::path& home,
                             bool russian) {
    // All the cases share this path, and none may create the file. If one did, the existence check
    // would fail for the later cases too.
    const auto file = home / "none.txt";
    const auto box = [&](const char* name) { return w.window->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // In the boxes, "F" stands for the path of the target file, and other texts are typed as they
    // are. Each case sets every box its button reads, because the window keeps the texts of the
    // case before. The cases differ in kind: "1a" is refused although it starts with a digit,
    // while "1.5" is a number and fails only for not being whole.
    const struct {
        const char* button;
        std::vector<std::pair<const char*, const char*>> boxes;
        const char *english, *inRussian;
    } cases[] = {
        {"cmdGenerate", {{"txtBrowseNumber", ""}, {"txtNumCount", "3"}, {"txtMaxDegree", "2"}},
         "Choose the file to save the list to.", "Выберите файл, в который нужно сохранить список."},
        {"cmdGenerate", {{"txtBrowseNumber", "F"}, {"txtNumCount", "3"}, {"txtMaxDegree", ""}},
         "Fill in the field \"Highest order\".", "Заполните поле «Максимальный порядок»."},
        {"cmdGenerate", {{"txtBrowseNumber", "F"}, {"txtNumCount", "abc"}, {"txtMaxDegree", "2"}},
         "The field \"Count of numbers\" must hold a number.", "В поле «Количество чисел» должно быть число."},
        {"cmdGenerate", {{"txtBrowseNumber", "F"}, {"txtNumCount", "1a"}, {"txtMaxDegree", "2"}},
         "The field \"Count of numbers\" must hold a number.", "В поле «Количество чисел» должно быть число."},
        {"cmdGenerationStep", {{"txtBrowseStep", "F"}, {"txtFrom", ""}, {"txtTo", "5"}}, "Fill in the field \"From\".",
         "Заполните поле «От»."},
        {"cmdGenerationStep", {{"txtBrowseStep", "F"}, {"txtFrom", "1"}, {"txtTo", "abc"}},
         "The field \"To\" must hold a number.", "В поле «До» должно быть число."},
        {"cmdGenerationStep", {{"txtBrowseStep", "F"}, {"txtFrom", "8"}, {"txtTo", "5"}},
         "The limit \"From\" must not exceed the limit \"To\".", "Предел «От» не должен превышать предел «До»."},
        {"cmdGenerationStep", {{"txtBrowseStep", "F"}, {"txtFrom", "1.5"}, {"txtTo", "5"}},
         "The limits must be whole numbers from -2147483648 to 2147483647.",
         "Пределы должны быть целыми числами от -2147483648 до 2147483647."},
    };
    for (const auto& c : cases) {
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        w.window->tabMain_Click(std::string(c.button) == "cmdGenerate" ? 1 : 2);
        for (const auto& [name, text] : c.boxes)
            box(name)->setText(std::string(text) == "F" ? QString::fromStdString(file.string()) : QString(text));
        // Clearing comes after the boxes are filled, so the count below covers the click alone.
        messages.Clear();
        QTest::mouseClick(w.window->findChild<QPushButton*>(c.button), Qt::LeftButton);
        // A failed assertion here leaves this helper and skips the remaining cases, since indexing
        // an empty message list would be invalid. The English text names the case in both
        // languages.
        ASSERT_EQ(messages.Messages().size(), 1u) << c.english;
        EXPECT_EQ(messages.Messages()[0].text, russian ? c.inRussian : c.english);
        EXPECT_FALSE(std::filesystem::exists(file)) << c.english;
    }
}

TEST_F(RandomizerWindow, MissingInputsOrABackwardRangeAreTold) { ExpectMissingInputsTold(*this, messages, home.home, false); }
// The flag must agree with the fixture's language, as the helper cannot tell which one the window
// loaded.
TEST_F(RussianRandomizerWindow, MissingInputsOrABackwardRangeAreTold) {
    ExpectMissingInputsTold(*this, messages, home.home, true);
}

TEST_F(RandomizerWindow, AFileThatCannotBeWrittenIsAFailureNotASuccess) {
    // The parent folder does not exist, so the file cannot be opened for writing even though all
    // the inputs are valid.
    const auto file = home.home / "no-such-folder" / "list.txt";
    Box("txtBrowseNumber")->setText(QString::fromStdString(file.string()));
    Box("txtNumCount")->setText("3");
    Box("txtMaxDegree")->setText("2");
    Click("cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check that leaves the rest of the message open.
    EXPECT_EQ(messages.Messages()[0].text.rfind("The file could not be written:", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Messages are not cleared between the clicks, so the three indexes below follow the click order.
TEST_F(RandomizerWindow, BadCountsOrdersAndLimitsAreMessages) {
    const auto file = home.home / "bad.txt";
    Box("txtBrowseNumber")->setText(QString::fromStdString(file.string()));
    Box("txtMaxDegree")->setText("2");
    Box("txtNumCount")->setText("0");
    Click("cmdGenerate");
    // The count is made valid again so that the second click can fail on the order alone.
    Box("txtNumCount")->setText("3");
    Box("txtMaxDegree")->setText("40");
    Click("cmdGenerate");
    Box("txtBrowseStep")->setText(QString::fromStdString(file.string()));
    Box("txtFrom")->setText("1");
    // This text reads as a number, and a whole one, but lies above 2147483647, so the range
    // message is expected and not the one about a missing number.
    Box("txtTo")->setText("1e12");
    Click("cmdGenerationStep");
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, "The count must be at least 1.");
    EXPECT_EQ(messages.Messages()[1].text, "The highest order must not exceed 18.");
    EXPECT_EQ(messages.Messages()[2].text, "The limits must be whole numbers from -2147483648 to 2147483647.");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A count too large for the memory is told in the window's language, and nothing is written.
TEST_F(RussianRandomizerWindow, AListTooLargeForTheMemoryIsToldInTheLanguageOfTheWindow) {
    const auto file = home.home / "huge.txt";
    Box("txtBrowseNumber")->setText(QString::fromStdString(file.string()));
    // At 8 bytes a number, 1e15 numbers would need 8 petabytes. The count itself is valid, so the
    // failure comes from reserving memory and must still end as a message.
    Box("txtNumCount")->setText("1e15");
    Box("txtMaxDegree")->setText("2");
    Click("cmdGenerate");
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message has three lines: the failure, the path and the reason, joined by CR LF.
    EXPECT_EQ(messages.Messages()[0].text, "Не удалось записать файл:\r\n" + file.string() + "\r\nНедостаточно памяти.");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RandomizerWindow, Screenshot) {
    // Pictures are taken only under X11; on other platforms, such as offscreen, the test is
    // skipped rather than failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The path is only there to be seen: nothing is clicked, so no file is written.
    Box("txtBrowseNumber")->setText("/home/user/numbers.txt");
    Box("txtNumCount")->setText("100");
    Box("txtMaxDegree")->setText("6");
    // Waiting runs the event loop, which lets the new texts be painted before the picture is
    // taken.
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "randomizer-numbers"));
    window->tabMain_Click(2);
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "randomizer-steps"));
}

}  // namespace

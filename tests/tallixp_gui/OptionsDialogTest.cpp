// The classic options dialog opened from the main window: OK, Enter and Cancel, a reload at
// every showing, and the window applying the tab position afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

#include "MainWindowFixture.h"
#include "OptionsCaptions.h"
#include "tallixp/app/Startup.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/frmOptions.h"

namespace tallixp_test {

using tallixp::frmOptions;

// Runs the dialog inside a real main window, with the globals filled by hand. DevCount 12 is the
// known starting value the cancel test looks for.
class OptionsDialogTest : public MainWindowTest {
protected:
    OptionsDialogTest() {
        g.RegistrySettings = env.settings;
        g.LanguageTable = Language("english.lng");
        g.PiDigits = tallixp::kPiDigits;
        g.EDigits = tallixp::kEDigits;
        g.DevCount = 12;
    }
    // Runs `act` on the dialog once it shows, then opens it through the options command.
    void OpenAnd(const std::function<void(frmOptions&)>& act) {
        // Trigger blocks while the dialog is modal, so the timer is set first and fires inside the
        // dialog's own event loop. Capturing by reference works because Trigger returns only after
        // the dialog has closed. The flag ran stays false if the timer never fired or the null
        // check left the lambda early.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            frmOptions* dialog = window->OptionsDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->isModal());
            act(*dialog);
            ran = true;
            // Never leave a modal loop running.
            if (dialog->isVisible()) dialog->reject();
        });
        Trigger("mnuOptions");
        EXPECT_TRUE(ran);
        // The window keeps its dialog after closing, merely hidden, so a later call opens the same
        // object again.
        EXPECT_FALSE(window->OptionsDialog()->isVisible());
    }
    static QLineEdit* Box(frmOptions& d, const char* name) { return d.findChild<QLineEdit*>(name); }
};

TEST_F(OptionsDialogTest, OkStoresTheEditsAndTheWindowAppliesThem) {
    OpenAnd([&](frmOptions& d) {
        EXPECT_EQ(d.windowTitle(), "Options");
        EXPECT_EQ(d.findChild<QPushButton*>("cmdCancel")->text(), "Cancel");
        EXPECT_EQ(d.size(), QSize(588, 343));
        Box(d, "txtDev")->setText("33");
        d.findChild<QCheckBox*>("chkPageOrient")->setChecked(true);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(g.DevCount, 33);
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProKey, "DevCount", ""), "33");
    // Ticking chkPageOrient moves the tabs to the top, which the window does itself once the
    // dialog has returned.
    EXPECT_EQ(window->findChild<QTabWidget*>("sstMain")->tabPosition(), QTabWidget::North);
}

TEST_F(OptionsDialogTest, EnterConfirmsFromANumberBox) {
    OpenAnd([&](frmOptions& d) {
        QLineEdit* dev = Box(d, "txtDev");
        // A field on a hidden page cannot take the focus, so its page is brought up before the key
        // is sent.
        d.Options()->ShowPage("frxExact");
        dev->setFocus();
        dev->setText("44");
        QTest::keyClick(dev, Qt::Key_Return);
    });
    EXPECT_EQ(g.DevCount, 44);
}

TEST_F(OptionsDialogTest, CancelledEditsNeverComeBack) {
    OpenAnd([&](frmOptions& d) {
        EXPECT_EQ(Box(d, "txtDev")->text(), "12");
        Box(d, "txtDev")->setText("50");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(g.DevCount, 12);
    // The default comes back only if the value was never written, so this shows that the cancel
    // left the store alone and did not just write 12 again.
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProKey, "DevCount", "<none>"),
              "<none>");
    // The next showing loads the settings again.
    g.DevCount = 13;
    // The box must show 13 and not the abandoned 50, although the dialog object is the same.
    // Escape then has to cancel just like the button.
    OpenAnd([&](frmOptions& d) {
        EXPECT_EQ(Box(d, "txtDev")->text(), "13");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(g.DevCount, 13);
}

TEST_F(OptionsDialogTest, TheConfirmReachesTheWindowsPanel) {
    OpenAnd([&](frmOptions& d) {
        d.findChild<QCheckBox*>("chkTrigonomExact")->setChecked(true);
        Box(d, "txtTrigonomExact")->setText("25");
        d.findChild<QCheckBox*>("chkQuickRadical")->setChecked(true);
        d.cmdOK_Click();
    });
    // The panel's own properties are read here, not the settings, so the values must have come
    // through the link between dialog and window.
    EXPECT_TRUE(window->Panel()->UsingTrigonometryExact());
    EXPECT_EQ(window->Panel()->TrigonometryExact(), 25);
    EXPECT_TRUE(window->Panel()->UseQuickRadical());
}

}  // namespace tallixp_test

namespace tallixp_test {

TEST_F(OptionsDialogTest, EveryCaptionShowsWholeInEitherLanguage) {
    for (const char* file : {"russian.lng", "english.lng"}) {
        SCOPED_TRACE(file);
        // The new table takes effect because each showing loads the control again.
        g.LanguageTable = Language(file);
        OpenAnd([&](frmOptions& d) {
            ExpectCaptionsWhole(*d.Options());
            const QRect inside = d.rect();
            for (const char* name : {"copMain", "cmdOK", "cmdCancel"})
                EXPECT_TRUE(inside.contains(d.findChild<QWidget*>(name)->geometry())) << name;
        });
    }
}

}  // namespace tallixp_test

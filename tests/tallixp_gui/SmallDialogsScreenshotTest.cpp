// The colours, mantissa input, number information and language dialogs on a real X server (Xvfb),
// in English and in Russian: the pictures go to the build folder and must show the controls with text.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>

#include "../tallixp/PanelFixture.h"
#include "ScreenshotSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "platform/gui/SystemColors.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/dialogs/gui/frmLanguages.h"
#include "tallixp/dialogs/gui/frmMantice.h"
#include "tallixp/dialogs/gui/frmNumInfo.h"
#include "panelkit/PanelGlobals.h"

using namespace tallixp;

namespace {

// Opens four dialogs one after another for each of two languages, fills them with prepared values
// and hands each to Shoot with its file name. The settings and the message recorder serve the
// whole run, while the language table and the panel values are made anew for each language. The
// run passes only if no dialog reported a message.
TEST(SmallDialogsScreenshot, ColoursMantissaNumberInformationLanguages) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    const std::string languages = std::string(TALLIX_SOURCE_RESOURCES) + "/Languages";
    // Saved before the first table is created, as both tables look for their files through this
    // setting.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "", languages);
    for (const char* lang : {"english", "russian"}) {
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(std::string(lang) + ".lng"));
        const std::string suffix = std::string("-") + lang + ".png";
        {
            // The inner blocks destroy each dialog before the next one opens, and before the table
            // it was given goes away.
            ColorSettings colors{platform::kButtonFace, 0xFFFFFF, 0x8B4513, 0x202020, 0x2F9E44};
            frmColors dialog(nullptr, colors, table.get());
            tallixp_test::Shoot(dialog, "dialog-colours" + suffix);
        }
        PanelGlobals panels;
        panels.Settings = env.settings;
        // A sign, many digits and a fraction give the number information something to show in each
        // respect.
        panels.DisplayText = "-31415926535897.932384626";
        {
            frmMantice dialog(nullptr, panels, table.get());
            // Replaces whatever the dialog filled in with a number that has a negative exponent.
            dialog.findChild<QLineEdit*>("txtMantice")->setText("3.14159E-12");
            tallixp_test::Shoot(dialog, "dialog-mantissa" + suffix);
        }
        {
            FontDescription font;
            font.Name = "DejaVu Sans Mono";
            font.Size = 11;
            frmNumInfo dialog(nullptr, panels, font, table.get());
            tallixp_test::Shoot(dialog, "dialog-numinfo" + suffix);
        }
        {
            frmLanguages dialog(nullptr, env.settings, table.get());
            // Rows count from 0, so this selects the second language in the list.
            dialog.findChild<QListWidget*>("lstLanguages")->setCurrentRow(1);
            tallixp_test::Shoot(dialog, "dialog-languages" + suffix);
        }
    }
    // Checked once at the end, so a message from any dialog in either language fails the test.
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

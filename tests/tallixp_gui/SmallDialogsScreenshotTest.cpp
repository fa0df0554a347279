// The colours, mantissa input, number information and language dialogs on a real X server (Xvfb),
// in English and in Russian: the pictures go to the build folder and must show the controls with text.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <set>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/app/Global.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/dialogs/gui/frmLanguages.h"
#include "tallixp/dialogs/gui/frmMantice.h"
#include "tallixp/dialogs/gui/frmNumInfo.h"
#include "tallixp/panel/PanelGlobals.h"

using namespace tallixp;

namespace {

std::size_t Colours(const QImage& shot) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) colours.insert(shot.pixel(x, y));
    return colours.size();
}

TEST(SmallDialogsScreenshot, ColoursMantissaNumberInformationLanguages) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    const std::string languages = std::string(TALLIX_SOURCE_RESOURCES) + "/Languages";
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "", languages);
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    auto shoot = [&](QWidget& window, const std::string& name) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(150);
        const QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        EXPECT_GT(Colours(shot), 8u) << name;
        window.hide();
    };
    for (const char* lang : {"english", "russian"}) {
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(std::string(lang) + ".lng"));
        const std::string suffix = std::string("-") + lang + ".png";
        {
            ColorSettings colors{platform::kButtonFace, 0xFFFFFF, 0x8B4513, 0x202020, 0x2F9E44};
            frmColors dialog(nullptr, colors, table.get());
            shoot(dialog, "dialog-colours" + suffix);
        }
        PanelGlobals panels;
        panels.Settings = env.settings;
        panels.DisplayText = "-31415926535897.932384626";
        {
            frmMantice dialog(nullptr, panels, table.get());
            dialog.findChild<QLineEdit*>("txtMantice")->setText("3.14159E-12");
            shoot(dialog, "dialog-mantissa" + suffix);
        }
        {
            FontDescription font;
            font.Name = "DejaVu Sans Mono";
            font.Size = 11;
            frmNumInfo dialog(nullptr, panels, font, table.get());
            shoot(dialog, "dialog-numinfo" + suffix);
        }
        {
            frmLanguages dialog(nullptr, env.settings, table.get());
            dialog.findChild<QListWidget*>("lstLanguages")->setCurrentRow(1);
            shoot(dialog, "dialog-languages" + suffix);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

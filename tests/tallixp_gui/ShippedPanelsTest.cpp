// Every shipped panel opens in the classic window with captions that fit their buttons.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;

TEST(ShippedPanels, CaptionsFitTheirButtons) {
    for (const char* name : {"standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"}) {
        SCOPED_TRACE(name);
        ScopedPanelEnvironment env;
        platform::MessageRecorder messages;
        Global g;
        PanelGlobals panels;
        panels.Settings = env.settings;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", name);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad("english.lng"));
        frmMain window(g, panels);
        window.EndProcess = [] {};
        ASSERT_TRUE(window.Form_Load());
        EXPECT_TRUE(messages.Messages().empty());

        const auto buttons = window.findChildren<QPushButton*>("cmdButton");
        ASSERT_GT(buttons.size(), 20);
        for (const QPushButton* b : buttons) {
            // A few pixels of frame on each side; the rest is for the caption.
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width())
                << b->text().toStdString() << " (" << b->toolTip().toStdString() << ")";
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->text().toStdString();
        }
    }
}

// Every shipped panel opens in the classic window as a keypad, with captions that fit their
// buttons in every shipped language.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <set>
#include <vector>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;

namespace {

QRect InWindow(const QWidget& window, const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

// The toolbar, the memory column, the margins and the texts of the other pages of a loaded window.
void CheckWindowLayout(frmMain& window, commonkit::LanguageTable& language) {
    // Every toolbar command has its picture and its tooltip, and its button lies inside the window.
    const auto tools = window.findChildren<QToolButton*>("tblMainButton");
    ASSERT_EQ(tools.size(), 23);
    std::set<QString> tips;
    for (const QToolButton* b : tools) {
        const QString key = b->defaultAction()->property("Key").toString();
        EXPECT_FALSE(b->icon().isNull()) << key.toStdString();
        EXPECT_TRUE(b->icon().availableSizes().contains(QSize(20, 20))) << key.toStdString();
        EXPECT_FALSE(b->toolTip().isEmpty()) << key.toStdString();
        if (key == QLatin1String("ManagerNumbers")) EXPECT_NE(b->toolTip(), key) << "the language table's tooltip";
        tips.insert(b->toolTip());
        EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(InWindow(window, b))) << key.toStdString();
    }
    EXPECT_EQ(tips.size(), tools.size()) << "each command has its own tooltip";

    // The memory column ends with the tab control; no wide band below it or beside the memory.
    const auto* tabs = window.findChild<QTabWidget*>("sstMain");
    const QRect tabsAt = InWindow(window, tabs);
    for (const QLabel* cell : window.findChildren<QLabel*>("lblMem"))
        EXPECT_LE(InWindow(window, cell).bottom(), tabsAt.bottom()) << cell->property("Index").toInt();
    EXPECT_LE(window.height() - tabsAt.bottom(), 10);
    const QRect memoryAt = InWindow(window, window.findChild<QWidget*>("fraMemory"));
    EXPECT_LE(window.width() - memoryAt.right(), 10);

    // The texts of the formula and trigonometry pages fit their controls.
    for (const char* page : {"sstMainPage1", "sstMainPage2"}) {
        const QWidget* p = window.findChild<QWidget*>(page);
        ASSERT_NE(p, nullptr);
        for (const QLabel* l : p->findChildren<QLabel*>())
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        for (const QPushButton* b : p->findChildren<QPushButton*>())
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
        for (const QComboBox* c : p->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                EXPECT_LE(c->fontMetrics().horizontalAdvance(c->itemText(i)) + 28, c->width())
                    << c->itemText(i).toStdString();
    }

    // Trigonometry starts in degrees, the unit of the panel, which the display shows.
    EXPECT_EQ(window.findChild<QComboBox*>("cboTrigAngle")->currentIndex(), 1);
    const auto* unit = window.findChild<QLabel*>("lblAngleUnit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text().toStdString(), language.MainTexts()->Item(35));
    EXPECT_FALSE(unit->toolTip().isEmpty());
}

}  // namespace

TEST(ShippedPanels, CaptionsFitTheirButtons) {
    for (const char* language : {"english.lng", "russian.lng"})
    for (const char* name : {"standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"}) {
        SCOPED_TRACE(std::string(name) + " " + language);
        ScopedPanelEnvironment env;
        platform::MessageRecorder messages;
        Global g;
        PanelGlobals panels;
        panels.Settings = env.settings;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", name);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(language));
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
            EXPECT_LE(b->fontMetrics().height() + 4, b->height()) << b->text().toStdString();
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->text().toStdString();
        }

        // The panel's words, its tooltips and the panel names follow the interface's language.
        const bool russian = std::string(language) == "russian.lng";
        auto cyrillic = [](const QString& text) {
            for (const QChar c : text)
                if (c.script() == QChar::Script_Cyrillic) return true;
            return false;
        };
        for (const QPushButton* b : buttons) {
            EXPECT_EQ(cyrillic(b->toolTip()), russian) << b->toolTip().toStdString();
            for (const char* word : {"Cells", "Units", "Setup", "round", "tower", "in %", "mean", "rate"})
                if (russian) EXPECT_NE(b->text(), QString::fromLatin1(word));
        }
        ASSERT_EQ(window.PopupMenu("mnuPanels")->actions().size(), 4);
        for (const QAction* a : window.PopupMenu("mnuPanels")->actions())
            EXPECT_EQ(cyrillic(a->text()), russian) << a->text().toStdString();

        // Digits as a keypad: 7 8 9 over 4 5 6 over 1 2 3, side by side, with 0 below the 2;
        // "=" at the bottom right; button 0 a plain text action the keyboard can use.
        std::map<std::string, QPoint> at;
        QPoint last(-1, -1);
        for (const QPushButton* b : buttons) {
            at[b->text().toStdString()] = b->pos();
            if (b->pos().y() > last.y() || (b->pos().y() == last.y() && b->pos().x() > last.x())) last = b->pos();
        }
        for (char d = '0'; d <= '9'; ++d) ASSERT_TRUE(at.count(std::string(1, d))) << d;
        auto pos = [&](char d) { return at[std::string(1, d)]; };
        for (const char* row : {"789", "456", "123"}) {
            EXPECT_EQ(pos(row[0]).y(), pos(row[1]).y()) << row;
            EXPECT_EQ(pos(row[1]).y(), pos(row[2]).y()) << row;
            EXPECT_LT(pos(row[0]).x(), pos(row[1]).x()) << row;
            EXPECT_LT(pos(row[1]).x(), pos(row[2]).x()) << row;
        }
        for (const char* column : {"741", "852", "963", "20"}) {
            EXPECT_EQ(pos(column[0]).x(), pos(column[1]).x()) << column;
            EXPECT_LT(pos(column[0]).y(), pos(column[1]).y()) << column;
        }
        EXPECT_EQ(at["="], last);
        ButtonItem* first = window.Panel()->Item(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->TypeFunction(), 0);
        EXPECT_EQ(first->ActionName().rfind("Text.", 0), 0u) << first->ActionName();

        CheckWindowLayout(window, *g.LanguageTable);
    }
}

// The scientific panel's constants and one-operand buttons sit beside the keypad and work from a
// mouse click: the display reads what the buttons give.
TEST(ShippedPanels, ScientificConstantsAndOneOperandButtonsByMouse) {
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    Global g;
    PanelGlobals panels;
    panels.Settings = env.settings;
    panels.Program = &g;
    // The constants of the options, as the program's start reads them.
    g.PiValue = "3.14159265358979";
    g.ExpValue = "2.71828182845905";
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "Default", "scientific.pnl");
    frmMain window(g, panels);
    window.EndProcess = [] {};
    ASSERT_TRUE(window.Form_Load());
    std::map<std::string, QPushButton*> button;
    for (QPushButton* b : window.findChildren<QPushButton*>("cmdButton")) button[b->text().toStdString()] = b;
    struct Case {
        std::vector<const char*> clicks;
        std::string display;
    };
    const std::vector<Case> cases = {
        {{"π"}, "3.14159265358979"},
        {{"e"}, "2.71828182845905"},
        {{"3", "x²", "="}, "9"},
        {{"4", "1/x", "="}, "0.25"},
        {{"2", "√x", "="}, "1.4142135623731"},
        {{"2", "×", "π", "="}, "6.28318530717958"},
    };
    for (const Case& c : cases) {
        std::string where;
        for (const char* k : c.clicks) where += std::string(k) + " ";
        ASSERT_TRUE(button.count("C"));
        button["C"]->click();
        for (const char* k : c.clicks) {
            ASSERT_TRUE(button.count(k)) << k;
            button[k]->click();
        }
        EXPECT_EQ(panels.DisplayText, c.display) << where;
    }
    // Beside the keypad: the powers and roots on the row of 7 8 9, the constants on that of 1 2 3.
    EXPECT_EQ(button["x²"]->y(), button["7"]->y());
    EXPECT_EQ(button["√x"]->y(), button["7"]->y());
    EXPECT_EQ(button["1/x"]->y(), button["4"]->y());
    EXPECT_EQ(button["π"]->y(), button["1"]->y());
    EXPECT_EQ(button["e"]->y(), button["1"]->y());
    EXPECT_TRUE(messages.Messages().empty());
}

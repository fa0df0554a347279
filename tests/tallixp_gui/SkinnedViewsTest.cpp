// What a user sees of every shipped skin in both languages: the full view filled, its tabs and
// memory cells legible, the extra-mini view's display readable, and the trigonometry page in the
// unit the display shows.
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "SkinnedWindowFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "tallixp/app/PageMath.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"

namespace {

using tallixp_test::SkinnedWindowTest;

double Luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the picture have.
QColor Ground(const QImage& picture) {
    std::map<QRgb, int> count;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++count[picture.pixel(x, y)];
    return QColor(std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

int PixelsStandingOut(const QImage& picture, const QColor& ground, double ratio) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) n += Contrast(picture.pixelColor(x, y), ground) >= ratio;
    return n;
}

class SkinnedViews : public SkinnedWindowTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    void SetUp() override {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(std::get<1>(GetParam())));
        Open(std::get<0>(GetParam()));
        ASSERT_TRUE(window);
        ASSERT_EQ(skins.Skin->DefaultSkin(), std::get<0>(GetParam()));
        panels.DisplayText = "3.14159265358979";
        window->tmrMain_Timer();
    }
    QRect InWindow(const QWidget* w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }
    QColor Back() const { return tallixp::SkinQColor(skins.Skin->BackColor()); }
};

TEST_P(SkinnedViews, TheMemoryCellsStandOutFromTheBody) {
    const QImage shot = window->grab().toImage();
    const auto cells = window->findChildren<QLabel*>("lblMem");
    ASSERT_FALSE(cells.empty());
    for (const QLabel* cell : cells) {
        const QRect at = InWindow(cell);
        const QColor border = shot.pixelColor(at.left(), at.center().y());
        EXPECT_GE(Contrast(border, Back()), 3.0) << "cell " << cell->property("Index").toInt();
    }
}

TEST_P(SkinnedViews, TheTabsTakeTheSkinsToneAndTheirCaptionsStandOut) {
    const QImage shot = window->grab().toImage();
    const auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    ASSERT_EQ(tabs.size(), 3);
    for (const auto* tab : tabs) {
        const QImage picture = shot.copy(InWindow(tab));
        const QColor ground = Ground(picture);
        EXPECT_LT(std::abs(ground.lightness() - Back().lightness()), 80) << tab->Core().Caption();
        EXPECT_GT(PixelsStandingOut(picture, ground, 3.0), 12) << tab->Core().Caption();
    }
}

// No empty band between the panel and the window's right frame: the memory column, right of the
// panel, ends about as far from the frame as the panel starts from the left one.
TEST_P(SkinnedViews, ThePanelFillsTheFrame) {
    int right = InWindow(window->findChild<QWidget*>("fraMemory")).right();
    for (const QWidget* b : window->findChildren<QWidget*>("imbButtons")) right = std::max(right, InWindow(b).right());
    const QLabel* frame = Child<QLabel>("imgRight");
    const int frameLeft = frame->isHidden() ? window->width() : frame->x();
    EXPECT_GE(frameLeft - right, 0);
    // RULED: the fixed layout of version 2 skins (Classic) is 1900 twips wider than the panel,
    // which leaves 575 twips (some 40 pixels) between the memory column and its right frame.
    const int most = skins.Skin && skins.Skin->Version() == 2 ? 42 : 28;
    EXPECT_LE(frameLeft - right, most) << "panel and memory end at " << right << ", the frame starts at " << frameLeft;
}

// No empty band under the panel either: the bottom frame starts just below the lowest button
// or memory cell.
TEST_P(SkinnedViews, NoBandUnderThePanel) {
    int bottom = InWindow(window->findChild<QWidget*>("fraMemory")).bottom();
    for (const QWidget* b : window->findChildren<QWidget*>("imbButtons")) bottom = std::max(bottom, InWindow(b).bottom());
    const QLabel* frame = Child<QLabel>("imgBottomLeft");
    const int frameTop = frame->isHidden() ? window->height() : frame->y();
    EXPECT_GE(frameTop - bottom, 0);
    EXPECT_LE(frameTop - bottom, 28) << "panel and memory end at " << bottom << ", the frame starts at " << frameTop;
}

TEST_P(SkinnedViews, TheTabCaptionsShowWhole) {
    const auto tabs = window->findChildren<imagectl::ImageXButton*>("imbPages");
    ASSERT_EQ(tabs.size(), 3);
    for (const auto* tab : tabs) {
        const QFontMetrics metrics(imagectl::ToQFont(tab->Core().Font()));
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(tab->Core().Caption())), tab->width() - 6)
            << tab->Core().Caption();
        EXPECT_GE(tab->Core().Font().Size, 7);
    }
}

// The formula page's Add and Delete stand side by side inside the page, each caption whole.
TEST_P(SkinnedViews, TheVariableButtonsShowTheirCaptionsWholeSideBySide) {
    window->imbPages_Click(1);
    const auto* add = Child<QPushButton>("cmdAddVariable");
    const auto* del = Child<QPushButton>("cmdDelVariable");
    ASSERT_TRUE(add && del);
    EXPECT_FALSE(add->geometry().intersects(del->geometry())) << add->x() << "+" << add->width() << " " << del->x();
    for (const QPushButton* b : {add, del}) {
        EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8) << b->text().toStdString();
        EXPECT_LE(b->geometry().right(), b->parentWidget()->width() - 1) << b->text().toStdString();
    }
}

TEST_P(SkinnedViews, TheExtraMiniViewShowsTheDisplayReadablyInTheTitleStrip) {
    window->ChangeViewMode();
    window->ChangeViewMode();
    ASSERT_EQ(window->ViewMode(), 2);
    window->tmrMain_Timer();
    const auto* display = Child<QLineEdit>("txtResult");
    const QRect at = display->geometry();
    EXPECT_TRUE(window->rect().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_GE(at.height(), 16);
    EXPECT_GE(at.width(), 120);
    EXPECT_GE(QFontMetrics(display->font()).height(), 11);
    EXPECT_LE(QFontMetrics(display->font()).height(), at.height());
    EXPECT_TRUE(display->isVisibleTo(window.get()));
    // Clear of the icon and the title buttons, with the caption out of its way.
    for (const char* part : {"imgIcon", "imgClose", "imgMax", "imgMin"}) {
        const QLabel* l = Child<QLabel>(part);
        if (!l->isHidden()) EXPECT_FALSE(l->geometry().intersects(at)) << part;
    }
    EXPECT_TRUE(Child<QLabel>("lblTitle")->isHidden());
    // The whole number shows.
    EXPECT_GE(at.width() - display->textMargins().left() - 8,
              QFontMetrics(display->font()).horizontalAdvance(display->text()));
    window->ChangeViewMode();
    EXPECT_FALSE(Child<QLabel>("lblTitle")->isHidden());
}

TEST_P(SkinnedViews, BothWindowsStartTheTrigonometryPageInTheUnitTheDisplayShows) {
    for (const std::int32_t unit : {numcore::fvDegreez, numcore::fvRadians}) {
        SCOPED_TRACE(unit);
        g.DegreezType = unit;
        window.reset();
        Open(std::get<0>(GetParam()));
        window->tmrMain_Timer();
        const int entry = tallixp::StartingTrigAngleEntry(unit);
        EXPECT_EQ(entry, unit == numcore::fvRadians ? 0 : 1);
        EXPECT_EQ(Child<QComboBox>("cboTrigAngle")->currentIndex(), entry);
        EXPECT_EQ(Child<QLineEdit>("txtRadians")->isHidden(), entry == 1);
        EXPECT_EQ(Child<QLineEdit>("txtGrade")->isHidden(), entry == 0);
        const tallixp::AngleUnitItems items = tallixp::AngleUnitItemsOf(unit);
        const std::string mark = g.LanguageTable->MainTexts()->Item(items.mark);
        ASSERT_FALSE(mark.empty());
        const auto* shown = Child<QLabel>("lblAngleUnit");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text().toStdString(), mark);
        EXPECT_EQ(shown->toolTip().toStdString(), g.LanguageTable->MainTexts()->Item(items.tip));
        EXPECT_TRUE(shown->isVisibleTo(window.get()));
        EXPECT_GE(Child<QLineEdit>("txtResult")->textMargins().left(), shown->width());

        tallixp::frmMain classic(g, panels);
        classic.EndProcess = [] {};
        ASSERT_TRUE(classic.Form_Load());
        classic.tmrMain_Timer();
        EXPECT_EQ(classic.findChild<QComboBox*>("cboTrigAngle")->currentIndex(), entry);
        EXPECT_EQ(classic.findChild<QLineEdit*>("txtRadians")->isHidden(), entry == 1);
        EXPECT_EQ(classic.findChild<QLabel*>("lblAngleUnit")->text().toStdString(), mark);
        panels.Host = window.get();
    }
    // A unit chosen in the options reaches the mark at the next tick.
    g.DegreezType = numcore::fvDegreez;
    window->tmrMain_Timer();
    EXPECT_EQ(Child<QLabel>("lblAngleUnit")->text().toStdString(), g.LanguageTable->MainTexts()->Item(35));
}

// The number type is one setting of the suite; both windows show the type
// they run in beside the angle unit, and a type another program stores is followed at the next tick.
TEST_P(SkinnedViews, BothWindowsMarkTheNumberTypeBesideTheAngleUnitAndFollowAChange) {
    const bool russian = std::string(std::get<1>(GetParam())) == "russian.lng";
    const char* const marks[] = {russian ? "ОБЫЧ" : "NUM", russian ? "ДЕС" : "DEC", "256"};
    tallixp::frmMain classic(g, panels);
    classic.EndProcess = [] {};
    ASSERT_TRUE(classic.Form_Load());
    for (const int type : {1, 2, 0}) {
        SCOPED_TRACE(type);
        // Another program (the solver's number-type dialog) stores the type.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum",
                                        std::to_string(type));
        window->tmrMain_Timer();
        EXPECT_EQ(g.TypeNum, type);
        EXPECT_EQ(panels.TypeNum, type);
        for (QWidget* w : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&classic)}) {
            classic.tmrMain_Timer();
            const auto* mode = w->findChild<QLabel*>("lblNumberMode");
            const auto* unit = w->findChild<QLabel*>("lblAngleUnit");
            ASSERT_TRUE(mode && unit);
            EXPECT_EQ(mode->text().toStdString(), marks[type]);
            EXPECT_EQ(mode->toolTip().toStdString(), g.LanguageTable->TypeNum()->Item(8 + 2 * type));
            EXPECT_FALSE(mode->toolTip().isEmpty());
            EXPECT_TRUE(mode->isVisibleTo(w));
            EXPECT_GE(mode->x(), unit->x() + unit->width());  // beside the angle unit
            const auto* display = w->findChild<QLineEdit*>("txtResult");
            EXPECT_GE(display->textMargins().left(), mode->x() + mode->width());  // the number clear of both
        }
    }
    // A language chosen later renames the mark with the window's other texts.
    g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(g.LanguageTable->LanguageLoad(russian ? "english.lng" : "russian.lng"));
    window->ApplyLanguage();
    classic.LoadLanguageCaptions();
    for (QWidget* w : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&classic)})
        EXPECT_EQ(w->findChild<QLabel*>("lblNumberMode")->text().toStdString(), russian ? "NUM" : "ОБЫЧ");
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedViews,
                         ::testing::Combine(::testing::Values("VistaSkin", "Graphite", "Classic"),
                                            ::testing::Values("english.lng", "russian.lng")),
                         [](const auto& info) {
                             std::string language = std::get<1>(info.param);
                             language = language.substr(0, language.find('.'));
                             return std::string(std::get<0>(info.param)) + "_" + language;
                         });

}  // namespace

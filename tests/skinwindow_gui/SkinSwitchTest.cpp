// A skin applied to the running skinned window, after any view, looks as the window started
// with that skin looks: every shown part of the window is drawn the same.
#include <QImage>
#include <filesystem>
#include <map>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/SkinStart.h"
#include "commonkit/lang/LanguageTable.h"
#include "tallixp/app/DefaultSettings.h"

namespace {

// A part's place in the window and its picture.
struct Drawn {
    QRect place;
    QImage image;
    bool operator==(const Drawn&) const = default;
};
using Look = std::map<QString, Drawn>;

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class SkinSwitchTest : public tallixp_test::SkinnedWindowTest {
protected:
    // The whole window drawn, and each shown named part's place (and, when `parts`, its picture).
    Look LookNow(bool parts = false) {
        window->tmrMain_Timer();
        Look look;
        look[QStringLiteral("(window)")] = {window->rect(), window->grab().toImage()};
        std::map<QString, int> seen;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || !w->isVisibleTo(window.get())) continue;
            const QString name = w->objectName() + QLatin1Char('#') + QString::number(seen[w->objectName()]++);
            look[name] = {QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()), parts ? w->grab().toImage() : QImage()};
        }
        return look;
    }

    // The parts that differ from `expected` (a look with its parts' pictures), by name.
    std::string Differences(const Look& expected) {
        const Look got = LookNow();
        if (got.at(QStringLiteral("(window)")).image == expected.at(QStringLiteral("(window)")).image) {
            bool placed = true;
            for (const auto& [name, part] : expected)
                placed = placed && got.count(name) && got.at(name).place == part.place;
            if (placed && got.size() == expected.size()) return {};
        }
        const Look drawn = LookNow(true);
        std::string out;
        for (const auto& [name, part] : expected) {
            const auto it = drawn.find(name);
            if (it == drawn.end()) out += " missing:" + name.toStdString();
            else if (it->second.place != part.place)
                out += " " + name.toStdString() + " at " + Text(it->second.place) + " not " + Text(part.place);
            else if (it->second.image != part.image)
                out += " " + name.toStdString();
        }
        for (const auto& [name, part] : drawn)
            if (!expected.count(name)) out += " extra:" + name.toStdString();
        return out.empty() ? " (window)" : out;
    }

    // The window as a start of the program with that skin shows it.
    void Fresh(const std::string& skin) {
        window.reset();
        menu.Unload();
        skins.Skin.reset();
        g.MainLoaded = false;
        Open(skin);
    }

    void SwitchTo(const std::string& skin) {
        std::string error;
        auto next = tallixp::LoadSkinChecked(g.RegistrySettings, g.LanguageTable, skin, &error);
        ASSERT_NE(next, nullptr) << error;
        next->DefaultSkin(skin);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, "Default", skin);
        skins.UseSkin(std::move(next));
        window->ReapplySkin();
    }

    static void Save(const QImage& image, const std::string& name) {
        const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(out);
        image.save(QString::fromStdString((out / (name + ".png")).string()));
    }

    // Through the mini and the extra-mini view back to the full one.
    void AllViews() {
        for (int i = 0; i < 3; ++i) window->ChangeViewMode();
        ASSERT_EQ(window->ViewMode(), 0);
    }
};

const char* const kSkins[] = {"VistaSkin", "Graphite", "Classic"};

TEST_F(SkinSwitchTest, EachSkinAfterAnotherLooksAsStartedWithIt) {
    for (const char* language : {"english.lng", "russian.lng"}) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(table->LanguageLoad(language));
        g.LanguageTable = table;
        for (const char* to : kSkins) {
            Fresh(to);
            const Look expected = LookNow(true);
            Save(expected.at(QStringLiteral("(window)")).image,
                 std::string("tallixp-skin-fresh-") + to + "-" + std::string(language).substr(0, 2));
            // The views of the fresh window give it back as it was.
            AllViews();
            EXPECT_EQ(Differences(expected), "") << language << ": " << to << " after its views";
            for (const char* from : kSkins) {
                if (std::string(from) == to) continue;
                // Straight from the other skin, from it after its views, and then through the views.
                Fresh(from);
                SwitchTo(to);
                EXPECT_EQ(Differences(expected), "") << language << ": " << from << " -> " << to;
                Save(window->grab().toImage(),
                     std::string("tallixp-skin-switch-") + from + "-" + to + "-" + std::string(language).substr(0, 2));
                Fresh(from);
                AllViews();
                SwitchTo(to);
                EXPECT_EQ(Differences(expected), "") << language << ": " << from << " after its views -> " << to;
                AllViews();
                EXPECT_EQ(Differences(expected), "") << language << ": " << from << " -> " << to << " after its views";
            }
        }
    }
}

}  // namespace

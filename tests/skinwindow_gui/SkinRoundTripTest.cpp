// A shipped skin opened in the skin editor and saved unchanged: the saved copy holds every value
// the original holds, and the calculator shows it exactly as it shows the original.
#include <filesystem>

#include "../tallixp_gui/SkinnedWindowFixture.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "skinkit/editing/EditableSkin.h"

namespace {

namespace fs = std::filesystem;
using skinforge::EditableSkin;

// The picture as a file name and its bytes: a saved copy names the pictures beside it.
std::string PictureOf(const std::string& path) {
    // An unset picture gives "(none)" and an unreadable one its name with "(missing)", so neither
    // can match a picture that was read. The folder is dropped because the two skins lie in
    // different ones; the hash of the bytes still tells apart two files of the same name.
    if (path.empty()) return "(none)";
    const auto bytes = platform::ReadFileBytes(path);
    return skinforge::GetFileName(path) + (bytes ? " " + std::to_string(std::hash<std::string>{}(*bytes)) : " (missing)");
}

// Every value of the two models that differs, by name.
std::string Differences(EditableSkin& a, EditableSkin& b) {
    std::string out;
    // Takes values of any type that has ==, and adds a space and the name when they differ. An
    // empty result therefore means that no compared value differs.
    auto same = [&](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) out += std::string(" ") + name;
    };
#define SAME_SLOT(Name, slot) same(#Name, PictureOf(a.Name()), PictureOf(b.Name()));
    TALLIX_SKIN_PICTURE_SLOTS(SAME_SLOT)
#undef SAME_SLOT
    // Values that name pictures, then the others.
#define SAME_PICTURE(Name) same(#Name, PictureOf(a.Name()), PictureOf(b.Name()));
    SAME_PICTURE(DeTitleMain) SAME_PICTURE(TitleMain) SAME_PICTURE(ProgressPictureBack) SAME_PICTURE(ProgressPicture)
    SAME_PICTURE(BodyPicture) SAME_PICTURE(PageOn) SAME_PICTURE(PageInActive) SAME_PICTURE(PageActive)
    SAME_PICTURE(PageOnUp) SAME_PICTURE(PageInActiveUp) SAME_PICTURE(PageActiveUp) SAME_PICTURE(View)
    SAME_PICTURE(RightFrame) SAME_PICTURE(BottomFrame) SAME_PICTURE(LeftFrame)
#undef SAME_PICTURE
    const auto pictureValue = [](std::string_view name) {
        // The names from DeTitleMain to LeftFrame were compared through PictureOf above; compared
        // as plain values, their paths would differ by folder alone. ErrorsMessage, HandleForm and
        // DefaultSkin are left out of the comparison altogether.
        for (std::string_view p : {"DeTitleMain", "TitleMain", "ProgressPictureBack", "ProgressPicture", "BodyPicture",
                                   "PageOn", "PageInActive", "PageActive", "PageOnUp", "PageInActiveUp",
                                   "PageActiveUp", "View", "RightFrame", "BottomFrame", "LeftFrame", "ErrorsMessage",
                                   "HandleForm", "DefaultSkin"})
            if (name == p) return true;
        return false;
    };
#define SAME_VALUE(Type, Name) \
    if (!pictureValue(#Name)) same(#Name, a.Name(), b.Name());
    TALLIX_SKIN_LET_GET(SAME_VALUE)
    TALLIX_SKIN_GET(SAME_VALUE)
#undef SAME_VALUE
#define SAME_PART(Name) same(#Name, a.Panels()->Name()->All(), b.Panels()->Name()->All());
    TALLIX_VIEW_POSITION_PARTS(SAME_PART)
#undef SAME_PART
    for (const char* region : {"main", "min"}) {
        const auto x = a.RegionForm(region), y = b.RegionForm(region);
        // A region absent from both skins counts as equal, and one absent from a single skin is
        // reported by its name. The continue keeps the null form from being dereferenced below.
        if (!x || !y) {
            same(region, static_cast<bool>(x), static_cast<bool>(y));
            continue;
        }
        same(region, x->Regions()->GetTextExpression("\n"), y->Regions()->GetTextExpression("\n"));
        same(region, x->Arifmetics()->GetTextExpression("\n"), y->Arifmetics()->GetTextExpression("\n"));
    }
    return out;
}

class SkinRoundTrip : public tallixp_test::SkinnedWindowTest {
protected:
    // Drops the window, the menu and the loaded skin before opening by name, so that a second call
    // with the same name does not reuse the first call's skin. The timer's handler is called by
    // hand before the grab.
    QImage Shown(const std::string& skin) {
        window.reset();
        menu.Unload();
        skins.Skin.reset();
        Open(skin);
        window->tmrMain_Timer();
        return window->grab().toImage();
    }
};

TEST_F(SkinRoundTrip, EveryShippedSkinSavedUnchangedKeepsEveryValueAndLooksTheSame) {
    for (const char* name : {"VistaSkin", "Graphite", "Classic"}) {
        const fs::path shipped = fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / name / (std::string(name) + ".tsk");
        const fs::path copy = platform::DataDir() / "Skins" / name / (std::string(name) + ".tsk");
        // Must be grabbed before SaveSkin writes the copy, since the same name opens the copy
        // afterwards.
        const QImage original = Shown(name);

        EditableSkin opened;
        opened.LoadSkinFile(shipped.string());
        ASSERT_TRUE(opened.ErrorsLoad()) << name << ": " << opened.ErrorsMessage();
        ASSERT_TRUE(opened.SaveSkin(copy.string()).ok) << name;
        EditableSkin saved;
        saved.LoadSkinFile(copy.string());
        ASSERT_TRUE(saved.ErrorsLoad()) << name << ": " << saved.ErrorsMessage();
        // The shipped file is read again, so a change that saving made to the opened model cannot
        // hide a difference.
        EditableSkin fresh;
        fresh.LoadSkinFile(shipped.string());
        EXPECT_EQ(Differences(fresh, saved), "") << name;

        // The calculator now reads the copy, which the data folder holds before the program's.
        EXPECT_EQ(Shown(name), original) << name;
        // Shows that the second picture came from the copy; had the shipped skin been opened
        // twice, the images would match and prove nothing.
        ASSERT_EQ(fs::path(skins.Skin->ButtonUp()).parent_path(), copy.parent_path()) << name;
    }
}

}  // namespace

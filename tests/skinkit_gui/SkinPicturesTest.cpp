// Skin pictures through the process-wide cache: what is kept, what is read again, what the user
// is told.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "skinkit/SkinHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/SkinPictures.h"
#include "platform/Files.h"
#include "support/SpecialFiles.h"

namespace fs = std::filesystem;
using skinkit::SkinPictures;

namespace {

// GoogleTest builds a new fixture object for every test, so pictures_ is new each time; the exact
// FileReads() totals below count on it starting at zero. Files go under dir_, and messages_
// collects what the user would have been told.
class Pictures : public commonkit_test::SkinHome {
protected:
    // Saves a one-colour 6 by 4 picture, as PNG whatever the name ends in. Tests recognise it by
    // that size or by a pixel's colour.
    std::string Picture(const std::string& name, QColor colour = Qt::darkCyan) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(colour);
        const fs::path p = dir_ / name;
        EXPECT_TRUE(image.save(QString::fromStdString(p.string()), "PNG"));
        return p.string();
    }
    std::string File(const std::string& name, const std::string& bytes) { return Write(dir_ / name, bytes).string(); }

    SkinPictures pictures_;
};

TEST_F(Pictures, WithTheCacheOnTheSamePictureComesBackWithoutReadingTheDisk) {
    pictures_.UseMoreMemoryForSkins(true);
    const std::string path = Picture("ButtonUp.png");
    const imagectl::PictureRef first = pictures_.LoadSkinPicture(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(imagectl::PixmapOf(first).size(), QSize(6, 4));
    // With the file gone the second request can only be met from memory; the equal reference and
    // the count of one read both confirm it.
    fs::remove(path);
    EXPECT_EQ(pictures_.LoadSkinPicture(path), first);
    EXPECT_EQ(pictures_.FileReads(), 1u);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(Pictures, PathsThatDifferInLetterCaseAreTwoEntries) {
    pictures_.UseMoreMemoryForSkins(true);
    // This needs a file system that tells letter case apart, since otherwise the blue picture
    // would overwrite the red one. A cache that folded case would hand back red for the second
    // path, which the blue pixel check rules out.
    const std::string lower = Picture("button.png", Qt::red), upper = Picture("BUTTON.png", Qt::blue);
    const auto a = pictures_.LoadSkinPicture(lower);
    const auto b = pictures_.LoadSkinPicture(upper);
    EXPECT_NE(a, b);
    EXPECT_EQ(pictures_.FileReads(), 2u);
    EXPECT_EQ(imagectl::PixmapOf(b).toImage().pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(pictures_.LoadSkinPicture(lower), a);
    EXPECT_EQ(pictures_.FileReads(), 2u);
}

TEST_F(Pictures, WithTheCacheOffEveryRequestReadsTheFile) {
    // No call to UseMoreMemoryForSkins here: a new SkinPictures starts with the cache off.
    const std::string path = Picture("ButtonUp.png");
    const auto first = pictures_.LoadSkinPicture(path);
    const auto second = pictures_.LoadSkinPicture(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pictures_.FileReads(), 2u);
    fs::remove(path);
    EXPECT_FALSE(pictures_.LoadSkinPicture(path));
}

TEST_F(Pictures, TheSettingIsConsultedOnEveryRequest) {
    const std::string path = Picture("ButtonUp.png");
    // Read 1 happens with the cache off and leaves nothing behind, so the request after switching
    // on needs read 2, which is kept. Switched off, read 3 gives a separate picture. Switched on
    // again, the kept one returns with the total still 3, so switching off neither empties nor
    // replaces the entry.
    pictures_.LoadSkinPicture(path);
    pictures_.UseMoreMemoryForSkins(true);
    const auto kept = pictures_.LoadSkinPicture(path);
    EXPECT_EQ(pictures_.FileReads(), 2u);
    pictures_.UseMoreMemoryForSkins(false);
    EXPECT_NE(pictures_.LoadSkinPicture(path), kept);
    pictures_.UseMoreMemoryForSkins(true);
    EXPECT_EQ(pictures_.LoadSkinPicture(path), kept);
    EXPECT_EQ(pictures_.FileReads(), 3u);
}

TEST_F(Pictures, AMissingFileIsToldOnEveryRequestAndNeverKept) {
    // Run with both settings, because a remembered failure would show only with the cache on: the
    // second request would stay silent, or the file would still count as missing after it is
    // written.
    for (const bool cache : {false, true}) {
        messages_.Clear();
        pictures_.UseMoreMemoryForSkins(cache);
        const std::string path = (dir_ / "Missing.png").string();
        EXPECT_FALSE(pictures_.LoadSkinPicture(path));
        EXPECT_FALSE(pictures_.LoadSkinPicture(path));
        ASSERT_EQ(messages_.Messages().size(), 2u);
        const platform::Message& m = messages_.Messages()[0];
        EXPECT_EQ(m.text, "Error! file not found:\r\n" + path);
        EXPECT_EQ(m.title, "Error loading image file");
        EXPECT_EQ(m.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(m.buttons, platform::MessageButtons::OK);
        // Once the file is there it is read.
        Picture("Missing.png");
        EXPECT_TRUE(pictures_.LoadSkinPicture(path));
        fs::remove(path);
    }
}

TEST_F(Pictures, AFileThatIsNoPictureIsToldAndGivesNone) {
    // Both files exist, so the message is the one for a failed load, not for a missing file. An
    // empty file is treated like one with the wrong content, and a picture extension does not help
    // either.
    for (const std::string& path : {File("Notes.png", "not a picture"), File("Empty.bmp", "")}) {
        messages_.Clear();
        EXPECT_FALSE(pictures_.LoadSkinPicture(path));
        ASSERT_EQ(messages_.Messages().size(), 1u);
        EXPECT_EQ(messages_.Messages()[0].text, "Error! file not loaded:\r\n" + path + "\r\nMay be unsupported format?");
        EXPECT_EQ(messages_.Messages()[0].title, "Error loading image file");
    }
    // A folder is not a picture file.
    messages_.Clear();
    EXPECT_FALSE(pictures_.LoadSkinPicture(dir_.string()));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text.rfind("Error! file not found:", 0), 0u);
}

// A pipe, a link to /dev/zero and a sparse file past the bound, named as pictures: each is refused
// at once with a message naming it and why, by the loader and by the frame pictures' direct read.
TEST_F(Pictures, SpecialFilesAreRefusedWithAMessageWithoutWaiting) {
    const test_support::SpecialFiles special(dir_ / "special", "pic", ".png", "\x89PNG\r\n");
    for (const fs::path& file : special.All()) {
        if (fs::is_directory(file)) continue;  // a folder is told as no file, above
        messages_.Clear();
        imagectl::PictureRef got = imagectl::EmptyPicture();
        platform::FileRefusal why = platform::FileRefusal::None;
        // Opening a pipe with no writer can block for ever, so both calls run inside Returns, and
        // a false result ends the test before got and why are used.
        ASSERT_TRUE(special.Returns([&] {
            got = pictures_.LoadSkinPicture(file.string());
            // The direct read gives its reason through why and adds no message, since the count
            // below is one for both calls. That reason then builds the text expected from the
            // loader, so the two must refuse each file on the same ground.
            skinkit::ReadSkinPicture(file.string(), &why);
        })) << file;
        EXPECT_FALSE(got) << file;
        EXPECT_NE(why, platform::FileRefusal::None) << file;
        ASSERT_EQ(messages_.Messages().size(), 1u) << file;
        EXPECT_EQ(messages_.Messages()[0].text,
                  "Error! file not loaded:\r\n" + commonkit::FileRefusedText(file.string(), why, skinkit::kSkinPictureLimit));
    }
}

TEST_F(Pictures, OneReportPerFailedPathWhileASkinIsApplied) {
    const std::string missing = (dir_ / "ButtonState.png").string(), damaged = File("ButtonDown.png", "x");
    {
        SkinPictures::OneReportPerPath scope(pictures_);
        // The cache is off, so all 120 requests fail afresh; only the scope cuts them down to one
        // message for each of the two paths.
        for (int button = 0; button < 60; ++button) {
            EXPECT_FALSE(pictures_.LoadSkinPicture(missing));
            EXPECT_FALSE(pictures_.LoadSkinPicture(damaged));
        }
        EXPECT_EQ(messages_.Messages().size(), 2u);
    }
    // The next application tells again.
    {
        // What was already told does not carry over from the first scope: the missing path is told
        // once more, not twice, which makes 2 + 1 = 3.
        SkinPictures::OneReportPerPath scope(pictures_);
        pictures_.LoadSkinPicture(missing);
        pictures_.LoadSkinPicture(missing);
    }
    EXPECT_EQ(messages_.Messages().size(), 3u);
}

TEST_F(Pictures, LoadPictureOrDefault) {
    imagectl::ImageXButton button;
    QLabel label;
    QPixmap fallbackPixmap(3, 3);
    fallbackPixmap.fill(Qt::yellow);
    const imagectl::PictureRef fallback = imagectl::MakePicture(fallbackPixmap);

    const std::string good = Picture("Icon.png", Qt::green);
    EXPECT_TRUE(pictures_.LoadPictureOrDefault(good, &button, fallback));
    EXPECT_EQ(imagectl::PixmapOf(button.Core().Picture()).toImage().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_TRUE(pictures_.LoadPictureOrDefault(good, &label, fallback));
    EXPECT_EQ(label.pixmap().size(), QSize(6, 4));

    // An empty path and a missing file both put the fallback on the button and return false.
    // Neither is told, unlike a missing file passed to LoadSkinPicture.
    for (const std::string& path : {std::string(), (dir_ / "Missing.png").string()}) {
        EXPECT_FALSE(pictures_.LoadPictureOrDefault(path, &button, fallback));
        EXPECT_EQ(button.Core().Picture(), fallback);
    }
    // An existing file that is no picture: used, so true, but the target keeps its picture.
    const auto before = button.Core().Picture();
    EXPECT_TRUE(pictures_.LoadPictureOrDefault(File("Icon.bmp", "junk"), &button, fallback));
    EXPECT_EQ(button.Core().Picture(), before);
    // A target without a picture.
    QObject plain;
    EXPECT_TRUE(pictures_.LoadPictureOrDefault(good, &plain, fallback));
    EXPECT_FALSE(pictures_.LoadPictureOrDefault("", &plain, fallback));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(Pictures, MessagesSpeakTheInterfaceLanguage) {
    // LanguageLoad gets only a file name; the folder comes from this setting, so it has to be
    // saved first.
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguages, "",
                                 (platform::ProgramDir() / "Languages").string());
    const std::string missing = (dir_ / "Missing.png").string();
    const std::string damaged = File("Damaged.png", "x");
    for (const auto& [file, notFound, notLoaded, title] :
         {std::tuple{"english.lng", "Error! file not found:\r\n", "Error! file not loaded:\r\n%\r\nMay be unsupported format?",
                     "Error loading image file"},
          std::tuple{"russian.lng", "Ошибка! Файл не найден:\r\n",
                     "Ошибка! Файл не загружен:\r\n%\r\nВозможно, формат не поддерживается?",
                     "Ошибка загрузки файла изображения"}}) {
        SCOPED_TRACE(file);
        auto table = std::make_shared<commonkit::LanguageTable>(settings_);
        ASSERT_TRUE(table->LanguageLoad(file));
        commonkit::SetCurrentLanguageTable(table);
        messages_.Clear();
        SkinPictures pictures;
        pictures.LoadSkinPicture(missing);
        pictures.LoadSkinPicture(damaged);
        // Taken out before the assertions: a failed ASSERT leaves the test at once, and the table
        // would stay current for the tests that follow in the process.
        commonkit::SetCurrentLanguageTable(nullptr);
        ASSERT_EQ(messages_.Messages().size(), 2u);
        EXPECT_EQ(messages_.Messages()[0].text, notFound + missing);
        EXPECT_EQ(messages_.Messages()[0].title, title);
        std::string loaded = notLoaded;
        loaded.replace(loaded.find('%'), 1, damaged);
        EXPECT_EQ(messages_.Messages()[1].text, loaded);
        EXPECT_EQ(messages_.Messages()[1].title, title);
    }
}

}  // namespace

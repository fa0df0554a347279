// Toolbar files of the skinned window: the reader, the colour of a mask text, the search of the
// toolbar folders and the command of each key.
#include <gtest/gtest.h>

#include <fstream>

#include "PanelFixture.h"
#include "platform/Folders.h"
#include "skinkit/mainwindow/ToolbarFile.h"

using namespace tallixp;
namespace fs = std::filesystem;

// The expected value packs red into the lowest byte, green into the next and blue into the third:
// "102030" is 16 + 256 * 32 + 65536 * 48 = 3153936.
TEST(ToolbarFile, HexToColorReadsRedGreenBlue) {
    struct Case {
        const char* text;
        std::uint32_t red, green, blue;
    };
    // Blue comes from the end of the text: "FF" alone is pure blue, and in the eight digits of
    // "1020AB30" the AB is passed over, giving 16, 32, 48. An empty text is black, not an error.
    const Case cases[] = {{"FF00FF", 255, 0, 255}, {"FF", 0, 0, 255},   {"C0C0C0", 192, 192, 192},
                          {"102030", 16, 32, 48},  {"1020AB30", 16, 32, 48}, {"", 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HexToColor(c.text), c.red + 256 * c.green + 65536 * c.blue) << c.text;
}

TEST(ToolbarFile, ChildrenBecomeButtonsInOrder) {
    tallixp_test::ScopedPanelEnvironment env;
    const fs::path file = platform::DataDir() / "t.xml";
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before it is read. The children are called b, x and y on purpose: each becomes a button
    // whatever its tag.
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<bar folder=\"pics\">\n"
                           "<b name=\"Copy\" file=\"copy.png\" maskcolor=\"FF00FF\"/>\n"
                           "<x name=\"Print\" file=\"print.png\"/>\n<y file=\"none.png\"/>\n</bar>\n";
    const auto read = ReadToolbarFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Folder, "pics");
    ASSERT_EQ(read->Entries.size(), 3u);
    EXPECT_EQ(read->Entries[0].Name, "Copy");
    EXPECT_EQ(read->Entries[0].MaskColor, "FF00FF");
    EXPECT_EQ(read->Entries[1].File, "print.png");
    EXPECT_EQ(read->Entries[1].MaskColor, "");
    // A child without a name still takes its place, with an empty text for the missing attribute.
    EXPECT_EQ(read->Entries[2].Name, "");
    // Opening the stream again truncates the file, so only the broken text is left. Broken XML and
    // a missing file both read as no toolbar.
    std::ofstream(file) << "<bar folder=\"pics\"><b name=\"Copy\"";
    EXPECT_FALSE(ReadToolbarFile(file));
    EXPECT_FALSE(ReadToolbarFile(platform::DataDir() / "missing.xml"));
}

TEST(ToolbarFile, KeysMatchWithTheirCase) {
    EXPECT_EQ(ToolbarCommand("Print"), "mnuPrint");
    EXPECT_EQ(ToolbarCommand("print"), "");
    EXPECT_EQ(ToolbarCommand("xml"), "mnuXMLEditor");
    EXPECT_EQ(ToolbarCommand(""), "");
}

// The settings folder passed in is searched first, then the program's folder.
TEST(ToolbarFile, AnEmptySettingTakesTheDefaultSet) {
    tallixp_test::ScopedPanelEnvironment env;
    const fs::path own = platform::DataDir() / "Settings";
    fs::create_directories(own / "Toolbar");
    std::ofstream(own / "Toolbar" / "Mine.xml") << "<bar folder=\"x\"/>";
    EXPECT_EQ(FindToolbarFile(own.string(), "Mine.xml"), own / "Toolbar" / "Mine.xml");
    // The toolbar is not the skin's: no skin, whatever its name, brings a set of its own.
    EXPECT_EQ(FindToolbarFile(own.string(), ""), platform::ProgramDir() / "Toolbar" / skinkit::kDefaultToolbarFile);
    // Written only now: the lookup above needs the settings folder without a default set, so that
    // the program's folder answers. From here on the user's copy wins.
    std::ofstream(own / "Toolbar" / skinkit::kDefaultToolbarFile) << "<bar folder=\"x\"/>";
    EXPECT_EQ(FindToolbarFile(own.string(), ""), own / "Toolbar" / skinkit::kDefaultToolbarFile);
    // A name that would leave the toolbar folders is refused.
    EXPECT_EQ(FindToolbarFile(own.string(), "../Toolbar/Mine.xml"), fs::path());
    // A named set that is missing gives an empty path; it does not fall back to the default set,
    // which is present by now.
    EXPECT_EQ(FindToolbarFile(own.string(), "Nothing.xml"), fs::path());
}

TEST(ToolbarFile, EveryShippedToolbarMapsEveryKey) {
    for (const char* skin : {"VistaSkin", "Graphite", "Classic"}) {
        const fs::path file = fs::path(TALLIX_SOURCE_RESOURCES) / "Toolbar" / (std::string(skin) + ".xml");
        const auto read = ReadToolbarFile(file);
        // Ends the test at the first skin that cannot be read, since the result is dereferenced
        // below.
        ASSERT_TRUE(read) << skin;
        EXPECT_GE(read->Entries.size(), 15u) << skin;
        for (const ToolbarEntry& b : read->Entries) {
            EXPECT_NE(ToolbarCommand(b.Name), "") << skin << " " << b.Name;
            // The picture is looked for beside the toolbar file, in the folder its root element
            // names.
            EXPECT_TRUE(fs::is_regular_file(file.parent_path() / read->Folder / b.File)) << skin << " " << b.File;
        }
    }
}

// A button's picture stays in the toolbar file's folder: a folder or file that climbs out names
// that folder, which is no picture.
TEST(ToolbarFile, PicturesStayInTheToolbarFolder) {
    tallixp_test::ScopedPanelEnvironment env;
    const fs::path bar = platform::DataDir() / "Toolbar";
    fs::create_directories(bar / "pics");
    std::ofstream(bar / "pics" / "copy.png") << "x";
    const fs::path file = bar / "t.xml";
    // Joining an empty name adds the closing separator, so the refused cases must give the
    // folder's path with a separator at its end.
    const std::string folder = (bar / "").string();
    // A backslash counts as a separator, and an empty folder leaves the file to name the way. An
    // empty file gives the toolbar folder itself, not "pics" inside it.
    struct Case {
        const char* folder;
        const char* file;
        std::string path;
    } cases[] = {{"pics", "copy.png", (bar / "pics" / "copy.png").string()},
                 {"", "pics\\copy.png", (bar / "pics" / "copy.png").string()},
                 {"pics", "../../../etc/passwd", folder},
                 {"../../..", "etc/passwd", folder},
                 {"/etc", "passwd", folder},
                 {"pics", "", folder}};
    for (const Case& c : cases)
        EXPECT_EQ(skinkit::ToolbarPicturePath(file, {c.folder, {}}, {"Copy", c.file, ""}), c.path) << c.folder << " " << c.file;
}

// The XML editor's association with the desktop, written into a temporary home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "commonkit/registry/ProgramPaths.h"
#include "commonkit/registry/Registries.h"
#include "components/mathtools/xml/XmlAssociation.h"
#include "mathtools/MathToolsHome.h"
#include "support/ComponentHome.h"

namespace {

namespace fs = std::filesystem;
using mathtools::XmlAssociation;
using Result = XmlAssociation::Result;

// Checks how the XML editor registers itself for a file extension, first the text functions alone
// and then the whole of XmlAssociation on a temporary home. Add refuses a bad or unknown extension
// before writing; otherwise it updates the desktop entry, the MIME list, the open verb in the
// settings and the list file of extensions. Load reads that list file back for a later run. The
// fixture supplies the three file places and the lookup from extension to MIME type, so the user's
// own desktop is left alone. The last test derives the places from environment variables.
TEST(XmlAssociationText, ExtensionsAllowed) {
    // The accepted samples use letters, a digit, underscore, minus and plus. Dots, blanks, both
    // slashes, a letter outside ASCII, the semicolon and the percent sign are refused; the last
    // two have a meaning of their own in a desktop entry, as list separator and as the start of a
    // field code.
    const struct {
        const char* ext;
        bool ok;
    } cases[] = {{"xml", true},   {"X_M-L+2", true}, {"", false},     {".xml", false}, {"x ml", false},
                 {"../x", false}, {"x\\y", false},   {"xmlé", false}, {"x;y", false},  {"x%f", false}};
    for (const auto& c : cases) EXPECT_EQ(mathtools::IsValidExtension(c.ext), c.ok) << c.ext;
}

TEST(XmlAssociationText, ExecArgumentQuoted) {
    // Two layers of escaping apply. Quoting puts a backslash before a quote, dollar, backtick or
    // backslash, and the desktop file's string format then doubles each backslash. So a quote in
    // the path ends up behind two backslashes, and a single backslash becomes four. A percent sign
    // is doubled, or it would be read as a field code.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/mathtools", "\"/usr/bin/mathtools\""},
        {"/opt/my tools/mathtools", "\"/opt/my tools/mathtools\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"/a$b`c", "\"/a\\\\$b\\\\`c\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/100%/m", "\"/100%%/m\""},
    };
    for (const auto& c : cases) EXPECT_EQ(commonkit::DesktopExecArgument(c.path), c.exec) << c.path;
}

TEST(XmlAssociationText, MimeAppsKeepsWhatIsThere) {
    const std::string id = mathtools::kXmlDesktopId;
    // In order: an empty file gets the group; a file without the group gets it at the end after a
    // blank line; an existing group gets the new line after its last entry, before the blank line;
    // an existing line for the type keeps its program first and gains ours, with the missing
    // semicolon put in and the line ends turned to plain newlines; a line that already names ours
    // stays as it is.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Added Associations]\napplication/xml=tallix-xmleditor.desktop;\n"},
        {"[Default Applications]\ntext/html=firefox.desktop\n",
         "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\n"
         "application/xml=tallix-xmleditor.desktop;\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n\n[Removed Associations]\nx/y=z.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\napplication/xml=tallix-xmleditor.desktop;\n\n"
         "[Removed Associations]\nx/y=z.desktop;\n"},
        {"[Added Associations]\r\napplication/xml=kate.desktop\r\n",
         "[Added Associations]\napplication/xml=kate.desktop;tallix-xmleditor.desktop;\n"},
        {"[Added Associations]\napplication/xml=tallix-xmleditor.desktop;kate.desktop;\n",
         "[Added Associations]\napplication/xml=tallix-xmleditor.desktop;kate.desktop;\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(mathtools::AddedAssociation(c.before, "application/xml", id), c.after) << c.before;
}

TEST(XmlAssociationText, VerbCaptionByLanguageFile) {
    EXPECT_EQ(mathtools::VerbCaption("russian.lng"), "Открыть в редакторе XML-файлов");
    // The file name is compared by case, so the capital R falls back to the English caption.
    EXPECT_EQ(mathtools::VerbCaption("Russian.lng"), "Open in XML editor");
    EXPECT_EQ(mathtools::VerbCaption("english.lng"), "Open in XML editor");
}

class XmlAssociationTest : public ::testing::Test {
protected:
    // The folder is made in the initializer list because the settings and the places in the body
    // are built from it.
    XmlAssociationTest() : home(mathtools_test::FreshFolder("mathtools-assoc")) {
        settings = mathtools_test::HomeSettings(home, "english.lng");
        // These are just paths; neither the files nor their folders exist yet, so Add has to
        // create them.
        places = {home / "data/applications/tallix-xmleditor.desktop", home / "config/mimeapps.list",
                  home / "config/tallix/xml_ass.lst"};
        // The extension points to the class xmlfile, and the verb is written below that class. The
        // .svg extension gets no such entry, which the first test relies on.
        settings->SaveSettingString(commonkit::HKEY_CLASSES_ROOT, ".xml", "", "xmlfile");
    }
    ~XmlAssociationTest() override { fs::remove_all(home); }
    // Each call gives a new object on the same settings and files, which is how a test plays a
    // later run of the program. The type lookup is a fixed table, so the results do not depend on
    // the MIME types installed on the machine.
    XmlAssociation Make() {
        return XmlAssociation(*settings, places, "/opt/tallix/bin/mathtools", [](const std::string& ext) {
            static const std::map<std::string, std::string> types{{"xml", "application/xml"},
                                                                  {"svg", "image/svg+xml"},
                                                                  {"XML", "application/xml"}};
            const auto t = types.find(ext);
            // An empty text means the extension has no known type, which Add answers with
            // UnknownType.
            return t == types.end() ? std::string() : t->second;
        });
    }
    fs::path home;
    std::shared_ptr<commonkit::Registries> settings;
    mathtools::AssociationPlaces places;
};

TEST_F(XmlAssociationTest, WritesDesktopEntryMimeListVerbAndListFile) {
    auto a = Make();
    std::string detail;
    ASSERT_EQ(a.Add("xml", detail), Result::Added);
    ASSERT_EQ(a.Add("svg", detail), Result::Added);
    // The entry is written whole with the types of both calls, so the second Add must not lose
    // application/xml. In a desktop entry %f stands for one file; the verb's command in the
    // settings uses %1 for the same purpose.
    EXPECT_EQ(tallix_test::ReadFile(places.desktopEntry),
              "[Desktop Entry]\nType=Application\nName=Open in XML editor\nExec=\"/opt/tallix/bin/mathtools\" /x %f\n"
              "MimeType=application/xml;image/svg+xml;\nNoDisplay=true\nTerminal=false\n");
    EXPECT_EQ(tallix_test::ReadFile(places.mimeApps),
              "[Added Associations]\napplication/xml=tallix-xmleditor.desktop;\nimage/svg+xml=tallix-xmleditor.desktop;\n");
    // The extensions are separated by line breaks, with none after the last.
    EXPECT_EQ(tallix_test::ReadFile(places.listFile), "xml\r\nsvg");
    using commonkit::HKEY_CLASSES_ROOT;
    EXPECT_EQ(settings->GetSettingString(HKEY_CLASSES_ROOT, "xmlfile\\shell\\TP_xml_editor", ""), "Open in XML editor");
    EXPECT_EQ(settings->GetSettingString(HKEY_CLASSES_ROOT, "xmlfile\\shell\\TP_xml_editor\\command", ""),
              "\"/opt/tallix/bin/mathtools\" /x %1");
    // .svg names no type here: nothing is written at the top of the classes root.
    EXPECT_EQ(settings->GetSettingString(HKEY_CLASSES_ROOT, "\\shell\\TP_xml_editor", "", "none"), "none");

    // A second dialog of a later run reads the list back, in order.
    commonkit::StringList later;
    auto b = Make();
    // The list has to be handed over before Load, which fills it; the object writes to the same
    // list afterwards.
    b.UseList(later);
    b.Load();
    ASSERT_EQ(later.Count(), 2u);
    EXPECT_EQ(later.Item(1), "xml");
    EXPECT_EQ(later.Item(2), "svg");
    // The same extension again: listed twice, the files written the same.
    ASSERT_EQ(b.Add("xml", detail), Result::Added);
    EXPECT_EQ(tallix_test::ReadFile(places.listFile), "xml\r\nsvg\r\nxml");
    EXPECT_NE(tallix_test::ReadFile(places.mimeApps).find("application/xml=tallix-xmleditor.desktop;\n"), std::string::npos);
    // If the program had been added a second time, its name would directly follow itself after a
    // semicolon, which is the text searched for here.
    EXPECT_EQ(tallix_test::ReadFile(places.mimeApps).find("tallix-xmleditor.desktop;tallix"), std::string::npos);
}

TEST_F(XmlAssociationTest, RefusedExtensionsWriteNothing) {
    // One object serves all the rows, so the empty list at the end shows that none of the refusals
    // left an entry behind.
    auto a = Make();
    const struct {
        const char* ext;
        Result result;
    } cases[] = {{"", Result::Empty},
                 {".xml", Result::BadExtension},
                 {"../../x", Result::BadExtension},
                 {"a b", Result::BadExtension},
                 {"unknownext", Result::UnknownType}};
    for (const auto& c : cases) {
        std::string detail;
        EXPECT_EQ(a.Add(c.ext, detail), c.result) << c.ext;
    }
    EXPECT_FALSE(fs::exists(places.desktopEntry));
    EXPECT_FALSE(fs::exists(places.mimeApps));
    EXPECT_FALSE(fs::exists(places.listFile));
    EXPECT_EQ(a.List().Count(), 0u);
}

TEST_F(XmlAssociationTest, RussianCaptionForTheRussianFile) {
    // Replaces the English choice made by the fixture, and has to come before Add, which takes the
    // caption from the language file's name.
    settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                "russian.lng");
    auto a = Make();
    std::string detail;
    ASSERT_EQ(a.Add("xml", detail), Result::Added);
    EXPECT_NE(tallix_test::ReadFile(places.desktopEntry).find("Name=Открыть в редакторе XML-файлов\n"), std::string::npos);
}

TEST_F(XmlAssociationTest, EmptyListFileGivesEmptyList) {
    fs::create_directories(places.listFile.parent_path());
    // Opening the stream is enough to create the file, with nothing in it.
    std::ofstream(places.listFile, std::ios::binary).flush();
    auto a = Make();
    // An entry that is not in the file, to show that Load replaces the list and does not add to
    // it. With the file missing, as in the next test, the list is left as it was.
    a.List().Add("from this run");
    a.Load();
    EXPECT_EQ(a.List().Count(), 0u);
}

TEST_F(XmlAssociationTest, MissingListFileKeepsThisRunsList) {
    auto a = Make();
    a.List().Add("xml");
    a.Load();
    EXPECT_EQ(a.List().Count(), 1u);
}

// Restores the variables it names when the test ends.
class SavedEnvironment {
public:
    // The name pointers are kept until the destructor, so the names must live that long; string
    // literals do.
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            // The value is copied, since a later setenv may make the pointer from getenv invalid.
            // A variable that was not set is remembered as nullopt, apart from one set to an empty
            // text.
            saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~SavedEnvironment() {
        for (const auto& [n, v] : saved_) {
            if (v) ::setenv(n, v->c_str(), 1);
            else ::unsetenv(n);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(XmlAssociationPlaces, FromTheEnvironment) {
    // Must come before the first setenv, or it would save the test's own values. Its destructor
    // also runs when a check fails, so later tests in this process see the real environment.
    SavedEnvironment keep({"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"});
    ::setenv("XDG_DATA_HOME", "/tmp/d", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/c", 1);
    auto p = mathtools::UserAssociationPlaces();
    EXPECT_EQ(p.desktopEntry, "/tmp/d/applications/tallix-xmleditor.desktop");
    EXPECT_EQ(p.mimeApps, "/tmp/c/mimeapps.list");
    EXPECT_EQ(p.listFile, "/tmp/c/tallix/xml_ass.lst");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/u", 1);
    // Both fallbacks are tried at once: a variable that is not set, and one with a relative path,
    // which is ignored as if it were not set. Each then gives the usual folder below HOME.
    p = mathtools::UserAssociationPlaces();
    EXPECT_EQ(p.desktopEntry, "/home/u/.local/share/applications/tallix-xmleditor.desktop");
    EXPECT_EQ(p.mimeApps, "/home/u/.config/mimeapps.list");
}

}  // namespace

/*
 * Checks the small helpers and system queries, mostly with fixed inputs and tables of expected
 * answers. Version naming is tested first as a pure function of its numbers and then through OS,
 * whose record comes from a replaceable reader shared by all OS objects. Folder lookup gets its
 * environment as a plain structure, so those cases do not depend on the user running them. The
 * user and computer checks do ask the real machine and therefore expect little more than an
 * answer.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "winbridge/Enums.h"
#include "winbridge/Miscellaneous.h"
#include "winbridge/SystemInfo.h"

using namespace winbridge;

TEST(Helpers, WordsAndLarger) {
    EXPECT_EQ(LargerOf(3, 3), 3);
    EXPECT_EQ(LargerOf(-1, -5), -1);
    EXPECT_EQ(LargerOf(2, 7), 7);
    // The halves are signed 16-bit values: 0xFFFF reads as -1, and 0x00017FFF loses its upper half
    // and gives 0x7FFF.
    EXPECT_EQ(LoWord(0x0000FFFF), -1);
    EXPECT_EQ(LoWord(0x00017FFF), 0x7FFF);
    EXPECT_EQ(HiWord(static_cast<std::int32_t>(0xFFFF0000u)), -1);
    EXPECT_EQ(HiWord(0x00010000), 1);
    // The first argument becomes the high half and the second the low half. The second is masked
    // to 16 bits, so 70000 becomes 4464 and does not spill into the 210 above it.
    EXPECT_EQ(MakeLong(1, 0xFFFF), 0x0001FFFF);
    EXPECT_EQ(MakeLong(210, 70000), (210 << 16) | (70000 & 0xFFFF));
}

TEST(Helpers, TextBeforeAndAfterTab) {
    struct Case {
        std::string text, delimiter, before;
    };
    // The part before the delimiter is trimmed at both ends, and a text without the delimiter
    // gives an empty result. The delimiter is matched without regard to case. The last case needs
    // its length of 9, six characters and three nulls, as the string would otherwise end at the
    // first null.
    const Case cases[] = {
        {"  File\tCtrl+O", "\t", "File"},
        {"File", "\t", ""},
        {"\tCtrl+O", "\t", ""},
        {"Open FILE here", "file", "Open"},
        {std::string("name  \0\0\0", 9), std::string(1, '\0'), "name"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextBefore(c.text, c.delimiter), c.before) << c.text;
    // This helper differs from TextBefore: it stops at the first null, returns the whole text when
    // there is no tab, and keeps the spaces around the result.
    EXPECT_EQ(TextAfterTab(std::string("Open\tCtrl+O\0\0\0", 14)), "Ctrl+O");
    EXPECT_EQ(TextAfterTab(std::string("Open\0junk", 9)), "Open");
    EXPECT_EQ(TextAfterTab("Open\t Ctrl+O "), " Ctrl+O ");
}

TEST(Helpers, ColourParts) {
    const auto c = RGB(249, 248, 247);
    EXPECT_EQ(RedOf(c), 249);
    EXPECT_EQ(GreenOf(c), 248);
    EXPECT_EQ(BlueOf(c), 247);
}

TEST(Enums, ValuesOfTheTypeLibrary) {
    EXPECT_EQ(static_cast<int>(MENU_THEME::MENU_THEME_AUTO), -1);
    EXPECT_EQ(static_cast<int>(OPERATING_SYSTEM::WINDOWS7), 10);
    // Despite SLIDE in its name, this value has only the activate and blend bits.
    EXPECT_EQ(static_cast<std::uint32_t>(ANIMATION::ACTIVATE_SLIDE_FADE_TRANSITION),
              animation::kActivate | animation::kBlend);
    EXPECT_EQ(static_cast<std::uint32_t>(ANIMATION::DEACTIVATE_SLIDE_SHRINK_TO_CENTER),
              animation::kHide | animation::kSlide | animation::kCenter);
    EXPECT_EQ(static_cast<std::uint32_t>(ANIMATION::ACTIVATE_SLIDE_EXPAND_FROM_BOTTOM_RIGHT),
              animation::kActivate | animation::kSlide | animation::kHorizontalNegative | animation::kVerticalNegative);
    EXPECT_EQ(static_cast<int>(TRAY_MESSAGEICON::EXCL), 3);
    EXPECT_EQ(static_cast<std::uint32_t>(MOUSEMESSAGES::MIDDLEBUTTONDOUBLECLICK), 521u);
    EXPECT_EQ(static_cast<int>(SHUTDOWN_ACTION::POWEROFF), 8);
}

TEST(OSName, WindowsVersionTable) {
    struct Case {
        int major, minor, platform;
        OPERATING_SYSTEM name;
    };
    using O = OPERATING_SYSTEM;
    // A name needs an exact match of all three numbers. Version 4.0 is NT 4.0 on platform 2 but
    // Windows 95 on platform 1, and versions between or after the listed ones, such as 5.2 or
    // 10.0, stay unknown.
    const Case cases[] = {
        {3, 51, 2, O::WINDOWSNT351}, {3, 50, 2, O::UNKNOWN},   {4, 0, 2, O::WINDOWSNT400}, {4, 0, 1, O::WINDOWS95},
        {4, 10, 1, O::WINDOWS98},    {4, 90, 1, O::WINDOWSME}, {4, 3, 1, O::UNKNOWN},      {5, 0, 2, O::WINDOWS2000},
        {5, 1, 2, O::WINDOWSXP},     {5, 2, 2, O::UNKNOWN},    {6, 0, 2, O::WINDOWSVISTA}, {6, 1, 2, O::WINDOWS7},
        {6, 2, 2, O::UNKNOWN},       {10, 0, 2, O::UNKNOWN},   {0, 0, 0, O::UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OSNameOf(c.major, c.minor, c.platform), c.name) << c.major << "." << c.minor << "/" << c.platform;
}

TEST(OSName, OnlyAWindowsRecordHasAName) {
    VersionRecord xp;
    xp.Major = 5;
    xp.Minor = 1;
    xp.PlatformId = 2;
    xp.ServicePack = "Service Pack 3";
    xp.Windows = true;
    // The reader refers to the local record, so it must be replaced before the test returns. The
    // previous reader is kept for that.
    auto old = OS::SetReader([&] { return xp; });
    OS os;
    EXPECT_EQ(os.Name(), OPERATING_SYSTEM::WINDOWSXP);
    EXPECT_TRUE(os.isServicePackInstalled());
    // The kernel's 6.1 is no Windows 7.
    OS::SetReader([] { return KernelVersionRecord("6.1.0-18-amd64"); });
    // The same OS object now gives new answers, so it must not hold on to values from the earlier
    // reader.
    EXPECT_EQ(os.Name(), OPERATING_SYSTEM::UNKNOWN);
    EXPECT_EQ(os.Major(), 6);
    EXPECT_EQ(os.Minor(), 1);
    // Build is the third dotted part, 0 here; the 18 after the hyphen is not taken for it.
    EXPECT_EQ(os.Build(), 0);
    EXPECT_FALSE(os.isServicePackInstalled());
    // With the former reader back, the last two checks use the real machine. They expect a version
    // number but none of the Windows names.
    OS::SetReader(std::move(old));
    EXPECT_EQ(os.Name(), OPERATING_SYSTEM::UNKNOWN);
    EXPECT_GT(os.Major(), 0);
}

TEST(OSName, KernelReleaseParts) {
    const auto r = KernelVersionRecord("5.10.209-rt");
    EXPECT_EQ(r.Major, 5);
    EXPECT_EQ(r.Minor, 10);
    EXPECT_EQ(r.Build, 209);
    EXPECT_FALSE(r.Windows);
    // An empty release gives zeros instead of an error.
    EXPECT_EQ(KernelVersionRecord("").Major, 0);
}

TEST(Guid, RegistryFormAndFreshValues) {
    // Short parts are padded with zeros, so 0x1 becomes 0001. The first two of the eight bytes
    // form the fourth group and the other six the last.
    EXPECT_EQ(FormatGuid(0xABCD, 0x1, 0xBEEF, {0xDE, 0xAD, 0x00, 0x01, 0x02, 0x03, 0x04, 0xFF}),
              "{0000ABCD-0001-BEEF-DEAD-0001020304FF}");
    GUID g;
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        const auto text = g.Generate();
        // 32 hex digits, four hyphens and two braces make 38 characters.
        EXPECT_EQ(text.size(), 38u);
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UserFolders, LinuxCounterparts) {
    FolderEnvironment env;
    env.Home = "/home/ann";
    // The sample holds a comment line to skip, a $HOME to expand, a carriage return that must not
    // end up in the path, and an absolute path to take as it is.
    env.UserDirs = "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\r\nXDG_DESKTOP_DIR=\"/srv/desk\"\n";
    struct Case {
        UserFolder folder;
        const char* path;
    };
    // Pictures has no entry in the sample and falls back to a folder under the home directory.
    // Folders with no Linux counterpart give an empty path, which callers have to expect.
    const Case cases[] = {
        {UserFolder::MyDocuments, "/home/ann/Dokumente"},
        {UserFolder::Desktop, "/srv/desk"},
        {UserFolder::MyPictures, "/home/ann/Pictures"},
        {UserFolder::ApplicationData, "/home/ann/.local/share"},
        {UserFolder::Programs, "/home/ann/.local/share/applications"},
        {UserFolder::StartMenu, "/home/ann/.local/share/applications"},
        {UserFolder::Fonts, "/home/ann/.local/share/fonts"},
        {UserFolder::StartUp, "/home/ann/.config/autostart"},
        {UserFolder::TemporaryInternetFiles, "/home/ann/.cache"},
        {UserFolder::WindowsDirectory, ""},
        {UserFolder::SystemDirectory, ""},
        {UserFolder::RecycleBin, ""},
        {UserFolder::SendTo, ""},
        {UserFolder::Cookies, ""},
        {UserFolder::ProgramFiles, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LinuxFolderOf(c.folder, env), c.path) << static_cast<int>(c.folder);
    // A data or cache directory that is set replaces the default under the home directory, and the
    // subfolder is still added: /data becomes /data/fonts.
    env.DataHome = "/data";
    env.CacheHome = "/tmp/c";
    EXPECT_EQ(LinuxFolderOf(UserFolder::Fonts, env), "/data/fonts");
    EXPECT_EQ(LinuxFolderOf(UserFolder::TemporaryInternetFiles, env), "/tmp/c");
}

TEST(SystemInfo, UserAndComputerAnswer) {
    User u;
    EXPECT_FALSE(u.Name().empty());
    EXPECT_FALSE(u.CurrentDirectory().empty());
    EXPECT_EQ(u.WindowsDirectory(), "");
    Computer c;
    EXPECT_FALSE(c.Name().empty());
    // A computer made directly: its drive has no System, and shutting down does nothing.
    EXPECT_EQ(c.CD(), c.CD());
    EXPECT_EQ(c.CD()->System(), nullptr);
    c.ShutDown();
    // The device does not exist, so no real drive moves. There is nothing to compare; the calls
    // only have to return without throwing.
    c.CD()->Device = "/nonexistent/cdrom";
    c.CD()->openDoor();
    c.CD()->closeDoor();
    Project p;
    EXPECT_FALSE(p.WorkingInIDE(12345));
}

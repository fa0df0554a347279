/*
 * Checks the text form of a settings hive and the store that keeps hives in files. The first tests
 * pass SettingsKey trees through FormatHive and ParseHive in memory; the later ones run
 * SettingsStore on real files under a TempHome, which must be made before the store and outlive it
 * because the folders come from environment variables. Other writers and readers are forked
 * children that report by exit status, since a check failing in a child would not reach the
 * parent's results. LogRecorder shows what the store reported, and the files are also read
 * directly to compare them with what the store says.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsHive.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Points TALLIX_HOME (and, when asked, TALLIX_PROGRAM_DIR) at fresh temporary folders.
class TempHome {
public:
    // Only the outer folder is created. The home folder inside it is merely named, so a test that
    // needs it before the first write of a store has to create it.
    TempHome() {
        std::string tmpl = (fs::temp_directory_path() / "tallix-settings-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        Save("TALLIX_HOME", home_);
        Save("TALLIX_PROGRAM_DIR", program_);
        ::setenv("TALLIX_HOME", (dir_ / "home").c_str(), 1);
    }
    // Puts both variables back even if the test never set the program folder, so no later test
    // sees a folder that is about to be deleted.
    ~TempHome() {
        Restore("TALLIX_HOME", home_);
        Restore("TALLIX_PROGRAM_DIR", program_);
        std::error_code ec;
        // A test may have left the home folder read-only, and then the entries in it could not be
        // deleted. The error code keeps a missing folder from throwing out of the destructor.
        fs::permissions(Home(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path Home() const { return dir_ / "home"; }
    // A program folder of the test's own, holding the given machine hive.
    fs::path UseProgramDir(const std::string& machineHive) {
        // The hive is in place before the variable points to it. The variable then stays set until
        // the destructor restores it, so this is called before the store under test is made.
        fs::path p = dir_ / "program";
        fs::create_directories(p);
        EXPECT_TRUE(WriteFileAtomic(p / "HKEY_LOCAL_MACHINE.reg", machineHive));
        ::setenv("TALLIX_PROGRAM_DIR", p.c_str(), 1);
        return p;
    }

private:
    // The flag tells a variable that was not set from one set to an empty string; the first has to
    // be unset again, the second set to "".
    struct Saved {
        bool set = false;
        std::string value;
    };
    // The value is copied into a string because the pointer getenv gives may no longer hold once
    // setenv changes the same variable.
    static void Save(const char* name, Saved& s) {
        if (const char* v = std::getenv(name)) s = {true, v};
    }
    static void Restore(const char* name, const Saved& s) {
        if (s.set)
            ::setenv(name, s.value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    fs::path dir_;
    Saved home_, program_;
};

std::string Text(const std::optional<SettingsValue>& v) { return v ? v->data : "<none>"; }

// A file that cannot be read gives the same "<missing>" as one that is not there; tests that care
// about the difference check existence themselves.
std::string FileText(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// The folder must exist, because the directory iterator throws otherwise.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            out.push_back(e.path());
    return out;
}

// Runs `body` in a child process and gives its exit status (0 = all its checks held).
template <class F>
int InChild(F body) {
    // The child works on a copy of the parent's memory. It leaves by _exit, so it neither runs the
    // test program's exit handlers nor flushes output buffers it inherited.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; 100 stands for that and lies outside the codes
    // the bodies here return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace

// ---- the text form -------------------------------------------------------------------------

TEST(SettingsHive, FormatsAndParsesEveryKindOfValue) {
    // The tree holds one value for each awkward case of the text form. Some are then looked for in
    // the text itself, and the comparison after the parse covers the rest.
    SettingsKey root("HKEY_CURRENT_USER");
    SettingsKey& pro =
        root.SubKeyOrCreate("Software").SubKeyOrCreate("Tallix").SubKeyOrCreate("Pro");
    // The value with an empty name is the key's default value and is written as @ instead of a
    // quoted name. Backslashes and quotes in its data are escaped.
    pro.SetValue("", kSettingsString, "C:\\Tallix \"Pro\"");
    pro.SetValue("Empty", kSettingsString, "");
    pro.SetValue("Язык", kSettingsString, "Русский");
    // The explicit length 6 counts a, CR, LF, b, NUL and c. Without it the string would end at the
    // NUL and the case would lose its point.
    pro.SetValue("Multi\"line", kSettingsString, std::string("a\r\nb\0c", 6));
    // Numbers are four bytes, lowest first: 0a 00 00 00 is 10 and is written as dword:0000000a.
    pro.SetValue("Count", kSettingsNumber, std::string("\x0a\0\0\0", 4));
    // One byte is too short for a dword, so the value is written as raw bytes with its type
    // number, hex(4):01, and keeps both type and length.
    pro.SetValue("Short", kSettingsNumber, std::string("\x01", 1));
    // A hundred bytes take about 300 characters as hex pairs with commas, so this value has to be
    // split over continued lines to stay within the limit checked below.
    pro.SetValue("Bytes", kSettingsBinary, std::string(100, '\xfe'));
    pro.SetValue("NoBytes", kSettingsBinary, "");
    pro.SetValue("Expand", 2, std::string("%P%\0", 4));
    pro.SetValue("Latin1", kSettingsString, "\xe9t\xe9");  // not UTF-8: kept as bytes
    // A key without values or sub-keys needs a header line of its own, or it would vanish when the
    // text is read back.
    root.SubKeyOrCreate("Software").SubKeyOrCreate("Empty key");

    std::string text = FormatHive(root, "HKEY_CURRENT_USER");
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tallix\\Pro]\r\n"
                        "@=\"C:\\\\Tallix \\\"Pro\\\"\"\r\n"
                        "\"Empty\"=\"\"\r\n"
                        "\"Язык\"=\"Русский\"\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Count\"=dword:0000000a\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"Short\"=hex(4):01\r\n"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Empty key]\r\n"), std::string::npos);
    // Measures each line in bytes without its CR LF; adding 2 steps over the pair to the start of
    // the next line.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        EXPECT_LE(end - start, 80u) << "lines stay short: " << text.substr(start, end - start);
    EXPECT_EQ(text.find('\n', 0) - 1, text.find('\r', 0)) << "CR LF line ends";

    std::string error;
    auto back = ParseHive(text, "HKEY_CURRENT_USER", &error);
    ASSERT_TRUE(back) << error;
    // Compares whole trees, so a value lost, retyped or cut short anywhere fails here even if no
    // text check above names it.
    EXPECT_EQ(*back, root);
}

TEST(SettingsHive, AcceptsOtherLineEndsHeadersAndEncodings) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each row has the same content, value v with x under key A, in another spelling. In the last
    // row the backslash continues the bytes on the next line, whose leading spaces do not count;
    // 78 is the code of x.
    const Case cases[] = {
        {"LF", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"v\"=\"x\"\n"},
        {"CR", "Windows Registry Editor Version 5.00\r\r[HKEY_CURRENT_USER\\A]\r\"v\"=\"x\"\r"},
        {"BOM and comment",
         "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n; note\r\n[HKEY_CURRENT_USER\\A]\r\n"
         "\"v\"=\"x\"\r\n"},
        {"REGEDIT4, root case", "REGEDIT4\r\n\r\n[hkey_current_user\\A]\r\n\"v\" = \"x\"\r\n"},
        {"continued bytes",
         "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n"
         "\"v\"=hex(1):78,\\\r\n  00\r\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto hive = ParseHive(c.text, "HKEY_CURRENT_USER", &error);
        ASSERT_TRUE(hive) << c.what << ": " << error;
        // The key was written as A and the value as v, so these lookups also show that a parsed
        // tree ignores case.
        const SettingsKey* a = hive->FindSubKey("a");
        ASSERT_NE(a, nullptr) << c.what;
        ASSERT_NE(a->FindValue("V"), nullptr) << c.what;
        // Only the first byte is compared, because the row with hex bytes spells out a 00 after
        // the x.
        EXPECT_EQ(a->FindValue("V")->data.substr(0, 1), "x") << c.what;
    }
    // Empty or blank text is a valid hive with nothing in it, so no header is demanded here, while
    // other text without one is refused.
    EXPECT_TRUE(ParseHive("", "HKEY_CURRENT_USER"));
    EXPECT_TRUE(ParseHive(" \r\n\r\n", "HKEY_CURRENT_USER"));

    // A hand-edited file saved in Windows-1251 still opens.
    auto cp1251 =
        ParseHive("REGEDIT4\r\n[HKEY_CURRENT_USER\\\xCA\xEB\xFE\xF7]\r\n@=\"\xA8\xEB\xEA\xE0\"\r\n",
                  "HKEY_CURRENT_USER");
    // These bytes are not valid UTF-8, so they have to be converted before names can be compared.
    // The lookup uses a small first letter and the stored name keeps its capital.
    ASSERT_TRUE(cp1251);
    const SettingsKey* key = cp1251->FindSubKey("ключ");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Name(), "Ключ");
    EXPECT_EQ(key->FindValue("")->data, "Ёлка");
}

// Many sibling keys in no order, some named again in another case and some reopened after
// others: the parse gives the tree that adding them one by one gives.
TEST(SettingsHive, ManySiblingKeysInAnyOrderMergeAsTheyWouldOneByOne) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    SettingsKey expected("HKEY_CURRENT_USER");
    constexpr int kKeys = 300;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kKeys; ++i) {
            // 37 and 300 share no factor, so i from 0 to 299 meets every k once, in a scattered
            // order: 0, 37, 74 and so on to 296, then 33.
            const int k = (i * 37) % kKeys;
            // The second pass names every third key in lower case and gives it a new value and a
            // sub-key; the first spelling of a name is the one kept.
            if (pass == 1 && k % 3 != 0) continue;
            const std::string name = (pass == 0 ? "Key" : "key") + std::to_string(k);
            // The pass is part of the value, so an overwrite shows: key 3 first gets "3" and in
            // the second pass "1003".
            const std::string value = std::to_string(pass * 1000 + k);
            text += "[HKEY_CURRENT_USER\\Many\\" + name + "]\r\n\"v\"=\"" + value + "\"\r\n";
            // The expected tree is built by the same steps in the same order as the text, so both
            // meet each name first in the same spelling.
            SettingsKey& key = expected.SubKeyOrCreate("Many").SubKeyOrCreate(name);
            key.SetValue("v", kSettingsString, value);
            if (pass == 1) {
                text += "[HKEY_CURRENT_USER\\Many\\" + name + "\\Sub]\r\n\"w\"=\"1\"\r\n";
                key.SubKeyOrCreate("Sub").SetValue("w", kSettingsString, "1");
            }
        }
    }
    std::string error;
    auto parsed = ParseHive(text, "HKEY_CURRENT_USER", &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_NE(parsed->FindSubKey("many"), nullptr);
    // The second pass names 100 keys again in lower case. A count of still 300 shows that they
    // were merged and not added beside the first ones.
    EXPECT_EQ(parsed->FindSubKey("many")->SubKeys().size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(*parsed, expected);
}

TEST(SettingsHive, RejectsDamagedText) {
    const std::string head = "Windows Registry Editor Version 5.00\r\n";
    struct Case {
        std::string text;
        const char* line;
    };
    // Besides broken syntax the rows hold well-formed text that does not belong in this hive: a
    // key of another root, a dword of nine digits, and the forms that delete a value or a key when
    // a file is imported. A continued line with nothing after it is reported at the line where its
    // value stands.
    const Case cases[] = {
        {"garbage\r\n", "line 1"},
        {"\x01\x02\x03\x04", "line 1"},
        {head + "\"v\"=\"x\"\r\n", "line 2"},
        {head + "[HKEY_CURRENT_USER\\A\r\n", "line 2"},
        {head + "[HKEY_LOCAL_MACHINE\\A]\r\n", "line 2"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"unclosed\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\nv=\"x\"\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=dword:123456789\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=dword:xyz\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:1,2\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex(zz):01\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:01,\\\r\n", "line 3"},
        {head + "[HKEY_CURRENT_USER\\A]\r\n\"v\"=-\r\n", "line 3"},
        {head + "[-HKEY_CURRENT_USER\\A]\r\n", "line 2"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseHive(c.text, "HKEY_CURRENT_USER", &error)) << c.text;
        // The message has to begin with the line number, so a row refused for a reason on some
        // other line fails too.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(SettingsHive, NamesIgnoreCaseButKeepIt) {
    SettingsKey root("HKEY_CURRENT_USER");
    root.SubKeyOrCreate("Software").SetValue("TypeNum", kSettingsString, "1");
    // The second spelling finds the existing key and value: the data becomes 2, while both names
    // stay as first written.
    root.SubKeyOrCreate("SOFTWARE").SetValue("TYPENUM", kSettingsString, "2");
    ASSERT_EQ(root.SubKeys().size(), 1u);
    EXPECT_EQ(root.SubKeys()[0].Name(), "Software");
    ASSERT_EQ(root.SubKeys()[0].Values().size(), 1u);
    EXPECT_EQ(root.SubKeys()[0].Values()[0].name, "TypeNum");
    EXPECT_EQ(root.SubKeys()[0].Values()[0].data, "2");

    EXPECT_TRUE(SettingsNamesEqual("Настройки", "НАСТРОЙКИ"));
    EXPECT_TRUE(SettingsNamesEqual("ёж", "ЁЖ"));
    EXPECT_TRUE(SettingsNamesEqual("Café", "CAFÉ"));
    // Only case is ignored; a trailing space still makes another name.
    EXPECT_FALSE(SettingsNamesEqual("Pro", "Pro "));

    // Sub-keys come out sorted by their upper-cased names, whatever order they were made in.
    SettingsKey k("x");
    // The underscore (5F) sorts after B (42) but before b (62), so _c after b shows that
    // upper-cased names are compared. With lower-cased names _c would come first.
    for (const char* n : {"b", "_c", "A", "Я", "a1"}) k.SubKeyOrCreate(n);
    std::vector<std::string> names;
    for (const auto& s : k.SubKeys()) names.push_back(s.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a1", "b", "_c", "Я"}));
}

// ---- the store -----------------------------------------------------------------------------

TEST(SettingsStore, KeepsValuesInTheUsersHiveFile) {
    TempHome home;
    {
        // The inner scope ends this store before the checks, so whatever is found afterwards came
        // from the files.
        SettingsStore store;
        EXPECT_TRUE(store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "DevCount",
                                   kSettingsString, "100"));
        EXPECT_TRUE(store.SetValue(kClassesRoot, ".num", "", kSettingsString, "Tallix.Number"));
        EXPECT_TRUE(store.CreateKey(kCurrentUser, "Software\\Tallix\\Empty"));
    }
    EXPECT_EQ(SettingsStore().WritePath(kCurrentUser), home.Home() / "HKEY_CURRENT_USER.reg");
    EXPECT_NE(FileText(home.Home() / "HKEY_CURRENT_USER.reg")
                  .find("[HKEY_CURRENT_USER\\Software\\Tallix\\Pro]\r\n\"DevCount\"=\"100\"\r\n"),
              std::string::npos);
    EXPECT_NE(FileText(home.Home() / "HKEY_CLASSES_ROOT.reg").find("[HKEY_CLASSES_ROOT\\.num]"),
              std::string::npos);

    // A new store has nothing in memory and must take everything from disk. It asks in other case
    // to show that names read from a file are matched the same way.
    SettingsStore fresh;
    EXPECT_EQ(Text(fresh.GetValue(kCurrentUser, "software\\TALLIX\\pro", "devcount")), "100");
    EXPECT_TRUE(fresh.KeyExists(kCurrentUser, "Software\\Tallix\\Empty"));
    // A leading, a doubled and a trailing backslash make no empty key names; the path means
    // Software\Tallix.
    EXPECT_TRUE(fresh.KeyExists(kCurrentUser, "\\Software\\\\Tallix\\"));
    EXPECT_FALSE(fresh.KeyExists(kCurrentUser, "Software\\Other"));
    EXPECT_EQ(fresh.SubKeyNames(kCurrentUser, "Software\\Tallix"),
              (std::vector<std::string>{"Empty", "Pro"}));
}

TEST(SettingsStore, RefusesWhatItCannotStoreAndSaysSo) {
    TempHome home;
    LogRecorder log;
    SettingsStore store;
    ASSERT_TRUE(store.SetValue(kCurrentUser, "A\\B", "v", kSettingsString, "1"));
    // Taken after the one good write, to show later that no refused call touched the file.
    const std::string before = FileText(home.Home() / "HKEY_CURRENT_USER.reg");

    EXPECT_FALSE(store.SetValue(0x80000003u, "A", "v", kSettingsString, "1"));
    EXPECT_TRUE(log.Contains("unknown root 0x80000003"));
    EXPECT_FALSE(store.GetValue(0x80000003u, "A", "v"));
    // A line break in a name would break the line-based text form, so such names are refused for
    // values and keys alike.
    EXPECT_FALSE(store.SetValue(kCurrentUser, "A", "two\nlines", kSettingsString, "1"));
    EXPECT_FALSE(store.CreateKey(kCurrentUser, "A\\bad\rname"));
    // A holds the sub-key B, and deletion does not take a whole branch. The empty path below is
    // the root itself, which cannot be deleted either.
    EXPECT_FALSE(store.DeleteKey(kCurrentUser, "A"));
    EXPECT_TRUE(log.Contains("still has sub-keys"));
    EXPECT_FALSE(store.DeleteKey(kCurrentUser, ""));
    // Six calls were refused, but the count leaves room for one entry for each of the five changes
    // and none for the read of the unknown root.
    EXPECT_EQ(log.Entries().size(), 5u);
    EXPECT_EQ(FileText(home.Home() / "HKEY_CURRENT_USER.reg"), before);

    log.Clear();
    // Deleting what is not there counts as done and logs nothing. A\B still holds a value when it
    // is deleted, since only sub-keys stand in the way.
    EXPECT_TRUE(store.DeleteKey(kCurrentUser, "A\\Missing"));
    EXPECT_TRUE(store.DeleteValue(kCurrentUser, "A\\B", "missing"));
    EXPECT_TRUE(store.DeleteKey(kCurrentUser, "A\\B"));
    EXPECT_FALSE(store.KeyExists(kCurrentUser, "A\\B"));
    EXPECT_TRUE(store.KeyExists(kCurrentUser, "A"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SettingsStore, ReaderSeesEveryWriteOfAnotherProcess) {
    TempHome home;
    SettingsStore reader;
    // Same-sized values written in quick succession: the file's size and times may not change
    // between two of them, yet the reader must never keep an old value.
    for (int i = 0; i < 20; ++i) {
        // Adding 10 keeps the number at two digits, from value-10 to value-29, so every value has
        // the same length.
        std::string value = "value-" + std::to_string(10 + i);
        int status = InChild([&] {
            SettingsStore writer;
            return writer.SetValue(kCurrentUser, "Software\\Tallix", "Shared", kSettingsString,
                                   value)
                       ? 0
                       : 1;
        });
        ASSERT_EQ(status, 0);
        // The same reader object is asked each round, so it has a chance to answer from what it
        // loaded the round before.
        ASSERT_EQ(Text(reader.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), value);
    }
    // And the other way round: a child sees what this process wrote.
    ASSERT_TRUE(reader.SetValue(kCurrentUser, "Software\\Tallix", "Back", kSettingsString, "b"));
    EXPECT_EQ(InChild([] {
                  SettingsStore other;
                  return Text(other.GetValue(kCurrentUser, "Software\\Tallix", "Back")) == "b" ? 0
                                                                                               : 1;
              }),
              0);
}

// A start holds reads: each hive file is read once for all its values. What the program writes
// meanwhile is read back at once and reaches other processes; what another process writes is kept
// by the program's next write, read once the hold ends, and read by the next start.
TEST(SettingsStore, HeldReadsMissAndLoseNoWrite) {
    TempHome home;
    auto writeShared = [](const std::string& value) {
        return InChild([&] {
            SettingsStore writer;
            return writer.SetValue(kCurrentUser, "Software\\Tallix", "Shared", kSettingsString, value) ? 0 : 1;
        });
    };
    ASSERT_EQ(writeShared("first"), 0);
    SettingsStore program;
    program.HoldReads(true);
    // This read happens under the hold and loads the hive; the steps below work against that
    // loaded state.
    EXPECT_EQ(Text(program.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), "first");
    ASSERT_TRUE(program.SetValue(kCurrentUser, "Software\\Tallix", "Own", kSettingsString, "mine"));
    EXPECT_EQ(Text(program.GetValue(kCurrentUser, "Software\\Tallix", "Own")), "mine");
    EXPECT_EQ(InChild([] {
                  SettingsStore other;
                  return Text(other.GetValue(kCurrentUser, "Software\\Tallix", "Own")) == "mine" ? 0 : 1;
              }),
              0);

    ASSERT_EQ(writeShared("second"), 0);
    // The program's own write is what brings the other process's value in: it builds on the file
    // as it is now, not on the held copy, which would put "first" back.
    ASSERT_TRUE(program.SetValue(kCurrentUser, "Software\\Tallix", "Own", kSettingsString, "again"));
    EXPECT_EQ(Text(program.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), "second");
    EXPECT_EQ(InChild([] {
                  SettingsStore other;
                  return Text(other.GetValue(kCurrentUser, "Software\\Tallix", "Shared")) == "second" &&
                                 Text(other.GetValue(kCurrentUser, "Software\\Tallix", "Own")) == "again"
                             ? 0
                             : 1;
              }),
              0);

    // With the hold over, a plain read has to notice the next foreign write without any write of
    // its own.
    program.HoldReads(false);
    ASSERT_EQ(writeShared("third"), 0);
    EXPECT_EQ(Text(program.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), "third");

    // Between two starts.
    ASSERT_EQ(writeShared("fourth"), 0);
    // This store last saw "third", so beginning a new hold must not freeze that older state.
    program.HoldReads(true);
    EXPECT_EQ(Text(program.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), "fourth");
    SettingsStore nextStart;
    nextStart.HoldReads(true);
    EXPECT_EQ(Text(nextStart.GetValue(kCurrentUser, "Software\\Tallix", "Shared")), "fourth");
}

// Gathered changes: the hive file is written once when the gathering ends, reads meanwhile see
// them, what another process wrote meanwhile is kept, and a change of another kind first writes
// what was gathered.
TEST(SettingsStore, GatheredWritesAreWrittenOnceAndLoseNothing) {
    TempHome home;
    const fs::path file = home.Home() / "HKEY_CURRENT_USER.reg";
    SettingsStore store;
    {
        // The scope of this object is the gathering: its end writes the file, so the store has to
        // outlive it.
        SettingsStore::GatheredWrites gathered(store);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "V" + std::to_string(i),
                                       kSettingsString, std::to_string(i)));
        ASSERT_TRUE(store.CreateKey(kCurrentUser, "Software\\Tallix\\Empty"));
        // The home is fresh, so a missing file shows that none of the hundred values or the new
        // key has been written yet. The reads below must therefore find them in memory.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Text(store.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "V42")), "42");
        EXPECT_TRUE(store.KeyExists(kCurrentUser, "Software\\Tallix\\Empty"));
        // A name a value cannot have is refused at once.
        EXPECT_FALSE(store.SetValue(kCurrentUser, "Software\\Tallix", "bad\nname", kSettingsString, "x"));
        // This creates the hive file while the changes are still gathered. The write at the end of
        // the scope has to add to that file, not replace it.
        ASSERT_EQ(InChild([] {
                      SettingsStore other;
                      return other.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "Other", kSettingsString, "theirs")
                                 ? 0
                                 : 1;
                  }),
                  0);
    }
    // Checked from another process, which can see only the file: the last gathered value, the
    // foreign one and the key without values must all be there.
    EXPECT_EQ(InChild([] {
                  SettingsStore other;
                  return Text(other.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "V99")) == "99" &&
                                 Text(other.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "Other")) == "theirs" &&
                                 other.KeyExists(kCurrentUser, "Software\\Tallix\\Empty")
                             ? 0
                             : 1;
              }),
              0);

    // A removal while gathering writes the gathered value first, then removes.
    store.GatherWrites();
    ASSERT_TRUE(store.SetValue(kCurrentUser, "Software\\Tallix", "Kept", kSettingsString, "yes"));
    ASSERT_TRUE(store.DeleteValue(kCurrentUser, "Software\\Tallix\\Pro", "V0"));
    // Read before the gathering ends, so "Kept" can be in the file only because the removal wrote
    // it first.
    EXPECT_NE(FileText(file).find("\"Kept\"=\"yes\""), std::string::npos);
    EXPECT_EQ(FileText(file).find("\"V0\""), std::string::npos);
    ASSERT_TRUE(store.EndGatherWrites());
    // Nothing left over to write: the file stays as it is.
    const std::string before = FileText(file);
    // The gathering has already ended; ending it again succeeds and changes nothing.
    EXPECT_TRUE(store.EndGatherWrites());
    EXPECT_EQ(FileText(file), before);
}

TEST(SettingsStore, TwoProcessesWritingAtOnceLoseNothing) {
    TempHome home;
    constexpr int kPerWriter = 60;
    // The pipe is a starting gate: nothing is ever written to it, and the children wait until its
    // last write end is closed.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (char who : {'A', 'B'}) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            // At the end of the pipe read returns 0, which is the start signal; only a negative
            // result is an error. Each child has closed its own write end, or it would wait for
            // itself.
            if (::read(go[0], &c, 1) < 0) ::_exit(2);  // wait until both are ready
            SettingsStore store;
            int failures = 0;
            for (int i = 0; i < kPerWriter; ++i) {
                // The names are A0 to A59 and B0 to B59, so the writers never share a value. One
                // missing later means that a writer saved over the other's change.
                std::string name = std::string(1, who) + std::to_string(i);
                if (!store.SetValue(kCurrentUser, "Software\\Tallix\\Race", name, kSettingsString,
                                    name + "-value"))
                    ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // both start now
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsStore store;
    auto values = store.ValueNames(kCurrentUser, "Software\\Tallix\\Race");
    // Two writers with 60 values each must leave 120. The loop below then checks that each name
    // has its own data.
    EXPECT_EQ(values.size(), 2u * kPerWriter);
    for (char who : {'A', 'B'})
        for (int i = 0; i < kPerWriter; ++i) {
            std::string name = std::string(1, who) + std::to_string(i);
            EXPECT_EQ(Text(store.GetValue(kCurrentUser, "Software\\Tallix\\Race", name)),
                      name + "-value");
        }
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(home.Home()))
        EXPECT_NE(e.path().filename().string().rfind(".HKEY_CURRENT_USER.reg.", 0), 0u) << e.path();
}

TEST(SettingsStore, DamagedHiveIsReportedAndMovedAside) {
    const std::string damaged =
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n"
        "\"v\"=dword:nonsense\r\n";
    // Reading and writing each have to cope with a damaged file when they are the first to meet
    // it, so each round gets a fresh home.
    for (bool writeFirst : {false, true}) {
        SCOPED_TRACE(writeFirst ? "first touched by a write" : "first touched by a read");
        TempHome home;
        LogRecorder log;
        fs::path file = home.Home() / "HKEY_CURRENT_USER.reg";
        EnsureDir(home.Home());
        ASSERT_TRUE(WriteFileAtomic(file, damaged));

        SettingsStore store;
        if (writeFirst) {
            // The write succeeds despite the damage: the old file goes aside and a new one starts
            // with this value.
            EXPECT_TRUE(store.SetValue(kCurrentUser, "A", "new", kSettingsString, "n"));
            EXPECT_EQ(Text(store.GetValue(kCurrentUser, "A", "new")), "n");
        } else {
            EXPECT_FALSE(store.GetValue(kCurrentUser, "A", "v"));
            EXPECT_FALSE(store.KeyExists(kCurrentUser, "A"));
            EXPECT_FALSE(fs::exists(file)) << "the damaged file is not left in place";
        }
        auto copies = DamagedCopies(home.Home());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(FileText(copies[0]), damaged) << "the damaged file is kept as it was";
        // One entry only, although two calls have touched the hive by now; the damage is reported
        // once, with its line and the place of the copy.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].text.find("damaged (line 3"), std::string::npos)
            << log.Entries()[0].text;
        EXPECT_NE(log.Entries()[0].text.find(copies[0].string()), std::string::npos);

        // The program runs on: later writes start a new file, later reads log nothing more.
        EXPECT_TRUE(store.SetValue(kCurrentUser, "A", "later", kSettingsString, "l"));
        // Asked of a new store, so the value must have reached the new file and that file must
        // parse.
        EXPECT_EQ(Text(SettingsStore().GetValue(kCurrentUser, "A", "later")), "l");
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(DamagedCopies(home.Home()).size(), 1u);
    }
}

TEST(SettingsStore, FileThatCannotBeReadIsNeverReplaced) {
    TempHome home;
    LogRecorder log;
    // A folder under the hive's name can be neither read nor parsed. Unlike damaged text it is not
    // moved aside, so the write has to fail.
    fs::create_directories(home.Home() / "HKEY_CURRENT_USER.reg");  // not a file
    SettingsStore store;
    EXPECT_FALSE(store.GetValue(kCurrentUser, "A", "v"));
    EXPECT_FALSE(store.SetValue(kCurrentUser, "A", "v", kSettingsString, "x"));
    EXPECT_TRUE(fs::is_directory(home.Home() / "HKEY_CURRENT_USER.reg"));
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_TRUE(log.Contains("not saved"));
}

TEST(SettingsStore, FailedWriteInReadOnlyFolderLosesNothing) {
    TempHome home;
    {
        SettingsStore store;
        ASSERT_TRUE(
            store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "Kept", kSettingsString, "old"));
    }
    const fs::path file = home.Home() / "HKEY_CURRENT_USER.reg";
    // The write above has also created the lock file, so the folder holds two entries before it
    // becomes read-only.
    const std::string before = FileText(file);

    // The folder stays readable, but nobody may create files in it. Root ignores permissions,
    // so the attempt runs as an ordinary user then.
    const bool root = ::geteuid() == 0;
    // mkdtemp makes a folder only its owner can enter; the ordinary user the child may become has
    // to pass through it to reach the home.
    fs::permissions(home.Home().parent_path(), fs::perms(0755));
    fs::permissions(home.Home(), fs::perms(0555));
    // When root runs the test, the hive and its lock file stay root's, so the other user needs
    // read permission to open them.
    fs::permissions(file, fs::perms(0644));
    fs::permissions(home.Home() / ".HKEY_CURRENT_USER.lock", fs::perms(0644));
    // The folder is that user's own (a folder of another user is refused as a data folder).
    if (root) ASSERT_EQ(::chown(home.Home().c_str(), 65534, 65534), 0);
    int status = InChild([&] {
        // The group goes first, since after setuid the process may no longer change it. Each check
        // below returns a number of its own, so the status in the parent names the step that
        // failed.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        LogRecorder log;
        SettingsStore store;
        if (store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "Kept", kSettingsString, "new"))
            return 4;
        if (store.SetValue(kCurrentUser, "Software\\Tallix\\Pro", "Other", kSettingsNumber,
                           std::string(4, '\0')))
            return 5;
        // Two refused writes, two entries: each failure is reported, not just the first.
        if (!log.Contains("not saved") || log.Entries().size() != 2) return 6;
        // The failed values must not linger in memory either; otherwise this store would show
        // settings that are not on disk.
        if (Text(store.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "Kept")) != "old") return 7;
        if (store.GetValue(kCurrentUser, "Software\\Tallix\\Pro", "Other")) return 8;
        return 0;
    });
    // The owner gets access back before the folder is read and cleaned up. The old mode is not
    // needed again.
    fs::permissions(home.Home(), fs::perms(0700));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileText(file), before);
    // Two entries, as before the attempts, so the failed writes left no temporary copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Home()), fs::directory_iterator()), 2)
        << "only the hive and its lock file";
}

// ---- the machine hive ----------------------------------------------------------------------

TEST(SettingsStore, MachineHiveComesFromTheProgramFolderAndIsNeverWrittenThere) {
    TempHome home;
    // The keys cover one variable alone, one with text after it, two in one value, and two that
    // must stay as they are: bytes that spell the start of a variable, and text in a key below a
    // folder key.
    const std::string shipped =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tallix]\r\n@=\"${DataDir}\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tallix\\Settings\\Panels]\r\n"
        "@=\"${ProgramDir}/Panels\"\r\n\"Both\"=\"${DataDir}:${ProgramDir}\"\r\n"
        "\"Bytes\"=hex:24,7b\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tallix\\Settings\\Panels\\Deeper]\r\n"
        "@=\"${ProgramDir}\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tallix\\Settings\\Dinamic]\r\n@=\"${DataDir}/Dinamic\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Tallix\\Settings\\Plugins]\r\n@=\"${PluginProgramDir}\"\r\n";
    const fs::path program = home.UseProgramDir(shipped);
    SettingsStore store;
    const std::string data = DataDir().string();

    // Without a machine hive in the data folder, reads go to the shipped file.
    EXPECT_EQ(store.ReadPath(kLocalMachine), program / "HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix", "")), data);
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "software\\tallix\\settings\\panels", "")),
              program.string() + "/Panels");
    // Both variables are replaced and the colon between them stays.
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Panels", "Both")),
              data + ":" + program.string());
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Dinamic", "")),
              data + "/Dinamic");
    // The test program's own folder: no installed lib/tallix/Plugins lies beside it.
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Plugins", "")),
              fs::path(TALLIX_BIN_DIR).string());
    // Only text values of the folder keys are expanded.
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Panels\\Deeper", "")),
              "${ProgramDir}");
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Panels", "Bytes")),
              "${");
    // The user's hive holds variables as they are.
    ASSERT_TRUE(
        store.SetValue(kCurrentUser, "Software\\Tallix", "", kSettingsString, "${DataDir}"));
    EXPECT_EQ(Text(store.GetValue(kCurrentUser, "Software\\Tallix", "")), "${DataDir}");

    // A machine write goes to a copy in the data folder that keeps the shipped values.
    ASSERT_TRUE(
        store.SetValue(kLocalMachine, "Software\\Tallix\\Pro", "Skins", kSettingsString, "No"));
    // The shipped file must match byte for byte, while reads have moved to the copy in the data
    // folder.
    EXPECT_EQ(FileText(program / "HKEY_LOCAL_MACHINE.reg"), shipped);
    EXPECT_EQ(store.ReadPath(kLocalMachine), home.Home() / "HKEY_LOCAL_MACHINE.reg");
    SettingsStore fresh;
    EXPECT_EQ(Text(fresh.GetValue(kLocalMachine, "Software\\Tallix\\Pro", "Skins")), "No");
    // The copy comes from a file in another folder, yet this value must still name the program
    // folder, not the one the copy lies in.
    EXPECT_EQ(Text(fresh.GetValue(kLocalMachine, "Software\\Tallix\\Settings\\Panels", "")),
              program.string() + "/Panels");
}

TEST(SettingsStore, DamagedShippedMachineHiveIsLoggedOnceAndLeftAlone) {
    TempHome home;
    LogRecorder log;
    const fs::path program = home.UseProgramDir("not a hive\r\n");
    SettingsStore store;
    EXPECT_FALSE(store.GetValue(kLocalMachine, "Software\\Tallix", ""));
    // The second read meets the same damaged file again and must not add a second log entry.
    EXPECT_FALSE(store.GetValue(kLocalMachine, "Software\\Tallix", "x"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(FileText(program / "HKEY_LOCAL_MACHINE.reg"), "not a hive\r\n");
    // A damaged hive in the data folder is moved aside, but this one belongs to the program
    // folder, where the store changes nothing.
    EXPECT_TRUE(DamagedCopies(program).empty());
}

TEST(SettingsStore, ShippedMachineHiveNamesTheDataFolder) {
    TempHome home;
    ::setenv("TALLIX_PROGRAM_DIR", TALLIX_SOURCE_RESOURCES, 1);  // the file the suite ships
    LogRecorder log;
    SettingsStore store;
    EXPECT_EQ(Text(store.GetValue(kLocalMachine, "Software\\Tallix", "")), DataDir().string());
    // An empty log shows that the shipped file parses; damage in it would have been reported by
    // the read above.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SettingsStore, SharedStoreCanBeReplaced) {
    TempHome home;
    // Built with explicit folders, so the hive goes to "elsewhere" although TALLIX_HOME names its
    // parent.
    auto mine = std::make_shared<SettingsStore>(home.Home() / "elsewhere", home.Home());
    auto previous = SettingsStore::SetShared(mine);
    EXPECT_EQ(SettingsStore::Shared(), mine);
    EXPECT_TRUE(SettingsStore::Shared()->SetValue(kCurrentUser, "A", "v", kSettingsString, "1"));
    EXPECT_TRUE(fs::exists(home.Home() / "elsewhere" / "HKEY_CURRENT_USER.reg"));
    // The former store goes back before the home is deleted, or later users of the shared store
    // would write to a folder that no longer exists.
    SettingsStore::SetShared(previous);
    EXPECT_NE(SettingsStore::Shared(), mine);
}

// A writer waits while another process holds the hive's lock, then reads the file again under
// it: what the holder wrote meanwhile stays beside the new value.
TEST(SettingsStore, AWriterWaitsForAHeldLockAndKeepsWhatTheHolderWrote) {
    TempHome home;
    // This write creates the hive and its lock file; the open below does not create one and relies
    // on it.
    ASSERT_TRUE(SettingsStore().SetValue(kCurrentUser, "Software\\Tallix", "Before", kSettingsString, "0"));
    const fs::path hive = home.Home() / "HKEY_CURRENT_USER.reg";
    const int fd = ::open((home.Home() / ".HKEY_CURRENT_USER.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The child inherits a copy of the descriptor, and both copies share one flock lock. Closing
    // the parent's alone would leave the lock held through the child's, so it is released by
    // LOCK_UN first.
    const pid_t pid = ::fork();
    if (pid == 0) {
        SettingsStore writer;
        ::_exit(writer.SetValue(kCurrentUser, "Software\\Tallix", "Waited", kSettingsString, "1") ? 0 : 1);
    }
    ::usleep(300000);
    int status = 0;
    // With WNOHANG, 0 means that the child is still running. After 0.3 seconds an unhindered write
    // would normally be over, so it must be waiting.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the writer did not wait for the lock";
    EXPECT_EQ(FileText(hive).find("Waited"), std::string::npos);
    // Written around the store, as the lock holder would do it; a store in this process would wait
    // for the very lock held here.
    ASSERT_TRUE(WriteFileAtomic(
        hive, FileText(hive) + "\r\n[HKEY_CURRENT_USER\\Software\\Tallix\\Held]\r\n\"Meanwhile\"=\"1\"\r\n"));
    ::flock(fd, LOCK_UN);
    ::close(fd);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SettingsStore reader;
    // All three values must be there: the child's, the one written while it waited, and the one
    // from before. A child that had read the hive before it got the lock would have dropped
    // "Meanwhile".
    EXPECT_EQ(Text(reader.GetValue(kCurrentUser, "Software\\Tallix", "Waited")), "1");
    EXPECT_EQ(Text(reader.GetValue(kCurrentUser, "Software\\Tallix\\Held", "Meanwhile")), "1");
    EXPECT_EQ(Text(reader.GetValue(kCurrentUser, "Software\\Tallix", "Before")), "0");
}

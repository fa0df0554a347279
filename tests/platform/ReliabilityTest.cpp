// Stale temporary copies of a hive, and where the data folder comes from and when it is refused.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Sets or unsets environment variables for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class Reliability : public ::testing::Test {
protected:
    Reliability() {
        std::string tmpl = (fs::temp_directory_path() / "tallix-reliability-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
    }
    ~Reliability() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void Touch(const fs::path& file, std::chrono::seconds age) {
        std::ofstream(file) << std::string(100, 'x');
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    }
    fs::path dir_;
};

// A writer killed during a write leaves its temporary copy; the next start removes it, and only
// what is the store's own pattern and older than the lock it took.
TEST_F(Reliability, StaleTemporaryCopiesOfAHiveAreRemovedAtTheNextStart) {
    const fs::path home = dir_ / "home";
    ScopedEnv env("TALLIX_HOME", home.c_str());
    ASSERT_TRUE(SettingsStore().SetValue(kCurrentUser, "A", "v", kSettingsString, "1"));
    const fs::path stale = home / ".HKEY_CURRENT_USER.reg.Ab3xY9";
    const fs::path future = home / ".HKEY_CURRENT_USER.reg.Zz9zZ9";
    const fs::path others[] = {home / ".HKEY_CURRENT_USER.reg.toolong", home / ".HKEY_CURRENT_USER.reg.ab_cd!",
                               home / ".HKEY_CLASSES_ROOT.regAb3xY9", home / "HKEY_CURRENT_USER.reg.Ab3xY9",
                               home / ".calcs.ini.Ab3xY9"};
    Touch(stale, std::chrono::hours(1));
    Touch(future, -std::chrono::hours(1));  // written after the lock was taken: a live writer's
    for (const auto& f : others) Touch(f, std::chrono::hours(1));

    LogRecorder log;
    SettingsStore store;
    EXPECT_EQ(store.GetValue(kCurrentUser, "A", "v")->data, "1");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(future));
    for (const auto& f : others) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(log.Contains(stale.string()));
}

std::vector<fs::path> CopiesIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tallix-") != std::string::npos) found.push_back(e.path());
    return found;
}

// Saves killed at any moment leave at most their own copy, and the next save of the file
// removes every one.
TEST_F(Reliability, ACopyAKilledSaveLeftIsRemovedByTheNextSave) {
    const fs::path file = dir_ / "numbers.num";
    const std::string bytes(8u << 20, '7');
    int leftBehind = 0;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) WriteFileAtomic(file, bytes);
        }
        ::usleep(static_cast<useconds_t>(20000 + 7000 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        leftBehind += !CopiesIn(dir_).empty();
        ASSERT_TRUE(WriteFileAtomic(file, "saved"));
        EXPECT_TRUE(CopiesIn(dir_).empty()) << round;
    }
    EXPECT_GT(leftBehind, 0);  // the kills did land inside writes
}

// Only abandoned copies of our own form go: a live writer's copy (its lock held) and other
// programs' files stay; the first look of the settings store at the data folder sweeps it too.
TEST_F(Reliability, OnlyAbandonedCopiesOfOurOwnFormAreSwept) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    const fs::path abandoned = home / ".calcs.ini.tallix-Ab3xY9", other = home / ".list.num.tallix-Qw3rT6";
    const fs::path live = home / ".calcs.ini.tallix-Zz9zZ9";
    const fs::path foreign[] = {home / ".calcs.ini.Ab3xY9", home / ".calcs.ini.tallix-toolong",
                                home / "calcs.ini.tallix-Ab3xY9", home / ".calcs.ini.tallix-ab_cd!"};
    for (const auto& f : {abandoned, other, live}) Touch(f, std::chrono::seconds(0));
    for (const auto& f : foreign) Touch(f, std::chrono::hours(1));
    fs::create_directory(home / ".x.ini.tallix-Folder");
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomic(home / "calcs.ini", "a"));
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(other));  // another file's copy waits for its own save or a start
    EXPECT_TRUE(fs::exists(live));
    for (const auto& f : foreign) EXPECT_TRUE(fs::exists(f)) << f;

    ScopedEnv env("TALLIX_HOME", home.c_str());
    LogRecorder log;
    SettingsStore().GetValue(kCurrentUser, "A", "v");
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(log.Contains(other.string()));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::is_directory(home / ".x.ini.tallix-Folder"));
    ::close(held);
    EXPECT_EQ(SweepTemporaryCopies(home), std::vector<fs::path>{live});
}

// Another process sweeping the folder all the while never takes a copy that is being written: the
// writer holds the copy's lock from its creation to its rename, so every save lands.
TEST_F(Reliability, ASweepInAnotherProcessLeavesACopyBeingWritten) {
    const fs::path home = dir_ / "swept";
    fs::create_directories(home);
    const pid_t sweeper = ::fork();
    ASSERT_GE(sweeper, 0);
    if (sweeper == 0) {
        for (;;) SweepTemporaryCopies(home, "list.num");
    }
    const std::string bytes(256 << 10, '7');
    int failed = 0;
    for (int i = 0; i < 300; ++i) {
        std::string why;
        if (!WriteFileAtomic(home / "list.num", bytes, &why)) {
            ++failed;
            ADD_FAILURE() << "save " << i << ": " << why;
        }
    }
    ::kill(sweeper, SIGKILL);
    int status = 0;
    ::waitpid(sweeper, &status, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(fs::file_size(home / "list.num"), bytes.size());
}

TEST_F(Reliability, WithoutHomeTheDataFolderComesFromThePasswdEntry) {
    ScopedEnv a("TALLIX_HOME", nullptr), b("XDG_DATA_HOME", nullptr), c("HOME", nullptr);
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ChosenDataDir(), fs::path(entry->pw_dir) / ".local" / "share" / "tallix");
}

// A data folder others may write to, or one of another user, is refused with a message that
// says why; nothing is then read from it (a plug-in placed there is never found).
TEST_F(Reliability, ADataFolderOthersCanWriteOrOwnIsRefused) {
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    {
        ScopedEnv env("TALLIX_HOME", shared.c_str());
        LogRecorder log;
        EXPECT_EQ(DataDir(), fs::path(kRefusedDataDir));
        EXPECT_TRUE(log.Contains(shared.string() + " is writable by other users"));
        EXPECT_EQ(FindReadable("Plugins/x.so"), fs::path(kRefusedDataDir) / "Plugins/x.so");
        EXPECT_FALSE(WriteFileAtomic(WritablePath("calcs.ini"), "x"));
    }
    fs::permissions(shared, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(DataDirProblem(shared), "");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(shared.c_str(), 12345, 12345), 0);
        EXPECT_EQ(DataDirProblem(shared), "the data folder " + shared.string() + " belongs to another user (uid 12345)");
    }
    EXPECT_EQ(DataDirProblem(""), "the data folder is unknown: HOME is not set and the user has no passwd entry");
}

}  // namespace

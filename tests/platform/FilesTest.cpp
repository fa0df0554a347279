// ReadRegularFile at its bound, one past it, and on a file that grows while it is read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include "support/TimeLimit.h"

namespace {

namespace fs = std::filesystem;
using platform::FileRefusal;
using platform::ReadRegularFile;

class RegularFile : public ::testing::Test {
protected:
    // mkdtemp rewrites the six X characters in place, so the template is a local string with a
    // buffer of its own, and dir_ takes the finished name.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tallix-files-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(RegularFile, AtItsBoundIsReadAndOnePastIsRefused) {
    const std::string bytes(4096, 'x');
    const fs::path file = Write("f", bytes);
    // Starts from a refusal, so the check for None below shows that a successful read sets the
    // reason too.
    FileRefusal why = FileRefusal::Unreadable;
    EXPECT_EQ(ReadRegularFile(file, bytes.size(), &why), bytes);
    EXPECT_EQ(why, FileRefusal::None);
    // A bound of 4095 against 4096 bytes: the caller gets nothing, not the first 4095 bytes.
    EXPECT_EQ(ReadRegularFile(file, bytes.size() - 1, &why), std::nullopt);
    EXPECT_EQ(why, FileRefusal::TooLarge);
    const fs::path empty = Write("e", "");
    // An empty file fits a bound of 0 and gives an empty string, which is a success and differs
    // from nullopt.
    EXPECT_EQ(ReadRegularFile(empty, 0, &why), std::string());
    EXPECT_EQ(ReadRegularFile(Write("one", "1"), 0, &why), std::nullopt);
    EXPECT_EQ(why, FileRefusal::TooLarge);
}

// /proc files are regular files of size 0 that give bytes when read: to the reader they grow
// while read. Such a file is refused whole, within its bound or past it, never taken cut.
TEST_F(RegularFile, GrowingWhileReadIsRefusedNotCutAtItsBound) {
    test_support::TimeLimit limit;
    struct stat st {};
    ASSERT_EQ(::stat("/proc/self/status", &st), 0);
    ASSERT_TRUE(S_ISREG(st.st_mode));
    ASSERT_EQ(st.st_size, 0);
    // The reported size 0 fits every bound here, so the size alone cannot cause the refusal; the
    // bytes that turn up must. At bound 0 the reason is TooLarge, at 16 and 1048576 it is
    // Unreadable.
    for (const std::size_t bound : {std::size_t{0}, std::size_t{16}, std::size_t{1} << 20}) {
        SCOPED_TRACE(bound);
        FileRefusal why = FileRefusal::None;
        EXPECT_EQ(ReadRegularFile("/proc/self/status", bound, &why), std::nullopt);
        EXPECT_EQ(why, bound == 0 ? FileRefusal::TooLarge : FileRefusal::Unreadable);
    }
    EXPECT_EQ(platform::ReadFileBytes("/proc/self/status"), std::nullopt);
}

TEST_F(RegularFile, SpecialFilesAreRefusedWithoutWaiting) {
    test_support::TimeLimit limit;
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_directories(dir_ / "folder");
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends. The link
    // is judged by its target, so it counts as a device.
    for (const fs::path& f : {pipe, dir_ / "zero", dir_ / "folder"}) {
        SCOPED_TRACE(f);
        FileRefusal why = FileRefusal::None;
        EXPECT_EQ(ReadRegularFile(f, platform::kAnyFileLimit, &why), std::nullopt);
        EXPECT_EQ(why, FileRefusal::NotRegular);
        EXPECT_EQ(platform::ReadFileBytes(f), std::nullopt);
    }
    const fs::path sparse = Write("sparse", "head");
    // Growing the file by resize_file sets its size one past the limit without writing that many
    // bytes.
    fs::resize_file(sparse, platform::kAnyFileLimit + 1);
    FileRefusal why = FileRefusal::None;
    EXPECT_EQ(ReadRegularFile(sparse, platform::kAnyFileLimit, &why), std::nullopt);
    EXPECT_EQ(why, FileRefusal::TooLarge);
    EXPECT_EQ(platform::ReadFileBytes(sparse), std::nullopt);
}

}  // namespace

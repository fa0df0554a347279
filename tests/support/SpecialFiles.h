#pragma once
// Files a reader must refuse without waiting or filling its memory: a pipe without a writer, a
// link to /dev/zero, a sparse file of 1 GiB and a folder, all under one name stem in a folder of
// their own. Returns runs a reader on another thread and tells whether it came back in time; the
// test that makes them has a time limit of its own (TimeLimit) from then on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/TimeLimit.h"

namespace test_support {

class SpecialFiles {
public:
    // The files are named "<stem>-pipe<ext>", "-zero", "-sparse" and "-folder"; the sparse one
    // begins with `head`.
    SpecialFiles(const std::filesystem::path& dir, const std::string& stem, const std::string& ext,
                 const std::string& head = {})
        : limit_(std::chrono::seconds(60)), pipe_(dir / (stem + "-pipe" + ext)) {
        std::filesystem::create_directories(dir);
        ::mkfifo(pipe_.c_str(), 0600);
        const auto zero = dir / (stem + "-zero" + ext);
        std::error_code ec;
        std::filesystem::create_symlink("/dev/zero", zero, ec);
        const auto sparse = dir / (stem + "-sparse" + ext);
        std::ofstream(sparse, std::ios::binary) << head;
        std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30, ec);  // no blocks behind it
        const auto folder = dir / (stem + "-folder" + ext);
        std::filesystem::create_directories(folder);
        all_ = {pipe_, zero, sparse, folder};
    }
    const std::vector<std::filesystem::path>& All() const { return all_; }
    const std::filesystem::path& Pipe() const { return pipe_; }

    // Runs f on another thread: false when it has not come back within `seconds`. A reader
    // blocked in the pipe's open is then let go by a writer, so the test can end.
    bool Returns(const std::function<void()>& f, int seconds = 5) const {
        auto done = std::async(std::launch::async, f);
        if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready) return true;
        for (int i = 0; i < 50 && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++i) {
            const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        done.wait();
        return false;
    }

private:
    TimeLimit limit_;
    std::filesystem::path pipe_;
    std::vector<std::filesystem::path> all_;
};

}  // namespace test_support

#pragma once
// An exclusive flock on a settings hive's lock file, held for the object's lifetime: the
// settings store takes it before it reads or writes a hive, and so does any program that moves
// a hive aside.
#include <filesystem>
#include <string>

namespace platform {

class HiveLock {
public:
    explicit HiveLock(const std::filesystem::path& path);
    ~HiveLock();
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform

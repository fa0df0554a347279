#pragma once
// The system-information classes: the user and the user's folders, the operating system's
// version, the computer, its CD drive, new GUIDs, and the development-environment test.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "winbridge/Enums.h"
#include "winbridge/SystemChild.h"
#include "winbridge/WindowObject.h"

namespace winbridge {

// ---- User ----

enum class UserFolder {
    WindowsDirectory, SystemDirectory, MyDocuments, StartMenu, ApplicationData, StartUp, Programs,
    ProgramFiles, Recent, Favorites, Desktop, RecycleBin, Fonts, SendTo, History, Cookies, MyPictures,
    TemporaryInternetFiles,
};

// What the desktop's folders are found from: the home folder, the XDG base variables (empty when
// not set) and the text of the user's user-dirs.dirs file.
struct FolderEnvironment {
    std::string Home;
    std::string DataHome;
    std::string ConfigHome;
    std::string CacheHome;
    std::string UserDirs;
    static FolderEnvironment OfProcess();
};

// The folder on this desktop; empty for those it has no counterpart of (Windows and system
// folders, send-to, recent, favourites, history, cookies, recycle bin, program files).
std::string LinuxFolderOf(UserFolder folder, const FolderEnvironment& environment);

class User : public SystemChild {
public:
    std::string Name() const;
    std::string CurrentDirectory() const;
    std::string WindowsDirectory() const { return Folder(UserFolder::WindowsDirectory); }
    std::string SystemDirectory() const { return Folder(UserFolder::SystemDirectory); }
    std::string MyDocuments() const { return Folder(UserFolder::MyDocuments); }
    std::string StartMenu() const { return Folder(UserFolder::StartMenu); }
    std::string ApplicationData() const { return Folder(UserFolder::ApplicationData); }
    std::string StartUp() const { return Folder(UserFolder::StartUp); }
    std::string Programs() const { return Folder(UserFolder::Programs); }
    std::string ProgramFiles() const { return Folder(UserFolder::ProgramFiles); }
    std::string Recent() const { return Folder(UserFolder::Recent); }
    std::string Favorites() const { return Folder(UserFolder::Favorites); }
    std::string Desktop() const { return Folder(UserFolder::Desktop); }
    std::string RecycleBin() const { return Folder(UserFolder::RecycleBin); }
    std::string Fonts() const { return Folder(UserFolder::Fonts); }
    std::string SendTo() const { return Folder(UserFolder::SendTo); }
    std::string History() const { return Folder(UserFolder::History); }
    std::string Cookies() const { return Folder(UserFolder::Cookies); }
    std::string MyPictures() const { return Folder(UserFolder::MyPictures); }
    std::string TemporaryInternetFiles() const { return Folder(UserFolder::TemporaryInternetFiles); }

private:
    static std::string Folder(UserFolder folder);
};

// ---- OS ----

// A version record: Windows fills it with its own numbers; on Linux it holds the kernel's
// release ("6.1.0-18-amd64" gives 6, 1, 0) and Windows is false.
struct VersionRecord {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = 0;
    std::int32_t PlatformId = 0;  // 2 for the NT family
    std::string ServicePack;
    std::int16_t ServicePackMajor = 0;
    std::int16_t ServicePackMinor = 0;
    bool Windows = false;
};

// The name of a Windows version by its major and minor number and platform.
OPERATING_SYSTEM OSNameOf(std::int32_t major, std::int32_t minor, std::int32_t platformId);
VersionRecord KernelVersionRecord(std::string_view release);

class OS : public SystemChild {
public:
    // UNKNOWN for anything but a Windows record: the names are Windows versions.
    OPERATING_SYSTEM Name() const;
    std::int32_t Build() const { return Read().Build; }
    std::int32_t Major() const { return Read().Major; }
    std::int32_t Minor() const { return Read().Minor; }
    std::string ServicePack() const { return Read().ServicePack; }
    std::int32_t ServicePackMajor() const { return Read().ServicePackMajor; }
    std::int32_t ServicePackMinor() const { return Read().ServicePackMinor; }
    bool isServicePackInstalled() const { return !Read().ServicePack.empty(); }

    // Where every property reads the record afresh; tests install their own. Gives the previous.
    using Reader = std::function<VersionRecord()>;
    static Reader SetReader(Reader reader);

private:
    static VersionRecord Read();
};

// ---- CD drive ----

class MCI {
public:
    virtual ~MCI();
    virtual void openDoor() {}
    virtual void closeDoor() {}
};

class CDDrive : public MCI, public SystemChild {
public:
    // The drive's device; the first of /dev/cdrom and /dev/sr0 that exists unless set.
    std::filesystem::path Device;
    // The result is not looked at: without a drive nothing happens.
    void openDoor() override;
    void closeDoor() override;
};

// ---- Computer ----

class Computer : public SystemChild {
public:
    std::string Name() const;
    // The computer's drive, created on the first read; its System is this computer's.
    std::shared_ptr<CDDrive> CD();
    // Does nothing here: the suite never shuts the machine down.
    void ShutDown(SHUTDOWN_ACTION shutDownAction = SHUTDOWN_ACTION::POWEROFF);

private:
    std::shared_ptr<CDDrive> cd_;
};

// ---- GUID ----

// The registry form: "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}", upper-case hexadecimal digits.
std::string FormatGuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                       const std::array<std::uint8_t, 8>& data4);

class GUID : public SystemChild {
public:
    // A new random identifier at every read; empty when none can be made.
    std::string Generate() const;
};

// ---- Project ----

// There is no development environment that hosts the client's windows here.
class Project : public SystemChild {
public:
    bool WorkingInIDE(WindowHandle) const { return false; }
    void IDEVisible(WindowHandle, bool) {}
};

}  // namespace winbridge

#pragma once
// Skin pictures for the controls of skinned windows. LoadSkinPicture reads a picture file and
// tells the user when the file is missing, is refused (a pipe, a device, too large) or is no picture; with UseMoreMemoryForSkins on it
// keeps every picture it read, by its exact path, for the rest of the process, so pictures that
// many controls share are read once and later requests are served from memory even when the
// file has gone. A failure is never kept: the next request tries the file again.
#include <QObject>
#include <QPixmap>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "controls/imagectl/Picture.h"

namespace platform {
enum class FileRefusal;
}

namespace skinkit {

// RULED: a skin picture is read only up to 32 MiB, far above any skin's pictures: a larger file,
// a pipe or a device named as a picture would hold the window before anything could tell it.
inline constexpr std::size_t kSkinPictureLimit = std::size_t{32} << 20;

// The picture in the file, read as platform::ReadRegularFile reads a regular file of at most
// kSkinPictureLimit; a null pixmap when it is none, with *refusal telling a file not read.
QPixmap ReadSkinPicture(const std::string& path, platform::FileRefusal* refusal = nullptr);

class SkinPictures {
public:
    // Consulted on every request.
    bool UseMoreMemoryForSkins() const { return useCache_; }
    void UseMoreMemoryForSkins(bool value) { useCache_ = value; }

    // The picture of the file, the kept one when there is one; none after telling the user that
    // the file is missing or could not be read.
    imagectl::PictureRef LoadSkinPicture(const std::string& path);

    // The file's picture in the target when the file exists (true), else the fallback (false).
    // A file that cannot be read, or a target without a picture, leaves the target as it was;
    // nothing is told to the user.
    bool LoadPictureOrDefault(const std::string& path, QObject* target, const imagectl::PictureRef& fallback);

    // While one is alive, each path that fails is told to the user once (applying a skin gives
    // the same picture to many controls).
    class OneReportPerPath {
    public:
        explicit OneReportPerPath(SkinPictures& pictures);
        ~OneReportPerPath();
        OneReportPerPath(const OneReportPerPath&) = delete;
        OneReportPerPath& operator=(const OneReportPerPath&) = delete;

    private:
        SkinPictures& pictures_;
    };

    // Picture files read so far.
    std::size_t FileReads() const { return fileReads_; }

private:
    // Whether a failure of this path is told (always, outside a OneReportPerPath).
    bool FirstReport(const std::string& path);

    bool useCache_ = false;
    std::unordered_map<std::string, imagectl::PictureRef> store_;
    int reportScopes_ = 0;
    std::unordered_set<std::string> reported_;
    std::size_t fileReads_ = 0;
};

}  // namespace skinkit

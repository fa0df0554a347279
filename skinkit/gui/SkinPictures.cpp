#include "skinkit/gui/SkinPictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include "commonkit/lang/UserMessages.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "skinkit/gui/PictureControls.h"

namespace skinkit {

namespace {

constexpr std::string_view kLoadTitle = "Error loading image file";

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The picture in the file; a null pixmap when it is not one.
QPixmap ReadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return QPixmap::fromImage(reader.read());
}

void Tell(std::string_view key, std::string_view text, const std::string& path) {
    platform::ShowMessage(commonkit::TableMessage(key, kLoadTitle, text, {path}, platform::MessageButtons::OK,
                                                  platform::MessageIcon::Critical));
}

}  // namespace

imagectl::PictureRef SkinPictures::LoadSkinPicture(const std::string& path) {
    if (useCache_) {
        const auto kept = store_.find(path);
        if (kept != store_.end()) return kept->second;
    }
    const QString file = QString::fromStdString(path);
    if (!FileExists(file)) {
        if (FirstReport(path)) Tell("skinPictureNotFound", "Error! file not found:\r\n%1", path);
        return nullptr;
    }
    ++fileReads_;
    const QPixmap pixmap = ReadPicture(file);
    if (pixmap.isNull()) {
        if (FirstReport(path))
            Tell("skinPictureNotLoaded", "Error! file not loaded:\r\n%1\r\nMay be unsupported format?", path);
        return nullptr;
    }
    imagectl::PictureRef picture = imagectl::MakePicture(pixmap);
    if (useCache_) store_.emplace(path, picture);
    return picture;
}

bool SkinPictures::LoadPictureOrDefault(const std::string& path, QObject* target,
                                        const imagectl::PictureRef& fallback) {
    const QString file = QString::fromStdString(path);
    if (!FileExists(file)) {
        SetPictureOf(target, fallback);
        return false;
    }
    ++fileReads_;
    const QPixmap pixmap = ReadPicture(file);
    if (!pixmap.isNull()) SetPictureOf(target, imagectl::MakePicture(pixmap));
    return true;
}

bool SkinPictures::FirstReport(const std::string& path) {
    return reportScopes_ == 0 || reported_.insert(path).second;
}

SkinPictures::OneReportPerPath::OneReportPerPath(SkinPictures& pictures) : pictures_(pictures) {
    ++pictures_.reportScopes_;
}

SkinPictures::OneReportPerPath::~OneReportPerPath() {
    if (--pictures_.reportScopes_ == 0) pictures_.reported_.clear();
}

}  // namespace skinkit

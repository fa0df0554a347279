/*
 * Turns picture files into pictures for skin controls in two ways: one reports a failure in a
 * message and can serve kept pictures, the other quietly falls back to a given picture. Both first
 * sort out paths that name no file, then go through ReadSkinPicture, which loads the bytes within
 * the size limit and decodes them in memory. Failures to be told pass a per-path check that drops
 * repeats while a report scope is open.
 */
#include "skinkit/gui/SkinPictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <filesystem>

#include "commonkit/lang/UserMessages.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "skinkit/gui/PictureControls.h"

namespace skinkit {

namespace {

constexpr std::string_view kLoadTitle = "Error loading image file";

// A path that names no file: a missing one, or a folder (the skin folder stands for a refused name).
bool NamesNoFile(const std::string& path) {
    std::error_code ec;
    return path.empty() || platform::RegularFileRefusal(path, kSkinPictureLimit) == platform::FileRefusal::Missing ||
           std::filesystem::is_directory(path, ec);
}

void Tell(std::string_view key, std::string_view text, const std::string& path) {
    platform::ShowMessage(commonkit::TableMessage(key, kLoadTitle, text, {path}, platform::MessageButtons::OK,
                                                  platform::MessageIcon::Critical));
}

}  // namespace

QPixmap ReadSkinPicture(const std::string& path, platform::FileRefusal* refusal) {
    const auto bytes = platform::ReadRegularFile(path, kSkinPictureLimit, refusal);
    if (!bytes) return {};
    // The array borrows the bytes without copying them, so `bytes` must live until the reader has
    // decoded the image; the pixmap returned no longer depends on it.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The name's suffix is a hint only: the content decides the format.
    QImageReader reader(&buffer, QFileInfo(QString::fromStdString(path)).suffix().toLatin1());
    // Applies an orientation stored in the picture's metadata, which the reader otherwise ignores.
    reader.setAutoTransform(true);
    return QPixmap::fromImage(reader.read());
}

imagectl::PictureRef SkinPictures::LoadSkinPicture(const std::string& path) {
    if (useCache_) {
        const auto kept = store_.find(path);
        if (kept != store_.end()) return kept->second;
    }
    if (NamesNoFile(path)) {
        if (FirstReport(path)) Tell("skinPictureNotFound", "Error! file not found:\r\n%1", path);
        return nullptr;
    }
    ++fileReads_;
    platform::FileRefusal why = platform::FileRefusal::None;
    const QPixmap pixmap = ReadSkinPicture(path, &why);
    // A reason in `why` means the bytes were never read. A null pixmap without one means they were
    // read but did not decode, which the next branch tells.
    if (pixmap.isNull() && why != platform::FileRefusal::None) {
        if (FirstReport(path))
            Tell("skinPictureRefused", "Error! file not loaded:\r\n%1",
                 commonkit::FileRefusedText(path, why, kSkinPictureLimit));
        return nullptr;
    }
    if (pixmap.isNull()) {
        if (FirstReport(path))
            Tell("skinPictureNotLoaded", "Error! file not loaded:\r\n%1\r\nMay be unsupported format?", path);
        return nullptr;
    }
    imagectl::PictureRef picture = imagectl::MakePicture(pixmap);
    if (useCache_) store_.emplace(path, picture);
    return picture;
}

// Reads the file on each call, neither looking in the store nor adding to it, whatever the cache
// setting.
bool SkinPictures::LoadPictureOrDefault(const std::string& path, QObject* target,
                                        const imagectl::PictureRef& fallback) {
    if (NamesNoFile(path)) {
        SetPictureOf(target, fallback);
        return false;
    }
    ++fileReads_;
    const QPixmap pixmap = ReadSkinPicture(path);
    if (!pixmap.isNull()) SetPictureOf(target, imagectl::MakePicture(pixmap));
    return true;
}

// Outside a scope the test stops before the insert, so the set stays empty; inside one, the insert
// succeeds only for a path not yet told.
bool SkinPictures::FirstReport(const std::string& path) {
    return reportScopes_ == 0 || reported_.insert(path).second;
}

SkinPictures::OneReportPerPath::OneReportPerPath(SkinPictures& pictures) : pictures_(pictures) {
    ++pictures_.reportScopes_;
}

// Scopes may nest: going from 2 to 1 keeps the told paths, and only the outermost end, 1 to 0,
// forgets them.
SkinPictures::OneReportPerPath::~OneReportPerPath() {
    if (--pictures_.reportScopes_ == 0) pictures_.reported_.clear();
}

}  // namespace skinkit

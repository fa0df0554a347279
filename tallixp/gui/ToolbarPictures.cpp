#include "tallixp/gui/ToolbarPictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <map>

#include "platform/Folders.h"

namespace tallixp {

namespace {

// A picture read from its files when it is first drawn or measured, not when a toolbar or menu is
// built: the start decodes none of them, and a screen at scale 1 never the large files. The
// large file joins as soon as a size above the small picture's is asked for, so every answer is
// the one the icon with both files would give.
class PictureFilesEngine : public QIconEngine {
public:
    PictureFilesEngine(QString small, QString large) : small_(std::move(small)), large_(std::move(large)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        For(rect.size() * (painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio()))
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return For(size).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return For(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return All().availableSizes(mode, state);
    }
    bool isNull() override { return (small_.isEmpty() && large_.isEmpty()) || (loaded_ && icon_.isNull()); }
    QIconEngine* clone() const override { return new PictureFilesEngine(*this); }
    QString key() const override { return QStringLiteral("PictureFiles"); }

private:
    const QIcon& Small() {
        if (!loaded_) {
            loaded_ = true;
            if (!small_.isEmpty()) icon_.addFile(small_);
            smallSize_ = icon_.availableSizes().value(0);
        }
        return icon_;
    }
    const QIcon& All() {
        Small();
        if (!large_.isEmpty()) {
            icon_.addFile(large_);
            large_.clear();
        }
        return icon_;
    }
    const QIcon& For(const QSize& size) {
        Small();
        const bool larger = !smallSize_.isValid() || size.width() > smallSize_.width() ||
                            size.height() > smallSize_.height();
        return larger ? All() : icon_;
    }

    QString small_, large_;
    bool loaded_ = false;
    QSize smallSize_;
    QIcon icon_;
};

}  // namespace

QIcon ToolbarPicture(const std::string& key) {
    const std::filesystem::path pictures = platform::ProgramDir() / "Toolbar";
    // The toolbar and the menus show the same pictures: each file is read and decoded once per
    // process (kept beyond the application object, so never destroyed).
    static auto* const kept = new std::map<std::string, QIcon>();
    const std::string base = (pictures / key).string();
    if (const auto it = kept->find(base); it != kept->end()) return it->second;
    QString files[2];
    int found = 0;
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path file = pictures / (key + (i ? "@2x" : "") + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            files[i] = QString::fromStdString(file.string());
            ++found;
        }
    }
    const QIcon icon = found ? QIcon(new PictureFilesEngine(files[0], files[1])) : QIcon();
    kept->emplace(base, icon);
    return icon;
}

std::string MenuPictureKey(const std::string& item) {
    static const std::map<std::string, std::string> keys = {
        {"mnuOpen", "ManagerNumbers"},   {"mnuNumProperties", "Properties"}, {"mnuPrint", "Print"},
        {"mnuExit", "Exit"},             {"mnuCancel", "Undo"},              {"mnuRedo", "Redo"},
        {"mnuCut", "Cut"},               {"mnuCopy", "Copy"},                {"mnuPaste", "Paste"},
        {"mnuMaxin", "Maxin"},           {"mnuSkins", "Skins"},              {"mnuOptions", "Options"},
        {"mnuMoreCalc", "MoreNum"},      {"mnuInspector", "Inspector"},      {"mnuGraphicBuild", "Graph"},
        {"mnuXResult", "XRes"},          {"mnuDrobs", "Drobs"},              {"mnuCalcS", "QuickCalc"},
        {"mnuGridPad", "GridPad"},       {"mnuCalcTarifs", "CalcTarifs"},    {"mnuFractals", "Fractals"},
        {"mnuIntegrals", "Integrals"},   {"mnuXMLEditor", "xml"},            {"mnuDecNumConverter", "DecConv"},
        {"mnuCHM", "Help"},              {"mnuProgHistory", "ProgHistory"},  {"mnuReadMe", "ReadMe"},
        {"mnuAbout", "About"},
    };
    const auto it = keys.find(item);
    return it == keys.end() ? std::string() : it->second;
}

}  // namespace tallixp

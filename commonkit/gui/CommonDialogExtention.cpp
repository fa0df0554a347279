#include "commonkit/gui/CommonDialogExtention.h"

#include <cmath>

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

#include "commonkit/gui/DialogConversions.h"
#include "commonkit/gui/FileTypeNames.h"
#include "commonkit/strings/ModuleHelpers.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/gui/QtText.h"

namespace commonkit {

namespace {

using platform::fromQt;
using platform::toQt;

void OpenInViewer(const std::string& file, const std::string& fragment) {
    if (file.empty()) return;
    QUrl url = QUrl::fromLocalFile(QFileInfo(toQt(file)).absoluteFilePath());
    if (!fragment.empty()) url.setFragment(toQt(fragment));
    QDesktopServices::openUrl(url);
}

}  // namespace

CommonDialogExtention::CommonDialogExtention() = default;
CommonDialogExtention::~CommonDialogExtention() = default;

void CommonDialogExtention::Action(std::int32_t value) {
    switch (value) {
        case cdlgOpen: ShowOpen(); break;
        case cdlgSave: ShowSave(); break;
        case cdlgColor: ShowColor(); break;
        case cdlgFont: ShowFont(); break;
        case cdlgPrinter: ShowPrinter(); break;
        case cdlgHelp: ShowHelp(); break;
        case cdlgAbout: ShowAbout(); break;
        case cdlgFolder: ShowFolder(); break;
        case cdlgFormat: ShowFormat(0, 0, 0); break;
        case cdlgIcon: ShowIcon(); break;
        case cdlgRestart: ShowRestart(); break;
        case cdlgRun: ShowRun(); break;
        case cdlgShutDown: ShowShutDown(); break;
        default: break;
    }
}

std::int32_t CommonDialogExtention::IconSize() {
    if (iconSize_ != IconSizeSmall && iconSize_ != IconSizeLarge) iconSize_ = IconSizeLarge;
    return iconSize_;
}

void CommonDialogExtention::IconSize(std::int32_t value) {
    iconSize_ = (value == IconSizeSmall) ? IconSizeSmall : IconSizeLarge;
}

std::int32_t CommonDialogExtention::ShowFormat(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}

void CommonDialogExtention::ShowObjectProp(const std::string&, const std::string&) {}

bool CommonDialogExtention::CrazyReBoot(std::int32_t, bool) { return true; }

std::int32_t CommonDialogExtention::GetWindowsType() const {
    return WindowsFamilyOfProcess() == WindowsFamily::VerNT ? winVerNT : winVer9x;
}

int CommonDialogExtention::OwnerDpiY() const {
    if (owner_) return owner_->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    }
    return 96;
}

void CommonDialogExtention::RunFileDialog(bool save) {
    if (fileName_.size() > kMaxFileName) {
        throw platform::RuntimeError(platform::errInvalidArgument);
    }
    if (filter_.empty()) throw platform::RuntimeError(platform::errSubscript);
    if (defaultExt_.empty()) defaultExt_ = DeriveDefaultExt(filter_, filterIndex_);

    // Saving always asks before overwriting and takes none of the other open options.
    const std::int32_t options = save ? cdlOFNOverwritePrompt : flags_;

    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dialog.setFileMode(QFileDialog::AnyFile);
    } else if (options & cdlOFNAllowMultiselect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else if (options & cdlOFNFileMustExist) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(options & cdlOFNOverwritePrompt));
    dialog.setOption(QFileDialog::DontResolveSymlinks, (options & cdlOFNNoDereferenceLinks) != 0);
    if (!dialogTitle_.empty()) dialog.setWindowTitle(toQt(dialogTitle_));
    FileTypeNames types;
    for (const auto& [suffix, name] : typeNames_) types.Name(toQt(suffix), toQt(name));
    dialog.setIconProvider(&types);

    // Without a start folder the dialog opens where the suite's own files are.
    const std::string start = initDir_.empty() ? platform::ProgramDir().string() : initDir_;
    dialog.setDirectory(toQt(start));

    const QStringList filters = ToQtNameFilters(filter_);
    dialog.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) {
        dialog.selectNameFilter(filters[filterIndex_ - 1]);
    }
    // A wildcard extension ("*" from "*.*") would only make names like "report.*".
    const QString suffix = toQt(defaultExt_);
    if (!suffix.contains(u'*') && !suffix.contains(u'?')) dialog.setDefaultSuffix(suffix);
    if (!fileName_.empty()) dialog.selectFile(toQt(fileName_));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        fileName_.clear();
        if (cancelError_) throw DialogCancelled();
        return;
    }
    const QStringList files = dialog.selectedFiles();
    fileTitle_ = fromQt(QFileInfo(files.first()).fileName());
    // Several files chosen: the folder alone, as the multiple selection has always given it.
    fileName_ = files.size() > 1 ? fromQt(dialog.directory().absolutePath()) : fromQt(files.first());
    const auto chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) filterIndex_ = static_cast<std::int32_t>(chosen) + 1;
}

void CommonDialogExtention::ShowOpen() { RunFileDialog(false); }

void CommonDialogExtention::ShowSave() { RunFileDialog(true); }

std::string CommonDialogExtention::ShowFolder() {
    std::int32_t browse = flags_ & 0x7001;
    if (browse < 4096) browse = 1;

    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, (browse & 0x4000) == 0);
    if (!dialogPrompt_.empty()) dialog.setWindowTitle(toQt(dialogPrompt_));
    dialog.setDirectory(initDir_.empty() ? QDir::homePath() : toQt(initDir_));

    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().first();
        if (!path.isEmpty()) initDir_ = fromQt(path);
    }
    return initDir_;
}

void CommonDialogExtention::ShowHelp() {
    if (helpCommand_ == HelpQuit) return;
    OpenInViewer(helpFile_, {});
}

void CommonDialogExtention::ShowWebHelp(const std::string& Topic) { OpenInViewer(fileName_, Topic); }

void CommonDialogExtention::ShowColor() {
    // Without cdlCCRGBInit the dialog starts from black, whatever RGBResult holds.
    const QColor start = (flags_ & cdlCCRGBInit) ? ColorFromRGB(rgbResult_) : QColor(Qt::black);
    QColorDialog dialog(start, owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted) {
        if (cancelError_) throw DialogCancelled();
        return;
    }
    rgbResult_ = RGBFromColor(dialog.selectedColor());
}

void CommonDialogExtention::ShowFont() {
    const LogicalFont request = MakeLogicalFont(fontName_, fontSize_, bold_, italic_, underline_,
                                                strikeThru_, fontCharSet_, OwnerDpiY());
    QFont font;
    if (!request.FaceName.empty()) font.setFamily(toQt(request.FaceName));
    // Qt scales points by the screen itself; the size field shows the point size asked for.
    if (request.PointSize10 > 0) font.setPointSizeF(request.PointSize10 / 10.0);
    font.setWeight(request.Weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(request.Italic);
    font.setUnderline(request.Underline);
    font.setStrikeOut(request.StrikeOut);

    QFontDialog dialog(font, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted) {
        if (cancelError_) throw DialogCancelled();
        return;
    }
    const QFont chosen = dialog.selectedFont();
    const QFontInfo actual(chosen);
    italic_ = chosen.italic();
    underline_ = chosen.underline();
    strikeThru_ = chosen.strikeOut();
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : actual.pointSizeF();
    fontSize_ = FontSizeFromTenths(static_cast<std::int32_t>(std::lround(points * 10.0)));
    bold_ = chosen.weight() >= QFont::Bold;
    // The face the system really uses, which may differ from the one asked for.
    const QString face = actual.family();
    if (!face.isEmpty()) fontName_ = fromQt(face);
}

QPrinter& CommonDialogExtention::Printer() {
    if (printer_) return *printer_;
    if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>();
    return *ownPrinter_;
}

void CommonDialogExtention::SetPrinter(QPrinter* printer) { printer_ = printer; }

void CommonDialogExtention::ShowPrinter() {
    QPrinter& printer = Printer();
    if (!printer.isValid()) {
        platform::ShowMessage("Printer error", "Printer Error", platform::MessageButtons::OK,
                              platform::MessageIcon::Warning);
        return;
    }
    const std::int32_t options = flags_ & 0x1C0FFF;

    QPrintDialog dialog(&printer, owner_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     !(options & (cdlPDDisablePrintToFile | cdlPDHidePrintToFile)));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(options & cdlPDNoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(options & cdlPDNoPageNums));
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // A confirmed dialog writes the chosen printer, copies, duplex and orientation into it.
    if (dialog.exec() != QDialog::Accepted) {
        if (cancelError_) throw DialogCancelled();
    }
}

}  // namespace commonkit

// The picture toolbar of the skinned window: a row of small picture buttons built from the
// toolbar file of the settings, each running the menu-form command of its key.
#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "skinkit/model/SkinFiles.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/RuntimeError.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/app/MenuCommands.h"
#include "panelkit/PanelGlobals.h"
#include "skinkit/mainwindow/ToolbarFile.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

namespace tallixp {

using imagectl::Px;

namespace {

// The 16 x 16 bevel of a toolbar button: raised for the pointer over it, sunken when pressed.
imagectl::PictureRef Bevel(bool raised) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor outerLight(0xEB, 0xEC, 0xCD), innerLight(0xF8, 0xFA, 0xBF);
    const QColor innerDark(0x7C, 0x7E, 0x2F), outerDark(0x00, 0x2A, 0x00);
    // Sunken is raised with the light and dark colours swapped in both rings, so the bevel seems
    // to turn inside out when pressed.
    const QColor topOuter = raised ? outerLight : outerDark, topInner = raised ? innerLight : innerDark;
    const QColor bottomInner = raised ? innerDark : innerLight, bottomOuter = raised ? outerDark : outerLight;
    QPainter p(&image);
    // Inset 0 draws the outer ring from 0 to 15, inset 1 the inner ring from 1 to 14. The bottom
    // and right lines come second and overwrite the two corners they share with the top and left
    // lines.
    auto frame = [&p](int inset, const QColor& topLeft, const QColor& bottomRight) {
        const int a = inset, b = 15 - inset;
        p.setPen(topLeft);
        p.drawLine(a, a, b, a);
        p.drawLine(a, a, a, b);
        p.setPen(bottomRight);
        p.drawLine(a, b, b, b);
        p.drawLine(b, a, b, b);
    };
    frame(0, topOuter, bottomOuter);
    frame(1, topInner, bottomInner);
    return imagectl::MakePicture(QPixmap::fromImage(image));
}

// The picture with the pixels of the mask colour made transparent.
imagectl::PictureRef Masked(const imagectl::PictureRef& picture, std::uint32_t color) {
    const QPixmap pixmap = imagectl::PixmapOf(picture);
    // Without a pixmap there is nothing to mask, and the picture goes back unchanged.
    if (pixmap.isNull()) return picture;
    QPixmap out = pixmap;
    const QColor mask = platform::SettingColor(color);
    // The match is exact: a pixel one shade off the mask colour stays visible. The mask is set on
    // a copy, so the picture passed in keeps its pixels.
    out.setMask(pixmap.createMaskFromColor(mask, Qt::MaskInColor));
    return imagectl::MakePicture(out);
}

// The picture as the style draws a disabled one.
imagectl::PictureRef Greyed(const imagectl::PictureRef& picture) {
    const QPixmap pixmap = imagectl::PixmapOf(picture);
    if (pixmap.isNull()) return picture;
    // The icon holds a normal pixmap only, so asking for the disabled mode makes Qt derive the
    // grey look from it.
    return imagectl::MakePicture(QIcon(pixmap).pixmap(pixmap.size(), QIcon::Disabled));
}

}  // namespace

// Finds and reads the toolbar file, then fits the button row to its entries. It can run again:
// buttons are reused, added when the file is longer and hidden when it is shorter, but not deleted
// here. Afterwards toolbarKeys_[n] belongs to imxToolbar_[n], while imxToolbar_ may be the longer
// of the two.
void frmMainSkins::LoadToolbars() {
    // The settings of the panels come before those of the program; with neither, the folder name
    // stays empty.
    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    const std::string settingsFolder =
        settings ? settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", "")
                 : std::string();
    // The set the setting chooses; with none chosen, the skin's own set where one is shipped
    // (its pictures drawn for the skin's body), else the default set.
    std::filesystem::path path;
    // A skin that names a default skin takes that one's set, otherwise the set under its own name:
    // "Blue" looks for "Blue.xml". The name is checked before it becomes part of a file name.
    if (g_.ToolbarFile.empty() && skins_.Skin) {
        const std::string skin = skins_.Skin->DefaultSkin().empty() ? skins_.Skin->NameOf() : skins_.Skin->DefaultSkin();
        if (commonkit::UsableSkinName(skin)) path = FindToolbarFile(settingsFolder, skin + ".xml");
    }
    if (path.empty()) path = FindToolbarFile(settingsFolder, g_.ToolbarFile);
    const std::optional<ToolbarFile> file = path.empty() ? std::nullopt : ReadToolbarFile(path);
    // A file that cannot be read leaves the toolbar as it is.
    if (!file) return;
    // The keys of this file only: a new file never runs the commands of the one before.
    toolbarKeys_.clear();
    // The first load adopts the form's own button as element 0. This must happen once only: a
    // second connect would run the command twice for one click.
    if (imxToolbar_.empty()) {
        imxToolbar_.push_back(imxToolbar0_);
        imxToolbar0_->Core().PictureUp(Bevel(true));
        imxToolbar0_->Core().PictureDown(Bevel(false));
        imxToolbar0_->Core().Caption("");
        imxToolbar0_->Core().BackVisible(true);
        imxToolbar0_->Core().BackStretch(false);
        imxToolbar0_->Core().BackLeft(60);
        imxToolbar0_->Core().BackTop(60);
        imxToolbar0_->Core().BackWidth(240);
        imxToolbar0_->Core().BackHeight(240);
        connect(imxToolbar0_, &imagectl::PictureButtonWidget::Click, this, [this] { imxToolbar_Click(0); });
        // Under the pointer only one button may look raised, so the others go back to state 0. The
        // loop reads the row at the time of the event and so covers buttons added later.
        connect(imxToolbar0_, &imagectl::PictureButtonWidget::MouseMove, this, [this](imagectl::MouseArgs&) {
            for (std::size_t i = 1; i < imxToolbar_.size(); ++i) imxToolbar_[i]->Core().ViewState(0);
        });
    }
    // Without a language table there is still one empty tip per entry, because tips[n] is read
    // below without a range check.
    const std::shared_ptr<commonkit::ToolBoxItem> texts = g_.LanguageTable ? g_.LanguageTable->Toolbar() : nullptr;
    const std::vector<std::string> tips =
        texts ? skinkit::ToolbarTips(*texts, file->Entries) : std::vector<std::string>(file->Entries.size());
    for (std::size_t n = 0; n < file->Entries.size(); ++n) {
        const ToolbarEntry& entry = file->Entries[n];
        toolbarKeys_.push_back(entry.Name);
        // Only a position the row has not reached yet gets a new button. With 5 buttons and a file
        // of 8 entries, 0 to 4 are reused and 5 to 7 are made, with the bevels and size of button
        // 0.
        if (n >= imxToolbar_.size()) {
            auto* b = new imagectl::ImageXButton(this);
            b->setObjectName(QStringLiteral("imxToolbar"));
            b->setGeometry(imxToolbar0_->geometry());
            b->Core().PictureUp(imxToolbar0_->Core().PictureUp());
            b->Core().PictureDown(imxToolbar0_->Core().PictureDown());
            b->Core().Caption("");
            b->Core().BackVisible(true);
            b->Core().BackStretch(false);
            b->Core().BackLeft(60);
            b->Core().BackTop(60);
            b->Core().BackWidth(240);
            b->Core().BackHeight(240);
            // Captured by value, since the handlers outlive this pass of the loop.
            const int index = static_cast<int>(n);
            connect(b, &imagectl::PictureButtonWidget::Click, this, [this, index] { imxToolbar_Click(index); });
            connect(b, &imagectl::PictureButtonWidget::MouseMove, this, [this, index](imagectl::MouseArgs&) {
                for (std::size_t i = 0; i < imxToolbar_.size(); ++i)
                    if (static_cast<int>(i) != index) imxToolbar_[i]->Core().ViewState(0);
            });
            imxToolbar_.push_back(b);
        }
        imagectl::ImageXButton* b = imxToolbar_[n];
        b->setProperty("Index", static_cast<int>(n));
        b->setProperty("Key", QString::fromStdString(entry.Name));
        const imagectl::PictureRef picture = skins_.Pictures.LoadSkinPicture(skinkit::ToolbarPicturePath(path, *file, entry));
        // Masking comes before greying: greying changes the colours, and the mask colour would no
        // longer be found.
        const imagectl::PictureRef shown = entry.MaskColor.empty() ? picture : Masked(picture, HexToColor(entry.MaskColor));
        const bool usable = !OpensNoWindow(ToolbarCommand(entry.Name));
        b->setEnabled(usable);
        b->Core().BackPicture(usable ? shown : Greyed(shown));
        // Each button stands to the right of the one before, so the loop has to place them in
        // order. A button at x 100 and 24 wide puts the next at 124 plus the gap. Button 0 is not
        // moved and anchors the row.
        if (n > 0) {
            const imagectl::ImageXButton* before = imxToolbar_[n - 1];
            b->move(before->x() + before->width() + Px(12), imxToolbar0_->y());
        }
        b->Core().ToolTip(tips[n]);
        if (skins_.Skin) b->Core().BackColor(skins_.Skin->BackColor());
        b->show();
        // Puts the button above its sibling widgets, which could otherwise cover it.
        b->raise();
    }
    // Buttons of a longer file before are not part of this one.
    for (std::size_t n = file->Entries.size(); n < imxToolbar_.size(); ++n) imxToolbar_[n]->hide();
    // Reached only after a file was read; the early return above leaves the flag as it was.
    SkinsToggled = false;
}

// Does nothing before the first successful load, while the row is still empty.
void frmMainSkins::ResetToolbarStates() {
    for (imagectl::ImageXButton* b : imxToolbar_) b->Core().ViewState(0);
}

void frmMainSkins::imxToolbar_Click(int index) {
    // The limit is the number of keys, not of buttons, because hidden buttons of a longer file
    // have no key any more.
    if (!g_.MainLoaded || index < 0 || index >= static_cast<int>(toolbarKeys_.size())) return;
    // The look is reset before the command runs, so the button does not stay raised while the
    // command works.
    imxToolbar_[static_cast<std::size_t>(index)]->Core().ViewState(0);
    const std::string& key = toolbarKeys_[static_cast<std::size_t>(index)];
    const std::string command = ToolbarCommand(key);
    // A key without a command is ignored.
    if (!command.empty()) RunCommand(QString::fromStdString(command), key);
}

}  // namespace tallixp

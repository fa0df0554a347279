#include "tallixp/skinwindow/gui/frmSkins.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <system_error>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/gui/QtFilter.h"
#include "panelkit/program/SkinStart.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmSkinAbout.h"
#include "platform/gui/QtText.h"

namespace tallixp {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;

namespace {

QRect Twips(float left, float top, float width, float height) { return imagectl::PxRect({left, top, width, height}); }
using platform::toQt;
}  // namespace

frmSkins::frmSkins(Global& g, SkinObjects& skins, bool skinnedRunning, Launcher& launcher, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_(g),
      skins_(skins),
      launcher_(launcher),
      owner_(owner),
      skinnedRunning_(skinnedRunning) {
    setObjectName(QStringLiteral("frmSkins"));
    setModal(true);
    BuildControls();
    Form_Load();
}

frmSkins::~frmSkins() = default;

void frmSkins::BuildControls() {
    setFixedSize(imagectl::Px(9390), imagectl::Px(5655));
    auto button = [this](const char* name, QRect place, void (frmSkins::*handler)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    chkSkins_ = new QCheckBox(this);
    chkSkins_->setObjectName(QStringLiteral("chkSkins"));
    chkSkins_->setGeometry(Twips(600, 240, 2175, 375));
    connect(chkSkins_, &QCheckBox::clicked, this, &frmSkins::chkSkins_Click);
    fraSkins_ = new QGroupBox(this);
    fraSkins_->setObjectName(QStringLiteral("fraSkins"));
    fraSkins_->setGeometry(Twips(120, 840, 2415, 4695));
    lstSkins_ = new QListWidget(fraSkins_);
    lstSkins_->setObjectName(QStringLiteral("lstSkins"));
    lstSkins_->setGeometry(Twips(120, 240, 2175, 4350));
    connect(lstSkins_, &QListWidget::itemClicked, this, [this] { lstSkins_Click(); });
    connect(lstSkins_, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    imgSkins_ = new QLabel(this);
    imgSkins_->setObjectName(QStringLiteral("imgSkins"));
    imgSkins_->setGeometry(Twips(2640, 840, 6615, 4740));
    imgSkins_->setScaledContents(true);
    imgSkins_->setFrameShape(QFrame::StyledPanel);
    cmdAboutSkins_ = button("cmdAboutSkins", Twips(4320, 120, 1575, 255), &frmSkins::cmdAboutSkins_Click);
    cmdAddSkin_ = button("cmdAddSkin", Twips(6000, 120, 1575, 255), &frmSkins::cmdAddSkin_Click);
    cmdOK_ = button("cmdOK", Twips(7680, 120, 1575, 255), &frmSkins::cmdOK_Click);
    cmdOK_->setDefault(true);
    cmdSkinforge_ = button("cmdSkinforge", Twips(4320, 480, 1575, 255), &frmSkins::cmdSkinforge_Click);
    cmdDelSkin_ = button("cmdDelSkin", Twips(6000, 480, 1575, 255), &frmSkins::cmdDelSkin_Click);
    cmdCancel_ = button("cmdCancel", Twips(7680, 480, 1575, 255), &QDialog::reject);
}

void frmSkins::ApplyTexts() {
    auto item = [this](long long n, const char* design) {
        const std::string t = g_.LanguageTable ? g_.LanguageTable->Skins()->Item(n) : std::string();
        return t.empty() ? QString::fromUtf8(design) : toQt(t);
    };
    setWindowTitle(item(1, "Skins"));
    chkSkins_->setText(item(2, "Use skins"));
    fraSkins_->setTitle(item(3, "Available skins"));
    cmdAboutSkins_->setText(item(4, "About..."));
    cmdAddSkin_->setText(item(5, "Add..."));
    cmdOK_->setText(item(6, "OK"));
    cmdSkinforge_->setText(item(7, "Skinforge"));
    cmdDelSkin_->setText(item(8, "Delete"));
    cmdCancel_->setText(item(9, "Cancel"));
}

void frmSkins::Form_Load() {
    ApplyTexts();
    commonkit::Registries& settings = *g_.RegistrySettings;
    const std::string current = settings.GetSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", "");
    const std::string useSkins = settings.GetSettingString(HKEY_CURRENT_USER, kProKey, "Skins", "");
    int selected = -1;
    for (const SkinEntry& e : ReadSkinList(settings)) {
        skinNames_.push_back(e.name);
        lstSkins_->addItem(toQt(e.caption));
        if (e.name == current) selected = lstSkins_->count() - 1;
    }
    if (selected >= 0) {
        lstSkins_->setCurrentRow(selected);
        lstSkins_Click();
    }
    chkSkins_->setChecked(useSkins == "Yes");
    const bool listOn = useSkins != "No";
    lstSkins_->setEnabled(listOn);
    imgSkins_->setEnabled(listOn);
    initialUseSkins_ = chkSkins_->isChecked();
    SetFormFont(this, QStringLiteral("Tahoma"));
    // The box takes the width its caption needs in that font, up to the buttons on its right.
    const int room = cmdAboutSkins_->x() - chkSkins_->x() - imagectl::Px(120);
    chkSkins_->resize(std::clamp(chkSkins_->sizeHint().width(), chkSkins_->width(), std::max(chkSkins_->width(), room)),
                      chkSkins_->height());
    UpdateButtons();
}

void frmSkins::UpdateButtons() {
    // Delete and OK act on the selected entry; with none they have nothing to act on.
    const int row = lstSkins_->currentRow();
    const bool chosen = row >= 0 && lstSkins_->currentItem() && lstSkins_->currentItem()->isSelected();
    // A shipped skin stays: only a skin of the data folder is removed from the list.
    cmdDelSkin_->setEnabled(chosen && static_cast<std::size_t>(row) < skinNames_.size() &&
                            !ShippedSkin(*g_.RegistrySettings, skinNames_[static_cast<std::size_t>(row)]));
    cmdOK_->setEnabled(chosen || !chkSkins_->isChecked());
}

void frmSkins::Preview() {
    imgSkins_->clear();
    if (!model_ || model_->View().empty()) return;
    const imagectl::PictureRef picture = skins_.Pictures.LoadSkinPicture(model_->View());
    if (picture) imgSkins_->setPixmap(imagectl::PixmapOf(picture));
}

void frmSkins::lstSkins_Click() {
    const int row = lstSkins_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= skinNames_.size()) return;
    const std::string& name = skinNames_[static_cast<std::size_t>(row)];
    lstSkins_->setToolTip(lstSkins_->item(row)->text());
    model_ = std::make_shared<commonkit::TallixSkins>(g_.RegistrySettings, g_.LanguageTable);
    try {
        model_->LoadSkin(name, SkinPathOf(*g_.RegistrySettings, name));
    } catch (const std::exception& e) {
        platform::LogProblem("frmSkins", "The skin " + name + " could not be read: " + e.what());
    }
    Preview();
    UpdateButtons();
}

void frmSkins::chkSkins_Click() {
    const bool on = chkSkins_->isChecked();
    lstSkins_->setEnabled(on);
    imgSkins_->setEnabled(on);
    UpdateButtons();
}

void frmSkins::cmdAddSkin_Click() {
    std::string title = "Add a skin";
    std::string filter = "Skin files (*.tsk)|*.tsk";
    if (g_.LanguageTable)
        if (const auto m = g_.LanguageTable->Messages()->Item("sknAdd")) {
            if (!m->Title().empty()) title = m->Title();
            if (!m->TextMessage().empty()) filter = m->TextMessage();
        }
    const std::vector<fs::path> folders = SkinsFolders(*g_.RegistrySettings);
    const std::string start = folders.empty() ? std::string() : folders.front().string();
    std::string file;
    if (ChooseFile) file = ChooseFile(title, filter, start);
    else
        file = QFileDialog::getOpenFileName(this, toQt(title), toQt(start), QtFilter(filter)).toStdString();
    if (file.empty()) return;

    auto checked = std::make_shared<commonkit::TallixSkins>(g_.RegistrySettings, g_.LanguageTable);
    auto refuse = [&](const char* key, const std::string& text) {
        platform::ShowMessage(commonkit::TableMessageIn(g_.LanguageTable.get(), key, "Skin error", "%1", {text},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Warning));
    };
    try {
        checked->CheckVersion(file);
    } catch (const std::exception& e) {
        refuse("errsknMain", e.what());
        return;
    }
    if (!checked->ErrorsLoad()) {
        refuse("errsknMain", checked->ErrorsMessage());
        return;
    }
    const int version = checked->Version();
    if (version != 2 && version != 5 && version != 6) {
        platform::ShowMessage(commonkit::TableMessageIn(g_.LanguageTable.get(), "errsknVersion", "Skin error",
                                                        "This skin version is not supported.", {},
                                                        platform::MessageButtons::OK, platform::MessageIcon::Warning));
        return;
    }
    // The whole skin is read before it is listed: a skin that does not load is not added.
    auto loaded = std::make_shared<commonkit::TallixSkins>(g_.RegistrySettings, g_.LanguageTable);
    try {
        loaded->LoadSkin(checked->NameOf(), fs::absolute(file).string());
    } catch (const std::exception& e) {
        refuse("errsknMain", e.what());
        return;
    }
    if (!loaded->ErrorsLoad() || !loaded->ErrorsMessage().empty()) {
        refuse("errsknMain", loaded->ErrorsMessage());
        return;
    }
    // The reader of version 2 files leaves the name empty: the header's name is the one.
    const AddedSkin added = AddSkinFile(*g_.RegistrySettings, checked->NameOf(), version, loaded->Caption(), file);
    if (!added.error.empty()) {
        refuse("errsknMain", added.error);
        return;
    }
    model_ = std::make_shared<commonkit::TallixSkins>(g_.RegistrySettings, g_.LanguageTable);
    try {
        model_->LoadSkin(added.entry.name, SkinPathOf(*g_.RegistrySettings, added.entry.name));
    } catch (const std::exception& e) {
        platform::LogProblem("frmSkins", std::string("The added skin could not be read again: ") + e.what());
    }
    skinNames_.push_back(added.entry.name);
    lstSkins_->addItem(toQt(added.entry.caption));
    Preview();
    UpdateButtons();
}

void frmSkins::cmdDelSkin_Click() {
    const int row = lstSkins_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= skinNames_.size() ||
        ShippedSkin(*g_.RegistrySettings, skinNames_[static_cast<std::size_t>(row)]))
        return;
    const platform::MessageAnswer a = platform::ShowMessage(commonkit::TableMessageIn(
        g_.LanguageTable.get(), "sknDel", "Skins", "Remove the selected skin from the list?", {},
        platform::MessageButtons::YesNo, platform::MessageIcon::Question));
    if (a != platform::MessageAnswer::Yes) return;
    RemoveSkinEntry(*g_.RegistrySettings, static_cast<std::size_t>(row));
    skinNames_.erase(skinNames_.begin() + row);
    delete lstSkins_->takeItem(row);
    lstSkins_->setCurrentRow(-1);
    lstSkins_->clearSelection();
    UpdateButtons();
}

void frmSkins::cmdOK_Click() {
    const int row = lstSkins_->currentRow();
    const bool chosen = row >= 0 && static_cast<std::size_t>(row) < skinNames_.size();
    const bool useSkins = chkSkins_->isChecked();
    if (!chosen && useSkins) return;
    if (chosen) {
        const std::string& name = skinNames_[static_cast<std::size_t>(row)];
        std::string error;
        auto skin = LoadSkinChecked(g_.RegistrySettings, g_.LanguageTable, name, &error);
        if (!skin) {
            // A skin that does not load is never stored: the next start would fail on it.
            platform::ShowMessage(commonkit::TableMessageIn(
                g_.LanguageTable.get(), "sknNotLoaded", "Skins", "The skin %1 could not be loaded:\r\n%2",
                {lstSkins_->item(row)->text().toStdString(), error}, platform::MessageButtons::OK,
                platform::MessageIcon::Warning));
            return;
        }
        skin->DefaultSkin(name);
        g_.RegistrySettings->SaveSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", name);
        skins_.UseSkin(std::move(skin));
    }
    hide();
    g_.SkinsToggled = useSkins != initialUseSkins_;
    if (useSkins) {
        g_.RegistrySettings->SaveSettingString(HKEY_CURRENT_USER, kProKey, "Skins", "Yes");
        outcome_ = skinnedRunning_ ? Outcome::Reapply : Outcome::ToSkinned;
    } else if (skinnedRunning_ || initialUseSkins_) {
        g_.RegistrySettings->SaveSettingString(HKEY_CURRENT_USER, kProKey, "Skins", "No");
        if (skinnedRunning_) outcome_ = Outcome::ToClassic;
    }
    accept();
}

void frmSkins::cmdAboutSkins_Click() {
    hide();
    if (ShowAbout) ShowAbout();
    else {
        const int row = lstSkins_->currentRow();
        frmSkinAbout about(model_, row >= 0 ? lstSkins_->item(row)->text() : QString(), g_.LanguageTable, launcher_,
                           owner_);
        about.exec();
    }
    show();
}

fs::path frmSkins::SkinforgeProgram() const {
    const std::string set = g_.RegistrySettings->GetSettingString(HKEY_CURRENT_USER, kProKey, "SkinforgePath", "");
    if (!set.empty()) return set;
    const fs::path folder = g_.ProgramFolder.empty() ? fs::path(QCoreApplication::applicationDirPath().toStdString())
                                                     : g_.ProgramFolder;
    return folder / "skinforge";
}

void frmSkins::cmdSkinforge_Click() {
    const fs::path program = SkinforgeProgram();
    std::error_code ec;
    if (fs::is_regular_file(program, ec) && launcher_.StartProgram(program.string(), {})) return;
    platform::ShowMessage(commonkit::TableMessageIn(
        g_.LanguageTable.get(), "skinforge_noexist", "Внимание!",
        "У вас не установлен Skinforge!!!\r\nСкачайте его с моего сайта!", {}, platform::MessageButtons::OK,
        platform::MessageIcon::Information));
}

}  // namespace tallixp

// What the pages of the options control do while the user edits them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <filesystem>

#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "tallixp/app/SettingsForms.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/app/StartLog.h"
#include "tallixp/app/Startup.h"
#include "tallixp/app/gui/FontFromDescription.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/UpDownButtons.h"
#include "platform/gui/QtText.h"

namespace tallixp {

namespace {

using platform::toQt;
// A null widget is skipped, so a name in the lists of the Apply methods that yields no widget does
// not stop the rest from being switched.
void Enable(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

// A path's folder: the text before its last separator.
std::string FolderOf(const std::string& path) {
    // Either kind of separator counts and is itself dropped: "D:\snd/a.wav" gives "D:\snd". A bare
    // file name has no separator and gives an empty folder.
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

// Has to run after BuildPages, because it looks the finished controls up by name and walks
// numberBoxes_. Values set while the pages are built therefore do not reach these handlers.
void TP_OptionsBox::Wire() {
    connect(tvwOptions_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwOptions_NodeClick(node); });

    // The lambdas keep the address of the map's element, so an entry must not be erased or
    // replaced while its controls can still send signals.
    for (auto& [name, box] : numberBoxes_) {
        NumberBox* b = &box;
        const std::string txtName = name;
        // Typed text goes to the binding first, so that CheckCacheFiles, which reads the model and
        // not the text, runs after the binding has dealt with it. The ShowText callback set in
        // AddNumberBox blocks signals, so text written by the binding does not come back here.
        connect(b->txt, &QLineEdit::textChanged, this, [this, b, txtName](const QString& text) {
            b->binding->TextChanged(text.toStdString());
            if (txtName == "txtCacheSize") CheckCacheFiles();
        });
        // The other direction: the model changed, and the binding hears of it before anything that
        // depends on the number is refreshed. Assigning OnChange elsewhere would replace this
        // callback and cut off the text box, the cache check and the digit previews.
        b->model->OnChange = [this, b, txtName] {
            b->binding->UpDownChanged();
            if (txtName == "txtCacheSize") CheckCacheFiles();
            else if (txtName == "txtPi") ShowPiDigits();
            else if (txtName == "txtExpn") ShowExpnDigits();
        };
    }

    auto* tablo = Child<QLineEdit>("txtTablo");
    // Writing the corrected text fires textChanged again, so this handler runs a second time
    // inside setText. The comparison ends the recursion, provided FixDisplaySizeText leaves its
    // own result unchanged.
    connect(tablo, &QLineEdit::textChanged, this, [tablo](const QString& text) {
        const std::string fixed = FixDisplaySizeText(text.toStdString());
        if (fixed != text.toStdString()) tablo->setText(toQt(fixed));
    });
    auto* precision = Child<QLineEdit>("txtTrigonomExact");
    // Same scheme as for txtTablo: the text is written only when it differs, and FixPrecisionText
    // must accept its own output or the handler would keep calling itself.
    connect(precision, &QLineEdit::textChanged, this, [precision](const QString& text) {
        const std::string fixed = FixPrecisionText(text.toStdString());
        if (fixed != text.toStdString()) precision->setText(toQt(fixed));
    });
    auto* processor = Child<QScrollBar>("fsbProcessor");
    // The signal comes only when the value really changes, so the label needs its own starting
    // text, which BuildPages sets to match the bar. Moving the bar to 40 shows "40%".
    connect(processor, &QScrollBar::valueChanged, this,
            [this](int value) { Child<QLabel>("lblProcents")->setText(QString::number(value) + QLatin1Char('%')); });

    // The check boxes use stateChanged, which also fires when code sets the box, as
    // CheckCacheFiles does with chkUseCache. With clicked, the dependent controls would follow the
    // mouse and keyboard only. Setting a state the box already has fires nothing.
    connect(Child<QCheckBox>("chkDelMore"), &QCheckBox::stateChanged, this, [this] { ApplyDelMoreState(); });
    connect(Child<QCheckBox>("chkTrigonomExact"), &QCheckBox::stateChanged, this, [this] { ApplyTrigonometryState(); });
    connect(Child<QCheckBox>("chkUseCache"), &QCheckBox::stateChanged, this, [this] { ApplyCacheState(); });
    connect(Child<QCheckBox>("chkEffects"), &QCheckBox::stateChanged, this, [this] { ApplyEffectsState(); });
    connect(Child<QCheckBox>("chkKeysScheme"), &QCheckBox::stateChanged, this, [this] { ApplyKeysSchemeState(); });
    connect(Child<QCheckBox>("chkValuesInFiles"), &QCheckBox::stateChanged, this, [this] { chkValuesInFiles_Click(); });

    // Takes a member function pointer, so each button line below is just a pair of object name and
    // handler.
    auto button = [this](const char* name, void (TP_OptionsBox::*handler)()) {
        connect(Child<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    button("cmdMultiUpdate", &TP_OptionsBox::cmdMultiUpdate_Click);
    button("cmdMemList", &TP_OptionsBox::cmdMemList_Click);
    button("cmdCloseEffectSound", &TP_OptionsBox::cmdCloseEffectSound_Click);
    button("cmdCalcFinishSound", &TP_OptionsBox::cmdCalcFinishSound_Click);
    button("cmdSimpleNumBrowse", &TP_OptionsBox::cmdSimpleNumBrowse_Click);
    button("cmdSoundKeySchemeBrowse", &TP_OptionsBox::cmdSoundKeySchemeBrowse_Click);
    button("cmdCloseEffectSoundTest", &TP_OptionsBox::cmdCloseEffectSoundTest_Click);
    button("cmdCalcFinishSoundTest", &TP_OptionsBox::cmdCalcFinishSoundTest_Click);
    button("cmdFontSplash", &TP_OptionsBox::cmdFontSplash_Click);
    button("cmdNumInfoFont", &TP_OptionsBox::cmdNumInfoFont_Click);
}

// The node carries its key in the user role. Keys and page names follow no common rule
// ("_Execution" opens frxOptimization), hence the table; its right-hand names must equal those
// given to AddPage. A node with another key leaves the current page in place.
void TP_OptionsBox::tvwOptions_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    static const std::map<QString, QString> frames = {
        {QStringLiteral("_Misc"), QStringLiteral("frxDefault")},
        {QStringLiteral("_Exact"), QStringLiteral("frxExact")},
        {QStringLiteral("_Values"), QStringLiteral("frxValues")},
        {QStringLiteral("_Advanced"), QStringLiteral("frxAdvanced")},
        {QStringLiteral("_Trigonometry"), QStringLiteral("frxTrigonometry")},
        {QStringLiteral("_Execution"), QStringLiteral("frxOptimization")},
        {QStringLiteral("_Fonts"), QStringLiteral("frxFont")},
        {QStringLiteral("_Effects"), QStringLiteral("frxEffects")},
        {QStringLiteral("_Toolbar"), QStringLiteral("frxToolbar")},
    };
    const auto it = frames.find(node->data(0, Qt::UserRole).toString());
    if (it != frames.end()) ShowPage(it->second);
}

void TP_OptionsBox::ApplyDelMoreState() {
    const Qt::CheckState state = Child<QCheckBox>("chkDelMore")->checkState();
    // The grey middle state says neither on nor off, so the controls keep whatever state they had.
    if (state == Qt::PartiallyChecked) return;
    const bool on = state == Qt::Checked;
    for (const char* name : {"lblDelMoreMuch", "lblDelMoreStep", "txtDelMoreMuch", "txtDelMoreStep", "udDelMoreMuch",
                             "udDelMoreStep"})
        Enable(Child<QWidget>(name), on);
}

void TP_OptionsBox::ApplyTrigonometryState() {
    // Unlike ApplyDelMoreState, the middle state counts as on here, so the precision can still be
    // edited.
    const bool on = Child<QCheckBox>("chkTrigonomExact")->checkState() != Qt::Unchecked;
    for (const char* name : {"lblTrigonomExact", "txtTrigonomExact", "udTrigonomExact"}) Enable(Child<QWidget>(name), on);
}

void TP_OptionsBox::ApplyCacheState() {
    const bool on = Child<QCheckBox>("chkUseCache")->isChecked();
    for (const char* name : {"lblCacheSize", "txtCacheSize", "chkConvertCache"}) Enable(Child<QWidget>(name), on);
}

void TP_OptionsBox::ApplyEffectsState() {
    // The middle state counts as on. The groups are in the list together with controls inside
    // them; in Qt a disabled parent disables its children anyway.
    const bool on = Child<QCheckBox>("chkEffects")->checkState() != Qt::Unchecked;
    for (const char* name : {"fraGraphic", "fraSoundEffects", "cboCloseEffect", "lblGraphicClose", "lblCloseEffectSound",
                             "txtCloseEffectSound", "cmdCloseEffectSound", "cmdCloseEffectSoundTest",
                             "lblCalcFinishSound", "txtCalcFinishSound", "cmdCalcFinishSound",
                             "cmdCalcFinishSoundTest", "chkKeysScheme", "txtKeyScheme", "cmdSoundKeySchemeBrowse"})
        Enable(Child<QWidget>(name), on);
    // Must come after the loop, which has just enabled the key scheme's path and browse button
    // without looking at chkKeysScheme. This call takes them back if that box is off.
    ApplyKeysSchemeState();
}

void TP_OptionsBox::ApplyKeysSchemeState() {
    // With effects off, ApplyEffectsState has disabled these fields, and ticking chkKeysScheme
    // must not bring them back. In the middle state they stay as the loop there left them,
    // enabled.
    if (Child<QCheckBox>("chkEffects")->checkState() != Qt::Checked) return;
    const bool on = Child<QCheckBox>("chkKeysScheme")->checkState() != Qt::Unchecked;
    for (const char* name : {"txtKeyScheme", "cmdSoundKeySchemeBrowse"}) Enable(Child<QWidget>(name), on);
}

void TP_OptionsBox::ShowPiDigits() {
    // The number of digits is read from the model and not from the text box, so half-typed text is
    // not parsed here. ShowExpnDigits works the same way.
    Child<QTextEdit>("txtPiNum")->setPlainText(toQt(ConstantPreview(g_.PiDigits, numberBoxes_.at("txtPi").model->Value())));
}

void TP_OptionsBox::ShowExpnDigits() {
    Child<QTextEdit>("txtNumExpn")
        ->setPlainText(toQt(ConstantPreview(g_.EDigits, numberBoxes_.at("txtExpn").model->Value())));
}

// Null when there is no language table, so callers must test the result. They fall back to an
// empty title and to the key or a bare "%" as text.
std::shared_ptr<commonkit::MessageItem> TP_OptionsBox::Message(const std::string& key) const {
    if (!g_.LanguageTable) return nullptr;
    return g_.LanguageTable->Messages()->Item(key);
}

// Without registry settings the folder is empty; CheckCacheFiles and chkValuesInFiles_Click pass
// it on as it is.
std::string TP_OptionsBox::SettingsFolder() const {
    if (!g_.RegistrySettings) return {};
    return g_.RegistrySettings->GetSettingString(commonkit::HKEY_CURRENT_USER, kSettingsKey, "", "");
}

// Lowers the cache size to what the files allow. With a size of 6 and 4 available, the message
// appears and the model is set to 4; if that change leads back here, 4 is no longer below the size
// and the check ends.
void TP_OptionsBox::CheckCacheFiles() {
    UpDownModel& size = *numberBoxes_.at("txtCacheSize").model;
    const std::int32_t available = AvailableCacheSize(SettingsFolder());
    if (available >= size.Value()) return;
    auto* useCache = Child<QCheckBox>("chkUseCache");
    // Without any cache file there is no size to fall back to: the cache goes off, told once.
    if (available < size.Min() && !useCache->isChecked()) return;
    const auto message = Message("noCache");
    platform::ShowMessage(message ? message->TextMessage() : "noCache", message ? message->Title() : "",
                          platform::MessageButtons::OK, platform::MessageIcon::Critical);
    // Unticking the box fires stateChanged, so ApplyCacheState disables the size controls. The
    // size itself keeps its value, and the early return above keeps later checks silent while the
    // box stays off.
    if (available < size.Min()) useCache->setChecked(false);
    else size.Value(available);
}

void TP_OptionsBox::cmdMultiUpdate_Click() {
    // Clock lets the host supply its own time source; if it is empty, the platform's tick counter
    // is used.
    const std::int32_t result = MeasureSpeed(Clock ? Clock : platform::TickCountMs, 100);
    const auto message = Message("set_mlt_upd");
    QString text = message ? toQt(message->TextMessage()) : QStringLiteral("%");
    // Each "%" in the text gives way to the number. Without a message the text is a lone "%", so a
    // result of 250 is shown as just "250".
    text.replace(QLatin1Char('%'), QString::number(result));
    const auto answer = platform::ShowMessage(text.toStdString(), message ? message->Title() : "",
                                              platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    // The measured value goes to the model and not to the text box, so it takes the same route as
    // a click on the arrows. Any other answer leaves the index alone.
    if (answer == platform::MessageAnswer::Yes) numberBoxes_.at("txtOptimizationMulti").model->Value(result);
}

// Shared by the browse buttons that start in the last used folder. False means cancelled or no
// ChooseFile handler; the box, PastPath and the registry are then untouched.
bool TP_OptionsBox::ChoosePathInto(const std::string& messageKey, QLineEdit* box, bool save) {
    const auto message = Message(messageKey);
    const std::string file = ChooseFile ? ChooseFile(message ? message->Title() : "",
                                                     message ? message->TextMessage() : "", g_.PastPath, save)
                                        : std::string();
    if (file.empty()) return false;
    // The folder is stored at once, so the next dialog opens there whichever of these buttons asks
    // for it.
    g_.PastPath = FolderOf(file);
    if (g_.RegistrySettings)
        g_.RegistrySettings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "PastPath", g_.PastPath);
    box->setText(toQt(file));
    box->setToolTip(toQt(file));
    return true;
}

void TP_OptionsBox::cmdMemList_Click() { ChoosePathInto("MemListNew", Child<QLineEdit>("txtMemList"), false); }

void TP_OptionsBox::cmdCloseEffectSound_Click() {
    ChoosePathInto("wavFile", Child<QLineEdit>("txtCloseEffectSound"), false);
}

void TP_OptionsBox::cmdCalcFinishSound_Click() {
    ChoosePathInto("wavFile", Child<QLineEdit>("txtCalcFinishSound"), false);
}

void TP_OptionsBox::cmdSimpleNumBrowse_Click() {
    auto* box = Child<QLineEdit>("txtSimpleNum");
    // The registry entry is written only after a real choice, so a cancelled dialog keeps the
    // former file name. This is the one browse button here that passes save as true.
    if (!ChoosePathInto("SimpleNums", box, true)) return;
    // The engine's prime-number reader looks for the file there.
    if (g_.RegistrySettings)
        g_.RegistrySettings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "SimpleNumFile",
                                               box->text().toStdString());
}

// Does not go through ChoosePathInto, because the dialog starts in the sounds folder from the
// registry and the choice must not move PastPath.
void TP_OptionsBox::cmdSoundKeySchemeBrowse_Click() {
    const auto message = Message("xmlSoundKeys");
    const std::string folder = g_.RegistrySettings ? g_.RegistrySettings->GetSettingString(
                                                         commonkit::HKEY_CURRENT_USER, kSoundsKey, "", "")
                                                   : std::string();
    const std::string file = ChooseFile ? ChooseFile(message ? message->Title() : "",
                                                     message ? message->TextMessage() : "", folder, false)
                                        : std::string();
    if (file.empty()) return;
    g_.KeysScheme = file;
    // Path and switch have to be in g_ before LoadSoundScheme, which receives nothing else. The
    // new scheme is thus loaded at once.
    g_.KeysSchemeEnabled = Child<QCheckBox>("chkKeysScheme")->isChecked();
    Child<QLineEdit>("txtKeyScheme")->setText(toQt(file));
    LoadSoundScheme(g_);
}

void TP_OptionsBox::PlayTest(QLineEdit* box) {
    const std::string file = box->text().toStdString();
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing, so an empty,
    // missing or unreadable path and a missing player all end in a beep.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec) || !g_.PlaySound) {
        QApplication::beep();
        return;
    }
    g_.PlaySound(file);
}

void TP_OptionsBox::cmdCloseEffectSoundTest_Click() { PlayTest(Child<QLineEdit>("txtCloseEffectSound")); }
void TP_OptionsBox::cmdCalcFinishSoundTest_Click() { PlayTest(Child<QLineEdit>("txtCalcFinishSound")); }

// The size comes as separate text, so the caller decides how it is rounded, while the label is
// drawn with the size held in the description.
void TP_OptionsBox::ShowFontSample(const FontDescription& font, QLabel* sample, const QString& sizeText) {
    sample->setText(toQt(font.Name) + QLatin1Char(' ') + sizeText);
    sample->setFont(FontFromDescription(font, QFont(toQt(font.Name))));
}

void TP_OptionsBox::ChooseFontFor(FontDescription& font, QLabel* sample) {
    if (!ChooseFont) return;
    const std::optional<FontDescription> chosen = ChooseFont(font);
    // A cancelled dialog leaves the font as it was.
    if (!chosen) return;
    // The reference points into g_, so the choice takes effect there immediately.
    font = *chosen;
    // Only the displayed number is rounded: 8.25 appears as 8, while the stored font keeps 8.25.
    ShowFontSample(font, sample, QString::number(static_cast<long long>(platform::RoundHalfEven(font.Size))));
}

void TP_OptionsBox::cmdFontSplash_Click() { ChooseFontFor(g_.SplashFont, Child<QLabel>("lblFontSplashID")); }
void TP_OptionsBox::cmdNumInfoFont_Click() { ChooseFontFor(g_.NumInfoFont, Child<QLabel>("lblNumInfoFontID")); }

void TP_OptionsBox::chkValuesInFiles_Click() {
    if (!Child<QCheckBox>("chkValuesInFiles")->isChecked()) {
        // Unticking brings back the built-in digits without touching any file.
        g_.PiDigits = kPiDigits;
        g_.EDigits = kEDigits;
        return;
    }
    const std::string folder = SettingsFolder();
    // Each constant is handled on its own, so a missing pi.txt costs one warning and does not keep
    // eln.txt from being read.
    for (auto [name, digits, builtIn] : {std::tuple{"pi.txt", &g_.PiDigits, kPiDigits},
                                         std::tuple{"eln.txt", &g_.EDigits, kEDigits}}) {
        // Starting from the built-in digits means that a load which fails without touching the
        // string still leaves a usable constant to store.
        std::string loaded = builtIn;
        if (!LoadConstant(folder, name, loaded)) {
            const auto message = Message("valuesNoFile");
            QString text = message ? toQt(message->TextMessage()) : QStringLiteral("%");
            text.replace(QLatin1Char('%'), QString::fromLatin1(name));
            platform::ShowMessage(text.toStdString(), message ? message->Title() : "", platform::MessageButtons::OK,
                                  platform::MessageIcon::Warning);
        }
        *digits = loaded;
    }
}

}  // namespace tallixp

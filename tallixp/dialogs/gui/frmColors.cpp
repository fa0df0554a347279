/*
 * Edits five colours of the classic window while leaving the caller's settings alone until OK. The
 * buttons themselves hold the working copy: each carries its colour as a dynamic property, and its
 * painted face is derived from that. The constructor builds the controls and the default chooser,
 * then Form_Load fills buttons and texts. A click on a colour button or on reset changes only the
 * properties; cmdOK_Click copies them back into the settings.
 */
#include "tallixp/dialogs/gui/frmColors.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/gui/DialogConversions.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/gui/SystemColors.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/DialogTexts.h"

namespace tallixp {

namespace {

// Holds the number as the settings keep it, not the resolved QColor, so an untouched system colour
// goes back as a system colour and not as the shade it has today.
constexpr const char* kColorProperty = "Color";

}  // namespace

ColorSettings ResetColors() {
    ColorSettings c;
    c.Main = platform::kButtonFace;
    c.BGText = platform::kWindowBackground;
    c.LBText = platform::kWindowText;
    c.Memory = platform::kButtonFace;
    c.BGButton = platform::kButtonFace;
    return c;
}

// The settings are held by reference and written on OK, so they must outlive the dialog. The
// language may be null.
frmColors::frmColors(QWidget* owner, ColorSettings& colors, commonkit::LanguageTable* language)
    : QDialog(owner), colors_(colors), language_(language),
      dialogs_(std::make_unique<commonkit::CommonDialogExtention>()) {
    setObjectName(QStringLiteral("frmColors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(7725), Px(2745));
    setWindowTitle(QStringLiteral("Изменение цвета"));

    auto row = [this](QWidget* frame, const char* label, const char* button, int y, int buttonX) {
        // With the button at 2760 the label is 2520 wide and ends at 2640, 120 twips short of the
        // button.
        MakeLabel(frame, label, 120, y, buttonX - 240, 255);
        QPushButton* b = MakeButton(frame, button, buttonX, y, 495, 255);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, b] { cmdColor_Click(b); });
        return b;
    };
    QGroupBox* fraFMain = MakeGroupBox(this, "fraFMain", 240, 120, 3375, 615);
    cmdMainIn_ = row(fraFMain, "lblMainIn", "cmdMainIn", 240, 2760);
    QGroupBox* fraText = MakeGroupBox(this, "fraText", 240, 840, 3375, 1095);
    cmdBackgroundText_ = row(fraText, "lblBackgroundText", "cmdBackgroundText", 360, 2760);
    cmdLabelText_ = row(fraText, "lblLabelText", "cmdLabelText", 720, 2760);
    QGroupBox* fraMemory = MakeGroupBox(this, "fraMemory", 3720, 240, 3855, 615);
    cmdMemory_ = row(fraMemory, "lblMemory", "cmdMemory", 240, 3240);
    QGroupBox* fraButtons = MakeGroupBox(this, "fraButtons", 3720, 960, 3855, 615);
    cmdBackgroundButtons_ = row(fraButtons, "lblBackgroundButtons", "cmdBackgroundButtons", 240, 3240);

    QPushButton* cmdNull = MakeButton(this, "cmdNull", 4560, 1680, 3015, 375);
    QPushButton* cmdOK = MakeButton(this, "cmdOK", 4560, 2280, 1455, 375);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", 6120, 2280, 1455, 375);
    cmdOK->setDefault(true);
    connect(cmdNull, &QPushButton::clicked, this, [this] { cmdNull_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    ChooseColor = [this](std::int32_t current) -> std::optional<std::int32_t> {
        commonkit::CommonDialogExtention& d = *dialogs_;
        d.hOwner(this);
        // A cancel now arrives as DialogCancelled, which the catch below turns into an empty
        // result, so cmdColor_Click can tell it from a chosen colour.
        d.CancelError(true);
        // The dialog opens on the colour the button shows.
        const auto shown = platform::ColorFromSetting(current, palette());
        d.flags(commonkit::cdlCCRGBInit);
        // Must be set before ShowColor, since the flag makes the dialog start from this value. A
        // setting that gives no colour starts at 0, black, as its button is painted.
        d.RGBResult(shown ? commonkit::RGBFromColor(*shown) : 0);
        try {
            d.ShowColor();
        } catch (const commonkit::DialogCancelled&) {
            return std::nullopt;
        }
        return d.RGBResult();
    };
    Form_Load();
}

// Defined here because the header only declares CommonDialogExtention, and the unique_ptr needs
// the complete type to delete it.
frmColors::~frmColors() = default;

std::int32_t frmColors::ButtonColor(const QPushButton* button) { return button->property(kColorProperty).toInt(); }

void frmColors::SetButtonColor(QPushButton* button, std::int32_t color) {
    button->setProperty(kColorProperty, color);
    // A number that gives no colour paints black, but the property above still keeps the number
    // itself.
    const QColor c = platform::ColorFromSetting(color, button->palette()).value_or(QColor(Qt::black));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #7a7a7a; }")
                              .arg(c.name()));
}

void frmColors::ShowColors(const ColorSettings& colors) {
    SetButtonColor(cmdMainIn_, colors.Main);
    SetButtonColor(cmdBackgroundText_, colors.BGText);
    SetButtonColor(cmdLabelText_, colors.LBText);
    SetButtonColor(cmdMemory_, colors.Memory);
    SetButtonColor(cmdBackgroundButtons_, colors.BGButton);
}

void frmColors::Form_Load() {
    ShowColors(colors_);

    const commonkit::StringList* c = language_ ? language_->Colors().get() : nullptr;
    setWindowTitle(SectionText(c, 1, "Изменение цвета"));
    const std::pair<const char*, const char*> texts[] = {
        {"fraFMain", "Изменение цвета окна"},
        {"lblMainIn", "Цвет фона окна:"},
        {"fraText", "Изменение цвета тектового табло"},
        {"lblBackgroundText", "Цвет фона:"},
        {"lblLabelText", "Цвет текста:"},
        {"fraMemory", "Изменение цвета индикатора памяти"},
        {"lblMemory", "Цвет индикатора памяти:"},
        {"fraButtons", "Изменение цвета кпопок"},
        {"lblBackgroundButtons", "Цвет фона:"},
        {"cmdNull", "Обновить"},
    };
    int index = 2;
    for (const auto& [name, fallback] : texts) {
        const QString text = SectionText(c, index++, fallback);
        // The search also goes into the frames, where the labels sit. A name without a control is
        // skipped, yet its line number is used up, so later texts stay in step.
        QObject* o = findChild<QObject*>(QString::fromLatin1(name));
        if (auto* f = qobject_cast<QGroupBox*>(o)) f->setTitle(text);
        else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
        else if (auto* p = qobject_cast<QPushButton*>(o)) p->setText(text);
    }
    SetOkCancelTexts(*this, language_);
}

void frmColors::cmdColor_Click(QPushButton* button) {
    if (!ChooseColor) return;
    // A cancelled colour dialog leaves the button as it was.
    if (const auto chosen = ChooseColor(ButtonColor(button))) SetButtonColor(button, *chosen);
}

// Only the buttons change: Cancel after a reset still leaves the settings as they were.
void frmColors::cmdNull_Click() { ShowColors(ResetColors()); }

void frmColors::cmdOK_Click() {
    // All five are written before accept, so the settings are up to date when the dialog closes.
    colors_.Main = ButtonColor(cmdMainIn_);
    colors_.BGText = ButtonColor(cmdBackgroundText_);
    colors_.LBText = ButtonColor(cmdLabelText_);
    colors_.Memory = ButtonColor(cmdMemory_);
    colors_.BGButton = ButtonColor(cmdBackgroundButtons_);
    accept();
}

void frmColors::cmdCancel_Click() { reject(); }

}  // namespace tallixp

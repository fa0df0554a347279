/*
 * Runs the dialog that simplifies, derives or integrates a formula, passing the field texts to
 * analysis_ and showing what comes back. The constructor only places and connects the controls;
 * Form_Load has to follow before the window is used, because it fills the operation list and puts
 * in the loaded language's texts. Both command buttons go through Show, which writes the result
 * box or explains a failure. The OK button reads that same box, so its text links the commands to
 * closing.
 */
#include "components/inspector/gui/frmMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <type_traits>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringTools.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/PlacedControl.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"
#include "components/shared/lang/MessageTable.h"

namespace inspector {


namespace {

// A control with the text it is drawn with.
template <class W>
W* Make(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    W* w = components::PlacedControl<W>(parent, name, left, top, width, height);
    // QComboBox has no setText, so this branch must not be compiled for it; a plain if would fail
    // to build.
    if constexpr (!std::is_same_v<W, QComboBox>) {
        if (!text.isEmpty()) w->setText(text);
    }
    return w;
}

using platform::toQt;
}  // namespace

// A null settings pointer is replaced by a fresh object, so Form_Load can dereference settings_
// without a test.
frmMain::frmMain(std::shared_ptr<commonkit::Registries> settings, QWidget* parent)
    : QDialog(parent), settings_(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()) {
    components::FixedWindow(*this, "frmMain", 9045, 3705);
    setWindowTitle(QStringLiteral("Inspector"));

    lblFormulaSimp_ = Make<QLabel>(this, "lblFormulaSimp", QStringLiteral("Введите формулу для сокращения:"), 120, 120, 6855, 285);
    txtFormula_ = Make<QLineEdit>(this, "txtFormula", {}, 120, 435, 6855, 360);
    cmdSimp_ = Make<QPushButton>(this, "cmdSimp", QStringLiteral("Сократить"), 7095, 405, 1815, 420);
    chkNumSimp_ = Make<QCheckBox>(this, "chkNumSimp", QStringLiteral("Использовать числовое сокращение"), 120, 870, 6855, 300);
    lblDifferIntgr_ = Make<QLabel>(this, "lblDifferIntgr", QStringLiteral("Интегрирование и дифференцирование"), 120, 1290, 6855, 285);
    txtFormulaDiff_ = Make<QLineEdit>(this, "txtFormulaDiff", {}, 120, 1605, 6855, 360);
    cmdDiff_ = Make<QPushButton>(this, "cmdDiff", QStringLiteral("Выполнить"), 7095, 1575, 1815, 420);
    lblActDiff_ = Make<QLabel>(this, "lblActDiff", QStringLiteral("Выберите действие:"), 120, 2100, 2160, 330);
    lblActDiff_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays empty until Form_Load: an item added here would stand before the translated ones and
    // suppress the fallback names.
    cboActDiff_ = Make<QComboBox>(this, "cboActDiff", {}, 2340, 2085, 1815, 360);
    lblVariable_ = Make<QLabel>(this, "lblVariable", QStringLiteral("Переменная:"), 4260, 2100, 1200, 330);
    txtVariable_ = Make<QLineEdit>(this, "txtVariable", QStringLiteral("x"), 5475, 2085, 480, 360);
    lblCountDiff_ = Make<QLabel>(this, "lblCountDiff", QStringLiteral("Количество:"), 6060, 2100, 1170, 330);
    txtCountDiff_ = Make<QLineEdit>(this, "txtCountDiff", QStringLiteral("1"), 7230, 2085, 495, 360);
    txtResult_ = Make<QLineEdit>(this, "txtResult", {}, 120, 2730, 6855, 360);
    cmdOK_ = Make<QPushButton>(this, "cmdOK", QStringLiteral("OK"), 7095, 2700, 1815, 420);

    connect(cmdSimp_, &QPushButton::clicked, this, &frmMain::cmdSimp_Click);
    connect(cmdDiff_, &QPushButton::clicked, this, &frmMain::cmdDiff_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmMain::cmdOK_Click);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
    if (LanguageLoad(*settings_, languages_)) ApplyTexts();
    // The list is also empty when a loaded language has no entry for it, so the count is tested,
    // not the load.
    if (cboActDiff_->count() == 0) {
        // Without a language file the operations keep the names the window was drawn with.
        cboActDiff_->addItem(QStringLiteral("Производная"));
        cboActDiff_->addItem(QStringLiteral("Интеграл"));
    }
    cboActDiff_->setCurrentIndex(0);
    components::TellSettingsMovedAside(settings_);
}

// Entries find their control by object name, so a renamed control loses its text. Run this once
// per window: combo box items are appended, and a second run would double them.
void frmMain::ApplyTexts() {
    const commonkit::StringList& texts = *languages_.MainWindow();
    setWindowTitle(toQt(texts.CaptionFromKey("__title")));
    for (QWidget* control : findChildren<QWidget*>()) {
        const std::string name = control->objectName().toStdString();
        if (name.empty()) continue;
        // Entries count from 1. The walk goes on after a match because a combo box takes one item
        // per entry with its name; for a label or button the last such entry wins.
        for (std::size_t i = 1; i <= texts.Count(); ++i) {
            if (texts.Key(static_cast<long long>(i)) != name) continue;
            const QString text = toQt(texts.Item(static_cast<long long>(i)));
            if (auto* combo = qobject_cast<QComboBox*>(control)) combo->addItem(text);
            else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
            // Text boxes have no caption: their entries are skipped.
        }
    }
    // Set after the loop, so the shared button text overrides an entry for cmdOK above.
    if (languages_.Buttons()->Count() > 0) cmdOK_->setText(toQt(languages_.Buttons()->Item(1)));
}

// Outcome::Nothing matches no branch, so an empty formula leaves the former result standing. Both
// failures empty the box, so cmdOK_Click cannot hand on an outdated number.
void frmMain::Show(const AnalysisResult& result) {
    if (result.outcome == Outcome::Result) {
        txtResult_->setText(toQt(result.Text));
    } else if (result.outcome == Outcome::NoResult) {
        txtResult_->clear();
        // A formula with brackets is told by the group it cannot take.
        const bool group = !result.Group.empty();
        const auto message = languages_.Messages()->Item(group ? "nobrackets" : "nopolynom");
        const std::string text =
            message ? commonkit::FillIn(message->TextMessage(), {result.Group}) : result.Reason;
        platform::ShowMessage(text, message ? message->Title() : windowTitle().toStdString(),
                              platform::MessageButtons::OK, platform::MessageIcon::Warning);
    } else if (result.outcome == Outcome::Refused) {
        txtResult_->clear();
        // The field is named by its label's present text, so the message follows the loaded
        // language.
        const std::string field = components::FieldName(lblCountDiff_->text().toStdString());
        const auto message = languages_.Messages()->Item("nocount");
        const std::string text = message ? message->TextMessage() : "В поле \"%1\" должно быть число не меньше 1.";
        platform::ShowMessage(commonkit::FillIn(text, {field}), message ? message->Title() : windowTitle().toStdString(),
                              platform::MessageButtons::OK, platform::MessageIcon::Warning);
        txtCountDiff_->setFocus();
    }
}

void frmMain::cmdSimp_Click() {
    Show(analysis_.Simplify(txtFormula_->text().toStdString(), chkNumSimp_->isChecked()));
}

// The count goes over as text: with a formula present, "abc" or "0" comes back as Refused and
// needs no check here.
void frmMain::cmdDiff_Click() {
    Show(analysis_.DeriveOrIntegrate(txtFormulaDiff_->text().toStdString(), cboActDiff_->currentIndex() == 0,
                                     txtVariable_->text().toStdString(), txtCountDiff_->text().toStdString()));
}

void frmMain::cmdOK_Click() {
    // RULED: a result that is a number is handed back to the calculator, as the other programs'
    // OK does; a formula stays here.
    const std::string result = txtResult_->text().toStdString();
    // The text in the box decides, not the last command's outcome; the window closes either way.
    if (components::IsNumberField(result)) commonkit::StringTools().RefreshResult(result, "Inspector");
    close();
}

}  // namespace inspector

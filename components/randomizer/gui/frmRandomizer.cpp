#include "components/randomizer/gui/frmRandomizer.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "commonkit/registry/Registries.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/DialogFolder.h"
#include "components/shared/gui/PlacedControl.h"
#include "components/shared/lang/LanguageChoice.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "components/shared/lang/MessageTable.h"

namespace randomizer {

using components::PlacedControl;

namespace {

imagectl::XPFrame* Page(QWidget* parent, const char* name) {
    auto* page = PlacedControl<imagectl::XPFrame>(parent, name, 120, 600, 6990, 2880);
    page->BorderStyle(imagectl::XPFrame::Hidden);
    page->Caption(QString());
    page->CaptionVisible(false);
    page->FrameVisible(true);
    return page;
}

std::string Std(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

frmRandomizer::frmRandomizer(std::shared_ptr<commonkit::Registries> settings, QWidget* parent)
    : QDialog(parent), settings_(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()) {
    components::FixedWindow(*this, "frmRandomizer", 7230, 3600);

    tabMain_ = PlacedControl<QTabBar>(this, "tabMain", 120, 120, 6990, 450);
    tabMain_->addTab(QString());
    tabMain_->addTab(QString());
    tabMain_->setExpanding(false);

    frxNumbers_ = Page(this, "frxNumbers");
    txtBrowseNumber_ = PlacedControl<QLineEdit>(frxNumbers_, "txtBrowseNumber", 120, 240, 5295, 360);
    cmdBrowseNumber_ = PlacedControl<QPushButton>(frxNumbers_, "cmdBrowseNumber", 5535, 210, 1335, 420);
    lblNumCount_ = PlacedControl<QLabel>(frxNumbers_, "lblNumCount", 120, 840, 2895, 330);
    txtNumCount_ = PlacedControl<QLineEdit>(frxNumbers_, "txtNumCount", 3135, 825, 1500, 360);
    lblMaxDegree_ = PlacedControl<QLabel>(frxNumbers_, "lblMaxDegree", 120, 1320, 2895, 330);
    txtMaxDegree_ = PlacedControl<QLineEdit>(frxNumbers_, "txtMaxDegree", 3135, 1305, 1500, 360);
    cmdGenerate_ = PlacedControl<QPushButton>(frxNumbers_, "cmdGenerate", 5055, 2250, 1815, 450);

    frxStep_ = Page(this, "frxStep");
    lblSaveFileDegree_ = PlacedControl<QLabel>(frxStep_, "lblSaveFileDegree", 120, 0, 5295, 300);
    txtBrowseStep_ = PlacedControl<QLineEdit>(frxStep_, "txtBrowseStep", 120, 300, 5295, 360);
    cmdBrowseStep_ = PlacedControl<QPushButton>(frxStep_, "cmdBrowseStep", 5535, 270, 1335, 420);
    lblLimit_ = PlacedControl<QLabel>(frxStep_, "lblLimit", 120, 840, 5295, 300);
    lblFrom_ = PlacedControl<QLabel>(frxStep_, "lblFrom", 120, 1245, 600, 330);
    txtFrom_ = PlacedControl<QLineEdit>(frxStep_, "txtFrom", 735, 1230, 1500, 360);
    lblTo_ = PlacedControl<QLabel>(frxStep_, "lblTo", 2475, 1245, 600, 330);
    txtTo_ = PlacedControl<QLineEdit>(frxStep_, "txtTo", 3090, 1230, 1500, 360);
    lblNavigation_ = PlacedControl<QLabel>(frxStep_, "lblNavigation", 120, 1755, 3255, 330);
    cboNavigation_ = PlacedControl<QComboBox>(frxStep_, "cboNavigation", 3390, 1740, 1935, 360);
    cboNavigation_->addItem(QString());
    cboNavigation_->addItem(QString());
    cmdGenerationStep_ = PlacedControl<QPushButton>(frxStep_, "cmdGenerationStep", 5055, 2250, 1815, 450);

    connect(tabMain_, &QTabBar::tabBarClicked, this, [this](int index) { tabMain_Click(index + 1); });
    connect(cmdBrowseNumber_, &QPushButton::clicked, this, &frmRandomizer::cmdBrowseNumber_Click);
    connect(cmdBrowseStep_, &QPushButton::clicked, this, &frmRandomizer::cmdBrowseStep_Click);
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmRandomizer::cmdGenerate_Click);
    connect(cmdGenerationStep_, &QPushButton::clicked, this, &frmRandomizer::cmdGenerationStep_Click);
}

frmRandomizer::~frmRandomizer() = default;

QString frmRandomizer::Text(long long n, const char* fallback) const {
    return QString::fromStdString(components::SectionText(texts_, n, fallback));
}

void frmRandomizer::Form_Load() {
    texts_ = components::LanguageSection(*settings_, "Randomizer");
    setWindowTitle(Text(0, "Randomizer"));
    tabMain_->setTabText(0, Text(1, "Random numbers"));
    tabMain_->setTabText(1, Text(2, "Number order"));
    cmdBrowseNumber_->setText(Text(3, "Browse"));
    cmdBrowseStep_->setText(Text(3, "Browse"));
    lblNumCount_->setText(Text(4, "Count of numbers:"));
    lblMaxDegree_->setText(Text(5, "Highest order:"));
    cmdGenerate_->setText(Text(6, "Generate!"));
    cmdGenerationStep_->setText(Text(6, "Generate!"));
    lblSaveFileDegree_->setText(Text(7, "Save to the file:"));
    lblLimit_->setText(Text(8, "Range of the numbers"));
    lblFrom_->setText(Text(9, "From:"));
    lblTo_->setText(Text(10, "To:"));
    lblNavigation_->setText(Text(11, "Direction"));
    cboNavigation_->setItemText(0, Text(12, "Up"));
    cboNavigation_->setItemText(1, Text(13, "Down"));
    dialog_.hOwner(this);
    ShowPage(QStringLiteral("frxNumbers"));
    tabMain_->setCurrentIndex(0);
    cboNavigation_->setCurrentIndex(1);
    components::TellSettingsMovedAside(settings_);
}

void frmRandomizer::tabMain_Click(int tab) {
    if (tab != 1 && tab != 2) return;
    ShowPage(tab == 1 ? QStringLiteral("frxNumbers") : QStringLiteral("frxStep"));
    tabMain_->setCurrentIndex(tab - 1);
}

void frmRandomizer::ShowPage(const QString& name) {
    QWidget* shown = nullptr;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->objectName().startsWith(QLatin1String("frx"))) continue;
        w->hide();
        if (w->objectName() == name) shown = w;
    }
    if (shown) shown->show();
}

void frmRandomizer::Browse(QLineEdit* box) {
    // RULED: lists start where the user last saved one, else in the documents folder (the data
    // folder holds the suite's own files).
    dialog_.InitDir(components::DialogFolder(lastFolder_));
    dialog_.DialogTitle(Text(14, "Choose a file").toStdString());
    dialog_.Filter(Text(15, "All files (*.*)|*.*").toStdString());
    dialog_.flags(commonkit::cdlOFNOverwritePrompt);
    dialog_.FileName("");
    try {
        dialog_.ShowSave();
    } catch (const std::exception&) {
        return;
    }
    if (dialog_.FileName().empty()) return;
    components::KeepDialogFolder(lastFolder_, dialog_.FileName());
    box->setText(QString::fromStdString(dialog_.FileName()));
}

void frmRandomizer::cmdBrowseNumber_Click() { Browse(txtBrowseNumber_); }

void frmRandomizer::cmdBrowseStep_Click() { Browse(txtBrowseStep_); }

void frmRandomizer::Problem(const QString& text) {
    platform::ShowMessage(text.toStdString(), Text(21, "Error!").toStdString(), platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
}

void frmRandomizer::NoMemory(const QString& file) {
    Problem(Text(18, "The file could not be written:") + QStringLiteral("\r\n") + file + QStringLiteral("\r\n") +
            Text(23, "Not enough memory."));
}

void frmRandomizer::WriteList(const std::vector<std::int64_t>& numbers, const QString& file, const QString& doneText) {
    std::string error;
    bool written = false;
    try {
        written = platform::WriteFileAtomic(file.toStdString(), JoinLines(numbers), &error);
    } catch (const std::bad_alloc&) {
        error = Text(23, "Not enough memory.").toStdString();
    }
    if (!written) {
        Problem(Text(18, "The file could not be written:") + QStringLiteral("\r\n") + file + QStringLiteral("\r\n") +
                QString::fromStdString(error));
        return;
    }
    platform::ShowMessage(doneText.toStdString(), windowTitle().toStdString(), platform::MessageButtons::OK,
                          platform::MessageIcon::Information);
}

bool frmRandomizer::FieldIsNumber(const QLineEdit* box, const QLabel* label) {
    // RULED: an empty box or one that holds no number is named, not passed over or read as 0.
    const QString name = QString::fromStdString(components::FieldName(label->text().toStdString()));
    if (box->text().trimmed().isEmpty()) {
        Problem(Text(24, "Fill in the field \"%1\".").replace("%1", name));
        return false;
    }
    if (components::IsNumberField(Std(box))) return true;
    Problem(Text(25, "The field \"%1\" must hold a number.").replace("%1", name));
    return false;
}

bool frmRandomizer::FileChosen(const QLineEdit* box) {
    if (!box->text().trimmed().isEmpty()) return true;
    Problem(Text(27, "Choose the file to save the list to."));
    return false;
}

void frmRandomizer::cmdGenerate_Click() {
    if (!FileChosen(txtBrowseNumber_) || !FieldIsNumber(txtNumCount_, lblNumCount_) ||
        !FieldIsNumber(txtMaxDegree_, lblMaxDegree_))
        return;
    std::vector<std::int64_t> numbers;
    switch (RandomList(platform::Val(Std(txtMaxDegree_)), platform::Val(Std(txtNumCount_)), sequence_, numbers)) {
        case ListProblem::CountBelowOne: Problem(Text(19, "The count must be at least 1.")); return;
        case ListProblem::OrderTooLarge: Problem(Text(20, "The highest order must not exceed 18.")); return;
        case ListProblem::NoMemory:
            NoMemory(txtBrowseNumber_->text());
            return;
        case ListProblem::None: break;
    }
    WriteList(numbers, txtBrowseNumber_->text(), Text(16, "The list of random numbers was created!"));
}

void frmRandomizer::cmdGenerationStep_Click() {
    if (!FileChosen(txtBrowseStep_) || !FieldIsNumber(txtFrom_, lblFrom_) || !FieldIsNumber(txtTo_, lblTo_)) return;
    std::int32_t a = 0;
    std::int32_t b = 0;
    try {
        const double from = platform::Val(Std(txtFrom_)), to = platform::Val(Std(txtTo_));
        if (from != std::floor(from) || to != std::floor(to)) throw platform::RuntimeError(platform::errOverflow);
        a = platform::ToInt32(from);
        b = platform::ToInt32(to);
    } catch (const platform::RuntimeError&) {
        Problem(Text(22, "The limits must be whole numbers from -2147483648 to 2147483647."));
        return;
    }
    if (b < a) {
        Problem(Text(26, "The limit \"From\" must not exceed the limit \"To\"."));
        return;
    }
    // RULED: Up writes a to b, Down b to a (both directions wrote the numbers ascending).
    std::vector<std::int64_t> numbers;
    if (SteppedList(a, b, numbers) == ListProblem::NoMemory) {
        NoMemory(txtBrowseStep_->text());
        return;
    }
    if (cboNavigation_->currentIndex() == 1) std::reverse(numbers.begin(), numbers.end());
    WriteList(numbers, txtBrowseStep_->text(), Text(17, "The list of numbers was created!"));
}

}  // namespace randomizer

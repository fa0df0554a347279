/*
 * Gathers what is needed to read a table out of a picture: named columns with line colours, a
 * start, an end and a step, and a table name. Rows are added, coloured and deleted in the list,
 * which holds them until OK. cmdOK_Click checks them and copies everything into the public fields,
 * where the caller finds it after the dialog closes. Cancelling changes only the two flags, so
 * these are to be read before the other answers.
 */
#include "components/gridpad/gui/frmBuildTable.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using platform::toQt;
QString U(const char* s) { return QString::fromUtf8(s); }

// The colour number is kept under this role in column 1 of a row. No data there means no colour
// chosen yet; the number 0 cannot serve for that, since it is black.
constexpr int kColourRole = Qt::UserRole;

}  // namespace

// The caller may pass its own way of choosing a colour; an empty one is replaced by the standard
// colour dialog of AskColor.
frmBuildTable::frmBuildTable(QWidget* owner, Program& program, ColorRequest chooseColor)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program),
      chooseColor_(chooseColor ? std::move(chooseColor) : ColorRequest(&AskColor)) {
    using components::PlacedChild;
    using components::TwipsRect;
    setObjectName("frmBuildTable");
    setWindowTitle(U("Составить таблицу"));
    setFixedSize(TwipsRect(0, 0, 7155, 4365).size());
    fraColumns_ = PlacedChild<QGroupBox>(this, "fraColumns", TwipsRect(120, 60, 4335, 4185));
    fraColumns_->setTitle(U("Настройки составляемой таблицы"));
    lvwBuildTable_ = PlacedChild<QTreeWidget>(fraColumns_, "lvwBuildTable", TwipsRect(120, 300, 4095, 2700));
    lvwBuildTable_->setRootIsDecorated(false);
    lvwBuildTable_->setColumnCount(2);
    lvwBuildTable_->setHeaderLabels({U("Колонка"), U("Цвет линии")});
    txtColumn_ = PlacedChild<QLineEdit>(fraColumns_, "txtColumn", TwipsRect(120, 3120, 4095, 345));
    cmdAddColumn_ = PlacedChild<QPushButton>(fraColumns_, "cmdAddColumn", TwipsRect(120, 3600, 1290, 375));
    cmdAddColumn_->setText(U("Добавить"));
    cmdColumnColor_ = PlacedChild<QPushButton>(fraColumns_, "cmdColumnColor", TwipsRect(1522, 3600, 1290, 375));
    cmdColumnColor_->setText(U("Цвет..."));
    cmdDelColumn_ = PlacedChild<QPushButton>(fraColumns_, "cmdDelColumn", TwipsRect(2925, 3600, 1290, 375));
    cmdDelColumn_->setText(U("Удалить"));

    fraValues_ = PlacedChild<QGroupBox>(this, "fraValues", TwipsRect(4575, 60, 2460, 1695));
    fraValues_->setTitle(U("Значения"));
    // Makes one line of the values frame: the label goes out through l, the edit box is the
    // result. The label sits 30 twips lower to line up with the text in the box, so for top 330 it
    // stands at 360.
    auto labelled = [&](const char* label, const char* labelName, const char* name, int top, QLabel*& l) {
        l = PlacedChild<QLabel>(fraValues_, labelName, TwipsRect(120, top + 30, 1080, 300));
        l->setText(U(label));
        return PlacedChild<QLineEdit>(fraValues_, name, TwipsRect(1200, top, 1140, 345));
    };
    txtBeginValue_ = labelled("Начальное:", "lblBeginValue", "txtBeginValue", 330, lblBegin_);
    txtEndsValue_ = labelled("Конечное:", "lblEndsValue", "txtEndsValue", 780, lblEnds_);
    txtStepValue_ = labelled("Шаг:", "lblStepValue", "txtStepValue", 1230, lblStep_);

    fraNewTable_ = PlacedChild<QGroupBox>(this, "fraNewTable", TwipsRect(4575, 1860, 2460, 780));
    fraNewTable_->setTitle(U("Имя новой таблицы"));
    txtNewTable_ = PlacedChild<QLineEdit>(fraNewTable_, "txtNewTable", TwipsRect(120, 330, 2220, 345));

    OkCancel(this, program_, cmdOK_, cmdCancel_, TwipsRect(4575, 3360, 2460, 375), TwipsRect(4575, 3825, 2460, 375));
    cmdOK_->setDefault(true);

    connect(cmdAddColumn_, &QPushButton::clicked, this, &frmBuildTable::cmdAddColumn_Click);
    connect(cmdColumnColor_, &QPushButton::clicked, this, &frmBuildTable::cmdColumnColor_Click);
    connect(cmdDelColumn_, &QPushButton::clicked, this, &frmBuildTable::cmdDelColumn_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmBuildTable::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmBuildTable::cmdCancel_Click);
}

// An empty language text leaves the caption set in the constructor, so a partly filled language
// still gives a readable dialog.
void frmBuildTable::Form_Load() {
    auto& texts = *program_.Language.Statistic()->BuilderTable();
    // Serves both labels and buttons, which share setText; the window and the frames use other
    // setters and are written out.
    auto set = [&](long long n, auto* w) {
        if (const std::string t = texts.Item(n); !t.empty()) w->setText(toQt(t));
    };
    if (const std::string t = texts.Item(1); !t.empty()) setWindowTitle(toQt(t));
    set(2, cmdAddColumn_);
    set(3, cmdColumnColor_);
    set(4, cmdDelColumn_);
    if (const std::string t = texts.Item(5); !t.empty()) fraValues_->setTitle(toQt(t));
    set(6, lblBegin_);
    set(7, lblEnds_);
    set(8, lblStep_);
    if (const std::string t = texts.Item(9); !t.empty()) fraNewTable_->setTitle(toQt(t));
    // Items 10 and 11 are the headers of columns 0 and 1.
    for (int i = 0; i < 2; ++i)
        if (const std::string t = texts.Item(10 + i); !t.empty()) lvwBuildTable_->headerItem()->setText(i, toQt(t));
    if (const std::string t = texts.Item(12); !t.empty()) fraColumns_->setTitle(toQt(t));
}

void frmBuildTable::cmdAddColumn_Click() {
    if (txtColumn_->text().isEmpty()) return;
    // The list owns the row from here on. Making it the current one lets the colour button act on
    // it at once.
    auto* row = new QTreeWidgetItem(lvwBuildTable_, QStringList{txtColumn_->text(), {}});
    lvwBuildTable_->setCurrentItem(row);
}

void frmBuildTable::cmdColumnColor_Click() {
    QTreeWidgetItem* row = lvwBuildTable_->currentItem();
    if (lvwBuildTable_->topLevelItemCount() == 0 || !row) return;
    // The last colour is remembered across rows, so the next choice starts from it.
    colour_ = chooseColor_(this, colour_);
    row->setText(1, toQt("#" + ColorToText(colour_)));
    // cmdOK_Click reads this number; the text beside it is only for the eye.
    row->setData(1, kColourRole, colour_);
    row->setForeground(1, ColorOfValue(colour_));
}

void frmBuildTable::cmdDelColumn_Click() {
    QTreeWidgetItem* row = lvwBuildTable_->currentItem();
    if (lvwBuildTable_->topLevelItemCount() == 0 || !row) return;
    const auto answer = platform::ShowMessage(commonkit::TableMessage(
        "gridpad_delete_build_column", "Are you sure?", "Do you really want to delete this column?", {},
        platform::MessageButtons::YesNo, platform::MessageIcon::Question));
    // Deleting the item also takes it out of the list, so no separate removal is needed.
    if (answer == platform::MessageAnswer::Yes) delete row;
}

// Without a table name OK does nothing and the dialog stays open.
void frmBuildTable::cmdOK_Click() {
    if (txtNewTable_->text().isEmpty()) return;
    std::vector<std::string> columns;
    std::vector<std::uint32_t> colours;
    // The answers are collected in local lists first. If a row without a colour stops the loop,
    // the public fields still hold what the last successful OK left there.
    for (int i = 0; i < lvwBuildTable_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwBuildTable_->topLevelItem(i);
        const QVariant colour = row->data(1, kColourRole);
        if (!colour.isValid()) {
            // A column without a colour would never be found in the picture.
            platform::ShowMessage(commonkit::TableMessage("gridpad_build_no_colour", "Table editor",
                                                          "The column %1 has no line colour yet.",
                                                          {row->text(0).toStdString()}, platform::MessageButtons::OK,
                                                          platform::MessageIcon::Warning));
            return;
        }
        columns.push_back(row->text(0).toStdString());
        colours.push_back(colour.toUInt());
    }
    // Both lists were filled in the same pass, so a column and its colour share an index.
    BuildColumns = std::move(columns);
    BuildColors = std::move(colours);
    BeginValue = platform::Val(txtBeginValue_->text().toStdString());
    EndsValue = platform::Val(txtEndsValue_->text().toStdString());
    StepValue = platform::Val(txtStepValue_->text().toStdString());
    NewTable = txtNewTable_->text().toStdString();
    // Both flags are written, as a Cancel in an earlier showing may have left them the other way
    // round.
    BuildConfirmed = true;
    BuildCancelled = false;
    accept();
}

void frmBuildTable::cmdCancel_Click() { reject(); }

// Esc and the close box arrive here as well as the Cancel button, so the flags are right however
// the dialog is dismissed. The columns, values and name of an earlier OK are not cleared.
void frmBuildTable::reject() {
    BuildConfirmed = false;
    BuildCancelled = true;
    QDialog::reject();
}

}  // namespace gridpad

/*
 * Lets the user choose which columns of the current table to plot, and with what colour and line
 * type. Form_Load lists the columns that do not hold text, with their largest and smallest values;
 * the colour of a row lives as a number in its fourth cell and marks the row as configured. The
 * button's colour, colour_, follows the selected row. OK turns the configured rows into Plot and
 * closes only if Check has no objection. The colour helpers at the top also serve the table
 * building dialog.
 */
#include "components/gridpad/gui/frmGraphPlot.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <vector>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using platform::toQt;
constexpr int kColourRole = Qt::UserRole;

}  // namespace

QColor ColorOfValue(std::uint32_t v) { return platform::SettingColor(v); }

// Packs red into the lowest byte, the 0xBBGGRR order used for plot colours: red 255, green 140,
// blue 0 gives 0x008CFF. Transparency is dropped.
std::uint32_t ValueOfColor(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

std::uint32_t AskColor(QWidget* owner, std::uint32_t current) {
    const QColor chosen = QColorDialog::getColor(ColorOfValue(current), owner);
    // A cancelled colour dialog returns an invalid colour, and the current one is given back. The
    // caller cannot tell this from choosing the same colour again.
    return chosen.isValid() ? ValueOfColor(chosen) : current;
}

frmGraphPlot::frmGraphPlot(QWidget* owner, Program& program, ColorRequest chooseColor)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program),
      chooseColor_(chooseColor ? std::move(chooseColor) : ColorRequest(&AskColor)) {
    using components::PlacedChild;
    using components::TwipsRect;
    setObjectName("frmGraphPlot");
    setWindowTitle(QString::fromUtf8("Построить график"));
    setFixedSize(TwipsRect(0, 0, 6090, 3600).size());
    fraTable_ = PlacedChild<QGroupBox>(this, "fraTable", TwipsRect(120, 60, 5850, 2400));
    fraTable_->setTitle(QString::fromUtf8("Настройки таблицы"));
    lvwTable_ = PlacedChild<QTreeWidget>(fraTable_, "lvwTable", TwipsRect(120, 300, 5610, 1980));
    lvwTable_->setRootIsDecorated(false);
    lvwTable_->setColumnCount(5);
    lvwTable_->setHeaderLabels({QString::fromUtf8("Колонка"), QString::fromUtf8("Наибольшее значение"),
                                QString::fromUtf8("Наименьшее значение"), QString::fromUtf8("Цвет линии"),
                                QString::fromUtf8("Тип линии")});
    lvwTable_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fraLine_ = PlacedChild<QGroupBox>(this, "fraLine", TwipsRect(120, 2520, 3900, 960));
    fraLine_->setTitle(QString::fromUtf8("Настройки линии"));
    cmdLineColor_ = PlacedChild<QPushButton>(fraLine_, "cmdLineColor", TwipsRect(120, 360, 600, 420));
    cmdLineColor_->setToolTip(QString::fromUtf8("Цвет линии"));
    cboLineType_ = PlacedChild<QComboBox>(fraLine_, "cboLineType", TwipsRect(840, 360, 2940, 420));
    cboLineType_->addItems({QString::fromUtf8("Сплошная линия"), QString::fromUtf8("Линия с интервалами"),
                            QString::fromUtf8("Серия точек")});
    OkCancel(this, program_, cmdOK_, cmdCancel_, TwipsRect(4200, 2640, 1770, 375), TwipsRect(4200, 3105, 1770, 375));
    cmdOK_->setDefault(true);
    ShowColor(colour_);

    connect(lvwTable_, &QTreeWidget::itemSelectionChanged, this, &frmGraphPlot::lvwTable_Click);
    // The signal comes for changes in other cells too, and for the unticked boxes Form_Load sets,
    // hence the tests on column and state. Unticking leaves the colour in place, so ticking the
    // row again brings back the same one.
    connect(lvwTable_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        // RULED: a ticked column without a colour takes one of its own, the first of the plot
        // colours no other column has, and the button shows it; every column took the button's
        // one blue, and the legend could not tell them apart.
        if (column == 0 && row->checkState(0) == Qt::Checked && !row->data(3, kColourRole).isValid()) {
            Configure(row, FreeColour());
            ShowColor(row->data(3, kColourRole).toUInt());
        }
    });
    connect(cmdLineColor_, &QPushButton::clicked, this, &frmGraphPlot::cmdLineColor_Click);
    // The activated signal comes only from the user's choice, so setting the index in Form_Load
    // does not touch a row.
    connect(cboLineType_, &QComboBox::activated, this, &frmGraphPlot::cboLineType_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmGraphPlot::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmGraphPlot::cmdCancel_Click);
}

// To be called once per dialog, since the rows are added to whatever the list already holds.
// Captions whose language text is empty keep the wording of the constructor.
void frmGraphPlot::Form_Load() {
    cboLineType_->setCurrentIndex(0);
    auto& texts = *program_.Language.Statistic()->GraphPlot();
    if (const std::string t = texts.Item(1); !t.empty()) setWindowTitle(toQt(t));
    if (const std::string t = texts.Item(2); !t.empty()) fraTable_->setTitle(toQt(t));
    if (const std::string t = texts.Item(3); !t.empty()) fraLine_->setTitle(toQt(t));
    // Items 4 to 6 name the three line types, and items 7 to 11 the five column headers.
    for (int i = 0; i < 3; ++i)
        if (const std::string t = texts.Item(4 + i); !t.empty()) cboLineType_->setItemText(i, toQt(t));
    for (int i = 0; i < 5; ++i)
        if (const std::string t = texts.Item(7 + i); !t.empty()) lvwTable_->headerItem()->setText(i, toQt(t));
    if (const std::string t = texts.Item(12); !t.empty()) cmdLineColor_->setToolTip(toQt(t));

    XDataBase& db = program_.DataBase();
    // With no table chosen the captions are set but the list stays empty.
    if (db.CurrentTable().empty()) return;
    const auto columns = db.Columns();
    // The names are counted from 1, and a missing list of columns ends the loop before its first
    // round.
    for (long long i = 1; columns && i <= static_cast<long long>(columns->Count()); ++i) {
        const std::string name = columns->Item(i);
        // A column of text has no values to draw ("Largest value: apple").
        if (db.FieldHoldsText(name)) continue;
        auto* row = new QTreeWidgetItem(lvwTable_, QStringList{toQt(name), toQt(db.MaxValueOfField(name)),
                                                               toQt(db.MinValueOfField(name)), {}, {}});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    db.GetDataMember();
}

// Every coloured row counts as taken, ticked or not. The first tick thus gives blue and the second
// red, unless the user has picked those colours by hand.
std::uint32_t frmGraphPlot::FreeColour() const {
    // Blue, red, green, orange, purple, teal, brown, magenta (as 0xBBGGRR).
    static constexpr std::uint32_t kPlotColours[] = {0xFF0000, 0x0000FF, 0x008000, 0x008CFF,
                                                     0x800080, 0x808000, 0x13458B, 0xFF00FF};
    std::vector<std::uint32_t> taken;
    for (int i = 0; i < lvwTable_->topLevelItemCount(); ++i)
        if (const QVariant c = lvwTable_->topLevelItem(i)->data(3, kColourRole); c.isValid()) taken.push_back(c.toUInt());
    for (const std::uint32_t c : kPlotColours)
        if (std::find(taken.begin(), taken.end(), c) == taken.end()) return c;
    // Reached when all eight are in use; colours then repeat by the number of coloured rows: eight
    // give index 0, blue, and nine give index 1, red.
    return kPlotColours[taken.size() % std::size(kPlotColours)];
}

// Sets the number and the button's look together, so what the button shows is what the next colour
// dialog starts from.
void frmGraphPlot::ShowColor(std::uint32_t colour) {
    colour_ = colour;
    cmdLineColor_->setStyleSheet(QString("background-color: %1; border: 1px solid #808080;")
                                     .arg(ColorOfValue(colour).name()));
}

void frmGraphPlot::lvwTable_Click() {
    QTreeWidgetItem* row = lvwTable_->currentItem();
    if (!row) return;
    const QVariant colour = row->data(3, kColourRole);
    // RULED: a row without a colour keeps the button's colour (not black): the colour shown is the
    // one the row takes when it is ticked.
    if (colour.isValid()) ShowColor(colour.toUInt());
}

void frmGraphPlot::Configure(QTreeWidgetItem* row, std::uint32_t colour) {
    // The changes below would each raise itemChanged on the list; the handler in the constructor
    // must not run in the middle of them.
    const QSignalBlocker quiet(lvwTable_);
    row->setText(3, toQt("#" + ColorToText(colour)));
    row->setData(3, kColourRole, colour);
    row->setForeground(3, ColorOfValue(colour));
    // The line type is stored as its index in the box, from 0 to 2, and read back as a number by
    // cmdOK_Click.
    row->setText(4, QString::number(cboLineType_->currentIndex()));
}

void frmGraphPlot::cmdLineColor_Click() {
    const std::uint32_t colour = chooseColor_(this, colour_);
    ShowColor(colour);
    // Without a current row only the button changes. An unticked row is coloured too, but stays
    // unticked.
    if (QTreeWidgetItem* row = lvwTable_->currentItem()) Configure(row, colour);
}

void frmGraphPlot::cboLineType_Click(int index) {
    QTreeWidgetItem* row = lvwTable_->currentItem();
    // A row without a colour is not configured yet; it takes the box's line type when Configure
    // gives it a colour.
    if (!row || !row->data(3, kColourRole).isValid()) return;
    row->setText(4, QString::number(index));
}

void frmGraphPlot::cmdOK_Click() {
    // OK may be pressed again after a refusal, so the entries of the previous try are dropped.
    Plot.clear();
    for (int i = 0; i < lvwTable_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwTable_->topLevelItem(i);
        const QVariant colour = row->data(3, kColourRole);
        // Ticking a row gives it a colour, so what is skipped here is unticked. Coloured rows
        // without a tick do go into Plot, with their last field false.
        if (!colour.isValid()) continue;
        Plot.push_back({row->text(0).toStdString(), colour.toUInt(), row->text(4).toInt(), row->text(1).toStdString(),
                        row->text(2).toStdString(), row->checkState(0) == Qt::Checked});
    }
    // A plot that cannot be drawn is told here, and the dialog stays for the user to mend it.
    if (const PlotRefusal why = Check ? Check(Plot) : PlotRefusal::None; why != PlotRefusal::None) {
        TellRefusal(why);
        return;
    }
    PlotCancelled = false;
    accept();
}

// Any reason other than NoColumns is told as a missing range, so this must not be called with
// None.
void TellRefusal(PlotRefusal why) {
    const bool none = why == PlotRefusal::NoColumns;
    platform::ShowMessage(commonkit::TableMessage(
        none ? "gridpad_plot_no_columns" : "gridpad_plot_no_range", "Table editor",
        none ? "Tick the columns to draw first. Each ticked column gets a colour of its own; the colour button "
               "changes the chosen column's."
             : "The ticked columns have no range to draw: their largest and smallest values are alike. Tick also a "
               "column whose values differ.",
        {}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
}

void frmGraphPlot::cmdCancel_Click() { reject(); }

void frmGraphPlot::reject() {
    // Esc and the close box end the dialog as Cancel does.
    PlotCancelled = true;
    QDialog::reject();
}

}  // namespace gridpad

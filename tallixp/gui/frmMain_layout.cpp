// The panel layout of the classic window: the button grid, the memory labels and their menu, the
// sizes of the window and its pages, the panels menu and the colours.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/app/Helpers.h"
#include "tallixp/gui/FormulaLine.h"
#include "panelkit/program/ShellHelpers.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/PanelTexts.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

namespace {

// A colour setting under the desktop's current palette.
std::optional<QColor> SettingColor(std::int32_t value) {
    return platform::ColorFromSetting(value, QGuiApplication::palette());
}

// Without a widget or a colour nothing changes, so callers may pass the null places of cmdButton_
// and settings that give no colour. The fill is switched on because a child widget otherwise need
// not paint its own background.
void Paint(QWidget* w, QPalette::ColorRole role, std::optional<QColor> color) {
    if (!w || !color) return;
    QPalette p = w->palette();
    p.setColor(role, *color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// Deleting a widget or action also takes it out of its parent or menu. The lists are emptied in
// the same step, so no later loop meets a deleted pointer, and a second call finds nothing left to
// delete. panel_ itself stays set.
void frmMain::UnloadPanel() {
    for (QPushButton* b : cmdButton_) delete b;
    cmdButton_.clear();
    for (QLabel* l : lblMem_) delete l;
    lblMem_.clear();
    for (QAction* a : mnuMem_) delete a;
    mnuMem_.clear();
    if (panel_) panel_->ClearButtons();
}

// Builds the new panel in a local pointer first and takes the old buttons down only once that has
// worked. False means no settings or no panel, and the window is then as it was.
bool frmMain::LoadPanels(const std::string& fileName) {
    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    if (!settings) return false;
    std::unique_ptr<GroupPanel> next;
    // A refused file shows its message and leaves `next` empty: the shown panel stays.
    if (!ChangePanel(next, fileName, panels_, *settings) || !next) return false;
    UnloadPanel();
    LoadPanel(std::shared_ptr<GroupPanel>(std::move(next)));
    return true;
}

// Makes the widgets of a panel: one button per filled place, one label and one menu entry per
// memory cell. The old widgets go first, while panel_ still points to the panel they belong to. A
// null panel leaves the window without buttons.
void frmMain::LoadPanel(std::shared_ptr<GroupPanel> panel) {
    UnloadPanel();
    panel_ = std::move(panel);
    if (!panel_) return;
    // The grid steps are used as pixels, unlike the fixed sizes here, which are twips and pass
    // through Px.
    const double gx = platform::Val(panel_->GridSize().x());
    const double gy = platform::Val(panel_->GridSize().Y());
    // At least one column, or the row test below would already hold at the first button and never
    // again.
    const int columns = std::max(1, panel_->WidthPanel());
    // The column is stepped before a button is placed, so it starts one before the first.
    int c = -1;
    int r = 0;
    const int upper = panel_->UpperButton();
    // A button's place in the list is its index in the panel, with null for an empty place. An
    // upper index of -1 gives an empty list.
    cmdButton_.assign(static_cast<std::size_t>(upper) + 1, nullptr);
    const auto buttonColor = SettingColor(g_.Colors.BGButton);
    // The panel's own button size where it gives one, so readable captions fit; the template
    // size otherwise.
    const int bw = static_cast<int>(platform::Val(panel_->ButtonSize().x()));
    const int bh = static_cast<int>(platform::Val(panel_->ButtonSize().Y()));
    // Both measures must be positive; if one is missing, the template size replaces both.
    const QSize buttonSize = bw > 0 && bh > 0 ? QSize(bw, bh) : QSize(Px(495), Px(375));
    for (int i = 0; i <= upper; ++i) {
        // With 5 columns, item 4 sits in column 4 of row 0; item 5 finds c at 4, so it moves to
        // row 1, column 0.
        if (c == columns - 1) {
            ++r;
            c = -1;
        }
        ++c;
        ButtonItem* item = panel_->Item(i);
        // An empty place keeps its cell in the grid but shows no button.
        if (!item) continue;
        auto* b = new QPushButton(fraViewPro_);
        b->setObjectName(QStringLiteral("cmdButton"));
        b->setProperty("Index", i);
        b->setGeometry(Px(120) + static_cast<int>(gx * c), static_cast<int>(gy * r), buttonSize.width(),
                      buttonSize.height());
        b->setText(QString::fromStdString(ButtonCaptionText(g_.LanguageTable.get(), *panel_, i)));
        b->setToolTip(QString::fromStdString(ButtonTipText(g_.LanguageTable.get(), *panel_, i)));
        // A click must not take the keyboard focus from the display.
        b->setFocusPolicy(Qt::NoFocus);
        Paint(b, QPalette::Button, buttonColor);
        // The index is captured by value, so each button keeps its own. The connection ends when
        // UnloadPanel deletes the button.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this, i] { cmdButton_RightClick(i); });
        b->show();
        cmdButton_[static_cast<std::size_t>(i)] = b;
    }
    for (int i = 0; i < panel_->MemCount(); ++i) {
        QLabel* l = NewMemoryLabel(fraMemory_, i, false);
        // With tracking on, moves arrive without a pressed mouse button; eventFilter uses them to
        // refresh the tip with the cell's comment.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        Paint(l, QPalette::Window, SettingColor(g_.Colors.Memory));
        l->show();
        lblMem_.push_back(l);
    }
    // The cells are the run's: a new panel marks the ones that already hold a number.
    for (int i = 0; i < panel_->MemCount(); ++i) SetMemoryLabel(i);
    // 425 twips for each cell, so ten cells take 4250; a panel without cells keeps the height of
    // one.
    fraMemory_->resize(Px(495), Px(425 * std::max(1, panel_->MemCount())));
    if (mnuMemNum_) {
        // The menu gets at least one entry, even for a panel without cells. Captions count from
        // one and indexes from zero: the entry "1" acts on cell 0.
        for (int i = 0; i < std::max(1, panel_->MemCount()); ++i) {
            QAction* a = mnuMemNum_->addAction(QString::number(i + 1));
            a->setObjectName(QStringLiteral("mnuMem"));
            a->setProperty("Index", i);
            connect(a, &QAction::triggered, this, [this, i] { mnuMem_Click(i); });
            mnuMem_.push_back(a);
        }
    }
    // Comes last, because it sets the fonts of the buttons and measures the memory column made
    // above.
    ResizeToPanel();
}

// Works outwards from the grid: the tab control takes its size from the panel, the memory column
// stands to its right, the window ends after that column, and the bars and the display take the
// window's width. Each step reads what the one before has set, so the order matters.
void frmMain::ResizeToPanel() {
    if (!panel_) return;
    const double gx = platform::Val(panel_->GridSize().x());
    const double gy = platform::Val(panel_->GridSize().Y());
    const int pw = static_cast<int>(panel_->WidthPanel() * gx);
    const int ph = static_cast<int>(panel_->HeightPanel() * gy);
    sstMain_->resize(pw + Px(400), ph + Px(500));
    fraMemory_->move(sstMain_->x() + sstMain_->width() + Px(200), fraMemory_->y());
    // A margin as wide as the one on the left beside the memory column.
    setFixedWidth(fraMemory_->x() + fraMemory_->width() + Px(120));
    // The tool band needs its new width before LayoutToolbar wraps the buttons in it. That may
    // change the band's height, which ArrangeViews reads further down.
    clbMain_->resize(width(), clbMain_->height());
    LayoutToolbar();
    if (mnuBar_) mnuBar_->resize(width(), mnuBar_->height());
    txtResult_->resize(width() - Px(100), txtResult_->height());
    hscResult_->resize(txtResult_->width(), hscResult_->height());
    ArrangeViews();
    for (int i = 0; i <= panel_->UpperButton(); ++i) {
        ButtonItem* item = panel_->Item(i);
        QPushButton* b = i < static_cast<int>(cmdButton_.size()) ? cmdButton_[static_cast<std::size_t>(i)] : nullptr;
        if (!item || !b) continue;
        // The item's own font name wins over the panel's. The size comes from the panel alone, and
        // a size of zero or less leaves the default.
        QFont f(QString::fromStdString(item->FontName().empty() ? panel_->FontName() : item->FontName()));
        if (panel_->FontSize() > 0) f.setPointSizeF(panel_->FontSize());
        b->setFont(f);
    }
    // The grid starts 120 twips in: the frame holds that margin too, so no column is cut.
    fraViewPro_->setGeometry(0, 0, std::max(pw + Px(120), 1), std::max(ph, 1));
    sstMain_->setCurrentIndex(0);
    // setChecked does not emit triggered, so showing the setting here does not open the dialog
    // tied to this key.
    if (QAction* history = ToolbarAction(QStringLiteral("HistoryPanels"))) history->setChecked(g_.HistoryPanel);
}

void frmMain::ArrangeViews() {
    // The classic window has no history panel: the display follows the tool band whatever the
    // HistoryPanel setting says.
    txtResult_->move(txtResult_->x(), clbMain_->y() + clbMain_->height());
    // From here down each view is placed by the lower edge of the one just moved; only the heights
    // count, and the horizontal positions stay.
    hscResult_->move(hscResult_->x(), txtResult_->y() + txtResult_->height());
    sstMain_->move(sstMain_->x(), hscResult_->y() + hscResult_->height() + Px(200));
    fraMemory_->move(fraMemory_->x(), sstMain_->y());
    int bottom = hscResult_->y() + hscResult_->height();
    // The memory column may reach below the tab control (ten cells beside five rows): it is
    // part of the full view too.
    if (FullView) bottom = std::max(sstMain_->y() + sstMain_->height(), fraMemory_->y() + fraMemory_->height());
    // In the collapsed window both are hidden and the bottom remains the scroll bar's lower edge.
    sstMain_->setVisible(FullView);
    fraMemory_->setVisible(FullView);
    // A fixed height, so the window can't be dragged to another one; it changes only when this
    // layout runs again.
    setFixedHeight(bottom + Px(120));
}

// Lays out the formula page from the size of the tab control, so ResizeToPanel has to run first.
// It switches to that page for the work and ends on the panel page, whichever was shown before.
void frmMain::ResizeItems() {
    sstMain_->setCurrentIndex(1);
    // Page coordinates: the tab control less its tab strip.
    const int tabW = Tw(sstMain_->width() - 4);
    // Tw gives the page size in twips, the unit of the margins below; Px turns it back where a
    // position is set.
    const int tabH = Tw(sstMain_->height() - sstMain_->tabBar()->sizeHint().height() - 4);
    // Buttons as wide as their captions in the language shown.
    for (QPushButton* b : {cmdCalc_, cmdTrigCalc_, cmdAddVariable_, cmdDelVariable_})
        b->resize(std::max(Px(1095), b->fontMetrics().horizontalAdvance(b->text()) + Px(300)), b->height());
    // The formula line with Calculate beside it; the function list below takes the whole row
    // after its label, which is as wide as its text.
    cmdCalc_->move(Px(tabW) - cmdCalc_->width() - Px(100), Px(115));
    // Starts 100 twips in and is 200 shorter than the button's left edge, which leaves a gap of
    // 100 on each side. The lower bound keeps the width positive on a narrow panel.
    txtMAct_->setGeometry(Px(100), Px(100), std::max(cmdCalc_->x() - Px(200), Px(300)), Px(405));
    lblMathFunction_->resize(std::max(lblMathFunction_->sizeHint().width(), Px(600)), lblMathFunction_->height());
    const int listX = lblMathFunction_->x() + lblMathFunction_->width() + Px(100);
    // Ends 100 twips before the page's right edge, but never narrower than 600.
    cboMathFunction_->setGeometry(listX, Px(600), std::max(Px(tabW) - listX - Px(100), Px(600)), Px(330));
    // Filled only while empty, so a change of panel keeps the entries and the choice.
    if (cboMathFunction_->count() == 0) {
        cboMathFunction_->addItem(QString::fromStdString(MainText(14)));
        // The heading takes entry 0, so entry i of the box is function i in either list: the names
        // here count from one, and the loop over the built-in ones skips their element 0.
        const commonkit::StringList& names = g_.FunctionNames;
        if (names.Count() > 0) {
            for (std::size_t i = 1; i <= names.Count(); ++i)
                cboMathFunction_->addItem(QString::fromStdString(names.Item(static_cast<long long>(i))));
        } else {
            const auto& builtins = numcore::BuiltinFunctionNames();
            for (std::size_t i = 1; i < builtins.size(); ++i) cboMathFunction_->addItem(QString::fromStdString(builtins[i]));
        }
        cboMathFunction_->setCurrentIndex(0);
    }
    lstVarNames_->resize(lstVarNames_->width(), std::max(Px(tabH) - lstVarNames_->y() - Px(400), Px(300)));
    txtVarValue_->move(lstVarNames_->x() + lstVarNames_->width() + Px(100), txtVarValue_->y());
    lblVarValue_->move(txtVarValue_->x(), lblVarValue_->y());
    // The value box ends with the list, less the row of the Add and Delete buttons below it.
    const int listBottom = lstVarNames_->y() + lstVarNames_->height();
    // Height and button row add up to the list: box, gap of 90 and button end exactly at
    // listBottom. Only when the minimum of 300 takes over do the buttons end lower.
    txtVarValue_->resize(std::max(Px(tabW) - txtVarValue_->x() - Px(200), Px(300)),
                         std::max(listBottom - cmdAddVariable_->height() - Px(90) - txtVarValue_->y(), Px(300)));
    const int buttonsTop = txtVarValue_->y() + txtVarValue_->height() + Px(90);
    cmdAddVariable_->move(txtVarValue_->x(), buttonsTop);
    // Add has its caption's width from the loop at the top, so Delete can stand right after it.
    cmdDelVariable_->move(txtVarValue_->x() + cmdAddVariable_->width() + Px(100), buttonsTop);
    sstMain_->setCurrentIndex(0);
}

// Rebuilds the panel entries of the menu from the panel folder. mnuPanelName_ and panelFiles_ run
// in step, as a click brings only an index and the file is found by it. Without settings both stay
// empty.
void frmMain::LoadPanelsMenu() {
    if (!mnuPanels_) return;
    for (QAction* a : mnuPanelName_) delete a;
    mnuPanelName_.clear();
    panelFiles_.clear();
    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    if (!settings) return;
    PanelsSmall list;
    ScanPanelFolder(PanelFolder(*settings), list, panels_);
    // Three lists in the same order, one place per panel. Item counts from one, hence k + 1 for
    // the zero-based menu index.
    const auto names = list.Names();
    const auto captions = list.Captions();
    const auto files = list.FileNames();
    for (std::size_t k = 0; k < files->Count(); ++k) {
        const std::string caption = PanelCaptionText(g_.LanguageTable.get(), names->Item(static_cast<long long>(k + 1)),
                                                     captions->Item(static_cast<long long>(k + 1)));
        QAction* a = mnuPanels_->addAction(QString::fromStdString(caption));
        a->setObjectName(QStringLiteral("mnuPanelName"));
        a->setProperty("Index", static_cast<int>(k));
        const int index = static_cast<int>(k);
        connect(a, &QAction::triggered, this, [this, index] { mnuPanelName_Click(index); });
        mnuPanelName_.push_back(a);
        panelFiles_.push_back(files->Item(static_cast<long long>(k + 1)));
    }
    MarkCurrentPanel();
}

// Ticks the entry whose bare file name equals the one in the settings, so the folder plays no
// part. An empty name ticks nothing. Every entry is set anew, which also clears the old tick.
void frmMain::MarkCurrentPanel() {
    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    const std::string current = settings ? DefaultPanelName(*settings) : std::string();
    for (std::size_t k = 0; k < mnuPanelName_.size() && k < panelFiles_.size(); ++k) {
        mnuPanelName_[k]->setCheckable(true);
        mnuPanelName_[k]->setChecked(!current.empty() && ExtractFileName(panelFiles_[k]) == current);
    }
}

// Needs the labels to exist already, so LoadPanel calls it only after its label loop is done.
void frmMain::SetMemoryLabel(int index) {
    if (panel_) ShowCellMark(*panel_, lblMem_, index, panels_.Engine());
}

void frmMain::CheckMemory() {
    if (panel_) CheckCurrentCell(*panel_, lblMem_, panels_.Engine());
}

void frmMain::SetColors() {
    Paint(txtResult_, QPalette::Base, SettingColor(g_.Colors.BGText));
    // The text colour is set apart from Paint, since it needs no background fill. Without a colour
    // the former one stays.
    if (const auto text = SettingColor(g_.Colors.LBText)) {
        QPalette p = txtResult_->palette();
        p.setColor(QPalette::Text, *text);
        txtResult_->setPalette(p);
    }
}

bool frmMain::event(QEvent* event) {
    // Settings can resolve through the desktop palette, so they are worked out again when it
    // changes. Setting a widget's palette sends a different event, so this does not call itself
    // again.
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyColors();
    return QWidget::event(event);
}

// Paints the whole window from the settings as they are now. It must follow a change of panel,
// because it reaches only the buttons and labels that exist when it runs.
void frmMain::ApplyColors() {
    const auto button = SettingColor(g_.Colors.BGButton);
    for (QPushButton* b : cmdButton_) Paint(b, QPalette::Button, button);
    const auto main = SettingColor(g_.Colors.Main);
    Paint(this, QPalette::Window, main);
    Paint(fraViewPro_, QPalette::Window, main);
    // The frame is given the colour through its own BackColor as well as through the palette.
    if (main) fraViewPro_->BackColor(*main);
    Paint(fraMemory_, QPalette::Window, main);
    SetColors();
    const auto memory = SettingColor(g_.Colors.Memory);
    for (QLabel* l : lblMem_) Paint(l, QPalette::Window, memory);
}

}  // namespace tallixp

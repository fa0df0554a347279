// The pages of the skinned window (the panel, the formula with its variables, trigonometry) under
// three picture tabs, and the window's texts from the language table.
#include <QComboBox>
#include <algorithm>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/PictureControls.h"
#include "tallixp/app/FlagScope.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/app/PageMath.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/gui/FormulaVariables.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

using imagectl::Px;

namespace {

// Height of the page tabs, in twips.
constexpr float kTabHeight = static_cast<float>(skinkit::kPageTabHeight);
// Texts of the table sections that the skinned window alone uses.
constexpr int kIconTip = 37;
// These three index the Buttons() section of the language table, while kIconTip indexes its
// MainTexts() section.
constexpr int kMinTip = 10, kMaxTip = 11, kCloseTip = 12;

// Creates a named child with its place and size given in twips, which Px turns into pixels. The Qt
// parent owns and deletes the control, so callers keep plain pointers.
template <class T>
T* Make(QWidget* parent, const char* name, float x, float y, float w, float h) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return c;
}

// Changes a single role in a copy of the widget's palette and sets the copy back, so the other
// roles keep their colours.
void Colour(QWidget* w, QPalette::ColorRole role, std::uint32_t ole) {
    QPalette p = w->palette();
    p.setColor(role, imagectl::ToQColor(ole, p));
    w->setPalette(p);
}

// The width a control was built with, kept from its first layout on.
int BuiltWidth(QWidget* c) {
    // The first call records the width, so it has to come before the first resize. Later calls
    // return that record, which lets a control squeezed by a narrow panel grow back when there is
    // room again.
    if (!c->property("BuiltWidth").isValid()) c->setProperty("BuiltWidth", c->width());
    return c->property("BuiltWidth").toInt();
}

// The narrowest a button may be and still show its caption whole.
int CaptionWidth(const QPushButton* b) { return QFontMetrics(b->font()).horizontalAdvance(b->text()) + Px(150); }

}  // namespace

// Gives an empty string while no language table is loaded, so captions can be set before one is
// there.
std::string frmMainSkins::MainText(int index) const {
    return g_.LanguageTable ? g_.LanguageTable->MainTexts()->Item(index) : std::string();
}

// Creates the controls of the formula and trigonometry pages and connects them. fraCalculations_
// must exist already, while fraTrigonometry_ is made here. Places given here are starting values:
// ChangePageView and ResizeItems fit them to the panel, and ApplyLanguage supplies the captions.
void frmMainSkins::BuildPages() {
    fraCalculations_->setAutoFillBackground(true);
    txtMAct_ = Make<FormulaLine>(fraCalculations_, "txtMAct", 240, 120, 4800, 405);
    QFont formulaFont(QStringLiteral("Tahoma"));
    formulaFont.setPointSizeF(12);
    txtMAct_->setFont(formulaFont);
    txtMAct_->setText(QStringLiteral("0"));
    // Enter in the formula line takes the same path as the Calculate button, including its check
    // for a running formula.
    connect(txtMAct_, &QLineEdit::returnPressed, this, [this] { cmdCalc_Click(); });
    lblMathFunction_ = Make<QLabel>(fraCalculations_, "lblMathFunction", 120, 720, 975, 255);
    cboMathFunction_ = Make<QComboBox>(fraCalculations_, "cboMathFunction", 1200, 720, 2000, 315);
    cboMathFunction_->setMaxVisibleItems(20);
    cmdCalc_ = Make<QPushButton>(fraCalculations_, "cmdCalc", 3600, 720, 1335, 285);
    lblVariables_ = Make<QLabel>(fraCalculations_, "lblVariables", 480, 1200, 1575, 255);
    lstVarNames_ = Make<QListWidget>(fraCalculations_, "lstVarNames", 480, 1440, 1935, 600);
    lblVarValue_ = Make<QLabel>(fraCalculations_, "lblVarValue", 2880, 1200, 1455, 255);
    txtVarValue_ = Make<QPlainTextEdit>(fraCalculations_, "txtVarValue", 2880, 1440, 2000, 400);
    txtVarValue_->setPlainText(QStringLiteral("0"));
    cmdAddVariable_ = Make<QPushButton>(fraCalculations_, "cmdAddVariable", 2880, 1900, 1455, 375);
    cmdDelVariable_ = Make<QPushButton>(fraCalculations_, "cmdDelVariable", 4440, 1900, 1335, 375);
    // activated comes only from a choice by the user, so setting the index back to 0 in
    // ResizeItems inserts nothing. It also comes when the same entry is picked twice, so a
    // function can be inserted repeatedly.
    connect(cboMathFunction_, qOverload<int>(&QComboBox::activated), this, [this] { cboMathFunction_Click(); });
    connect(cmdCalc_, &QPushButton::clicked, this, &frmMainSkins::cmdCalc_Click);
    // This signal also comes with row -1 when the list loses its last entry, a case that
    // lstVarNames_Click turns away.
    connect(lstVarNames_, &QListWidget::currentRowChanged, this, [this] { lstVarNames_Click(); });
    connect(txtVarValue_, &QPlainTextEdit::textChanged, this, &frmMainSkins::txtVarValue_Change);
    connect(cmdAddVariable_, &QPushButton::clicked, this, [this] {
        // The menu opens at the button's lower left corner. Without a menu the press does nothing.
        if (QMenu* m = menu_.mnuBtnVarAdd()) m->popup(cmdAddVariable_->mapToGlobal(QPoint(0, cmdAddVariable_->height())));
    });
    connect(cmdDelVariable_, &QPushButton::clicked, this, &frmMainSkins::cmdDelVariable_Click);

    fraTrigonometry_ = new QWidget(this);
    fraTrigonometry_->setObjectName(QStringLiteral("fraTrigonometry"));
    fraTrigonometry_->setAutoFillBackground(true);
    fraTrigonometry_->hide();
    cboTrigAngle_ = Make<QComboBox>(fraTrigonometry_, "cboTrigAngle", 240, 360, 6255, 315);
    lblGrades_ = Make<QLabel>(fraTrigonometry_, "lblGrades", 240, 840, 5175, 375);
    // The label's own font is copied first, so only size and weight change and the family stays.
    QFont bold = lblGrades_->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lblGrades_->setFont(bold);
    const char* labelNames[] = {"lblGrade", "lblMinute", "lblSecund", "lblMiliSecund"};
    const char* boxNames[] = {"txtGrade", "txtMinute", "txtSecund", "txtMiliSecund"};
    // RULED: the degrees label reaches to the next box (1080 twips, not 735), so that the
    // Russian «Градусы» is not cut to «Градусь».
    const float labelX[] = {360, 1560, 2520, 3720}, labelW[] = {1080, 735, 1095, 1935};
    const float boxX[] = {240, 1440, 2520, 3720}, boxW[] = {975, 855, 975, 1095}, boxH[] = {405, 375, 375, 375};
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(12);
    // The name and place arrays run in parallel, and the index is the part of the angle.
    // cboTrigAngle_Click, GetTrigAngle and ApplyLanguage rely on this same order.
    for (std::size_t i = 0; i < 4; ++i) {
        lblDegrees_[i] = Make<QLabel>(fraTrigonometry_, labelNames[i], labelX[i], 1200, labelW[i], 255);
        txtDegrees_[i] = Make<QLineEdit>(fraTrigonometry_, boxNames[i], boxX[i], 1440, boxW[i], boxH[i]);
        txtDegrees_[i]->setFont(boxFont);
    }
    // Lies over the row of the four degree boxes, starting at the same 240, 1440.
    // cboTrigAngle_Click shows either this box or those four.
    txtRadians_ = Make<QLineEdit>(fraTrigonometry_, "txtRadians", 240, 1440, 5535, 375);
    lblTrigFunc_ = Make<QLabel>(fraTrigonometry_, "lblTrigFunc", 120, 1920, 5415, 255);
    cboTrigFunc_ = Make<QComboBox>(fraTrigonometry_, "cboTrigFunc", 120, 2280, 6375, 315);
    cmdTrigCalc_ = Make<QPushButton>(fraTrigonometry_, "cmdTrigCalc", 4920, 2760, 1575, 375);
    // Unlike activated, currentIndexChanged also comes when code changes the entry. ApplyLanguage
    // therefore blocks it while refilling the box.
    connect(cboTrigAngle_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboTrigAngle_Click(); });
    connect(cmdTrigCalc_, &QPushButton::clicked, this, &frmMainSkins::cmdTrigCalc_Click);

    // findChildren goes down through all levels, so inner widgets such as a list's viewport are
    // watched too. It sees only what exists now, so controls added to these pages must be made
    // above this point.
    for (QWidget* w : fraCalculations_->findChildren<QWidget*>()) WatchKeys(w);
    for (QWidget* w : fraTrigonometry_->findChildren<QWidget*>()) WatchKeys(w);
    WatchKeys(txtResult_);
}

// ---- tabs ----

void frmMainSkins::PropertyPageLoad() {
    // The tabs are made once for each window.
    if (imbPages_.empty()) {
        // The position in imbPages_ is the page number: 0 the panel, 1 the formula, 2
        // trigonometry. The window owns the tabs and the vector only points to them.
        for (int i = 0; i < 3; ++i) {
            auto* tab = new imagectl::ImageXButton(this);
            tab->setObjectName(QStringLiteral("imbPages"));
            tab->setProperty("Index", i);
            // A provisional place and width; the height stays, while ChangePageView sets the
            // position and the width.
            tab->setGeometry(0, 0, Px(2295), Px(kTabHeight));
            tab->Core().BackVisible(false);
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPointSizeF(12);
            tab->Core().Font(imagectl::ToFontSpec(f));
            tab->Core().HorizontalAlignment(imagectl::kAlignCenter);
            tab->Core().VerticalAligment(imagectl::kAlignCenter);
            // The index is captured by value, because the loop variable is gone by the time a tab
            // is clicked.
            connect(tab, &imagectl::PictureButtonWidget::Click, this, [this, i] { imbPages_Click(i); });
            imbPages_.push_back(tab);
        }
    }
    // Reached on repeated calls as well, so existing tabs are shown again, get their captions anew
    // and go back to the first page.
    for (imagectl::ImageXButton* tab : imbPages_) {
        tab->show();
        tab->Core().Style(imagectl::imb_WorkAsButton);
    }
    imbPages_[0]->Core().Caption(MainText(6));
    imbPages_[1]->Core().Caption(MainText(7));
    imbPages_[2]->Core().Caption(MainText(16));
    // Sets currentPage_ and hides both frames, and must come before ChangePageView, which marks
    // the chosen tab from currentPage_.
    imbPages_Click(0);
    for (imagectl::ImageXButton* tab : imbPages_) tab->Core().Style(imagectl::imb_WorkAsPage);
    ChangePageView();
    // Has to follow ChangePageView, since it fits the formula row to the frame width set there.
    ResizeItems();
}

// Switches to a page: records it, restyles the tabs, then shows the matching frame over the
// panel's buttons. An index without a tab changes nothing.
void frmMainSkins::imbPages_Click(int index) {
    if (index < 0 || index >= static_cast<int>(imbPages_.size())) return;
    currentPage_ = index;
    const commonkit::TallixSkins* s = skins_.Skin.get();
    for (int i = 0; i < static_cast<int>(imbPages_.size()); ++i) {
        imagectl::ImageXButton* tab = imbPages_[static_cast<std::size_t>(i)];
        const bool chosen = i == index;
        tab->Core().Style(chosen ? imagectl::imb_WorkAsPage : imagectl::imb_WorkAsButton);
        // Caption colours come from the skin; without one the tabs keep the colours they have.
        if (s) tab->Core().CaptionColor(chosen ? s->PageCaptionColorActive() : s->PageCaptionColorInActive());
        // The chosen tab keeps the look of the page it opened.
        tab->Core().ViewState(chosen ? imagectl::imb_ButtonPage : imagectl::imb_ButtonOff);
    }
    // The first button's real position is preferred, as it already allows for tabs above the
    // panel. The panel's origin serves only where there is no first button.
    const skinkit::PanelPoint origin = PanelOriginNow();
    const QPoint at = imbButtons_.empty() || !imbButtons_.front()
                          ? QPoint(Px(static_cast<float>(origin.x)), Px(static_cast<float>(origin.y)))
                          : imbButtons_.front()->pos();
    // Index 0 matches neither frame, so both are hidden and the panel's buttons lie open.
    fraCalculations_->setVisible(index == 1);
    fraTrigonometry_->setVisible(index == 2);
    for (QWidget* frame : {fraCalculations_, fraTrigonometry_}) {
        frame->move(at);
        // Without raising, panel buttons higher in the stacking order would show through the page.
        frame->raise();
    }
    // Back on the panel, the keyboard goes to the result box again instead of a control on a
    // hidden page.
    if (index == 0) txtResult_->setFocus();
}

// Refits tabs, buttons and both page frames to the present skin, grid and tab orientation. It
// needs the tabs and the panel and does nothing without them. The order matters: the buttons are
// placed first, then the tabs and frames measured from the first button, then the controls inside
// the frames.
void frmMainSkins::ChangePageView() {
    if (imbPages_.empty() || !panel_) return;
    const double tpp = platform::kTwipsPerPixel;
    // The grid size is held as text in pixels. Products with tpp below are therefore twips, while
    // stepY alone counts pixels.
    const double stepX = platform::Val(panel_->GridSize().x()), stepY = platform::Val(panel_->GridSize().Y());
    if (skins_.Skin) {
        const commonkit::TallixSkins& s = *skins_.Skin;
        // The skin has two sets of tab pictures, one for tabs above the panel and one for tabs
        // below it.
        const bool up = g_.PageOrientationUp;
        const auto rest = skins_.Pictures.LoadSkinPicture(up ? s.PageInActiveUp() : s.PageInActive());
        const auto over = skins_.Pictures.LoadSkinPicture(up ? s.PageOnUp() : s.PageOn());
        const auto page = skins_.Pictures.LoadSkinPicture(up ? s.PageActiveUp() : s.PageActive());
        for (imagectl::ImageXButton* tab : imbPages_) {
            tab->Core().PictureDown(rest);
            tab->Core().PictureState(rest);
            tab->Core().PictureUp(over);
            tab->Core().PicturePage(page);
        }
    }
    // 2000 twips each, narrower where the three would reach the memory cells beside the panel.
    const skinkit::PanelPoint origin = PanelOriginNow();
    const float originX = static_cast<float>(origin.x), originY = static_cast<float>(origin.y);
    const int firstLeft = imbButtons_.empty() || !imbButtons_.front() ? Px(originX) : imbButtons_.front()->x();
    // The three tabs share the room up to 120 twips before the memory cells. With the first button
    // at 10, the cells at 400 and a gap of 8 pixels, that is (400 - 8 - 10) / 3 = 127 pixels each,
    // unless 2000 twips is less.
    const int tabWidth = std::min(Px(2000), (MemoryFrameLeft() - Px(120) - firstLeft) / 3);
    for (std::size_t i = 0; i < imbPages_.size(); ++i) {
        // Resting states only; the chosen page's tab gets its own state further down, once the
        // tabs are in place.
        imbPages_[i]->Core().ViewState(i == 0 ? imagectl::imb_ButtonOff : imagectl::imb_ButtonUp);
        imbPages_[i]->resize(tabWidth, imbPages_[i]->height());
    }
    // A caption longer than its tab takes a smaller font, so that all three show whole.
    {
        // The original font size is kept on the first tab, so each fit starts from it. Starting
        // from the current size would let captions shrink and never grow back.
        const QVariant design = imbPages_[0]->property("DesignFontSize");
        if (!design.isValid()) imbPages_[0]->setProperty("DesignFontSize", imbPages_[0]->Core().Font().Size);
        skinkit::FitTabCaptions(imbPages_, imbPages_[0]->property("DesignFontSize").toDouble(), tabWidth - Px(150));
    }
    // Tabs above the panel push its buttons down from the panel's places, never from a moved button.
    PlaceButtons();
    // Read after PlaceButtons, so that the tabs line up with the button's new position.
    const float left = static_cast<float>(imagectl::Twips(imbButtons_.empty() || !imbButtons_.front()
                                                              ? Px(originX)
                                                              : imbButtons_.front()->x()));
    // Tabs above start at the panel's origin. Tabs below start under the last row: 5 rows of 40
    // pixels at 15 twips each put them 3000 twips below the origin.
    const float top = g_.PageOrientationUp
                          ? originY
                          : static_cast<float>(originY + tpp * stepY * panel_->HeightPanel());
    imbPages_[0]->move(Px(left), Px(top));
    // Each further tab begins where the one before it ends, so the widths must be set before this.
    imbPages_[1]->move(imbPages_[0]->x() + imbPages_[0]->width(), imbPages_[0]->y());
    imbPages_[2]->move(imbPages_[1]->x() + imbPages_[1]->width(), imbPages_[0]->y());
    if (currentPage_ == 0) imbPages_[0]->Core().ViewState(imagectl::imb_ButtonPage);
    else imbPages_[static_cast<std::size_t>(currentPage_)]->Core().ViewState(imagectl::imb_ButtonPage);
    if (skins_.Skin) {
        const commonkit::TallixSkins& s = *skins_.Skin;
        for (std::size_t i = 0; i < imbPages_.size(); ++i)
            imbPages_[i]->Core().CaptionColor(static_cast<int>(i) == currentPage_ ? s.PageCaptionColorActive()
                                                                                   : s.PageCaptionColorInActive());
    }
    for (imagectl::ImageXButton* tab : imbPages_) tab->raise();

    // Twips again: with 4 columns of 600 twips this is 3.2 * 600 = 1920, plus the origin's x. It
    // is only a lower bound for the frame width below.
    const float w = static_cast<float>(tpp * stepX * (panel_->WidthPanel() - 0.8) + originX);
    const float h = static_cast<float>(tpp * stepY * (panel_->HeightPanel() - 3.8) + originY);
    // At least the panel's own area up to the memory cells, so no button shows beside a page, and
    // as deep as the cells where the window has the room.
    const QPoint at = imbButtons_.empty() || !imbButtons_.front() ? QPoint(Px(originX), Px(originY))
                                                                   : imbButtons_.front()->pos();
    // RULED: the frame reaches to the memory cells where they lie beyond the panel's own width (a
    // 4x5 panel: 2475 twips for the 2400 of the panel formula), so no panel button shows in the
    // strip between a page and the cells.
    const int frameW = std::max(Px(w), MemoryFrameLeft() - Px(120) - at.x());
    // Already in pixels, so it takes no Px.
    const int rowsH = static_cast<int>(stepY * panel_->HeightPanel());
    // The deepest of three heights, the memory cells counting only as far as the window reaches.
    // With rows of 200 pixels in all, cells 300 high and 270 pixels left in the window, the cells
    // count as 270 and decide the height, if the first value is smaller.
    const int frameH = std::max({Px(h), rowsH, std::min(fraMemory_->height(), height() - at.y() - Px(150))});
    fraCalculations_->setGeometry(at.x(), at.y(), frameW, frameH);
    fraTrigonometry_->setGeometry(fraCalculations_->geometry());
    // The trigonometry boxes within the frame, Calculate beside the function list.
    for (QWidget* c : fraTrigonometry_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c == cmdTrigCalc_) continue;
        // Each box keeps its built width where the frame has the room.
        c->resize(std::min(BuiltWidth(c), frameW - c->x() - Px(120)), c->height());
    }
    // Runs after the loop on purpose: the loop gave the function list its built width, and here
    // the list is cut to end 120 twips before the button, though never below 1200 twips.
    cmdTrigCalc_->move(frameW - cmdTrigCalc_->width() - Px(120), cboTrigFunc_->y() - Px(30));
    cboTrigFunc_->resize(std::max(Px(1200), cmdTrigCalc_->x() - cboTrigFunc_->x() - Px(120)), cboTrigFunc_->height());
    if (skins_.Skin) {
        const commonkit::TallixSkins& s = *skins_.Skin;
        // The window colour shows because BuildPages turned on autoFillBackground for both frames.
        for (QWidget* frame : {fraCalculations_, fraTrigonometry_}) Colour(frame, QPalette::Window, s.BackColor());
        // The text colour is worked out against the frame's background colour, so both have to be
        // set from the same skin.
        for (QLabel* l : {lblVarValue_, lblMathFunction_, lblVariables_, lblGrades_, lblDegrees_[0], lblDegrees_[1],
                          lblDegrees_[2], lblDegrees_[3], lblTrigFunc_})
            Colour(l, QPalette::WindowText, skinkit::SkinTextColor(s, s.BackColor()));
    }
    // The list runs down to 200 twips above the frame's lower edge, but stays at least 300 twips
    // high on a shallow panel.
    lstVarNames_->resize(lstVarNames_->width(), std::max(Px(300), fraCalculations_->height() - lstVarNames_->y() - Px(200)));
    // Leaves 500 twips under the value box for the Add and Delete buttons, unless the minimum
    // height takes that room.
    txtVarValue_->resize(std::max(Px(600), fraCalculations_->width() - txtVarValue_->x() - Px(200)),
                         std::max(Px(300), fraCalculations_->height() - txtVarValue_->y() - Px(500)));
    // Uses the box's new height, so it must stay after the resize.
    const int buttonsTop = txtVarValue_->y() + txtVarValue_->height() + Px(120);
    // Delete at the frame's right edge, Add before it. A page too narrow for both at their built
    // widths has them share the room right of the value box's left edge, never overlapping.
    const int gap = Px(60), right = frameW - Px(120);
    int addW = BuiltWidth(cmdAddVariable_), delW = BuiltWidth(cmdDelVariable_);
    // With the value box at 192, right at 330 and a gap of 4, built widths of 97 and 89 need 190
    // pixels where 138 are free. Each button then gets (138 - 4) / 2 = 67.
    if (addW + gap + delW > right - txtVarValue_->x()) {
        const int share = std::max(0, right - txtVarValue_->x() - gap) / 2;
        // A caption wider than the share wins, so the two together may need more than the free
        // room; the placing below deals with that.
        addW = std::max(share, CaptionWidth(cmdAddVariable_));
        delW = std::max(share, CaptionWidth(cmdDelVariable_));
    }
    cmdAddVariable_->resize(addW, cmdAddVariable_->height());
    cmdDelVariable_->resize(delW, cmdDelVariable_->height());
    // Normally Delete ends at the right margin. If the pair is too wide, the first value wins and
    // Add starts exactly at the value box's left edge, the excess going to the right. In the
    // example both values are 263, which puts Add at 192.
    cmdDelVariable_->move(std::max(txtVarValue_->x() + addW + gap, right - delW), buttonsTop);
    cmdAddVariable_->move(cmdDelVariable_->x() - gap - addW, buttonsTop);
    // The frames stay where a page was chosen; they follow a moved panel.
    if (!imbButtons_.empty() && imbButtons_.front()) {
        fraCalculations_->move(imbButtons_.front()->pos());
        fraTrigonometry_->move(imbButtons_.front()->pos());
    }
}

void frmMainSkins::SetLayoutPanelArea() {
    // The panel's grid, and deep enough for the memory cells beside it where they reach below
    // the panel and the tabs under it (or, with the tabs above, below the panel).
    const skinkit::PanelPoint area = skinkit::FittedPanelArea(*skins_.Layout, skins_.Skin.get(), PanelShapeNow());
    commonkit::SetTwips(*skins_.Layout->PanelsSize(), static_cast<float>(area.x), static_cast<float>(area.y));
}

// Works out every position from the origin and the button's index, not from where a button stands
// now, so repeated calls give the same result.
void frmMainSkins::PlaceButtons() {
    if (!panel_) return;
    const double tpp = platform::kTwipsPerPixel;
    const double stepX = platform::Val(panel_->GridSize().x()) * tpp;
    const double stepY = platform::Val(panel_->GridSize().Y()) * tpp;
    // At least one column, because the loop divides by this number.
    const int columns = std::max(1, panel_->WidthPanel());
    // The panel stands where the skin's layout puts it, as in the skin editor's preview.
    const skinkit::PanelPoint origin = PanelOriginNow();
    const double top = skinkit::ButtonsTop(origin, PanelShapeNow());
    for (std::size_t i = 0; i < imbButtons_.size(); ++i) {
        // An empty slot is passed over but keeps its cell, so the buttons after it do not move up.
        if (!imbButtons_[i]) continue;
        // Buttons fill the grid row by row: with 4 columns, index 5 goes to column 1 of row 1,
        // both counted from 0.
        const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
        imbButtons_[i]->move(Px(static_cast<float>(origin.x + c * stepX)), Px(static_cast<float>(top + r * stepY)));
    }
    // The memory cells start level with the first button, below the tabs above the panel.
    fraMemory_->move(MemoryFrameLeft(), Px(static_cast<float>(top)));
}

// Fits the formula line, function list and Calculate button to the width of fraCalculations_, and
// fills the function list on the first call.
void frmMainSkins::ResizeItems() {
    // Twice the left offset is taken off, which leaves the same margin on the right.
    txtMAct_->resize(std::max(Px(600), fraCalculations_->width() - 2 * txtMAct_->x()), txtMAct_->height());
    cmdCalc_->move(fraCalculations_->width() - cmdCalc_->width() - Px(100), cmdCalc_->y());
    cboMathFunction_->resize(
        std::max(Px(600), fraCalculations_->width() - cmdCalc_->width() - lblMathFunction_->width() - Px(400)),
        cboMathFunction_->height());
    // Filled only while empty, so later calls add no duplicates. Entry 0 is a heading; the names
    // are counted from 1, so function i sits at entry i.
    if (cboMathFunction_->count() == 0) {
        cboMathFunction_->addItem(QString::fromStdString(MainText(14)));
        for (std::size_t i = 1; i <= g_.FunctionNames.Count(); ++i)
            cboMathFunction_->addItem(QString::fromStdString(g_.FunctionNames.Item(static_cast<long long>(i))));
    }
    // Shows the heading again, so the box works as a menu for inserting and does not display a
    // choice.
    cboMathFunction_->setCurrentIndex(0);
}

// ---- formula and variables ----

void frmMainSkins::cboMathFunction_Click() {
    const int chosen = cboMathFunction_->currentIndex();
    // Neither the heading at 0 nor an empty box at -1 names a function.
    if (chosen <= 0) return;
    const QString f = cboMathFunction_->itemText(chosen);
    const QString text = txtMAct_->text();
    // Where Cut() holds, the line is not rebuilt from text(); the function goes in at the cursor,
    // even if something is selected.
    if (txtMAct_->Cut()) {
        txtMAct_->InsertAtCursor(f + QStringLiteral("()"));
    } else if (txtMAct_->hasSelectedText()) {
        // The selection becomes the function's argument.
        const int s = txtMAct_->selectionStart(), l = static_cast<int>(txtMAct_->selectedText().size());
        // With "3" selected in "2+3" and sin chosen, s is 2 and l is 1, which gives "2+sin(3)".
        txtMAct_->SetFormula(text.left(s) + f + QLatin1Char('(') + text.mid(s, l) + QLatin1Char(')') + text.mid(s + l));
    } else {
        txtMAct_->InsertAtCursor(f + QStringLiteral("()"));
    }
}

// Calculates the formula line and passes the outcome to the display, a message, or both. Empty or
// overlong formulas and a missing panel end it before the evaluator is touched.
void frmMainSkins::cmdCalc_Click() {
    if (Busy) {
        // Pressed again from the events a running formula lets in: the running one goes on,
        // its evaluator untouched.
        LogProblem("cmdCalc_Click: refused, a formula is being calculated");
        return;
    }
    // Formula() is read here rather than text(), and the length is checked before any further work
    // is done with it.
    const QString formula = txtMAct_->Formula();
    if (formula.size() > kFormulaLineLimit) {
        ShowMessage(FormulaTooLongMessage(static_cast<std::size_t>(formula.size())));
        return;
    }
    const std::string text = formula.toStdString();
    if (text.empty()) return;
    errGo_->AddHistory("frmMoreAct: cmdCalc_Click");
    if (!panel_) return;
    // Declared outside the braces so that it outlives the Busy scope; the display and message are
    // handled after that scope has ended.
    std::optional<FormulaOutcome> outcome;
    {
        const FlagScope busy(Busy);
        // The evaluator is made for the first formula and kept for those that follow.
        if (!formula_) formula_ = std::make_unique<numcore::EquationCalc>(nullptr, errGo_.get());
        outcome = RunFormulaLine(*formula_, g_, panels_, *panel_, text);
    }
    if (!outcome) return;  // cancelled
    // Display and message are independent: an outcome without a display text leaves the present
    // one standing.
    if (outcome->Display) panels_.DisplayText = std::move(*outcome->Display);
    if (outcome->Message) ShowMessage(*outcome->Message);
}

void frmMainSkins::lstVarNames_Click() {
    const int row = lstVarNames_->currentRow();
    if (row < 0) return;
    // Without the blocker, filling the box would raise textChanged and txtVarValue_Change would
    // write the value straight back.
    const QSignalBlocker quiet(txtVarValue_);
    // List rows count from 0 and VariableValues from 1, so row 0 shows item 1. The list and the
    // collection must therefore keep the same order.
    txtVarValue_->setPlainText(QString::fromStdString(g_.VariableValues.Item(row + 1)));
}

void frmMainSkins::txtVarValue_Change() {
    const int row = lstVarNames_->currentRow();
    // With no variable chosen the text belongs to none.
    if (row < 0) return;
    // Every edit is stored at once under the chosen row; there is no separate step to confirm it.
    g_.VariableValues.Item(row + 1, txtVarValue_->toPlainText().toStdString());
}

// The value is given by the caller and only the name is asked for. If no name comes back, nothing
// is added.
void frmMainSkins::AddVariable(const std::string& value) {
    const auto name = AskVariableName(value, g_.LanguageTable.get(), InputBox);
    if (name) AddFormulaVariable(g_, *lstVarNames_, *txtMAct_, value, *name);
}

void frmMainSkins::cmdDelVariable_Click() { DeleteChosenVariable(g_, *lstVarNames_); }

// ---- trigonometry ----

void frmMainSkins::cboTrigAngle_Click() {
    // Both directions of conversion use the engine's value of pi.
    const std::string pi = panels_.Engine().PiValue();
    DegreeBoxes degrees;
    for (std::size_t i = 0; i < 4; ++i) degrees[i] = txtDegrees_[i]->text().toStdString();
    const int entry = cboTrigAngle_->currentIndex();
    for (std::size_t i = 0; i < 4; ++i) {
        // Only entry 1 shows the degree boxes; any other index, even -1 for no entry, shows the
        // radians box.
        lblDegrees_[i]->setVisible(entry == 1);
        txtDegrees_[i]->setVisible(entry == 1);
    }
    txtRadians_->setVisible(entry != 1);
    // A conversion fills empty boxes only: what was typed in the other unit stays.
    if (entry == 0) {
        const auto radians = RadiansOfDegrees(degrees, pi);
        if (radians && txtRadians_->text().isEmpty()) txtRadians_->setText(QString::fromStdString(*radians));
    } else if (entry == 1) {
        const auto parts = DegreesOfRadians(txtRadians_->text().toStdString(), pi);
        bool empty = true;
        // One filled box is enough to stop the conversion, so typed parts are never mixed with
        // converted ones. With 30 in the first box alone, all four stay as they are.
        for (const std::string& d : degrees) empty = empty && d.empty();
        if (parts && empty)
            for (std::size_t i = 0; i < 4; ++i) txtDegrees_[i]->setText(QString::fromStdString((*parts)[i]));
    }
}

// The unit goes both ways: the caller's value goes in, and what TrigAngle leaves in kind comes
// back. The local enum is needed because the parameter is a plain integer.
std::string frmMainSkins::GetTrigAngle(std::int32_t& unit) const {
    numcore::fnDegreezType kind = static_cast<numcore::fnDegreezType>(unit);
    const std::string angle =
        TrigAngle(cboTrigAngle_->currentIndex(), txtRadians_->text().toStdString(),
                  {txtDegrees_[0]->text().toStdString(), txtDegrees_[1]->text().toStdString(),
                   txtDegrees_[2]->text().toStdString(), txtDegrees_[3]->text().toStdString()},
                  kind);
    unit = kind;
    return angle;
}

void frmMainSkins::cmdTrigCalc_Click() {
    // The starting unit; GetTrigAngle may replace it, so the function must be given the unit after
    // that call.
    std::int32_t unit = numcore::fvDegreez;
    const std::string angle = GetTrigAngle(unit);
    try {
        // The function is picked by its position in the list, so the order in which ApplyLanguage
        // adds the entries is part of the calculation. A RuntimeError from the engine is logged
        // and not passed on.
        panels_.DisplayText = ApplyTrigFunction(panels_.Engine(), cboTrigFunc_->currentIndex(), angle,
                                                static_cast<numcore::fnDegreezType>(unit));
    } catch (const platform::RuntimeError& e) {
        LogProblem(std::string("trigonometry failed: ") + e.what());
    }
}

// ---- texts ----

void frmMainSkins::ApplyLanguage() {
    // Puts the present language table's texts on the window's controls and can be repeated after a
    // change of language. The controls from BuildPages must exist; tabs and toolbars are updated
    // only if they have been made.
    auto text = [this](int i) { return QString::fromStdString(MainText(i)); };
    auto button = [this](int i) {
        return QString::fromStdString(g_.LanguageTable ? g_.LanguageTable->Buttons()->Item(i) : std::string());
    };
    imgIcon_->setToolTip(text(kIconTip));
    imgMin_->setToolTip(button(kMinTip));
    imgMax_->setToolTip(button(kMaxTip));
    imgClose_->setToolTip(button(kCloseTip));
    lblMathFunction_->setText(text(8));
    cmdCalc_->setText(text(9));
    lblVariables_->setText(text(10));
    lblVarValue_->setText(text(11));
    cmdAddVariable_->setText(text(12));
    cmdDelVariable_->setText(text(13));
    lblGrades_->setText(text(17));
    // Texts 18 to 21 belong to the four parts in the order of lblDegrees_.
    for (std::size_t i = 0; i < 4; ++i) lblDegrees_[i]->setText(text(18 + static_cast<int>(i)));
    lblTrigFunc_->setText(text(22));
    cmdTrigCalc_->setText(text(23));
    // Only the heading is translated; the function names after it are what gets inserted into
    // formulas.
    if (cboMathFunction_->count() > 0) cboMathFunction_->setItemText(0, text(14));
    {
        const QSignalBlocker quiet(cboTrigFunc_);
        cboTrigFunc_->clear();
        // Texts 24 to 29 become entries 0 to 5, the index that cmdTrigCalc_Click hands on. The
        // refill also returns the choice to the first function.
        for (int i = 24; i <= 29; ++i) cboTrigFunc_->addItem(text(i));
        cboTrigFunc_->setCurrentIndex(0);
    }
    {
        // Clearing the box and adding its first entry both change the index. Unblocked, each would
        // run cboTrigAngle_Click midway and could fill boxes for an entry nobody chose.
        const QSignalBlocker quiet(cboTrigAngle_);
        cboTrigAngle_->clear();
        // The order is fixed by cboTrigAngle_Click, which takes entry 0 as radians and entry 1 as
        // degrees.
        cboTrigAngle_->addItem(text(33));
        cboTrigAngle_->addItem(text(34));
        cboTrigAngle_->setCurrentIndex(StartingTrigAngleEntry(g_.DegreezType));
    }
    // Called by hand once, as the blocked signal did not bring the visible boxes into line with
    // the new entry.
    cboTrigAngle_Click();
    // The mark takes this table's texts.
    lblAngleUnit_->setProperty("Unit", QVariant());
    ShowAngleUnit(*lblAngleUnit_, *txtResult_, g_.DegreezType, g_.LanguageTable.get());
    ShowNumberMode(*txtResult_, *lblAngleUnit_, g_.TypeNum, g_.LanguageTable.get());
    // The tabs do not exist before PropertyPageLoad, which sets these same three captions itself.
    if (!imbPages_.empty()) {
        imbPages_[0]->Core().Caption(MainText(6));
        imbPages_[1]->Core().Caption(MainText(7));
        imbPages_[2]->Core().Caption(MainText(16));
    }
    // The toolbar's tooltips come with its next load.
    if (!imxToolbar_.empty()) LoadToolbars();
}

}  // namespace tallixp

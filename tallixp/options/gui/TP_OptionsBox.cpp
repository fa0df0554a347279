/*
 * Moves the settings into the controls of the options editor and back, and handles its colours,
 * layout and mouse signals. Controls are looked up by object name, so the name strings here must
 * match those given when the pages are built. ExecLoad puts in the captions first and then the
 * values from g_, with loading_ set meanwhile. Values gathers the controls into one OptionsValues,
 * which ExecOK hands to ApplyOptions. Number boxes are written and read through their models, not
 * through their text.
 */
#include "tallixp/options/gui/TP_OptionsBox.h"

#include <QFontMetrics>
#include <QTreeWidgetItemIterator>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <limits>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "tallixp/app/SettingsForms.h"
#include "tallixp/options/gui/OptionsPictures.h"
#include "tallixp/options/gui/UpDownButtons.h"
#include "platform/gui/QtText.h"

namespace tallixp {

using imagectl::XPFrame;

namespace {

constexpr int kTwipsPerPixel = 15;
// Design twips at 15 to the pixel: 2295 / 15 = 153 for the tree and 2400 / 15 = 160 for the page.
// The 7 pixels between them are the gap that Arrange and WidthNeeded keep when the tree grows.
constexpr int kTreeWidth = 2295 / kTwipsPerPixel;
constexpr int kPageLeft = 2400 / kTwipsPerPixel;

// The position of a row is also its page number in the language table: the second row takes
// caption 2. A row moved without the table gets another page's caption. The frame must already be
// a key of pages_, and the picture an index into OptionsTreePictures.
struct PageRow {
    const char* key;
    const char* frame;
    int picture;
};

// The tree's pages in order: key, page frame, picture.
constexpr PageRow kPages[] = {
    {"_Misc", "frxDefault", 3},      {"_Exact", "frxExact", 2},        {"_Values", "frxValues", 2},
    {"_Advanced", "frxAdvanced", 5}, {"_Trigonometry", "frxTrigonometry", 2},
    {"_Execution", "frxOptimization", 4}, {"_Fonts", "frxFont", 6},   {"_Effects", "frxEffects", 7},
    {"_Toolbar", "frxToolbar", 8},
};

// Which language item (page, index) each control shows.
struct CaptionRow {
    // Pages count from 1; a page past the end of the language table gives its controls an empty
    // caption.
    int page;
    int item;
    const char* control;
};

// Two controls may share one text: item 18 of page 8 captions both sound test buttons.
constexpr CaptionRow kCaptions[] = {
    {1, 1, "fraMemList"},         {1, 2, "cmdMemList"},          {1, 9, "chkMemListUpdate"},
    {1, 3, "fraNumType"},         {1, 7, "fraInterface"},        {1, 8, "chkMenuXP"},
    {1, 10, "chkMinTray"},        {1, 11, "chkQuickSkin"},       {1, 12, "chkPageOrient"},
    {1, 13, "chkCalcFormula"},    {2, 1, "lblDev"},              {2, 2, "lblRadical"},
    {2, 3, "lblLog"},             {2, 4, "chkDelMore"},          {2, 5, "lblDelMoreMuch"},
    {2, 6, "lblDelMoreStep"},     {3, 1, "lblExpn"},             {3, 2, "fraNumExpn"},
    {3, 3, "lblPi"},              {3, 4, "fraPi"},               {3, 5, "chkValuesInFiles"},
    {4, 1, "fraSimpleNum"},       {4, 2, "cmdSimpleNumBrowse"},  {4, 3, "chkIsHistoryWrite"},
    {4, 4, "chkIsShowMove"},      {4, 5, "chkScreenSaverNoExist"}, {4, 6, "chkCalcSave"},
    {4, 7, "chkStartLog"},        {4, 8, "lblTablo"},            {5, 1, "fraTrigonometryUnits"},
    {5, 2, "fraAreaFunc"},        {5, 6, "chkTrigonomExact"},    {5, 7, "lblTrigonomExact"},
    {6, 1, "lblOptimizationSum"}, {6, 2, "lblOptimizationMulti"}, {6, 3, "cmdMultiUpdate"},
    {6, 7, "lblProcessor"},       {6, 4, "chkUseCache"},         {6, 5, "lblCacheSize"},
    {6, 6, "chkConvertCache"},    {6, 8, "chkQuickRadical"},     {7, 1, "lblFontSplash"},
    {7, 3, "lblNumInfoFont"},     {8, 1, "chkEffects"},          {8, 2, "fraGraphic"},
    {8, 3, "lblGraphicClose"},    {8, 16, "fraSoundEffects"},    {8, 17, "lblCloseEffectSound"},
    {8, 18, "cmdCloseEffectSoundTest"}, {8, 19, "lblCalcFinishSound"}, {8, 18, "cmdCalcFinishSoundTest"},
    {8, 20, "chkKeysScheme"},     {9, 1, "lblToolbar"},
};

using platform::toQt;
// Tries the widget kinds in turn. Another kind of widget, or the null pointer of a name that was
// not found, falls through without effect, because qobject_cast gives null for both.
void SetCaption(QWidget* w, const QString& text) {
    if (auto* f = qobject_cast<XPFrame*>(w)) f->Caption(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
}

bool StartsWithAny(const QString& name, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p))) return true;
    return false;
}

// Children of the frame widgets themselves (a frame's caption label, the arrows of an up-down).
bool IsInnerPart(const QString& name) {
    // An empty name counts as an inner part, so helper widgets that were given no object name keep
    // their own colours.
    return name.isEmpty() || name == QLatin1String("lblTitle") || name == QLatin1String("Up") ||
           name == QLatin1String("Down");
}

}  // namespace

// Captions and values are not loaded here but in ExecLoad. Clock, ChooseFile and ChooseFont get
// their defaults as replaceable functions, so a host can put its own in their place after
// construction.
TP_OptionsBox::TP_OptionsBox(Global& g, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(std::make_unique<commonkit::CommonDialogExtention>()) {
    setObjectName(QStringLiteral("TP_OptionsBox"));
    backColor_ = palette().color(QPalette::Button);
    // 9810 x 6015 twips make 654 x 401 pixels. The tree does not exist yet at this point; that
    // works because Qt holds back the resize event of a widget that is not shown, so Arrange does
    // not run on a null tree.
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
    BuildControls();
    Clock = platform::TickCountMs;
    ChooseFile = [this](const std::string& title, const std::string& filter, const std::string& folder, bool save) {
        commonkit::CommonDialogExtention& d = Dialogs();
        d.DialogTitle(title);
        d.Filter(filter.empty() ? "*.*|*.*" : filter);
        d.InitDir(folder);
        // With CancelError off, a cancelled dialog is told by the empty name returned. The dialog
        // object is kept between calls, so the name of an earlier choice has to go first.
        d.FileName("");
        d.DefaultExt("");
        d.CancelError(false);
        if (save) d.ShowSave();
        else d.ShowOpen();
        return d.FileName();
    };
    ChooseFont = [this](const FontDescription& font) -> std::optional<FontDescription> {
        commonkit::CommonDialogExtention& d = Dialogs();
        d.Bold(font.Bold);
        d.Italic(font.Italic);
        d.FontName(font.Name);
        // The dialog is preset with a whole size; half-even rounding offers 8.5 as 8 and 9.5 as
        // 10.
        d.FontSize(static_cast<std::int32_t>(platform::RoundHalfEven(font.Size)));
        d.StrikeThru(font.Strikethrough);
        d.Underline(font.Underline);
        d.FontCharSet(static_cast<std::uint8_t>(font.Charset));
        // For a font, a cancel must differ from accepting the preset unchanged, so it is raised as
        // an exception and becomes nullopt. The flag is put back after a cancel as well as after a
        // choice, since the dialog object is shared through Dialogs().
        d.CancelError(true);
        try {
            d.ShowFont();
        } catch (const commonkit::DialogCancelled&) {
            d.CancelError(false);
            return std::nullopt;
        }
        d.CancelError(false);
        // Starting from the given font keeps whatever fields the dialog has no value for.
        FontDescription chosen = font;
        chosen.Bold = d.Bold();
        chosen.Italic = d.Italic();
        chosen.Name = d.FontName();
        chosen.Size = d.FontSize();
        chosen.Strikethrough = d.StrikeThru();
        chosen.Underline = d.Underline();
        chosen.Charset = d.FontCharSet();
        // The weight follows the bold flag alone, so a font that came in with weight 600 leaves
        // with 700 or 400.
        chosen.Weight = static_cast<std::int16_t>(d.Bold() ? 700 : 400);
        return chosen;
    };
}

// Defined here because the header only forward-declares CommonDialogExtention, and unique_ptr
// needs the complete type to delete it.
TP_OptionsBox::~TP_OptionsBox() = default;

commonkit::CommonDialogExtention& TP_OptionsBox::Dialogs() { return *dialogs_; }

// Works through the children at every depth and decides by the prefix of the object name, so a new
// text box or list keeps its own background only if it is named like the others. Frames take the
// colour through their own property; other widgets need the palette and auto-fill together, as the
// palette alone does not make a plain child paint its background.
void TP_OptionsBox::BackColor(const QColor& color) {
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (IsInnerPart(name) || StartsWithAny(name, {"txt", "cbo", "tvw", "iml"})) continue;
        if (auto* frame = qobject_cast<XPFrame*>(w)) {
            frame->BackColor(color);
            continue;
        }
        QPalette p = w->palette();
        p.setColor(QPalette::Window, color);
        p.setColor(QPalette::Button, color);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    backColor_ = color;
    // The title colour depends on the background, so each page's title is picked again whenever
    // the background changes.
    for (const auto& [name, page] : pages_) page->ForeColor(PageTitleColor(color));
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

// Lightness runs from 0 to 255. Black, at 0, gets the light blue; a grey of exactly 96 still gets
// pure blue, and so does an invalid colour.
QColor TP_OptionsBox::PageTitleColor(const QColor& back) {
    return back.isValid() && back.lightness() < 96 ? QColor(125, 170, 255) : QColor(0, 0, 255);
}

void TP_OptionsBox::ForeColor(const QColor& color) {
    foreColor_ = color;
    SetControlsForeColor(color);
}

// Touches names that begin with lbl, chk or fra; page frames begin with frx and so keep their blue
// titles. It is separate from ForeColor so that ExecLoad can apply the skin's colour without
// changing what ForeColor() reports.
void TP_OptionsBox::SetControlsForeColor(const QColor& color) {
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (IsInnerPart(name) || !StartsWithAny(name, {"lbl", "chk", "fra"})) continue;
        if (auto* frame = qobject_cast<XPFrame*>(w)) {
            frame->ForeColor(color);
            continue;
        }
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, color);
        w->setPalette(p);
    }
}

void TP_OptionsBox::BorderStyle(std::int16_t style) {
    borderStyle_ = style;
    update();
}

int TP_OptionsBox::TreeWidthNeeded() const {
    // Each page name after its indent and picture, with the item's own margins.
    const QFontMetrics metrics(tvwOptions_->font());
    int items = 0;
    for (QTreeWidgetItemIterator it(tvwOptions_); *it; ++it) {
        // The root counts as depth 1 and its pages as depth 2. For example, with an indentation of
        // 20, icons 16 wide and a page name of 80 pixels, the row needs 2 * 20 + 16 + 80 + 16 =
        // 152; a frame of 1 pixel on both sides makes 154, just over the design width of 153.
        int depth = 1;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        items = std::max(items, depth * tvwOptions_->indentation() + tvwOptions_->iconSize().width() +
                                    metrics.horizontalAdvance((*it)->text(0)) + 16);
    }
    return std::max(kTreeWidth, items + 2 * tvwOptions_->frameWidth());
}

namespace {

// Lays out a hidden widget and those inside it at their present sizes (hidden widgets get no
// resize events), then how much wider than shown the widest captioned one wants to be.
int CaptionExcess(QWidget& widget) {
    if (widget.layout()) widget.layout()->setGeometry(widget.rect());
    int excess = 0;
    for (QObject* child : widget.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isHidden asks about the widget itself and not its parents, so the controls of a page
        // that is not on show are still measured, while those hidden on their own account are left
        // out.
        if (!w || w->isHidden()) continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // Wrapping labels are left out, as they can take another line instead of more width. A
        // button 90 wide whose hint is 118 gives 28. The maximum starts at 0, so spare room in one
        // control does not offset a shortage in another.
        if ((label && !label->wordWrap() && !label->text().isEmpty()) || (button && !button->text().isEmpty()))
            excess = std::max(excess, w->sizeHint().width() - w->width());
        excess = std::max(excess, CaptionExcess(*w));
    }
    return excess;
}

}  // namespace

// Tries a width on every page, adds the largest shortage found and measures again, for at most
// four rounds. From 654 with the tree at 153, the pages are tried at 494; a shortage of 28 makes
// it 682, and the next round tries 522. It measures the texts now in the controls, so the captions
// must be loaded before the call. The box itself is not resized; that is left to the host.
int TP_OptionsBox::WidthNeeded(int from) {
    int needed = from;
    // A wider page may give its room to another control of a row: widen until every caption fits.
    for (int round = 0; round < 4; ++round) {
        const int left = TreeWidthNeeded() + (kPageLeft - kTreeWidth);
        int excess = 0;
        for (auto& [name, page] : pages_) {
            page->resize(std::max(0, needed - left), height());
            excess = std::max(excess, CaptionExcess(*page));
        }
        if (excess <= 0) break;
        needed += excess;
    }
    // Puts the pages back to the box's real width after the trial sizes. The layouts are set by
    // hand because a hidden page would otherwise keep its controls where the last trial put them.
    Arrange();
    for (auto& [name, page] : pages_)
        if (page->layout()) page->layout()->setGeometry(page->rect());
    return needed;
}

void TP_OptionsBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TP_OptionsBox::Arrange() {
    const int h = height();
    // The tree is cut to the box's width, and a page with no room left gets width 0, not a
    // negative one. At 654 wide with the tree at 153, the pages start at 160 and are 494 wide.
    const int tree = std::min(TreeWidthNeeded(), width());
    const int left = tree + (kPageLeft - kTreeWidth);
    tvwOptions_->setGeometry(0, 0, tree, h);
    for (auto& [name, page] : pages_) page->setGeometry(left, 0, std::max(0, width() - left), h);
}

void TP_OptionsBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (borderStyle_ == 0) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws the right and bottom edges of a rectangle one pixel beyond its size;
    // without the -1 both lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// Turns a Qt mouse event into the arguments of the MouseDown, MouseMove and MouseUp signals:
// buttons as bits (left 1, right 2, middle 4), modifiers as bits (Shift 1, Ctrl 2, Alt 4) and the
// position in twips.
template <class Signal>
void RaiseMouse(TP_OptionsBox* box, QMouseEvent* event, Signal signal) {
    // Only the control's own surface, never a child under the mouse.
    if (box->childAt(event->position().toPoint())) return;
    std::int16_t button = 0;
    // On a release, buttons() no longer holds the button that was let go, so button() is asked
    // too; without it MouseUp would report 0. On a move it is the other way round: button() is
    // empty and buttons() has those held down. Left and right together give 3.
    if (event->buttons() & Qt::LeftButton || event->button() == Qt::LeftButton) button |= 1;
    if (event->buttons() & Qt::RightButton || event->button() == Qt::RightButton) button |= 2;
    if (event->buttons() & Qt::MiddleButton || event->button() == Qt::MiddleButton) button |= 4;
    std::int16_t shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    // Named variables, because the signals take references; what a slot writes into them is
    // dropped on return. Pixel 10 becomes 150 twips.
    float x = static_cast<float>(event->position().x() * kTwipsPerPixel);
    float y = static_cast<float>(event->position().y() * kTwipsPerPixel);
    (box->*signal)(button, shift, x, y);
}

}  // namespace

void TP_OptionsBox::mousePressEvent(QMouseEvent* event) { RaiseMouse(this, event, &TP_OptionsBox::MouseDown); }
void TP_OptionsBox::mouseMoveEvent(QMouseEvent* event) { RaiseMouse(this, event, &TP_OptionsBox::MouseMove); }
void TP_OptionsBox::mouseReleaseEvent(QMouseEvent* event) { RaiseMouse(this, event, &TP_OptionsBox::MouseUp); }

// Hides the other pages before showing the wanted one, so that two pages do not compete for the
// same place. A name that matches no page leaves all of them hidden.
void TP_OptionsBox::ShowPage(const QString& frameName) {
    XPFrame* shown = nullptr;
    for (auto& [name, page] : pages_) {
        if (page->objectName() == frameName) shown = page;
        else page->hide();
    }
    if (shown) shown->show();
}

// isVisibleTo asks whether the page would be visible if the box were, so the answer also holds
// before the dialog is on screen, where isVisible would be false. With every page hidden the
// result is empty.
QString TP_OptionsBox::VisiblePage() const {
    for (const auto& [name, page] : pages_)
        if (page->isVisibleTo(this)) return page->objectName();
    return {};
}

// Without a language table it returns at once, leaving the tree and the captions as they were.
// Otherwise it rebuilds the tree and renames the existing controls and list entries.
void TP_OptionsBox::LoadOptionsCaptions() {
    if (!g_.LanguageTable) return;
    commonkit::PageCollections& options = *g_.LanguageTable->OptionsBox();
    auto item = [&](int page, int index) -> QString {
        if (page < 1 || static_cast<std::size_t>(page) > options.Count()) return {};
        return toQt(options.Item(page)->Item(index));
    };
    const auto& pictures = OptionsTreePictures();
    // Clearing deletes the nodes of the previous load, so no pointer to a tree node may be kept
    // across a call of ExecLoad.
    tvwOptions_->clear();
    auto* root = new QTreeWidgetItem(tvwOptions_);
    root->setText(0, toQt(options.Common()->Item(1)));
    // The key is stored beside the text because the text changes with the language and cannot
    // identify a node.
    root->setData(0, Qt::UserRole, QStringLiteral("_Main"));
    root->setIcon(0, pictures[1]);
    titleCaption_ = root->text(0);
    int number = 1;
    for (const PageRow& row : kPages) {
        const QString caption = static_cast<std::size_t>(number) <= options.Count() ? toQt(options.Caption(number)) : QString();
        auto* node = new QTreeWidgetItem(root);
        node->setText(0, caption);
        node->setData(0, Qt::UserRole, QString::fromLatin1(row.key));
        node->setIcon(0, pictures[static_cast<std::size_t>(row.picture)]);
        pages_[row.frame]->Caption(caption);
        ++number;
    }
    root->setExpanded(true);

    for (const CaptionRow& row : kCaptions) SetCaption(Child<QWidget>(row.control), item(row.page, row.item));
    // Renames entries that the list must already have; it adds none. The position is what the
    // setting stores, so the order of the items matters: in cboNumType, positions 0, 1 and 2 show
    // items 4, 5 and 6.
    auto fillList = [&](const char* name, int page, std::initializer_list<int> items) {
        auto* list = Child<QComboBox>(name);
        int i = 0;
        for (int index : items) list->setItemText(i++, item(page, index));
    };
    fillList("cboNumType", 1, {4, 5, 6});
    fillList("cboTrigonometryUnits", 5, {3, 4});
    fillList("cboAreaFunc", 5, {3, 4, 5});
    auto* effects = Child<QComboBox>("cboCloseEffect");
    // The entries take consecutive items from 4 on: entry 0 shows item 4. Item 16 captions
    // fraSoundEffects, so there is room for 12 entries, items 4 to 15.
    for (int i = 0; i < effects->count(); ++i) effects->setItemText(i, item(8, i + 4));

    commonkit::StringList& buttons = *g_.LanguageTable->Buttons();
    for (const char* name : {"cmdFontSplash", "cmdNumInfoFont"}) SetCaption(Child<QWidget>(name), toQt(buttons.Item(8)));
    for (const char* name : {"cmdCloseEffectSound", "cmdCalcFinishSound", "cmdSoundKeySchemeBrowse"})
        SetCaption(Child<QWidget>(name), toQt(buttons.Item(4)));
    cancelCaption_ = toQt(buttons.Item(2));
    okCaption_ = toQt(buttons.Item(1));
}

// Shows what the model holds after the assignment and not the argument, since the two can differ
// when the value lies outside the model's range. Set the range before calling this.
void TP_OptionsBox::SetUpDown(NumberBox& box, std::int32_t value) {
    box.model->Value(value);
    // The box shows its up-down's value, also after edits that the up-down refused.
    box.binding->TextChanged(std::to_string(box.model->Value()));
    box.binding->ShowText(box.binding->Text());
}

// Captions come first: they rebuild the tree, whose widest text decides the layout in Arrange, and
// create the node selected further down. loading_ marks the time in which the controls change by
// program and not by the user. It is cleared just before the single return, so an early return
// added here would have to clear it too.
bool TP_OptionsBox::ExecLoad() {
    loading_ = true;
    LoadOptionsCaptions();
    Arrange();
    if (SkinForeColor) SetControlsForeColor(*SkinForeColor);

    auto select = [this](const char* name, std::int32_t index) {
        auto* list = Child<QComboBox>(name);
        // A saved index that the list does not have falls back to the first entry: 7 in a list of
        // three selects 0.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
    };
    auto tick = [this](const char* name, bool on) { Child<QCheckBox>(name)->setChecked(on); };
    auto path = [this](const char* name, const std::string& text) {
        auto* box = Child<QLineEdit>(name);
        box->setText(toQt(text));
        box->setToolTip(toQt(text));
    };
    auto box = [this](const char* name) -> NumberBox& { return numberBoxes_.at(name); };
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

    select("cboNumType", g_.TypeNum);
    select("cboTrigonometryUnits", g_.DegreezType);
    select("cboAreaFunc", g_.ArgResults);
    // The maxima go in ahead of the values set below, so that a large saved number is not measured
    // against an earlier, smaller limit.
    for (const char* name : {"txtDelMoreMuch", "txtDelMoreStep", "txtDev", "txtLog", "txtRadical"})
        box(name).model->Max(kLargest);
    box("txtOptimizationSum").model->Max(500000);
    SetUpDown(box("txtOptimizationSum"), g_.SummUpdate);
    box("txtOptimizationMulti").model->Max(500000);
    SetUpDown(box("txtOptimizationMulti"), g_.MultiUpdate);
    tick("chkMinTray", g_.MinTray);
    SetUpDown(box("txtDev"), g_.DevCount);
    SetUpDown(box("txtLog"), g_.LogCount);
    SetUpDown(box("txtRadical"), g_.RadCount);
    tick("chkIsHistoryWrite", g_.IsWriteHistory);
    tick("chkIsShowMove", g_.IsShowingMove);
    tick("chkCalcSave", g_.SaveCalcReport);
    path("txtSimpleNum", g_.SimpleNumFile);
    path("txtMemList", g_.MemListFile);
    tick("chkDelMore", g_.DelMoreExist);
    {
        auto* menu = Child<QCheckBox>("chkMenuXP");
        // A saved value outside the three states moves to the nearer end. The box is tristate only
        // when the saved state is grey, so a user who starts from a plain on or off cannot click
        // into the grey state.
        const std::int32_t state = std::clamp<std::int32_t>(g_.XPMenu, Unchecked, Grayed);
        menu->setTristate(state == Grayed);
        menu->setCheckState(state == Grayed ? Qt::PartiallyChecked : state == Checked ? Qt::Checked : Qt::Unchecked);
    }
    tick("chkScreenSaverNoExist", g_.ScreenSaverNoExist);
    tick("chkMemListUpdate", g_.MemListUpdate);
    tick("chkEffects", g_.UseEffects);
    Child<QLineEdit>("txtTablo")->setText(QString::number(g_.TextSize));
    tick("chkCalcFormula", g_.CalcFormulaRepeat);
    tick("chkQuickSkin", g_.UseMoreMemoryForSkins);

    ApplyDelMoreState();
    SetUpDown(box("txtDelMoreMuch"), g_.DelMoreMuch);
    SetUpDown(box("txtDelMoreStep"), g_.DelMoreStep);

    // Selects the first page below the root, which belongs to the frxDefault page shown next. If
    // no language table ever filled the tree, there is no node and null is passed.
    tvwOptions_->setCurrentItem(tvwOptions_->topLevelItemCount() ? tvwOptions_->topLevelItem(0)->child(0) : nullptr);
    ShowPage(QStringLiteral("frxDefault"));

    {
        QFont big(QStringLiteral("DejaVu Serif"));
        big.setPointSize(36);
        auto* piName = Child<QLabel>("lblPiName");
        piName->setFont(big);
        piName->setText(QString::fromUtf8("\u03c0"));
    }
    ShowFontSample(g_.SplashFont, Child<QLabel>("lblFontSplashID"), toQt(WriteFontSize(g_.SplashFont.Size)));
    ShowFontSample(g_.NumInfoFont, Child<QLabel>("lblNumInfoFontID"), toQt(WriteFontSize(g_.NumInfoFont.Size)));

    select("cboCloseEffect", g_.CloseEffect);
    Child<QLineEdit>("txtCloseEffectSound")->setText(toQt(g_.CloseEffectSoundFile));
    Child<QLineEdit>("txtCalcFinishSound")->setText(toQt(g_.CalcFinishSoundFile));
    Child<QLineEdit>("txtKeyScheme")->setText(toQt(g_.KeysScheme));
    tick("chkKeysScheme", g_.KeysSchemeEnabled);
    tick("chkStartLog", g_.UseStartLog);
    Child<QScrollBar>("fsbProcessor")->setValue(g_.ProcessorUsing);

    tick("chkUseCache", g_.UseCache);
    if (g_.UseCache) {
        ApplyCacheState();
        SetUpDown(box("txtCacheSize"), g_.CacheSize);
    }
    // Shown as saved even while the cache is off, so that a confirm keeps it.
    tick("chkConvertCache", g_.ConvertCache);
    ApplyCacheState();

    tick("chkQuickRadical", g_.UseQuickRadical);
    tick("chkTrigonomExact", g_.UsingTrigonometryExact);
    Child<QLineEdit>("txtTrigonomExact")->setText(QString::number(g_.TrigonometryExact));
    ApplyTrigonometryState();
    tick("chkValuesInFiles", g_.LoadingValuesFromFiles);

    {
        auto* list = Child<QComboBox>("cboToolbar");
        list->clear();
        // Read anew at each load, so the list follows what the folder holds now. ToolbarSelection
        // returns a position in this same vector, so the entries must be added in its order.
        const std::vector<std::string> themes = ToolbarThemes(SettingsFolder());
        for (const std::string& t : themes) list->addItem(toQt(t));
        list->setCurrentIndex(ToolbarSelection(themes, g_.ToolbarFile));
    }

    ApplyEffectsState();
    tick("chkPageOrient", g_.PageOrientationUp);

    NumberBox& pi = box("txtPi");
    NumberBox& expn = box("txtExpn");
    // The upper limits come from the digits of pi and e in memory, so they must be set before the
    // saved counts are fitted to them.
    pi.model->Max(DecimalsOf(g_.PiDigits));
    expn.model->Max(DecimalsOf(g_.EDigits));
    // std::clamp requires that the lower bound not exceed the upper, so a maximum below the
    // minimum is raised to it. With a range of 0 to 50, a saved 80 becomes 50; with a minimum of 1
    // and a maximum of 0 the result is 1.
    auto nearest = [](const UpDownModel& m, std::int32_t v) { return std::clamp(v, m.Min(), std::max(m.Min(), m.Max())); };
    SetUpDown(expn, nearest(*expn.model, g_.ExpCount));
    SetUpDown(pi, nearest(*pi.model, g_.PiCount));
    ShowExpnDigits();
    ShowPiDigits();

    for (const char* name : {"txtNumExpn", "txtPiNum"}) {
        auto* text = Child<QTextEdit>(name);
        QPalette p = text->palette();
        // Base and Text are the roles a text field paints with. BackColor skips names with txt and
        // SetControlsForeColor does not cover them, so these two previews get the skin's colours
        // here.
        if (SkinBackColor) p.setColor(QPalette::Base, *SkinBackColor);
        if (SkinForeColor) p.setColor(QPalette::Text, *SkinForeColor);
        text->setPalette(p);
    }
    loading_ = false;
    return false;
}

// Reads the controls without changing them or g_, so it can be called at any time while the user
// edits.
OptionsValues TP_OptionsBox::Values() const {
    OptionsValues v;
    auto checked = [this](const char* name) { return Child<QCheckBox>(name)->isChecked(); };
    auto text = [this](const char* name) { return Child<QLineEdit>(name)->text().toStdString(); };
    auto index = [this](const char* name) { return Child<QComboBox>(name)->currentIndex(); };
    auto ud = [this](const char* name) { return numberBoxes_.at(name).model->Value(); };
    v.txtMemList = text("txtMemList");
    v.chkMemListUpdate = checked("chkMemListUpdate");
    v.cboNumType = index("cboNumType");
    // isChecked is also true for the grey state, so the three states are told apart through
    // checkState.
    switch (Child<QCheckBox>("chkMenuXP")->checkState()) {
        case Qt::Checked: v.chkMenuXP = Checked; break;
        case Qt::PartiallyChecked: v.chkMenuXP = Grayed; break;
        default: v.chkMenuXP = Unchecked; break;
    }
    v.chkMinTray = checked("chkMinTray");
    v.chkQuickSkin = checked("chkQuickSkin");
    v.chkPageOrient = checked("chkPageOrient");
    v.chkCalcFormula = checked("chkCalcFormula");
    v.udDev = ud("txtDev");
    v.udRadical = ud("txtRadical");
    v.udLog = ud("txtLog");
    v.chkDelMore = checked("chkDelMore");
    v.udDelMoreMuch = ud("txtDelMoreMuch");
    v.udDelMoreStep = ud("txtDelMoreStep");
    v.udExpn = ud("txtExpn");
    v.txtNumExpn = Child<QTextEdit>("txtNumExpn")->toPlainText().toStdString();
    v.udPi = ud("txtPi");
    v.txtPiNum = Child<QTextEdit>("txtPiNum")->toPlainText().toStdString();
    v.chkValuesInFiles = checked("chkValuesInFiles");
    v.txtSimpleNum = text("txtSimpleNum");
    v.chkIsHistoryWrite = checked("chkIsHistoryWrite");
    v.chkIsShowMove = checked("chkIsShowMove");
    v.chkScreenSaverNoExist = checked("chkScreenSaverNoExist");
    v.chkCalcSave = checked("chkCalcSave");
    v.chkStartLog = checked("chkStartLog");
    v.txtTablo = text("txtTablo");
    v.cboTrigonometryUnits = index("cboTrigonometryUnits");
    v.cboAreaFunc = index("cboAreaFunc");
    v.chkTrigonomExact = checked("chkTrigonomExact");
    v.txtTrigonomExact = text("txtTrigonomExact");
    v.udOptimizationSum = ud("txtOptimizationSum");
    v.udOptimizationMulti = ud("txtOptimizationMulti");
    v.fsbProcessor = Child<QScrollBar>("fsbProcessor")->value();
    v.chkUseCache = checked("chkUseCache");
    v.udCacheSize = ud("txtCacheSize");
    v.chkConvertCache = checked("chkConvertCache");
    v.chkQuickRadical = checked("chkQuickRadical");
    v.chkEffects = checked("chkEffects");
    v.cboCloseEffect = index("cboCloseEffect");
    v.txtCloseEffectSound = text("txtCloseEffectSound");
    v.txtCalcFinishSound = text("txtCalcFinishSound");
    v.chkKeysScheme = checked("chkKeysScheme");
    v.txtKeyScheme = text("txtKeyScheme");
    // Taken as text and not as a position, since a theme's position depends on which others the
    // folder holds.
    v.cboToolbar = Child<QComboBox>("cboToolbar")->currentText().toStdString();
    return v;
}

// Both an unset PanelLink and one that returns null pass a null panel to ApplyOptions. The link is
// owned here and lives until the end of the call, so ApplyOptions gets a borrowed pointer.
bool TP_OptionsBox::ExecOK() {
    std::unique_ptr<OptionsPanelLink> panel = PanelLink ? PanelLink() : nullptr;
    ApplyOptions(Values(), g_, panel.get());
    return true;
}

}  // namespace tallixp

/*
 * Shows a tree of formulas, one input frame per formula and a result line, and turns button clicks
 * into calculations. BuildWindow makes the controls from Frames() and registers the inputs and
 * labels by name; Form_Load then fills the tree, puts the texts of the language table in and
 * starts the timer. A tree click picks currentKey_ and the visible frame, cmdCalc_Click passes the
 * key and the box contents to Calculate, and the outcome becomes a message, a vector file or
 * p_.ResultText. That string is the shared state: tmrMain_Timer displays it, and Apply hands it
 * back through the Program.
 */
#include "components/quickcalc/gui/frmQuickCalc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "commonkit/lang/UserMessages.h"
#include "components/quickcalc/app/Program.h"
#include "components/shared/NumberText.h"
#include "components/quickcalc/formulas/FrameTable.h"
#include "components/quickcalc/formulas/VectorFile.h"
#include "components/quickcalc/gui/Icons.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/shared/gui/WholeCopy.h"
#include "platform/MessageSink.h"
#include "platform/gui/SystemColors.h"
#include "platform/Twips.h"
#include "platform/gui/QtText.h"

namespace quickcalc {

namespace {

constexpr auto Twips = components::TwipsRect;
using platform::toQt;
// Each tree item carries its key under this role. Clicks and Node() go by the key, so the visible
// caption can be translated freely.
constexpr int kKeyRole = Qt::UserRole;
// Characters of the result shown at once; tmrMain_Timer lets the scroll bar move over the rest of
// a longer one.
constexpr int kResultView = 26;

// Texts of the QuickCalc section's common list beyond the window and Calculate captions.
enum Item : long long {
    itemCaption = 1,
    itemCalculate = 2,
    itemMessageTitle = 3,
    itemVectorsWritten = 4,
    itemVectorsXWritten = 5,
    itemVectorsFolder = 6,
    itemChooseFolder = 7,
    itemFolderDialog = 8,
    itemWriteErrorTitle = 9,
    itemWriteError = 10,
    itemFillInField = 11,
    itemNoNumberInField = 12,
    itemNoResult = 13,
    itemNegativeInField = 14,
};

// The page-1 keys whose entry text also captions the frame of the key.
const std::set<std::string> kCaptionedByPage = {
    "PiR",           "CircleIn",         "SCube",        "CircleOut",    "LineThree",      "VBokSloySphere",
    "SBokSloySphere", "VSectSphere",     "SSectSphere",  "VSegmSphere",  "SCilindre",      "VLinePiramide",
    "SBokPiramide",  "SBokUcshPiramide", "SSphere",      "VUcshPiramide", "SBokCilindre",  "SBokConus",
    "SBokUschConus", "SUschConus",       "VUschConus",   "SSegmSphere",  "SConus"};

// Frame layout in pixels: rows of label and box in the left column; a right column, when the
// frame has one, holds its boxes with the label above.
constexpr int kRowTop = 26, kRowStep = 28, kRowHeight = 22;

}  // namespace

// Keeps a reference to program, which must outlive the window. EndProcess and ChooseFolder are set
// here as callable members, so the handlers never name std::_Exit or the folder dialog themselves.
// std::_Exit runs no destructors and no exit handlers: whatever has to be saved must be done
// before EndProcess is called.
frmQuickCalc::frmQuickCalc(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    EndProcess = [] { std::_Exit(0); };
    ChooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };
    BuildWindow();
    components::CentreOnScreen(*this);
}

frmQuickCalc::~frmQuickCalc() = default;

// Finds a registered control by name across all frames. It gives nullptr for an unknown name and
// also for a control of another type, so a QLabel asked for as QComboBox is not found. Callers
// that use the result unchecked rely on the frame table holding that name with that type.
template <class T>
T* frmQuickCalc::Control(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : qobject_cast<T*>(it->second);
}

void frmQuickCalc::BuildWindow() {
    setObjectName("frmQuickCalc");
    setWindowTitle("QuickCalc");
    setFixedSize(platform::TwipsToPixels(10335), platform::TwipsToPixels(5055));

    tvwMain_ = new QTreeWidget(this);
    tvwMain_->setObjectName("tvwMain");
    tvwMain_->setGeometry(Twips(120, 120, 3255, 4815));
    tvwMain_->setHeaderHidden(true);
    tvwMain_->setIconSize(QSize(16, 16));
    // A name wider than the tree scrolls it sideways instead of being cut.
    tvwMain_->setTextElideMode(Qt::ElideNone);
    tvwMain_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwMain_->header()->setStretchLastSection(false);
    // itemClicked is not emitted by setCurrentItem, so Form_Load can select a node without running
    // the click handler.
    connect(tvwMain_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { tvwMain_NodeClick(item); });

    // The frames all take the same rectangle and start hidden; ShowFrame decides which one is
    // seen.
    for (const auto& def : Frames()) BuildFrame(def);

    txtResult_ = new QLineEdit(this);
    txtResult_->setObjectName("txtResult");
    txtResult_->setGeometry(Twips(3600, 3570, 6615, 570));
    txtResult_->setReadOnly(true);
    txtResult_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = txtResult_->font();
    big.setPointSize(18);
    txtResult_->setFont(big);
    txtResult_->setText("0");
    // The line may show only a 26-character part of the result, so copying takes the full text
    // from p_.ResultText. While that is empty, the text of the box itself is copied.
    components::CopyWhole(*txtResult_, [this] { return p_.ResultText.empty() ? txtResult_->text() : toQt(p_.ResultText); });

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName("hscResult");
    hscResult_->setGeometry(Twips(3600, 4155, 6615, 255));
    hscResult_->setRange(0, 0);
    hscResult_->setPageStep(10);
    // Scrolling redraws the visible part at once instead of waiting up to 100 ms for the next
    // timer pass.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { tmrMain_Timer(); });

    auto button = [this](const char* name, const char* caption, int left, void (frmQuickCalc::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(Twips(left, 4560, 1335, 375));
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    cmdCalc_ = button("cmdCalc", "Вычислить", 3600, &frmQuickCalc::cmdCalc_Click);
    // Replaces the 1335-wide place the helper gave it: the calculate button is wider than the
    // other three.
    cmdCalc_->setGeometry(Twips(3600, 4560, 1815, 375));
    cmdOK_ = button("cmdOK", "OK", 6000, &frmQuickCalc::cmdOK_Click);
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_ = button("cmdCancel", "Отмена", 7440, &frmQuickCalc::cmdCancel_Click);
    cmdApply_ = button("cmdApply", "Применить", 8880, &frmQuickCalc::cmdApply_Click);
    for (QPushButton* b : {cmdCalc_, cmdCancel_, cmdApply_}) b->setAutoDefault(false);

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(100);
    connect(tmrMain_, &QTimer::timeout, this, &frmQuickCalc::tmrMain_Timer);
}

// Builds one hidden frame from its table entry, registers the inputs and labels in controls_ and
// connects the lists that change the frame. Rows are first placed with fixed heights;
// PlaceRightColumn then corrects the right column once its labels exist.
void frmQuickCalc::BuildFrame(const FrameDef& def) {
    auto* frame = new QGroupBox(toQt(def.frameCaption), this);
    frame->setObjectName(toQt(def.frame));
    frame->setGeometry(Twips(3600, 120, 6615, 3375));
    frame->setVisible(false);
    if (def.frame == "fraVUschConus") {
        // This frame has the active window border colour as its background.
        QPalette pal = frame->palette();
        if (const auto border = platform::ColorFromSetting(platform::SystemColor(10), pal)) {
            frame->setAutoFillBackground(true);
            pal.setColor(QPalette::Window, *border);
            frame->setPalette(pal);
        }
    }
    frames_[def.frame] = frame;

    bool hasRight = false;
    for (const auto& c : def.controls) hasRight = hasRight || c.rightColumn;
    const int width = platform::TwipsToPixels(6615);
    // A right column narrows the left one. With it the boxes start at 12 + 170 + 6 = 188, are 108
    // wide, and the right column starts at 188 + 108 + 16 = 312. Without it they start at 268 and
    // run to 14 pixels before the frame's edge.
    const int labelWidth = hasRight ? 170 : 250;
    const int boxLeft = 12 + labelWidth + 6;
    const int boxWidth = hasRight ? 108 : width - boxLeft - 14;
    const int rightLeft = boxLeft + boxWidth + 16;
    const int rightWidth = width - rightLeft - 14;
    int row = 0, rightTop = kRowTop;

    for (const auto& c : def.controls) {
        QWidget* input = nullptr;
        if (c.kind == ControlDef::Text) {
            auto* box = new QLineEdit(frame);
            if (c.name == "txtPiR") {
                QFont f = box->font();
                f.setPointSizeF(9.75);
                box->setFont(f);
            }
            input = box;
        } else {
            auto* list = new QComboBox(frame);
            for (const auto& e : c.entries) list->addItem(toQt(e));
            input = list;
        }
        input->setObjectName(toQt(c.name));
        // One map serves every frame, so a control name must be unique over the whole frame table;
        // a second one of the same name would replace the first here. The names are also what the
        // formulas ask FormulaInputs for.
        controls_[c.name] = input;
        QLabel* label = nullptr;
        if (!c.label.empty()) {
            label = new QLabel(toQt(c.caption), frame);
            label->setObjectName(toQt(c.label));
            label->setWordWrap(true);
            controls_[c.label] = label;
        }
        // Right-column controls do not use up a left row, hence the continue before ++row. The x
        // position and width set here stay; the heights of 34 and the tops are provisional until
        // PlaceRightColumn runs.
        if (c.rightColumn) {
            if (label) label->setGeometry(rightLeft, rightTop, rightWidth, 34);
            input->setGeometry(rightLeft, rightTop + 36, rightWidth, c.name == "txtPiR" ? 26 : kRowHeight);
            rightTop += 36 + kRowStep;
            continue;
        }
        // The first row is at 26 and the third at 26 + 2 * 28 = 82.
        const int top = kRowTop + row * kRowStep;
        if (label) {
            label->setGeometry(12, top, labelWidth, kRowHeight);
            // A list box needs room for its entries: it reaches below the right column.
            const int w = c.kind == ControlDef::List ? width - boxLeft - 14 : boxWidth;
            input->setGeometry(boxLeft, top, w, c.name == "txtPiR" ? 26 : kRowHeight);
        } else {
            input->setGeometry(12, top, width - 26, kRowHeight);
        }
        ++row;
    }

    if (def.key == "Vectors") {
        // The folder the vector files go to, on the frame's last row.
        const int top = kRowTop + row * kRowStep + 6;
        auto* label = new QLabel(frame);
        label->setObjectName("lblVectorsFolder");
        label->setGeometry(12, top, width - 26 - 104, kRowHeight);
        controls_["lblVectorsFolder"] = label;
        auto* choose = new QPushButton("Папка...", frame);
        choose->setObjectName("cmdVectorsFolder");
        choose->setGeometry(width - 14 - 96, top - 2, 96, kRowHeight + 4);
        connect(choose, &QPushButton::clicked, this, &frmQuickCalc::cmdVectorsFolder_Click);
        controls_["cmdVectorsFolder"] = choose;
    }
    PlaceRightColumn(def);
    // Control() also finds controls of frames built earlier, so without the key test each later
    // BuildFrame call would connect the same list once more.
    if (auto* kind = Control<QComboBox>("cboLineThreeType"); kind && def.key == "LineThree")
        connect(kind, &QComboBox::activated, this, [this] { cboLineThreeType_Click(); });
    if (auto* kind = Control<QComboBox>("cboGraviSType"); kind && def.key == "GravS")
        connect(kind, &QComboBox::activated, this, [this] { cboGraviSType_Click(); });
    if (auto* kind = Control<QComboBox>("cboCountJarType"); kind && def.key == "CountJar")
        connect(kind, &QComboBox::activated, this, [this] { cboCountJarType_Click(); });
    // The list that chooses what the frame computes switches the calculation: no result of the
    // other one stays to be handed back.
    for (const auto& c : def.controls) {
        static const std::set<std::string> kChoosers = {"cboTypePiR", "cboLineThreeType", "cboActVectors",
                                                        "cboGraviSType", "cboCountJarType"};
        // These lists get this connection besides the one that changes their labels, if they have
        // one; other lists, such as the substances, leave the result alone.
        if (!kChoosers.count(c.name)) continue;
        if (auto* chooser = Control<QComboBox>(c.name.c_str()))
            connect(chooser, &QComboBox::activated, this, [this] {
                p_.ResultText.clear();
                tmrMain_Timer();
            });
    }
}

// Brings the window to its first usable state. The order matters: ApplyLanguage looks the tree
// nodes up by key, so FillTree must come before it, and the current node is set only once the tree
// is filled. A failed InitProgram is reported, and loading goes on.
void frmQuickCalc::Form_Load() {
    std::string error;
    if (!p_.InitProgram(&error)) TellWriteError(p_.DataFolder / "calcs.ini", error);
    FillTree();
    ApplyLanguage();
    ShowVectorsFolder();
    ShowFrame("fraPiR");
    if (auto* kind = Control<QComboBox>("cboTypePiR")) kind->setCurrentIndex(0);
    // The circle frame is shown, so Calculate computes the circle until another formula is picked.
    currentKey_ = "PiR";
    if (QTreeWidgetItem* circle = Node(currentKey_)) tvwMain_->setCurrentItem(circle);
    tmrMain_->start();
}

// Rebuilds the tree with the design captions; ApplyLanguage renames the nodes later. One pass over
// Frames() per group keeps the table's order inside each group. The group keys, "Phisics"
// included, must match FrameDef::group here and the Node() lookups in ApplyLanguage letter for
// letter. clear() deletes the items, so no item pointer may be kept across a call.
void frmQuickCalc::FillTree() {
    tvwMain_->clear();
    auto node = [this](QTreeWidgetItem* parent, const std::string& key, const std::string& caption, bool group) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwMain_);
        item->setText(0, toQt(caption));
        item->setData(0, kKeyRole, toQt(key));
        item->setIcon(0, group ? GroupIcon() : FormulaIcon());
        return item;
    };
    QTreeWidgetItem* geometry = node(nullptr, "Geometric", "Геометрия", true);
    for (const auto& f : Frames())
        if (f.group == "Geometric") node(geometry, f.key, f.treeCaption, false);
    QTreeWidgetItem* physics = node(nullptr, "Phisics", "Физика", true);
    for (const auto& f : Frames())
        if (f.group == "Phisics") node(physics, f.key, f.treeCaption, false);
}

// Walks the whole tree, groups included, and returns the first item with this key, or nullptr when
// none has it.
QTreeWidgetItem* frmQuickCalc::Node(const std::string& key) const {
    for (QTreeWidgetItemIterator it(tvwMain_); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == toQt(key)) return *it;
    return nullptr;
}

// Shows the named frame and hides the others in the same pass; a name that is not in frames_ hides
// them all.
void frmQuickCalc::ShowFrame(const std::string& name) {
    for (auto& [frameName, frame] : frames_) frame->setVisible(frameName == name);
}

// Makes the clicked formula current and shows its frame. Formulas with a choosing list start again
// at its first entry, and the formulas whose captions or boxes depend on that entry also run the
// list's handler.
void frmQuickCalc::tvwMain_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const std::string key = node->data(0, kKeyRole).toString().toStdString();
    // A group node shows no frame of its own: the formula whose frame stays shown stays current.
    if (!FrameOf(key)) return;
    // RULED: another formula starts with no result: the one shown was computed by the formula
    // left, and OK would hand it back as this one's.
    if (key != currentKey_) {
        p_.ResultText.clear();
        tmrMain_Timer();
    }
    currentKey_ = key;
    auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (auto* w = Control<QWidget>(n)) w->setVisible(false);
    };
    if (key == "LineThree") {
        // setCurrentIndex does not emit activated, the signal the handler is connected to, so the
        // handler is called by hand to bring the labels in line with entry 0.
        Control<QComboBox>("cboLineThreeType")->setCurrentIndex(0);
        cboLineThreeType_Click();
        ShowFrame("fraLineThree");
    } else if (key == "Vectors") {
        Control<QComboBox>("cboActVectors")->setCurrentIndex(0);
        ShowFrame("fraVectors");
    } else if (key == "GravS") {
        ShowFrame("fraGravity");
        Control<QComboBox>("cboGraviSType")->setCurrentIndex(0);
        cboGraviSType_Click();
        hide({"lblGravSTp3", "txtGravSTp3"});
    } else if (key == "CountJar") {
        ShowFrame("fraCountJar");
        Control<QComboBox>("cboCountJarType")->setCurrentIndex(0);
        cboCountJarType_Click();
        hide({"lblCountJarTp2", "lblCountJarTp3", "txtCountJarTp2", "txtCountJarTp3"});
        Control<QComboBox>("cboCountJarVes")->setCurrentIndex(0);
    } else if (const FrameDef* f = FrameOf(key)) {
        ShowFrame(f->frame);
    }
}

// Labels the two boxes with the sides that are given: both legs for entry 0, the hypotenuse and
// one leg for entries 1 and 2. The texts are the ones ApplyFrameList stored from the language
// table. With no entry chosen the labels stay as they are.
void frmQuickCalc::cboLineThreeType_Click() {
    auto* first = Control<QLabel>("lblCatet1");
    auto* second = Control<QLabel>("lblCatet2");
    switch (Control<QComboBox>("cboLineThreeType")->currentIndex()) {
        case 0: first->setText(toQt(Leg1Text)); second->setText(toQt(Leg2Text)); break;
        case 1: first->setText(toQt(HypotenuseText)); second->setText(toQt(Leg2Text)); break;
        case 2: first->setText(toQt(HypotenuseText)); second->setText(toQt(Leg1Text)); break;
        default: break;
    }
}

// GravityTexts is the formula's whole language list, so the numbers are positions in it counted
// from 1, after the title and the three entries. The third box must be visible exactly for entry
// 2: Gravity() reads it only then, and it would refuse an empty box the user cannot see.
void frmQuickCalc::cboGraviSType_Click() {
    auto* third = Control<QLabel>("lblGravSTp3");
    auto* thirdBox = Control<QLineEdit>("txtGravSTp3");
    switch (Control<QComboBox>("cboGraviSType")->currentIndex()) {
        case 0:
        case 1:
            Control<QLabel>("lblGravSTp1")->setText(toQt(GravityTexts.Item(5)));
            Control<QLabel>("lblGravSTp2")->setText(toQt(GravityTexts.Item(10)));
            third->setVisible(false);
            thirdBox->setVisible(false);
            break;
        case 2:
            Control<QLabel>("lblGravSTp1")->setText(toQt(GravityTexts.Item(7)));
            Control<QLabel>("lblGravSTp2")->setText(toQt(GravityTexts.Item(8)));
            third->setVisible(true);
            thirdBox->setVisible(true);
            third->setText(toQt(GravityTexts.Item(9)));
            break;
        default: break;
    }
}

// Fits the labels, the temperature boxes and the substances to the chosen kind of heat. Heat()
// reads the temperatures for entry 2 only, which is why they are shown just there. An index
// outside 0 to 3 is turned away because it also selects the SubstanceNames list.
void frmQuickCalc::cboCountJarType_Click() {
    const int k = Control<QComboBox>("cboCountJarType")->currentIndex();
    if (k < 0 || k > 3) return;
    const bool three = k == 2;
    for (const char* n : {"lblCountJarTp2", "lblCountJarTp3", "txtCountJarTp2", "txtCountJarTp3"})
        Control<QWidget>(n)->setVisible(three);
    Control<QLabel>("lblCountJarTp1")->setText(toQt(HeatInputLabels.Item(1)));
    if (three) {
        Control<QLabel>("lblCountJarTp2")->setText(toQt(HeatInputLabels.Item(2)));
        Control<QLabel>("lblCountJarTp3")->setText(toQt(HeatInputLabels.Item(3)));
    }
    auto* substance = Control<QComboBox>("cboCountJarVes");
    substance->clear();
    const auto& names = SubstanceNames[static_cast<std::size_t>(k)];
    // Name i becomes entry i - 1, and Heat() adds the 1 back to find the row of the heat table.
    // The names must therefore stand in the order of the table's values, or a substance is
    // calculated with another one's heat.
    for (long long i = 1; i <= static_cast<long long>(names.Count()); ++i) substance->addItem(toQt(names.Item(i)));
    substance->setCurrentIndex(names.Count() ? 0 : -1);
}

// Takes a snapshot of the boxes and lists of all frames, hidden ones too. A formula reads only the
// names it needs, so unfilled boxes of other formulas do no harm. Labels and buttons in controls_
// are passed over.
FormulaInputs frmQuickCalc::ReadInputs() const {
    FormulaInputs in;
    for (const auto& [name, w] : controls_) {
        if (auto* box = qobject_cast<QLineEdit*>(w)) in.texts[name] = box->text().toStdString();
        else if (auto* list = qobject_cast<QComboBox*>(w)) in.entries[name] = list->currentIndex();
    }
    return in;
}

std::string frmQuickCalc::Text(long long item, const char* fallback) {
    return QuickCalcText(p_.Language, item, fallback);
}

// Runs the current formula and acts on its outcome. Refused inputs and engine errors arrive as
// outcome kinds, since Calculate catches InputRefused and PathFailure and converts them.
void frmQuickCalc::cmdCalc_Click() {
    // The engine lets the message loop run while it works: no second calculation meanwhile.
    if (calculating_) return;
    // Key and inputs are copied before the engine runs. A tree click handled meanwhile changes
    // currentKey_, but the messages below must still name the formula that was calculated.
    const std::string key = currentKey_;
    const FormulaInputs in = ReadInputs();
    calculating_ = true;
    cmdCalc_->setEnabled(false);
    FormulaContext context = p_.Context();
    const Outcome o = Calculate(key, in, context);
    calculating_ = false;
    cmdCalc_->setEnabled(true);

    // Only a calculation that gives a number leaves one to hand back: a refused or failed one,
    // and one whose result went to a vector file, leave no earlier result behind.
    if (o.kind != Outcome::Result) p_.ResultText.clear();
    switch (o.kind) {
        case Outcome::Nothing: break;
        case Outcome::Result: p_.ResultText = o.result; break;
        case Outcome::Refused: {
            // An input the formula cannot do without: the field is named.
            std::string field = o.field;
            // o.field is the internal name of the box. The user gets the caption of its label as
            // now displayed, already translated; the internal name remains when the box has no
            // label.
            if (const FrameDef* def = FrameOf(key))
                for (const auto& c : def->controls)
                    if (c.name == o.field)
                        if (auto* label = Control<QLabel>(c.label)) field = label->text().toStdString();
            field = components::FieldName(field);
            const std::string text =
                o.empty      ? Text(itemFillInField, "Заполните поле \"%1\".")
                : o.negative ? Text(itemNegativeInField, "Число в поле \"%1\" не может быть отрицательным.")
                             : Text(itemNoNumberInField, "В поле \"%1\" должно быть число.");
            platform::ShowMessage(commonkit::FillIn(text, {field}),
                                  Text(itemMessageTitle, "Сообщение"), platform::MessageButtons::OK,
                                  platform::MessageIcon::Warning);
            if (auto* box = Control<QWidget>(o.field)) box->setFocus();
            break;
        }
        case Outcome::Failed: {
            // Error 0 brings no message; the result has already been cleared above.
            if (o.error != 0) {
                const QTreeWidgetItem* node = Node(key);
                const std::string what = node ? node->text(0).toStdString() : key;
                platform::ShowMessage(commonkit::CalculationErrorMessage(what, o.error));
            }
            break;
        }
        case Outcome::Vector: {
            std::string error;
            if (WriteVectorFile(p_.VectorsFolder(), o.vectorFile, o.x, o.y, &error)) {
                // The file name tells the two vector actions apart: "vectors.txt" gets the first
                // message, any other name the one for vectors-x.txt.
                const bool sum = o.vectorFile == "vectors.txt";
                platform::ShowMessage(
                    sum ? Text(itemVectorsWritten, "Результат вычисления записан в файле vectors.txt")
                        : Text(itemVectorsXWritten, "Результат вычисления записан в файле vectors-x.txt"),
                    Text(itemMessageTitle, "Сообщение"), platform::MessageButtons::OK,
                    platform::MessageIcon::Information);
            } else {
                TellWriteError(p_.VectorsFolder() / o.vectorFile, error);
            }
            break;
        }
    }
    // Shows the new or cleared result at once rather than on the next timer pass.
    tmrMain_Timer();
}

// Brings the result line and scroll bar in line with p_.ResultText, on every timer tick and
// wherever a handler wants it at once. A result of 40 characters gives a scroll maximum of 40 - 26
// = 14, and at position 5 the line shows the 26 characters from index 5 on.
void frmQuickCalc::tmrMain_Timer() {
    const QString r = toQt(p_.ResultText);
    if (r.size() <= kResultView) {
        hscResult_->setMaximum(0);
        // The text is set only when it differs: setText drops the selection and moves the cursor,
        // which on every tick would make selecting impossible.
        if (txtResult_->text() != r) txtResult_->setText(r);
        return;
    }
    // Lowering the maximum below the current position moves the bar, which emits valueChanged and
    // enters this function again. The inner call finds the maximum already set, so it goes no
    // deeper, and the value read below is in range.
    hscResult_->setMaximum(static_cast<int>(r.size()) - kResultView);
    const QString view = r.mid(hscResult_->value(), kResultView);
    if (txtResult_->text() != view) txtResult_->setText(view);
}

void frmQuickCalc::TellWriteError(const std::filesystem::path& file, const std::string& error) {
    platform::ShowMessage(commonkit::FillIn(Text(itemWriteError, "Не удалось записать файл %1: %2"), {file.string(), error}),
                          Text(itemWriteErrorTitle, "Ошибка записи"), platform::MessageButtons::OK,
                          platform::MessageIcon::Warning);
}

// Returns false only when a result exists and could not be handed back, after telling the user
// why. Having no result counts as success, so OK then simply closes.
bool frmQuickCalc::Apply() {
    // RULED: with no result nothing is handed back (an empty result reached the calculator as one).
    if (p_.ResultText.empty()) return true;
    std::string error;
    if (p_.Apply(&error)) return true;
    TellWriteError(p_.DataFolder / "calcs.ini", error);
    return false;
}

void frmQuickCalc::cmdApply_Click() {
    // Here a missing result is answered with a message, because the window stays open and the
    // click would otherwise seem to do nothing. Apply() itself stays silent, as OK needs it.
    if (p_.ResultText.empty()) {
        platform::ShowMessage(Text(itemNoResult, "Результата нет: сначала вычислите формулу."),
                              Text(itemMessageTitle, "Сообщение"), platform::MessageButtons::OK,
                              platform::MessageIcon::Information);
        return;
    }
    Apply();
}

void frmQuickCalc::cmdOK_Click() {
    // A result that could not be handed back is not thrown away with the window.
    if (Apply()) EndProcess();
}

void frmQuickCalc::cmdCancel_Click() { EndProcess(); }

void frmQuickCalc::closeEvent(QCloseEvent* event) {
    // Unload must come first: the default EndProcess does not return.
    p_.Unload();
    event->accept();
    EndProcess();
}

void frmQuickCalc::cmdVectorsFolder_Click() {
    const QString chosen =
        ChooseFolder(toQt(Text(itemFolderDialog, "Папка для файлов векторов")), toQt(p_.VectorsFolder().string()));
    // The dialog returns an empty string when it is cancelled; the folder then stays as it was.
    if (chosen.isEmpty()) return;
    p_.VectorsFolder(chosen.toStdString());
    ShowVectorsFolder();
}

// Writes the caption in full and gives the folder the width that is left, cutting it in the middle
// so that the start and the end of the path stay readable. The tooltip holds the whole path. It
// needs calling again whenever the folder changes.
void frmQuickCalc::ShowVectorsFolder() {
    if (auto* label = Control<QLabel>("lblVectorsFolder")) {
        const QString folder = toQt(p_.VectorsFolder().string());
        const QString caption = toQt(Text(itemVectorsFolder, "Папка файлов векторов:")) + " ";
        const int room = label->width() - label->fontMetrics().horizontalAdvance(caption);
        label->setText(caption + label->fontMetrics().elidedText(folder, Qt::ElideMiddle, room));
        label->setToolTip(folder);
    }
    if (auto* choose = Control<QPushButton>("cmdVectorsFolder")) choose->setText(toQt(Text(itemChooseFolder, "Папка...")));
}

// Puts a text where a target string points. A plain name is a label; "name#2" is the third entry
// of a list, as entries count from 0. A name that is not found is ignored. What follows "#" must
// start with a number, since std::stoi throws otherwise.
void frmQuickCalc::SetTarget(const std::string& target, const std::string& text) {
    const std::size_t hash = target.find('#');
    if (hash == std::string::npos) {
        if (auto* label = Control<QLabel>(target)) label->setText(toQt(text));
        return;
    }
    auto* list = Control<QComboBox>(target.substr(0, hash));
    if (!list) return;
    const int entry = std::stoi(target.substr(hash + 1));
    // An entry past the end is appended, so it lands right after the last one whatever its number.
    // Targets of a list that is still short must therefore come in ascending order.
    if (entry < list->count()) list->setItemText(entry, toQt(text));
    else list->addItem(toQt(text));
}

// Stacks the right column from the top again, using the x and width BuildFrame gave the boxes. A
// label of the minimum height 34 puts a 22-pixel box at 26 + 34 + 2 = 62 and the next label at 62
// + 22 + 28 = 112. It must run after any change of label text, as a longer text can wrap onto more
// lines.
void frmQuickCalc::PlaceRightColumn(const FrameDef& def) {
    // A label of the right column is as tall as its text needs; its box follows below it.
    int top = kRowTop;
    for (const auto& c : def.controls) {
        if (!c.rightColumn) continue;
        QWidget* input = Control<QWidget>(c.name);
        if (auto* label = Control<QLabel>(c.label)) {
            const int height = std::max(34, label->heightForWidth(input->width()));
            label->setGeometry(input->x(), top, input->width(), height);
            top += height + 2;
        }
        input->move(input->x(), top);
        top += input->height() + kRowStep;
    }
}

// Spreads one formula's language list over its frame: item 1 is the title, and from item 2 on each
// item belongs to the entry of itemTargets at the same place. Physics formulas are left out
// because ApplyLanguage places their items itself.
void frmQuickCalc::ApplyFrameList(const std::string& key, const commonkit::StringList& list) {
    const FrameDef* def = FrameOf(key);
    if (!def || def->group != "Geometric") return;
    frames_[def->frame]->setTitle(toQt(list.Item(1)));
    long long item = 2;
    for (const auto& targets : def->itemTargets) {
        const std::string text = list.Item(item++);
        std::size_t from = 0;
        for (;;) {
            // One text may go to several targets parted by "|": "a|b" sets a, then b. At the last
            // target bar is npos, and substr with that oversized length simply takes the rest.
            const std::size_t bar = targets.find('|', from);
            SetTarget(targets.substr(from, bar - from), text);
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
    }
    PlaceRightColumn(*def);
    if (key == "LineThree") {
        // These captions are kept because cboLineThreeType_Click swaps them between two labels
        // each time the list changes.
        HypotenuseText = list.Item(3);
        Leg1Text = list.Item(4);
        Leg2Text = list.Item(5);
    }
}

// Replaces the design texts with those of the language table: window and button captions first,
// then the tree and frame titles by page, then the list of each formula. For a geometry formula
// present in both, the title from its own list comes later and stays. The tree is measured last,
// when its names are final.
void frmQuickCalc::ApplyLanguage() {
    LangQuickCalc& lang = p_.Language;
    auto& main = lang.Main;
    const std::string caption = main.Common()->Item(1);
    if (!caption.empty()) setWindowTitle(toQt(caption));
    const std::string calc = main.Common()->Item(2);
    if (!calc.empty()) cmdCalc_->setText(toQt(calc));

    // A table with fewer pages (a damaged or older file) leaves the design texts in place.
    auto page = [&](long long i) -> const commonkit::StringList* {
        return static_cast<long long>(main.Count()) >= i ? main.Item(i).get() : nullptr;
    };
    // The entries' keys are the formula keys; an entry without a node in the tree is skipped.
    auto nameNodes = [this](const commonkit::StringList& entries) {
        for (long long i = 1; i <= static_cast<long long>(entries.Count()); ++i)
            if (QTreeWidgetItem* n = Node(entries.Key(i))) n->setText(0, toQt(entries.Item(i)));
    };
    if (const auto* geometry = page(1)) {
        if (QTreeWidgetItem* n = Node("Geometric")) n->setText(0, toQt(main.Caption(1)));
        // The frame name is built as "fra" plus the key, so each key in kCaptionedByPage needs a
        // frame of exactly that name: operator[] yields a null pointer for a missing one. The two
        // physics frames are named differently and are set by hand below.
        for (long long i = 1; i <= static_cast<long long>(geometry->Count()); ++i)
            if (kCaptionedByPage.count(geometry->Key(i))) frames_["fra" + geometry->Key(i)]->setTitle(toQt(geometry->Item(i)));
        nameNodes(*geometry);
    }
    if (const auto* physics = page(2)) {
        if (QTreeWidgetItem* n = Node("Phisics")) n->setText(0, toQt(main.Caption(2)));
        for (long long i = 1; i <= static_cast<long long>(physics->Count()); ++i) {
            if (physics->Key(i) == "GravS") frames_["fraGravity"]->setTitle(toQt(physics->Item(i)));
            if (physics->Key(i) == "CountJar") frames_["fraCountJar"]->setTitle(toQt(physics->Item(i)));
        }
        nameNodes(*physics);
    }
    const std::pair<QPushButton*, long long> buttons[] = {{cmdOK_, 1}, {cmdCancel_, 2}, {cmdApply_, 3}};
    for (const auto& [b, i] : buttons)
        if (!lang.Buttons.Item(i).empty()) b->setText(toQt(lang.Buttons.Item(i)));

    for (long long i = 1; i <= static_cast<long long>(lang.Geometric.Count()); ++i)
        ApplyFrameList(lang.Geometric.Caption(i), *lang.Geometric.Item(i));

    for (long long i = 1; i <= static_cast<long long>(lang.Phisics.Count()); ++i) {
        const std::string key = lang.Phisics.Caption(i);
        const commonkit::StringList& list = *lang.Phisics.Item(i);
        if (key == "GravS") {
            frames_["fraGravity"]->setTitle(toQt(list.Item(1)));
            for (int e = 0; e < 3; ++e) SetTarget("cboGraviSType#" + std::to_string(e), list.Item(2 + e));
            // The list must be stored before the handler runs, since the handler takes its labels
            // from GravityTexts.
            GravityTexts = list;
            Control<QComboBox>("cboGraviSType")->setCurrentIndex(0);
            cboGraviSType_Click();
        } else if (key == "CountJar") {
            frames_["fraCountJar"]->setTitle(toQt(list.Item(1)));
            // Items 2 to 5 name the four kinds of heat and item 6 captions the substance list.
            for (int e = 0; e < 4; ++e) SetTarget("cboCountJarType#" + std::to_string(e), list.Item(2 + e));
            SetTarget("lblCountJarVes", list.Item(6));
            // Appends the items from through to, both included, so the order of the calls below is
            // the order of the names. They give 12, 8, 14 and 5 substances, as many as
            // LoadHeatTable has values for each kind. The list box itself is filled later, by
            // cboCountJarType_Click.
            auto take = [&list](commonkit::StringList& to, long long from, long long through) {
                for (long long n = from; n <= through; ++n) to.Add(list.Item(n));
            };
            take(SubstanceNames[0], 7, 18);
            // Item 19 becomes label 1, and items 40 and 41 become labels 2 and 3, the numbers
            // cboCountJarType_Click asks for.
            take(HeatInputLabels, 19, 19);
            take(SubstanceNames[1], 20, 27);
            take(SubstanceNames[2], 28, 39);
            take(HeatInputLabels, 40, 41);
            take(SubstanceNames[3], 42, 46);
            // The last two rows of the specific-heat table have their names after the lists.
            take(SubstanceNames[2], 47, std::min<long long>(48, static_cast<long long>(list.Count())));
        }
    }
    FitTreeToNames();
}

void frmQuickCalc::FitTreeToNames() {
    // RULED: the formula tree is as wide as its longest name ("Volume of a spheric segment" was
    // cut); the window and everything right of the tree move over by what it grows.
    int needed = 0;
    const QFontMetrics metrics(tvwMain_->font());
    for (QTreeWidgetItemIterator it(tvwMain_); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        // Counts one indentation step more than the node's depth, then the icon and 16 pixels to
        // spare. With an indentation of 20, a formula below its group needs 2 * 20 + 16 + 16 = 72
        // pixels beside its text.
        needed = std::max(needed, metrics.horizontalAdvance((*it)->text(0)) + (depth + 1) * tvwMain_->indentation() +
                                      tvwMain_->iconSize().width() + 16);
    }
    needed += tvwMain_->verticalScrollBar()->sizeHint().width() + 2 * tvwMain_->frameWidth();
    // The window stays within the screen; a name still longer scrolls the tree sideways, whole.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 16 - width() : 0;
    // The tree only ever grows, and by no more than the screen leaves free; without a screen, room
    // is 0 and nothing moves.
    const int grow = std::min(needed - tvwMain_->width(), std::max(room, 0));
    if (grow <= 0) return;
    needed = tvwMain_->width() + grow;
    const int right = tvwMain_->geometry().right();
    // Only direct children are moved, as the controls inside a frame travel with it. The right
    // edge is taken before the tree is resized, so the test still sees the old layout.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != tvwMain_ && w->x() > right) w->move(w->x() + grow, w->y());
    tvwMain_->resize(needed, tvwMain_->height());
    // The size is fixed, so the new one has to be fixed in its place; the wider window is then
    // centred again.
    setFixedSize(width() + grow, height());
    components::CentreOnScreen(*this);
}

}  // namespace quickcalc

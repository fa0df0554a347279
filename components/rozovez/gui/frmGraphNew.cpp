/*
 * Runs the dialog in which the fields and graphs of a collection are added, edited and deleted.
 * The data lives in model_; the tree and the two property frames are views of it. A tree node
 * carries the key of its field or graph: NodeClick makes that key current and fills the matching
 * frame, and the change handlers write to whatever the current key names. Filling a frame fires
 * such handlers as well, so filling_ and edited_ tell the program's changes from the user's.
 * Commit or Discard leaves the outcome in members before the dialog closes.
 */
#include "components/rozovez/gui/frmGraphNew.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>

#include "commonkit/gui/DialogConversions.h"
#include "components/rozovez/gui/Captions.h"
#include "components/rozovez/gui/Icons.h"
#include "components/rozovez/lang/RozovezLanguageTable.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace rozovez {

namespace {

// The layout numbers in this file are twips; the call gives the rectangle Qt needs.
constexpr auto Twips = components::TwipsRect;
// Item data under this role is the node's key: the field's name, or for a graph the name, a
// backslash and the graph's index from 0. The second graph of field F has the key F\1.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kSliderMax = 125664;  // two full turns in ten-thousandths of a radian
constexpr int kSliderStep = 175;    // about a degree for an arrow key
constexpr int kSliderPage = 2618;   // a twelfth of a turn for Page Up/Down and a groove click

// The two editors' titles in blue bold; the frames inside them stay plain.
constexpr const char* kEditorStyle = "#frxGraphic, #frxNewSquare { color: #1f4e9e; font-weight: bold; }";

using platform::fromQt;
using platform::toQt;

void ShowColor(QPushButton* button, std::int32_t rgb) {
    // The button only displays the colour and the value itself is kept in the model, so this has
    // to follow each change of it.
    button->setStyleSheet(QString("background-color: %1;").arg(commonkit::ColorFromRGB(rgb).name()));
}

QLabel* Label(const char* name, const char* text, QWidget* parent, int x, int y, int w = 1800) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    // The object name is also the key under which ApplyCaptions finds a translated text, so
    // renaming a control cuts it off from its language entry.
    l->setObjectName(name);
    l->setGeometry(Twips(x, y, w, 285));
    return l;
}

}  // namespace

frmGraphNew::frmGraphNew(QWidget* owner, const SquareCollections& squares, ConstructorState& state,
                         RozovezLanguageTable& language)
    : QDialog(owner), model_(squares, state), language_(language) {
    setObjectName("frmGraphNew");
    setWindowTitle("Конструктор");
    setFixedSize(Twips(0, 0, 8235, 5115).size());
    ChooseColor = [this](std::int32_t current) -> std::optional<std::int32_t> {
        const QColor c = QColorDialog::getColor(commonkit::ColorFromRGB(current), this);
        // Qt returns an invalid colour for a cancelled dialog, which becomes none here. Otherwise
        // red goes into the lowest byte: pure red is 255, pure blue 255 << 16 = 16711680.
        if (!c.isValid()) return std::nullopt;
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    };

    MakeGraphList();
    MakeGraphEditor();
    MakeFieldEditor();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(Twips(5520, 4680, 1215, 375));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Отмена", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(Twips(6840, 4680, 1215, 375));
    // Both buttons bypass reject: Cancel discards at once, without the question that Esc and the
    // close box bring up.
    connect(ok, &QPushButton::clicked, this, &frmGraphNew::Commit);
    connect(cancel, &QPushButton::clicked, this, &frmGraphNew::Discard);

    // The connections use the member pointers and the captions search the finished child controls,
    // so both come after the three Make calls.
    ConnectGraphEdits();
    ConnectFieldEdits();
    // No node is current yet, so neither frame has anything to show; NodeClick reveals the right
    // one.
    frxGraphic_->hide();
    frxNewSquare_->hide();
    SetCaptions(language);
    FillTree();
}

void frmGraphNew::MakeGraphList() {
    tlbGraphics_ = new QToolBar(this);
    tlbGraphics_->setObjectName("tlbGraphics");
    tlbGraphics_->setGeometry(Twips(120, 120, 3015, 540));
    for (const auto& [key, tip] : {std::pair{"Square2D", "2D"}, {"Square3D", "3D"}, {"Chart", "График"}, {"Del", "Удалить"}}) {
        const std::string k = key;
        const QIcon icon = k == "Square2D" ? TreeIcon(2) : k == "Square3D" ? TreeIcon(3) : k == "Chart" ? TreeIcon(1)
                                                                                                   : ToolbarIcon("Del");
        QAction* a = tlbGraphics_->addAction(icon, QString::fromUtf8(tip));
        a->setObjectName(QString("tlbGraphics_") + key);
        // The handler outlives the loop and therefore holds its own copy of the key.
        connect(a, &QAction::triggered, this, [this, k] { ButtonClick(k); });
    }
    tvwGraphics_ = new QTreeWidget(this);
    tvwGraphics_->setObjectName("tvwGraphics");
    tvwGraphics_->setGeometry(Twips(120, 720, 3015, 4335));
    tvwGraphics_->setHeaderHidden(true);
    // The form follows the selection however it moves: a click, the keys, a new or deleted node.
    connect(tvwGraphics_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { NodeClick(n); });
    // A click on the node that is already current changes nothing here, which is why itemClicked
    // is connected too. A click on another node may run NodeClick twice; the second run just fills
    // the same values again.
    connect(tvwGraphics_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n, QTreeWidgetItem*) {
        // The current item becomes null when the selection is removed, as after deleting a field.
        if (n) NodeClick(n);
    });
}

// The graph editor.
void frmGraphNew::MakeGraphEditor() {
    frxGraphic_ = new QGroupBox("Свойства графика", this);
    frxGraphic_->setObjectName("frxGraphic");
    frxGraphic_->setGeometry(Twips(3240, 120, 4815, 4455));
    frxGraphic_->setStyleSheet(kEditorStyle);
    cboBeginGraph_ = new QComboBox(frxGraphic_);
    cboBeginGraph_->setObjectName("cboBeginGraph");
    cboBeginGraph_->addItems({"z=", "y=", "x="});
    cboBeginGraph_->setGeometry(Twips(120, 360, 700, 315));
    txtFormula_ = Box("txtFormula", frxGraphic_, 900, 360, 3780);
    auto* range = new QGroupBox(QString::fromUtf8("Предел графика            "), frxGraphic_);
    range->setObjectName("fraGraphics");
    range->setGeometry(Twips(120, 780, 4575, 1620));
    for (QLabel* head : {Label("lblBegin", "Начальные координаты:", range, 120, 240, 1500),
                         Label("lblEnds", "Конечные координаты:", range, 1620, 240, 1500),
                         Label("lblTrace", "Шаги:", range, 3120, 240, 1380)}) {
        // The headings may wrap; aligned to the bottom, a one-line heading stands as close to its
        // column as a two-line one.
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        head->setFixedHeight(Twips(0, 0, 0, 450).height());
    }
    lblXBegin_ = Label("lblXBegin", "X", range, 120, 780, 200);
    txtXBegin_ = Box("txtXBegin", range, 360, 780, 1140);
    lblXEnds_ = Label("lblXEnds", "X", range, 1620, 780, 200);
    txtXEnds_ = Box("txtXEnds", range, 1860, 780, 1140);
    txtTrace_ = Box("txtTrace", range, 3120, 780, 1335);
    lblYBegin_ = Label("lblYBegin", "Y", range, 120, 1200, 200);
    txtYBegin_ = Box("txtYBegin", range, 360, 1200, 1140);
    lblYEnds_ = Label("lblYEnds", "Y", range, 1620, 1200, 200);
    txtYEnds_ = Box("txtYEnds", range, 1860, 1200, 1140);
    txtYTrace_ = Box("txtYTrace", range, 3120, 1200, 1335);
    cmdLine_ = new QPushButton(frxGraphic_);
    cmdLine_->setObjectName("cmdLine");
    cmdLine_->setToolTip("Цвет линии");
    cmdLine_->setGeometry(Twips(120, 2580, 615, 615));
    auto slider = [this](const char* name, const char* label, int y, QLabel*& l) {
        // name + 3 skips the prefix "sld", so "sldTilt" gets the label "lblTilt"; a slider name
        // must therefore begin with a three-letter prefix. The label goes back through the
        // reference, because NodeClick shows and hides it together with the slider.
        l = Label((std::string("lbl") + (name + 3)).c_str(), label, frxGraphic_, 960, y, 1300);
        auto* s = new QSlider(Qt::Horizontal, frxGraphic_);
        s->setObjectName(name);
        s->setRange(0, kSliderMax);
        s->setSingleStep(kSliderStep);
        s->setPageStep(kSliderPage);
        s->setGeometry(Twips(2280, y, 2400, 315));
        return s;
    };
    sldTilt_ = slider("sldTilt", "Наклон:", 2580, lblTilt_);
    sldRotateX_ = slider("sldRotateX", "Вращение X", 3060, lblRotateX_);
    sldRotateY_ = slider("sldRotateY", "Вращение Y", 3540, lblRotateY_);
}

// The field editor, in the same place.
void frmGraphNew::MakeFieldEditor() {
    frxNewSquare_ = new QGroupBox("Настройки поля", this);
    frxNewSquare_->setObjectName("frxNewSquare");
    // The same rectangle as the graph editor, so whoever shows one frame has to hide the other.
    frxNewSquare_->setGeometry(Twips(3240, 120, 4815, 4455));
    frxNewSquare_->setStyleSheet(kEditorStyle);
    Label("lblNewSquare", "Имя поля:", frxNewSquare_, 120, 360, 1200);
    txtNewSquare_ = Box("txtNewSquare", frxNewSquare_, 1320, 360, 3300);
    auto* size = new QGroupBox(QString::fromUtf8("Размер поля           "), frxNewSquare_);
    size->setObjectName("fraSizeSquare");
    size->setGeometry(Twips(120, 780, 4575, 1860));
    Label("lblSquareIn", "От:", size, 360, 300, 1200);
    Label("lblSquareOut", "До:", size, 1920, 300, 1200);
    const char* axes[] = {"X", "Y", "Z"};
    // Index 0, 1, 2 means X, Y, Z in both box arrays, an order that ConnectFieldEdits and
    // NodeClick rely on. The rows stand at 660 + 390 * i twips: 660, 1050 and 1440.
    for (int i = 0; i < 3; ++i) {
        QLabel* in = Label((std::string("lblSquareIn") + axes[i]).c_str(), axes[i], size, 120, 660 + i * 390, 200);
        txtSquareIn_[i] = Box((std::string("txtSquareIn") + axes[i]).c_str(), size, 360, 660 + i * 390);
        QLabel* out = Label((std::string("lblSquareOut") + axes[i]).c_str(), axes[i], size, 1680, 660 + i * 390, 200);
        txtSquareOut_[i] = Box((std::string("txtSquareOut") + axes[i]).c_str(), size, 1920, 660 + i * 390);
        // The Z labels alone are kept as members, because that row is hidden for a 2D field.
        if (i == 2) lblZIn_ = in, lblZOut_ = out;
    }
    cmdLineColor_ = new QPushButton(frxNewSquare_);
    cmdLineColor_->setObjectName("cmdLineColor");
    cmdLineColor_->setToolTip("Цвет разметки");
    cmdLineColor_->setGeometry(Twips(120, 2820, 615, 615));
    cmdBackground_ = new QPushButton(frxNewSquare_);
    cmdBackground_->setObjectName("cmdBackground");
    cmdBackground_->setToolTip("Цвет фона");
    cmdBackground_->setGeometry(Twips(840, 2820, 615, 615));
}

void frmGraphNew::ConnectGraphEdits() {
    // activated fires for a choice made by the user and not for setCurrentIndex, so NodeClick can
    // set the list before it raises filling_ without writing anything back.
    connect(cboBeginGraph_, &QComboBox::activated, this, [this](int) {
        const std::string ordinate = fromQt(cboBeginGraph_->currentText());
        GraphEdit([&](GraphSettings& g) { g.Ordinate(ordinate); });
        ShowArgument(ordinate);
    });
    // write is a plain function pointer, so the lambdas passed below must not capture anything.
    // Each one names the property its box edits; the lookup of the graph and the marking of the
    // edit stay in GraphEdit.
    auto text = [this](QLineEdit* box, void (*write)(GraphSettings&, std::string)) {
        connect(box, &QLineEdit::textChanged, this, [this, write](const QString& t) {
            GraphEdit([&](GraphSettings& g) { write(g, fromQt(t)); });
        });
    };
    text(txtFormula_, [](GraphSettings& g, std::string v) { g.TextFormula(std::move(v)); });
    text(txtXBegin_, [](GraphSettings& g, std::string v) { g.BeginCoord()->X(std::move(v)); });
    text(txtXEnds_, [](GraphSettings& g, std::string v) { g.EndCoord()->X(std::move(v)); });
    text(txtYBegin_, [](GraphSettings& g, std::string v) { g.BeginCoord()->Y(std::move(v)); });
    text(txtYEnds_, [](GraphSettings& g, std::string v) { g.EndCoord()->Y(std::move(v)); });
    text(txtTrace_, [](GraphSettings& g, std::string v) { g.Trace()->X(std::move(v)); });
    text(txtYTrace_, [](GraphSettings& g, std::string v) { g.Trace()->Y(std::move(v)); });
    // Positions are ten-thousandths of a radian: 15708 is stored as 1.5708, about a quarter turn.
    connect(sldTilt_, &QSlider::valueChanged, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.Tilt(static_cast<float>(v / 10000.0)); }); });
    // Every way a slider moves (drag, groove click, keys, wheel) turns the surface.
    connect(sldRotateX_, &QSlider::valueChanged, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.Rotate(static_cast<float>(v / 10000.0)); }); });
    connect(sldRotateY_, &QSlider::valueChanged, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.RotateY(static_cast<float>(v / 10000.0)); }); });
    connect(cmdLine_, &QPushButton::clicked, this, [this] {
        // This handler does not use GraphEdit, which would count as an edit even when the colour
        // choice is cancelled.
        const auto graph = model_.GraphOf(model_.State().currentKey);
        if (!graph) return;
        model_.State().changed = true;
        // A cancelled choice leaves the colour as it was.
        if (const auto c = ChooseColor(graph->ForeColor())) {
            graph->ForeColor(*c);
            ShowColor(cmdLine_, *c);
            edited_ = true;
        }
    });
}

void frmGraphNew::ConnectFieldEdits() {
    txtNewSquare_->setObjectName("txtNewSquare");
    connect(txtNewSquare_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Copied before Rename, because the tree node still carries the old key and is looked up
        // by it afterwards.
        const std::string old = model_.State().currentKey;
        // Only a current key that names a field may be renamed; while a graph is current the typed
        // text reaches no field.
        if (!model_.FieldNamed(old) || old.find('\\') != std::string::npos) {
            model_.State().changed = true;
            return;
        }
        // The node takes the name that Rename returns, not the typed text, so tree and model agree
        // on the key.
        const std::string name = model_.Rename(fromQt(t));
        edited_ = true;
        if (QTreeWidgetItem* node = NodeOfKey(old)) {
            node->setText(0, toQt(name));
            node->setData(0, kKeyRole, toQt(name));
            // The graphs' keys carry the field's name: they follow it, so a graph of the renamed
            // field is still edited when it is selected.
            for (int g = 0; g < node->childCount(); ++g)
                node->child(g)->setData(0, kKeyRole, toQt(name + "\\" + std::to_string(g)));
        }
    });
    for (int i = 0; i < 3; ++i) {
        for (const bool upper : {false, true}) {
            connect((upper ? txtSquareOut_ : txtSquareIn_)[i], &QLineEdit::textChanged, this, [this, i, upper](const QString& t) {
                FieldEdit([&](SquareSettings& f) {
                    Position3D& p = upper ? *f.Ends() : *f.Begin();
                    const std::string value = fromQt(t);
                    // While NodeClick fills the boxes, the current key already names the new field
                    // and the text equals its stored value. Without this return, merely selecting
                    // a field would throw its picture away.
                    if ((i == 0 ? p.X() : i == 1 ? p.Y() : p.Z()) == value) return;
                    i == 0 ? p.X(value) : i == 1 ? p.Y(value) : p.Z(value);
                    // The picture's ticks were drawn for the old range: the field is drawn anew.
                    if (i < 2) f.Picture(std::make_shared<Picture>());
                });
            });
        }
    }
    // back decides which of the two colours is offered as the starting choice and which one is
    // written.
    auto fieldColor = [this](QPushButton* button, bool back) {
        connect(button, &QPushButton::clicked, this, [this, button, back] {
            model_.State().changed = true;
            const auto field = model_.FieldNamed(model_.State().currentKey);
            if (!field) return;
            if (const auto c = ChooseColor(back ? field->BackColor() : field->LineColor())) {
                back ? field->BackColor(*c) : field->LineColor(*c);
                ShowColor(button, *c);
                edited_ = true;
            }
        });
    };
    fieldColor(cmdLineColor_, false);
    fieldColor(cmdBackground_, true);
}

QLineEdit* frmGraphNew::Box(const char* name, QWidget* parent, int x, int y, int w) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(Twips(x, y, w, 315));
    return box;
}

void frmGraphNew::SetCaptions(RozovezLanguageTable& language) {
    const auto& entries = *language.ConstructWindow();
    // With an empty section the texts given while building the controls stay. The title is no
    // control, so it has an entry of its own.
    if (entries.Count() == 0) return;
    setWindowTitle(toQt(entries.CaptionFromKey("__title")));
    ApplyCaptions(*this, entries);
}

void frmGraphNew::Commit() {
    // The outcome is stored first, because accept emits its signals at once and a receiver may
    // already read it.
    committed_ = model_.Squares();
    constructorChanged_ = model_.State().changed;
    accept();
}

void frmGraphNew::Discard() {
    constructorChanged_ = false;
    // The base class is named on purpose: a plain reject() would enter the override below, which
    // calls Discard again when nothing was edited, without end.
    QDialog::reject();
}

void frmGraphNew::reject() {
    // The close box and Esc: work done in this opening is not dropped without a word.
    if (!edited_) return Discard();
    const auto message = language_.Messages()->Item("keepedits");
    // Without a language entry the message id stands in for the text.
    const auto answer = platform::ShowMessage(message ? message->TextMessage() : "keepedits", message ? message->Title() : "",
                                              platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question);
    // Yes and No both close the dialog; with any other answer neither branch runs and it stays
    // open with the work in place.
    if (answer == platform::MessageAnswer::Yes) Commit();
    else if (answer == platform::MessageAnswer::No) Discard();
}

void frmGraphNew::FillTree() {
    // clear deletes the items, so node pointers taken earlier are dead afterwards. Callers keep
    // the key and find the new node with NodeOfKey.
    tvwGraphics_->clear();
    const auto& squares = *model_.Squares();
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field) continue;
        auto* node = new QTreeWidgetItem(tvwGraphics_, QStringList{toQt(field->NameOf())});
        node->setIcon(0, TreeIcon(field->TypeOfSquare() + 2));
        node->setData(0, kKeyRole, toQt(field->NameOf()));
        // The collections count from 1 but the keys from 0, so g = 3 gives a key ending in 2.
        // Filling the tree anew after a deletion therefore also renumbers the graphs behind the
        // deleted one.
        for (std::size_t g = 1; g <= field->Count(); ++g) {
            const auto graph = field->GraphList(static_cast<long long>(g));
            auto* leaf = new QTreeWidgetItem(node, QStringList{toQt(graph->Ordinate() + graph->TextFormula())});
            leaf->setIcon(0, TreeIcon(1));
            leaf->setData(0, kKeyRole, toQt(field->NameOf() + "\\" + std::to_string(g - 1)));
        }
    }
}

// Walks fields and graphs alike and gives null when no node carries the key, so the result must be
// tested.
QTreeWidgetItem* frmGraphNew::NodeOfKey(const std::string& key) const {
    for (QTreeWidgetItemIterator it(tvwGraphics_); *it; ++it)
        if (fromQt((*it)->data(0, kKeyRole).toString()) == key) return *it;
    return nullptr;
}

void frmGraphNew::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const std::string key = fromQt(node->data(0, kKeyRole).toString());
    auto& state = model_.State();
    // This must come before the boxes are filled: their handlers write to the item named by the
    // current key, and with the old key the new texts would land in the item selected before.
    state.currentKey = key;
    // Filling the boxes writes back what they show: that is no edit of the user's.
    const QScopedValueRollback<bool> notEdited(edited_);
    // No backslash means a field, one means a graph; with more, the frames stay as they are.
    const auto slashes = std::count(key.begin(), key.end(), '\\');
    if (slashes == 0) {
        frxGraphic_->hide();
        frxNewSquare_->show();
        const auto field = model_.FieldNamed(key);
        if (!field) return;
        const bool threeD = field->TypeOfSquare() == 1;
        // The handler of this box renames the field, so its signals are held back while the name
        // is merely shown. The range boxes are not blocked; their handler skips values that are
        // already stored.
        const QSignalBlocker block(txtNewSquare_);
        txtNewSquare_->setText(toQt(field->NameOf()));
        Position3D* corners[2] = {field->Begin().get(), field->Ends().get()};
        // Index 0 pairs Begin with the lower boxes and index 1 pairs Ends with the upper ones, so
        // one loop fills both columns.
        QLineEdit** boxes[2] = {txtSquareIn_, txtSquareOut_};
        for (int c = 0; c < 2; ++c) {
            boxes[c][0]->setText(toQt(corners[c]->X()));
            boxes[c][1]->setText(toQt(corners[c]->Y()));
            boxes[c][2]->setText(threeD ? toQt(corners[c]->Z()) : QString());
            boxes[c][2]->setVisible(threeD);
        }
        lblZIn_->setVisible(threeD);
        lblZOut_->setVisible(threeD);
        ShowColor(cmdLineColor_, field->LineColor());
        ShowColor(cmdBackground_, field->BackColor());
    } else if (slashes == 1) {
        frxNewSquare_->hide();
        frxGraphic_->show();
        std::shared_ptr<SquareSettings> field;
        const auto graph = model_.GraphOf(key, &field);
        if (!graph) return;
        // An ordinate missing from the list gives -1, and the list then keeps its earlier choice.
        if (const int at = cboBeginGraph_->findText(toQt(graph->Ordinate())); at >= 0) cboBeginGraph_->setCurrentIndex(at);
        ShowArgument(graph->Ordinate());
        // GraphEdit does nothing while this is set. That also protects the angles: 0.12344 is
        // shown at position 1234, and writing that back would cut the stored value to 0.1234.
        filling_ = true;
        txtFormula_->setText(toQt(graph->TextFormula()));
        txtXBegin_->setText(toQt(graph->BeginCoord()->X()));
        txtXEnds_->setText(toQt(graph->EndCoord()->X()));
        txtTrace_->setText(toQt(graph->Trace()->X()));
        txtYBegin_->setText(toQt(graph->BeginCoord()->Y()));
        txtYEnds_->setText(toQt(graph->EndCoord()->Y()));
        txtYTrace_->setText(toQt(graph->Trace()->Y()));
        const bool threeD = field->TypeOfSquare() == 1;
        // The second range row and the angles belong to surfaces, so the graphs of a 2D field hide
        // them.
        for (QWidget* w : std::initializer_list<QWidget*>{lblYBegin_, txtYBegin_, lblYEnds_, txtYEnds_, txtYTrace_, sldTilt_,
                                                          sldRotateX_, sldRotateY_, lblTilt_, lblRotateX_, lblRotateY_})
            w->setVisible(threeD);
        auto position = [](float angle) { return static_cast<int>(std::lround(angle * 10000.0)); };
        // setValue clamps to the slider's range: an angle of 20 radians would be position 200000
        // and is shown at 125664, while the graph keeps its own value.
        sldTilt_->setValue(position(graph->Tilt()));
        sldRotateX_->setValue(position(graph->Rotate()));
        sldRotateY_->setValue(position(graph->RotateY()));
        filling_ = false;
        ShowColor(cmdLine_, graph->ForeColor());
    }
}

void frmGraphNew::ShowArgument(const std::string& ordinate) {
    // The first range row is the curve's argument: y for "x=", x for "y=".
    // RULED: a surface "z=" names x there too (its second row is y); the row kept the name of the
    // graph shown before, "Y" after an "x=" curve.
    if (ordinate != "x=" && ordinate != "y=" && ordinate != "z=") return;
    const QString argument = ordinate == "x=" ? "Y" : "X";
    // Only the labels change. The boxes still write to the X properties of BeginCoord and
    // EndCoord, so for an "x=" curve the range of y is kept there.
    lblXBegin_->setText(argument);
    lblXEnds_->setText(argument);
}

// The common path of the graph editor's text boxes, sliders and ordinate list. The graph is looked
// up by key for each edit, so no pointer to a deleted one is held, and nothing is written when the
// key names no graph.
void frmGraphNew::GraphEdit(const std::function<void(GraphSettings&)>& write) {
    if (filling_) return;
    model_.State().changed = true;
    const auto graph = model_.GraphOf(model_.State().currentKey);
    if (!graph) return;
    write(*graph);
    edited_ = true;
    // The tree shows ordinate and formula, which this edit may have changed.
    UpdateGraphNode();
}

void frmGraphNew::UpdateGraphNode() {
    const auto graph = model_.GraphOf(model_.State().currentKey);
    // A missing graph and a missing node both end as null here, so one test covers the two cases.
    if (QTreeWidgetItem* node = graph ? NodeOfKey(model_.State().currentKey) : nullptr)
        node->setText(0, toQt(graph->Ordinate() + graph->TextFormula()));
}

// The counterpart of GraphEdit for the range boxes of a field. It has no filling_ test, so a write
// that must not happen during filling has to guard itself, as the range handler does.
void frmGraphNew::FieldEdit(const std::function<void(SquareSettings&)>& write) {
    model_.State().changed = true;
    const auto& key = model_.State().currentKey;
    // A graph is current, and the boxes of the hidden field editor must not write to anything.
    if (key.find('\\') != std::string::npos) return;
    if (const auto field = model_.FieldNamed(key)) {
        write(*field);
        edited_ = true;
    }
}

void frmGraphNew::ButtonClick(const std::string& key) {
    model_.State().changed = true;
    QTreeWidgetItem* selected = tvwGraphics_->currentItem();
    // The key is copied now because deleting rebuilds the tree, after which the selected item no
    // longer exists.
    const std::string selectedKey = selected ? fromQt(selected->data(0, kKeyRole).toString()) : std::string();
    if (key == "Square2D" || key == "Square3D") {
        const bool threeD = key == "Square3D";
        const std::string name = model_.AddField(threeD);
        edited_ = true;
        auto* node = new QTreeWidgetItem(tvwGraphics_, QStringList{toQt(name)});
        node->setIcon(0, TreeIcon(threeD ? 3 : 2));
        // The key has to be in the node before setCurrentItem, which runs NodeClick at once and
        // reads it.
        node->setData(0, kKeyRole, toQt(name));
        // RULED: the new field is selected and its form shown, so the next graph goes into it;
        // left unselected, a graph added next went into the field selected before.
        tvwGraphics_->setCurrentItem(node);
    } else if (key == "Chart") {
        const std::string added = model_.AddGraph(selectedKey);
        // An empty key means that no graph was added, so the tree and the frames stay untouched.
        if (added.empty()) return;
        edited_ = true;
        frxNewSquare_->hide();
        frxGraphic_->show();
        // The part before the backslash is the field's key: F\2 belongs under the node F.
        if (QTreeWidgetItem* parent = NodeOfKey(added.substr(0, added.find('\\')))) {
            const auto graph = model_.GraphOf(added);
            auto* leaf = new QTreeWidgetItem(parent, QStringList{toQt(graph->Ordinate() + graph->TextFormula())});
            leaf->setIcon(0, TreeIcon(1));
            leaf->setData(0, kKeyRole, toQt(added));
            parent->setExpanded(true);
            // The new graph is the one the form edits, not whatever the boxes held before.
            tvwGraphics_->setCurrentItem(leaf);
            NodeClick(leaf);
        }
    } else if (key == "Del") {
        const auto message = language_.Messages()->Item("del");
        if (platform::ShowMessage(message ? message->TextMessage() : "?", message ? message->Title() : "",
                                  platform::MessageButtons::YesNo, platform::MessageIcon::Warning) !=
            platform::MessageAnswer::Yes)
            return;
        if (selectedKey.empty()) return;
        model_.Delete(selectedKey);
        edited_ = true;
        FillTree();
        // The deleted node's form goes with it: a deleted graph's field is selected and shown,
        // after a deleted field nothing is selected and no form shows.
        const auto slash = selectedKey.find('\\');
        // The field's node is searched again by key, since FillTree has replaced the one that was
        // there.
        if (QTreeWidgetItem* field = slash == std::string::npos ? nullptr : NodeOfKey(selectedKey.substr(0, slash))) {
            field->setExpanded(true);
            tvwGraphics_->setCurrentItem(field);
        } else {
            tvwGraphics_->setCurrentItem(nullptr);
            // NodeClick does not run for an empty selection, so the key is cleared by hand;
            // otherwise it would go on naming the deleted field.
            model_.State().currentKey.clear();
            frxGraphic_->hide();
            frxNewSquare_->hide();
        }
    }
}

}  // namespace rozovez

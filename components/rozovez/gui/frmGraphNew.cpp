#include "components/rozovez/gui/frmGraphNew.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>

#include "commonkit/gui/DialogConversions.h"
#include "components/rozovez/gui/Icons.h"
#include "components/rozovez/lang/RozovezLanguageTable.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"

namespace rozovez {

namespace {

constexpr auto Twips = components::TwipsRect;
constexpr int kKeyRole = Qt::UserRole;
constexpr int kSliderMax = 125664;  // two full turns in ten-thousandths of a radian

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

void ShowColor(QPushButton* button, std::int32_t rgb) {
    button->setStyleSheet(QString("background-color: %1;").arg(commonkit::ColorFromRGB(rgb).name()));
}

QLabel* Label(const char* name, const char* text, QWidget* parent, int x, int y, int w = 1800) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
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
        if (!c.isValid()) return std::nullopt;
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    };

    tlbGraphics_ = new QToolBar(this);
    tlbGraphics_->setObjectName("tlbGraphics");
    tlbGraphics_->setGeometry(Twips(120, 120, 3015, 540));
    for (const auto& [key, tip] : {std::pair{"Square2D", "2D"}, {"Square3D", "3D"}, {"Chart", "График"}, {"Del", "Удалить"}}) {
        const std::string k = key;
        const QIcon icon = k == "Square2D" ? TreeIcon(2) : k == "Square3D" ? TreeIcon(3) : k == "Chart" ? TreeIcon(1)
                                                                                                   : ToolbarIcon("Del");
        QAction* a = tlbGraphics_->addAction(icon, QString::fromUtf8(tip));
        a->setObjectName(QString("tlbGraphics_") + key);
        connect(a, &QAction::triggered, this, [this, k] { ButtonClick(k); });
    }
    tvwGraphics_ = new QTreeWidget(this);
    tvwGraphics_->setObjectName("tvwGraphics");
    tvwGraphics_->setGeometry(Twips(120, 720, 3015, 4335));
    tvwGraphics_->setHeaderHidden(true);
    connect(tvwGraphics_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { NodeClick(n); });

    // The graph editor.
    frxGraphic_ = new QGroupBox("Свойства графика", this);
    frxGraphic_->setObjectName("frxGraphic");
    frxGraphic_->setGeometry(Twips(3240, 120, 4815, 4455));
    frxGraphic_->setStyleSheet("QGroupBox { color: #1f4e9e; font-weight: bold; }");
    cboBeginGraph_ = new QComboBox(frxGraphic_);
    cboBeginGraph_->setObjectName("cboBeginGraph");
    cboBeginGraph_->addItems({"z=", "y=", "x="});
    cboBeginGraph_->setGeometry(Twips(120, 360, 700, 315));
    txtFormula_ = Box("txtFormula", frxGraphic_, 900, 360, 3780);
    for (QLabel* head : {Label("lblBegin", "Начальные координаты:", frxGraphic_, 120, 720, 1500),
                         Label("lblEnds", "Конечные координаты:", frxGraphic_, 1680, 720, 1500),
                         Label("lblTrace", "Шаги:", frxGraphic_, 3240, 720, 1400)}) {
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        head->setFixedHeight(Twips(0, 0, 0, 450).height());
    }
    lblXBegin_ = Label("lblXBegin", "X", frxGraphic_, 120, 1200, 200);
    txtXBegin_ = Box("txtXBegin", frxGraphic_, 360, 1200);
    lblXEnds_ = Label("lblXEnds", "X", frxGraphic_, 1680, 1200, 200);
    txtXEnds_ = Box("txtXEnds", frxGraphic_, 1920, 1200);
    txtTrace_ = Box("txtTrace", frxGraphic_, 3240, 1200);
    lblYBegin_ = Label("lblYBegin", "Y", frxGraphic_, 120, 1620, 200);
    txtYBegin_ = Box("txtYBegin", frxGraphic_, 360, 1620);
    lblYEnds_ = Label("lblYEnds", "Y", frxGraphic_, 1680, 1620, 200);
    txtYEnds_ = Box("txtYEnds", frxGraphic_, 1920, 1620);
    txtYTrace_ = Box("txtYTrace", frxGraphic_, 3240, 1620);
    cmdLine_ = new QPushButton(frxGraphic_);
    cmdLine_->setObjectName("cmdLine");
    cmdLine_->setToolTip("Цвет линии");
    cmdLine_->setGeometry(Twips(120, 2160, 615, 615));
    auto slider = [this](const char* name, const char* label, int y, QLabel*& l) {
        l = Label((std::string("lbl") + (name + 3)).c_str(), label, frxGraphic_, 960, y, 1300);
        auto* s = new QSlider(Qt::Horizontal, frxGraphic_);
        s->setObjectName(name);
        s->setRange(0, kSliderMax);
        s->setGeometry(Twips(2280, y, 2400, 315));
        return s;
    };
    sldTilt_ = slider("sldTilt", "Наклон:", 2160, lblTilt_);
    sldRotateX_ = slider("sldRotateX", "Вращение X", 2640, lblRotateX_);
    sldRotateY_ = slider("sldRotateY", "Вращение Y", 3120, lblRotateY_);

    // The field editor, in the same place.
    frxNewSquare_ = new QGroupBox("Настройки поля", this);
    frxNewSquare_->setObjectName("frxNewSquare");
    frxNewSquare_->setGeometry(Twips(3240, 120, 4815, 4455));
    frxNewSquare_->setStyleSheet("QGroupBox { color: #1f4e9e; font-weight: bold; }");
    Label("lblNewSquare", "Имя поля:", frxNewSquare_, 120, 360, 1200);
    txtNewSquare_ = Box("txtNewSquare", frxNewSquare_, 1320, 360, 3300);
    Label("lblSquareIn", "От:", frxNewSquare_, 360, 840, 1200);
    Label("lblSquareOut", "До:", frxNewSquare_, 1920, 840, 1200);
    const char* axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        QLabel* in = Label((std::string("lblSquareIn") + axes[i]).c_str(), axes[i], frxNewSquare_, 120, 1200 + i * 420, 200);
        txtSquareIn_[i] = Box((std::string("txtSquareIn") + axes[i]).c_str(), frxNewSquare_, 360, 1200 + i * 420);
        QLabel* out = Label((std::string("lblSquareOut") + axes[i]).c_str(), axes[i], frxNewSquare_, 1680, 1200 + i * 420, 200);
        txtSquareOut_[i] = Box((std::string("txtSquareOut") + axes[i]).c_str(), frxNewSquare_, 1920, 1200 + i * 420);
        if (i == 2) lblZIn_ = in, lblZOut_ = out;
    }
    cmdLineColor_ = new QPushButton(frxNewSquare_);
    cmdLineColor_->setObjectName("cmdLineColor");
    cmdLineColor_->setToolTip("Цвет разметки");
    cmdLineColor_->setGeometry(Twips(120, 2640, 615, 615));
    cmdBackground_ = new QPushButton(frxNewSquare_);
    cmdBackground_->setObjectName("cmdBackground");
    cmdBackground_->setToolTip("Цвет фона");
    cmdBackground_->setGeometry(Twips(840, 2640, 615, 615));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(Twips(5520, 4680, 1215, 375));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Отмена", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(Twips(6840, 4680, 1215, 375));
    connect(ok, &QPushButton::clicked, this, [this] {
        committed_ = model_.Squares();
        constructorChanged_ = model_.State().changed;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        constructorChanged_ = false;
        reject();
    });

    // Graph edits.
    connect(cboBeginGraph_, &QComboBox::activated, this, [this](int) {
        const std::string ordinate = S(cboBeginGraph_->currentText());
        GraphEdit([&](GraphSettings& g) { g.Ordinate(ordinate); });
        if (ordinate == "y=") lblXBegin_->setText("X"), lblXEnds_->setText("X");
        else if (ordinate == "x=") lblXBegin_->setText("Y"), lblXEnds_->setText("Y");
    });
    auto text = [this](QLineEdit* box, void (*write)(GraphSettings&, std::string)) {
        connect(box, &QLineEdit::textChanged, this, [this, write](const QString& t) {
            GraphEdit([&](GraphSettings& g) { write(g, S(t)); });
        });
    };
    text(txtFormula_, [](GraphSettings& g, std::string v) { g.TextFormula(std::move(v)); });
    text(txtXBegin_, [](GraphSettings& g, std::string v) { g.BeginCoord()->X(std::move(v)); });
    text(txtXEnds_, [](GraphSettings& g, std::string v) { g.EndCoord()->X(std::move(v)); });
    text(txtYBegin_, [](GraphSettings& g, std::string v) { g.BeginCoord()->Y(std::move(v)); });
    text(txtYEnds_, [](GraphSettings& g, std::string v) { g.EndCoord()->Y(std::move(v)); });
    text(txtTrace_, [](GraphSettings& g, std::string v) { g.Trace()->X(std::move(v)); });
    text(txtYTrace_, [](GraphSettings& g, std::string v) { g.Trace()->Y(std::move(v)); });
    connect(sldTilt_, &QSlider::valueChanged, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.Tilt(static_cast<float>(v / 10000.0)); }); });
    connect(sldRotateX_, &QSlider::sliderMoved, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.Rotate(static_cast<float>(v / 10000.0)); }); });
    connect(sldRotateY_, &QSlider::sliderMoved, this,
            [this](int v) { GraphEdit([&](GraphSettings& g) { g.RotateY(static_cast<float>(v / 10000.0)); }); });
    connect(cmdLine_, &QPushButton::clicked, this, [this] {
        const auto graph = model_.GraphOf(model_.State().currentKey);
        if (!graph) return;
        model_.State().changed = true;
        // A cancelled choice leaves the colour as it was.
        if (const auto c = ChooseColor(graph->ForeColor())) {
            graph->ForeColor(*c);
            ShowColor(cmdLine_, *c);
        }
    });

    // Field edits.
    txtNewSquare_->setObjectName("txtNewSquare");
    connect(txtNewSquare_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const std::string old = model_.State().currentKey;
        if (!model_.FieldNamed(old) || old.find('\\') != std::string::npos) {
            model_.State().changed = true;
            return;
        }
        const std::string name = model_.Rename(S(t));
        if (QTreeWidgetItem* node = NodeOfKey(old)) {
            node->setText(0, Q(name));
            node->setData(0, kKeyRole, Q(name));
        }
    });
    for (int i = 0; i < 3; ++i) {
        connect(txtSquareIn_[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            FieldEdit([&](SquareSettings& f) {
                Position3D& p = *f.Begin();
                i == 0 ? p.X(S(t)) : i == 1 ? p.Y(S(t)) : p.Z(S(t));
            });
        });
        connect(txtSquareOut_[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            FieldEdit([&](SquareSettings& f) {
                Position3D& p = *f.Ends();
                i == 0 ? p.X(S(t)) : i == 1 ? p.Y(S(t)) : p.Z(S(t));
            });
        });
    }
    auto fieldColor = [this](QPushButton* button, bool back) {
        connect(button, &QPushButton::clicked, this, [this, button, back] {
            model_.State().changed = true;
            const auto field = model_.FieldNamed(model_.State().currentKey);
            if (!field) return;
            if (const auto c = ChooseColor(back ? field->BackColor() : field->LineColor())) {
                back ? field->BackColor(*c) : field->LineColor(*c);
                ShowColor(button, *c);
            }
        });
    };
    fieldColor(cmdLineColor_, false);
    fieldColor(cmdBackground_, true);

    frxGraphic_->hide();
    frxNewSquare_->hide();
    SetCaptions(language);
    FillTree();
}

QLineEdit* frmGraphNew::Box(const char* name, QWidget* parent, int x, int y, int w) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(Twips(x, y, w, 315));
    return box;
}

void frmGraphNew::SetCaptions(RozovezLanguageTable& language) {
    const auto& entries = *language.ConstructWindow();
    if (entries.Count() == 0) return;
    setWindowTitle(Q(entries.CaptionFromKey("__title")));
    for (QObject* control : findChildren<QObject*>()) {
        const std::string name = S(control->objectName());
        bool named = false;
        for (std::size_t i = 1; i <= entries.Count() && !named; ++i) named = !name.empty() && entries.Key(static_cast<long long>(i)) == name;
        if (!named) continue;
        const QString caption = Q(entries.CaptionFromKey(name));
        if (auto* l = qobject_cast<QLabel*>(control)) l->setText(caption);
        else if (auto* b = qobject_cast<QPushButton*>(control)) b->setText(caption);
        else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(caption);
        else if (auto* a = qobject_cast<QAction*>(control)) a->setText(caption);
    }
}

void frmGraphNew::FillTree() {
    tvwGraphics_->clear();
    const auto& squares = *model_.Squares();
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field) continue;
        auto* node = new QTreeWidgetItem(tvwGraphics_, QStringList{Q(field->NameOf())});
        node->setIcon(0, TreeIcon(field->TypeOfSquare() + 2));
        node->setData(0, kKeyRole, Q(field->NameOf()));
        for (std::size_t g = 1; g <= field->Count(); ++g) {
            const auto graph = field->GraphList(static_cast<long long>(g));
            auto* leaf = new QTreeWidgetItem(node, QStringList{Q(graph->Ordinate() + graph->TextFormula())});
            leaf->setIcon(0, TreeIcon(1));
            leaf->setData(0, kKeyRole, Q(field->NameOf() + "\\" + std::to_string(g - 1)));
        }
    }
}

QTreeWidgetItem* frmGraphNew::NodeOfKey(const std::string& key) const {
    for (QTreeWidgetItemIterator it(tvwGraphics_); *it; ++it)
        if (S((*it)->data(0, kKeyRole).toString()) == key) return *it;
    return nullptr;
}

void frmGraphNew::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const std::string key = S(node->data(0, kKeyRole).toString());
    auto& state = model_.State();
    state.currentKey = key;
    const auto slashes = std::count(key.begin(), key.end(), '\\');
    if (slashes == 0) {
        frxGraphic_->hide();
        frxNewSquare_->show();
        const auto field = model_.FieldNamed(key);
        if (!field) return;
        const bool threeD = field->TypeOfSquare() == 1;
        const QSignalBlocker block(txtNewSquare_);
        txtNewSquare_->setText(Q(field->NameOf()));
        Position3D* corners[2] = {field->Begin().get(), field->Ends().get()};
        QLineEdit** boxes[2] = {txtSquareIn_, txtSquareOut_};
        for (int c = 0; c < 2; ++c) {
            boxes[c][0]->setText(Q(corners[c]->X()));
            boxes[c][1]->setText(Q(corners[c]->Y()));
            boxes[c][2]->setText(threeD ? Q(corners[c]->Z()) : QString());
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
        if (const int at = cboBeginGraph_->findText(Q(graph->Ordinate())); at >= 0) cboBeginGraph_->setCurrentIndex(at);
        const bool xOf = graph->Ordinate() == "x=";
        if (graph->Ordinate() != "z=") lblXBegin_->setText(xOf ? "Y" : "X"), lblXEnds_->setText(xOf ? "Y" : "X");
        filling_ = true;
        txtFormula_->setText(Q(graph->TextFormula()));
        txtXBegin_->setText(Q(graph->BeginCoord()->X()));
        txtXEnds_->setText(Q(graph->EndCoord()->X()));
        txtTrace_->setText(Q(graph->Trace()->X()));
        txtYBegin_->setText(Q(graph->BeginCoord()->Y()));
        txtYEnds_->setText(Q(graph->EndCoord()->Y()));
        txtYTrace_->setText(Q(graph->Trace()->Y()));
        const bool threeD = field->TypeOfSquare() == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{lblYBegin_, txtYBegin_, lblYEnds_, txtYEnds_, txtYTrace_, sldTilt_,
                                                          sldRotateX_, sldRotateY_, lblTilt_, lblRotateX_, lblRotateY_})
            w->setVisible(threeD);
        auto position = [](float angle) { return static_cast<int>(std::lround(angle * 10000.0)); };
        sldTilt_->setValue(position(graph->Tilt()));
        sldRotateX_->setValue(position(graph->Rotate()));
        sldRotateY_->setValue(position(graph->RotateY()));
        filling_ = false;
        ShowColor(cmdLine_, graph->ForeColor());
    }
}

void frmGraphNew::GraphEdit(const std::function<void(GraphSettings&)>& write) {
    if (filling_) return;
    model_.State().changed = true;
    const auto graph = model_.GraphOf(model_.State().currentKey);
    if (!graph) return;
    write(*graph);
    UpdateGraphNode();
}

void frmGraphNew::UpdateGraphNode() {
    const auto graph = model_.GraphOf(model_.State().currentKey);
    if (QTreeWidgetItem* node = graph ? NodeOfKey(model_.State().currentKey) : nullptr)
        node->setText(0, Q(graph->Ordinate() + graph->TextFormula()));
}

void frmGraphNew::FieldEdit(const std::function<void(SquareSettings&)>& write) {
    model_.State().changed = true;
    const auto& key = model_.State().currentKey;
    if (key.find('\\') != std::string::npos) return;
    if (const auto field = model_.FieldNamed(key)) write(*field);
}

void frmGraphNew::ButtonClick(const std::string& key) {
    model_.State().changed = true;
    QTreeWidgetItem* selected = tvwGraphics_->currentItem();
    const std::string selectedKey = selected ? S(selected->data(0, kKeyRole).toString()) : std::string();
    if (key == "Square2D" || key == "Square3D") {
        const bool threeD = key == "Square3D";
        const std::string name = model_.AddField(threeD);
        auto* node = new QTreeWidgetItem(tvwGraphics_, QStringList{Q(name)});
        node->setIcon(0, TreeIcon(threeD ? 3 : 2));
        node->setData(0, kKeyRole, Q(name));
    } else if (key == "Chart") {
        const std::string added = model_.AddGraph(selectedKey);
        if (added.empty()) return;
        if (QTreeWidgetItem* parent = NodeOfKey(added.substr(0, added.find('\\')))) {
            auto* leaf = new QTreeWidgetItem(parent, QStringList{"y=x"});
            leaf->setIcon(0, TreeIcon(1));
            leaf->setData(0, kKeyRole, Q(added));
            parent->setExpanded(true);
        }
        frxNewSquare_->hide();
        frxGraphic_->show();
    } else if (key == "Del") {
        const auto message = language_.Messages()->Item("del");
        if (platform::ShowMessage(message ? message->TextMessage() : "?", message ? message->Title() : "",
                                  platform::MessageButtons::YesNo, platform::MessageIcon::Warning) !=
            platform::MessageAnswer::Yes)
            return;
        if (selectedKey.empty()) return;
        model_.Delete(selectedKey);
        FillTree();
    }
}

}  // namespace rozovez

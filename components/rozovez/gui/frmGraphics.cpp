/*
 * Runs the main window: a tree of fields and graphs, a picture of the chosen field, and the
 * commands that open, edit, draw and save them. The work lives in p_.Squares, and tree nodes hold
 * 1-based positions into it. NodeClick turns a node into the current field and graph, BuildGraphs
 * draws them, and the finished picture is stored back in the field. A build pumps events as it
 * runs, so building_, stopRequest_ and closePending_ keep clicks and closing from disturbing it.
 * workChanged_ marks unsaved work, and MayDropWork asks before that work is lost. Form_Load must
 * follow construction, since it creates errGo_ and starts the timer.
 */
#include "components/rozovez/gui/frmGraphics.h"

#include <QBuffer>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QLineF>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "commonkit/gui/DialogConversions.h"
#include "components/rozovez/app/Program.h"
#include "components/rozovez/doc/GraphDocument.h"
#include "components/rozovez/doc/OlderDocument.h"
#include "components/rozovez/draw/FieldGeometry.h"
#include "components/rozovez/plot/Plot2D.h"
#include "components/rozovez/plot/Surface3D.h"
#include "commonkit/strings/StringList.h"
#include "components/shared/AngleUnit.h"
#include "components/shared/NumberText.h"
#include "components/shared/SettingNumber.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "components/rozovez/gui/Captions.h"
#include "components/rozovez/gui/FieldPictureBox.h"
#include "components/rozovez/gui/Icons.h"
#include "components/rozovez/gui/frmGraphNew.h"
#include "components/rozovez/gui/frmRozovezSettings.h"
#include "components/rozovez/lang/LanguageLoad.h"
#include "components/shared/gui/DialogFolder.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/shared/gui/frmNumType.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/gui/QtText.h"
#include "components/shared/lang/MessageTable.h"

namespace rozovez {

namespace {

using platform::TwipsToPixels;

constexpr auto Twips = components::TwipsRect;
using platform::toQt;
// Positions rather than pointers are kept in the nodes, so a node is good only until the
// collection changes; UpdateTree must then rebuild the tree.
constexpr int kFieldRole = Qt::UserRole;      // 1-based field position of a node
constexpr int kGraphRole = Qt::UserRole + 1;  // 1-based graph position, 0 on a field node
// Holds the field's name on a field node, and the name, a backslash and the graph's position on a
// leaf: the second graph of a field A has the key A\2.
constexpr int kKeyRole = Qt::UserRole + 2;


// The key does four jobs: it picks the icon, ends the action's object name, finds the action in
// buttons_ and selects the branch in tlbGraph_ButtonClick. Renaming one means changing that branch
// too, and the twins in SetCommand where it is listed there.
struct ButtonDef {
    const char* key;
    const char* tip;
    int group;
};
// Buttons of one group must stand next to each other, because BuildToolbar puts a separator
// wherever the group number changes. Groups 1 to 5 in this order give four separators.
const ButtonDef kButtons[] = {
    {"construct", "Конструктор", 1},  {"New", "Новый документ", 2},     {"Open", "Открыть документ", 2},
    {"Save", "Сохранить", 2},         {"Copy", "Копировать рисунок", 3}, {"Del", "Очистить", 3},
    {"Cut", "Вырезать рисунок", 3},   {"Go", "Построить график функции", 4}, {"Stop", "Остановить", 4},
    {"Cancel", "Отмена", 5},
};

QColor Color(std::int32_t rgb) { return commonkit::ColorFromRGB(rgb); }

// The bitmap is encoded in memory first, so a picture that cannot be encoded returns false before
// the target file is touched. Converting to RGB32 drops any transparency.
bool WriteBitmap(const Picture& picture, const std::filesystem::path& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!FieldPictureBox::ToImage(picture).convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return false;
    return platform::WriteFileAtomic(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// A field's picture is named by the document: only a regular file of a bitmap's plausible size
// is read.
constexpr std::size_t kPictureFileLimit = 256u << 20;

// Returns null both when the file cannot be read and when its bytes are not an image. The size
// limit of 268435456 bytes also keeps the length within the int that loadFromData takes.
std::shared_ptr<Picture> ReadBitmap(const std::filesystem::path& file) {
    const auto bytes = platform::ReadRegularFile(file, kPictureFileLimit);
    QImage image;
    if (!bytes || !image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size())))
        return nullptr;
    return std::make_shared<Picture>(FieldPictureBox::FromImage(image));
}

// Strips carriage returns and line feeds from both ends and leaves those inside the text alone: a
// text of CR LF, Save?, CR LF becomes Save?. A text made only of line ends becomes empty.
std::string WithoutLineEnds(std::string text) {
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.erase(0, 1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace

// Only builds the widgets and the two replaceable hooks. Captions, settings, the error reporter
// and the timer's start wait for Form_Load.
frmGraphics::frmGraphics(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
    // _Exit runs no destructors and no atexit handlers, so whatever has to reach the disk must be
    // written before this is called.
    EndProcess = [] { std::_Exit(0); };
    ProgressSource = [this] { return p_.Engine->IndexCalculate(); };
    BuildWindow();
}

frmGraphics::~frmGraphics() = default;

// Lays the window out at fixed positions in twips, which is why its client area gets a fixed size
// at the end. The toolbar and menus come last; they fill buttons_ and items_, which SetCommand
// searches.
void frmGraphics::BuildWindow() {
    setObjectName("frmGraphics");
    setWindowTitle("Построитель графиков");
    // The flags are listed one by one so that no maximize button is offered: the layout is fixed
    // and could not use a larger window.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* central = new QWidget(this);
    central->setObjectName("frmGraphicsClient");
    setCentralWidget(central);

    tlbGraph_ = new QToolBar(central);
    tlbGraph_->setObjectName("tlbGraph");
    tlbGraph_->setGeometry(Twips(0, 0, 11175, 660));
    tlbGraph_->setIconSize(QSize(24, 24));
    tlbGraph_->setMovable(false);

    tvwGraph_ = new QTreeWidget(central);
    tvwGraph_->setObjectName("tvwGraph");
    tvwGraph_->setGeometry(Twips(120, 720, 2535, 7095));
    tvwGraph_->setHeaderHidden(true);
    connect(tvwGraph_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { NodeClick(item); });

    pcbGraphics_ = new FieldPictureBox(central);
    pcbGraphics_->setObjectName("pcbGraphics");
    // The picture is square, so both axes get the same length. Its right edge, 2760 + 8355 =
    // 11115, stays within the window's width of 11175.
    pcbGraphics_->setGeometry(Twips(2760, 720, 8355, 8355));
    QFont font("Serif");
    font.setPointSize(6);
    pcbGraphics_->setFont(font);
    connect(pcbGraphics_, &FieldPictureBox::PointerMoved, this,
            [this](Qt::MouseButtons, double x, double y) { pcbGraphics_MouseMove(x, y); });
    connect(pcbGraphics_, &FieldPictureBox::PointerPressed, this,
            [this](Qt::MouseButton b, double x, double y) { pcbGraphics_MouseDown(b, x, y); });

    lblX_ = new QLabel(central);
    lblX_->setObjectName("lblX");
    lblX_->setGeometry(Twips(120, 7800, 2655, 255));
    lblY_ = new QLabel(central);
    lblY_->setObjectName("lblY");
    lblY_->setGeometry(Twips(120, 8280, 2655, 255));
    lblAngle_ = new QLabel(central);
    lblAngle_->setObjectName("lblAngle");
    lblAngle_->setGeometry(Twips(120, 8760, 2535, 255));

    pbrFunc_ = new QProgressBar(central);
    pbrFunc_->setObjectName("pbrFunc");
    pbrFunc_->setGeometry(Twips(0, 9120, 11175, 255));
    pbrMain_ = new QProgressBar(central);
    pbrMain_->setObjectName("pbrMain");
    pbrMain_->setGeometry(Twips(0, 9400, 11175, 255));
    for (QProgressBar* bar : {pbrFunc_, pbrMain_}) {
        // Both bars count in thousandths. The upper one follows ProgressSource through the timer,
        // the lower one the progress hook of a running build.
        bar->setRange(0, 1000);
        bar->setValue(0);
        bar->setTextVisible(false);
    }

    // Only configured here. Form_Load starts it once errGo_ exists, because the timer's handler
    // reports failures through that pointer without testing it.
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(10);
    connect(tmrMain_, &QTimer::timeout, this, &frmGraphics::tmrMain_Timer);

    BuildMenus();
    BuildToolbar();
    // The window ends a little below the lower progress bar.
    central->setFixedSize(TwipsToPixels(11175), TwipsToPixels(9400 + 255 + 120));
}

// Builds the menus from tables and files each action in items_ under its name, which is how
// SetCommand finds it later.
void frmGraphics::BuildMenus() {
    struct ItemDef {
        const char* name;
        const char* caption;
        QKeySequence keys;
        void (frmGraphics::*handler)();
    };
    // An entry with a null caption becomes a separator and is not put in items_, so SetCommand
    // cannot reach it. An entry with a caption but no handler would appear and do nothing.
    auto menu = [&](const char* name, const char* caption, std::initializer_list<ItemDef> defs) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        for (const auto& d : defs) {
            if (!d.caption) {
                m->addSeparator()->setObjectName(d.name);
                continue;
            }
            QAction* a = m->addAction(d.caption);
            a->setObjectName(d.name);
            a->setShortcut(d.keys);
            if (d.handler) connect(a, &QAction::triggered, this, d.handler);
            items_[d.name] = a;
        }
    };
    menu("mnuGraph", "&Файл",
         {{"mnuNew", "&Новый", QKeySequence("Ctrl+N"), &frmGraphics::mnuNew_Click},
          {"mnuOpen", "&Открыть", QKeySequence("Ctrl+O"), &frmGraphics::OpenDocument},
          {"mnuSave", "&Сохранить", QKeySequence("Ctrl+S"), &frmGraphics::SaveDocument},
          {"mnuConvert", "&Преобразовать", QKeySequence(), &frmGraphics::ConvertDocument},
          {"mnuConstruct", "&Конструктор", QKeySequence("F4"), &frmGraphics::ShowConstructor},
          {"mnuR1", nullptr, QKeySequence(), nullptr},
          {"mnuExit", "&Выход", QKeySequence(), &frmGraphics::mnuExit_Click}});
    menu("mnuEdit", "&Правка",
         {{"mnuCut", "Вы&резать", QKeySequence("Ctrl+X"), &frmGraphics::mnuCut_Click},
          {"mnuDelete", "&Очистить", QKeySequence("Shift+Del"), &frmGraphics::mnuDelete_Click},
          {"mnuCopy", "&Копировать", QKeySequence("Ctrl+C"), &frmGraphics::mnuCopy_Click}});
    menu("mnuGo", "Вы&полнение",
         {{"mnuGoAct", "&Построить график функции", QKeySequence("F2"), &frmGraphics::BuildGraphs},
          {"mnuGoStop", "&Закончить", QKeySequence("F3"), &frmGraphics::mnuGoStop_Click}});
    menu("mnuTools", "&Сервис",
         {{"mnuNumType", "Тип числа", QKeySequence("Ctrl+F"), &frmGraphics::mnuNumType_Click},
          {"mnuSettings", "Настройки", QKeySequence("Ctrl+T"), &frmGraphics::mnuSettings_Click}});
}

void frmGraphics::BuildToolbar() {
    // Starts at the first button's group, so no separator is put before that button.
    int group = 1;
    for (const auto& b : kButtons) {
        if (b.group != group) {
            tlbGraph_->addSeparator();
            group = b.group;
        }
        QAction* a = tlbGraph_->addAction(ToolbarIcon(b.key), b.tip);
        a->setObjectName(QString("tlbGraph_") + b.key);
        // Copied into a local string so that the lambda holds its own key after the loop has moved
        // on.
        const std::string key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { tlbGraph_ButtonClick(key); });
        buttons_[key] = a;
    }
}

// Gives null for a key that is not on the toolbar, so callers have to test the result.
QAction* frmGraphics::ToolButton(const std::string& key) const {
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// Either name of a pair may be given: Stop and mnuGoStop both set the menu item and the button. A
// name outside the pairs, such as mnuCopy, sets only the item or button that bears it, and an
// unknown name is ignored.
void frmGraphics::SetCommand(const std::string& name, bool enabled) {
    // A menu item and the toolbar key of the same command are enabled together.
    static const std::map<std::string, std::string> twins = {{"mnuSave", "Save"}, {"mnuDelete", "Del"}, {"mnuCut", "Cut"},
                                                             {"mnuGoAct", "Go"},  {"mnuGoStop", "Stop"}};
    std::string item = name, key = name;
    for (const auto& [menu, button] : twins)
        if (name == menu || name == button) item = menu, key = button;
    if (auto it = items_.find(item); it != items_.end()) it->second->setEnabled(enabled);
    if (auto it = buttons_.find(key); it != buttons_.end()) it->second->setEnabled(enabled);
}

// Only notes the document named at the start. It has to run before Form_Load, which opens the
// noted document as its last step; an empty name leaves the window without a document.
void frmGraphics::Form_Initialize(const std::string& document) {
    if (document.empty()) return;
    p_.StartDocumentPath = document;
    p_.StartDocumentPending = true;
}

// Brings the window to its working state. The order matters: the language comes before the
// captions, the error reporter before the timer, the angle unit before its label, and the start
// document after everything else.
void frmGraphics::Form_Load() {
    LanguageLoad(*p_.Settings, p_.Language);
    // The reasons in the library's messages (a file refused) in the same language.
    components::RemoveMessageTable(p_.Messages);
    p_.Messages = components::InstallChosenMessageTable(p_.Settings);
    // Must exist before the timer starts below, since tmrMain_Timer uses it without a null test.
    errGo_ = std::make_unique<commonkit::TallixErrorsControl>();
    errGo_->OnExitApp([this] { EndProcess(); });
    // The bare axes in black across the empty picture.
    pcbGraphics_->ClearTo(pcbGraphics_->palette().color(QPalette::Base));
    // Black is 0 here. DrawAxes uses it until DrawField has drawn a field and noted that field's
    // line colour.
    drawnLineColor_ = 0;
    DrawAxes();
    RegisterDocumentType(*p_.Settings, p_.ProgramFolder);
    SetCaptions();
    p_.Engine->Active("");
    ButtonActivation(false);
    for (const char* name : {"mnuSave", "mnuDelete", "mnuCopy", "mnuCut", "mnuGoAct", "mnuGoStop"})
        SetCommand(name, false);
    p_.Engine->InitSettings();
    p_.Evaluator->InitSettings();
    // Before the calculator's first start has copied the defaults the machine's values stand in
    // (with no pi every angle in degrees would be 0); the formulas' trigonometric functions take
    // the calculator's angle unit.
    components::TakeProSettings(*p_.Settings, *p_.Engine);
    components::TakeProSettings(*p_.Settings, *p_.Evaluator);
    p_.Evaluator->DegrType(components::AngleUnitSetting(*p_.Settings));
    // The label's key ends in the number of the angle unit: a unit numbered 1 looks up lblAngle1.
    // The unit therefore has to be set on the evaluator first.
    lblAngle_->setText(toQt(p_.Language.MainWindow()->CaptionFromKey(
        "lblAngle" + std::to_string(static_cast<int>(p_.Evaluator->DegrType())))));
    p_.CurrentNumberType = p_.Engine->NumberType();
    const auto handle = static_cast<std::int32_t>(winId());
    p_.Engine->HandleForm(handle);
    errGo_->HandleForm(handle);
    // Subtracting the window's own centre from the screen's gives the top left corner. On a free
    // area of 1920 by 1040, a window of 800 by 700 moves to 959 - 399 = 560 and 519 - 349 = 170.
    // Without a screen it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    tmrMain_->start();
    components::TellSettingsMovedAside(p_.Settings);
    // Comes last because opening a document enables commands that were disabled above; done
    // earlier, they would be switched off again.
    if (p_.StartDocumentPending) OpenDocument();
}

void frmGraphics::SetCaptions() {
    const auto& entries = *p_.Language.MainWindow();
    setWindowTitle(toQt(entries.CaptionFromKey("__title")));
    ApplyCaptions(*this, entries);
}

// Sets the buttons and, through the pairs in SetCommand, their menu items. Copy is not among them;
// its menu item is switched separately.
void frmGraphics::ButtonActivation(bool value) {
    for (const char* key : {"Save", "Del", "Cut", "Go", "Stop"}) SetCommand(key, value);
    buttonActivation_ = value;
}

// Takes a 1-based position. The result can be null, with no collection or no such field, and
// callers test for that before using it.
std::shared_ptr<SquareSettings> frmGraphics::Field(long long index) const {
    return p_.Squares ? p_.Squares->Item(index) : nullptr;
}

// Position 0 is what marks an empty selection. The type cannot tell, because 0 is also the type of
// a 2D field. The image on screen is left as it is.
void frmGraphics::ForgetSelection() {
    currentField_ = 0;
    currentFieldType_ = 0;
    currentGraph_.reset();
    currentFieldObject_.reset();
}

// Rebuilds the tree from p_.Squares. Clearing deletes the old nodes, so a node pointer kept from
// before this call is dangling afterwards.
void frmGraphics::UpdateTree() {
    tvwGraph_->clear();
    const auto& squares = *p_.Squares;
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field) continue;
        auto* node = new QTreeWidgetItem(tvwGraph_, QStringList{toQt(field->NameOf())});
        // A graph uses icon 1 and a field its type plus 2, so a 2D field (type 0) gets icon 2 and
        // a 3D field (type 1) icon 3.
        node->setIcon(0, TreeIcon(field->TypeOfSquare() + 2));
        // The position in the collection is stored, not the row in the tree: the two differ when a
        // null field has been skipped.
        node->setData(0, kFieldRole, static_cast<qlonglong>(f));
        node->setData(0, kGraphRole, 0);
        node->setData(0, kKeyRole, toQt(field->NameOf()));
        if (f == 1) node->setExpanded(true);
        for (std::size_t g = 1; g <= field->Count(); ++g) {
            const auto graph = field->GraphList(static_cast<long long>(g));
            if (!graph) continue;
            auto* leaf = new QTreeWidgetItem(node, QStringList{toQt(graph->Ordinate() + graph->TextFormula())});
            leaf->setIcon(0, TreeIcon(1));
            leaf->setData(0, kFieldRole, static_cast<qlonglong>(f));
            leaf->setData(0, kGraphRole, static_cast<qlonglong>(g));
            leaf->setData(0, kKeyRole, toQt(field->NameOf() + "\\" + std::to_string(g)));
        }
    }
    // A selection the collection no longer holds is dropped.
    if (currentField_ != 0 && Field(currentField_) != currentFieldObject_.lock()) ForgetSelection();
    for (const char* name : {"mnuDelete", "mnuCut", "mnuCopy"}) SetCommand(name, true);
}

// Makes the clicked node the current field and graph. Clicks are ignored during a build, because
// the build reads those same members and paints the same image while events are handled.
void frmGraphics::NodeClick(QTreeWidgetItem* node) {
    if (building_ || !node) return;
    const long long graphIndex = node->data(0, kGraphRole).toLongLong();
    const long long fieldIndex = node->data(0, kFieldRole).toLongLong();
    if (graphIndex == 0) {
        // A field node shows its own picture; with no graph chosen there is nothing to build.
        const auto field = Field(fieldIndex);
        if (!field) return;
        ShowFieldPicture(fieldIndex, field);
        // Without a current graph the pointer handlers do nothing, so no coordinates are shown for
        // a field that has no graph chosen.
        currentGraph_.reset();
        for (const char* name : {"Go", "mnuGoAct"}) SetCommand(name, false);
        return;
    }
    // Stop is offered only while a build runs.
    for (const char* name : {"Go", "mnuGoAct", "mnuSave"}) SetCommand(name, true);
    const auto field = Field(fieldIndex);
    if (!field) return;
    ShowFieldPicture(fieldIndex, field);
    currentGraph_ = field->GraphList(graphIndex);
    if (!currentGraph_) return;
    // Writes the scale, from picture size and field span, into the graph as text; the pointer
    // handlers convert positions with it. After a change of the field's range the graph must be
    // selected again to refresh it, as ShowConstructor does.
    const auto [spanX, spanY] = FieldSpans(*field);
    if (auto s = ScaleText(pcbGraphics_->InnerWidth(), spanX)) currentGraph_->IScale(*s);
    if (auto s = ScaleText(pcbGraphics_->InnerHeight(), spanY)) currentGraph_->YScale(*s);
}

// Shows the field's stored picture and draws one only when none is held (handle 0). Whoever
// changes how a field looks must therefore drop or replace its picture, or the old one is shown
// again.
void frmGraphics::ShowFieldPicture(long long fieldIndex, const std::shared_ptr<SquareSettings>& field) {
    currentFieldType_ = field->TypeOfSquare();
    // Set before DrawField is called, because DrawField finds its field through this position.
    currentField_ = fieldIndex;
    // A weak reference: it does not keep the field alive, and UpdateTree compares it with the
    // field now at this position, so another field at the same place does not pass for the
    // selected one.
    currentFieldObject_ = field;
    if (field->Picture()->Handle() == 0) {
        DrawField();
        field->Picture(std::make_shared<Picture>(pcbGraphics_->Persistent()));
    }
    pcbGraphics_->Assign(*field->Picture());
}

// Draws background, axes, ticks and labels for the current field, but no graphs. It changes only
// the image on screen; callers store the result in the field themselves.
void frmGraphics::DrawField() {
    const auto field = Field(currentField_);
    if (!field) return;
    const double w = pcbGraphics_->InnerWidth(), h = pcbGraphics_->InnerHeight();
    // Kept for DrawAxes, which uses this field's line colour even after the selection is gone.
    drawnField_ = currentField_;
    drawnLineColor_ = field->LineColor();
    const auto [spanX, spanY] = FieldSpans(*field);
    pcbGraphics_->ClearTo(Color(field->BackColor()));
    QPainter p(&pcbGraphics_->Image());
    // From here on coordinates are in twips and the painter scales them down to the image's
    // pixels. The pen's width of 0 is cosmetic, so lines stay one pixel wide at this scale.
    p.scale(1.0 / platform::kTwipsPerPixel, 1.0 / platform::kTwipsPerPixel);
    const QColor line = Color(field->LineColor());
    p.setPen(QPen(line, 0));
    p.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    p.drawLine(QPointF(w / 2, h), QPointF(w / 2, 0));
    QFont font = pcbGraphics_->font();
    // The painter shrinks text as well, so the font is enlarged by the same factor first and ends
    // at its normal size on screen. The lower limit of 1 is needed because setPixelSize refuses 0.
    font.setPixelSize(std::max(1, static_cast<int>(platform::PixelsToTwips(QFontInfo(pcbGraphics_->font()).pixelSize()))));
    p.setFont(font);
    const QFontMetricsF metrics(font);
    for (const Tick& t : FieldTicks(w, h, spanX, spanY, p_.Evaluator->DegrType() == numcore::fvDegreez)) {
        p.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
        // A mark past the edge gets no label; one at the edge keeps its label inside the picture.
        if (t.x1 < 0 || t.x1 > w || t.y1 < 0 || t.y1 > h) continue;
        const QString label = toQt(t.label);
        // Pulls a label back from the right or bottom edge. In a picture 8000 wide, a label 300
        // wide meant for 7900 is drawn at 7700; one meant for 5000 stays there.
        const double x = std::min(t.textX, w - metrics.horizontalAdvance(label));
        const double y = std::min(t.textY, h - metrics.height());
        // The rectangle only fixes the label's top left corner. With TextDontClip a label larger
        // than it is still drawn whole.
        p.drawText(QRectF(x, y, 3000, 600), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label);
    }
    pcbGraphics_->update();
}

// Wipes the image down to the two axes, without ticks or labels. The field's stored picture is not
// touched, so selecting the field again brings its drawing back.
void frmGraphics::DrawAxes() {
    const double w = pcbGraphics_->InnerWidth(), h = pcbGraphics_->InnerHeight();
    QImage& image = pcbGraphics_->Image();
    // Cleared to the colour the picture was last cleared with.
    const QColor back = image.isNull() ? pcbGraphics_->palette().color(QPalette::Base) : image.pixelColor(0, 0);
    pcbGraphics_->ClearTo(back);
    QPainter p(&pcbGraphics_->Image());
    p.scale(1.0 / platform::kTwipsPerPixel, 1.0 / platform::kTwipsPerPixel);
    // Before any field was drawn the axes are black.
    p.setPen(QPen(Color(drawnField_ == 0 ? 0 : drawnLineColor_), 0));
    p.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    p.drawLine(QPointF(w / 2, h), QPointF(w / 2, 0));
    pcbGraphics_->update();
}

// Replaces the field's picture by a fresh one without curves. The graphs stay in the collection,
// so a later build draws them again. It counts as a change because the pictures are part of the
// document.
void frmGraphics::ClearField() {
    const auto field = Field(currentField_);
    if (!field) return;
    DrawField();
    field->Picture(std::make_shared<Picture>(pcbGraphics_->Persistent()));
    workChanged_ = true;
}

// Shows the pointer's position in field units. The conversion rests on the scales NodeClick put
// into the graph, so without a current graph the labels keep their last text.
void frmGraphics::pcbGraphics_MouseMove(double x, double y) {
    if (!currentGraph_) return;
    const auto map = FieldMapping::Of(pcbGraphics_->InnerWidth(), pcbGraphics_->InnerHeight(), currentGraph_->IScale(),
                                      currentGraph_->YScale());
    const auto [fx, fy] = map.ToField(x, y);
    lblX_->setVisible(true);
    lblY_->setVisible(true);
    // Narrowing to float limits the readout to about seven significant digits, which hides the
    // tail of a double.
    lblX_->setText(toQt("X = " + NumberText(static_cast<float>(fx))));
    lblY_->setText(toQt("Y = " + NumberText(static_cast<float>(fy))));
}

// Shows the clicked point in a message built from the language table. The text is split at line
// ends; the first line takes x and the second y in place of each percent sign, and later lines
// stay as written.
void frmGraphics::pcbGraphics_MouseDown(Qt::MouseButton button, double x, double y) {
    if (!currentGraph_ || button != Qt::LeftButton) return;
    const auto map = FieldMapping::Of(pcbGraphics_->InnerWidth(), pcbGraphics_->InnerHeight(), currentGraph_->IScale(),
                                      currentGraph_->YScale());
    const auto [fx, fy] = map.ToField(x, y);
    const auto message = p_.Language.Messages()->Item("coord");
    const std::string title = message ? message->Title() : std::string();
    const std::string body = message ? message->TextMessage() : std::string();
    std::vector<std::string> lines;
    // The piece after the last line end is added too, so a text without line ends gives one line
    // and an empty text gives one empty line.
    for (std::size_t start = 0;;) {
        const std::size_t end = body.find("\r\n", start);
        lines.push_back(body.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    const std::string values[2] = {NumberText(static_cast<float>(fx)), NumberText(static_cast<float>(fy))};
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // The search goes on behind the inserted number, so the inserted text is not searched
        // again.
        if (i < 2)
            for (std::size_t at = 0; (at = line.find('%', at)) != std::string::npos; at += values[i].size())
                line.replace(at, 1, values[i]);
        text += (i ? "\r\n" : "") + line;
    }
    platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Information);
}

// Moves the upper bar every 10 ms. A value of 0 or less leaves the bar where it was, and a value
// above 1000 is cut to the bar's maximum: 250 shows a quarter, 1200 a full bar.
void frmGraphics::tmrMain_Timer() {
    try {
        const float progress = ProgressSource();
        if (progress > 0) pbrFunc_->setValue(std::min<std::int32_t>(1000, platform::ToInt32(progress)));
    } catch (const std::exception& e) {
        // Reported once: a failure that repeats every 10 ms would bury the user in reports.
        tmrMain_->stop();
        // Only a RuntimeError carries its own number; other exceptions are reported as an invalid
        // argument.
        const auto* rt = dynamic_cast<const platform::RuntimeError*>(&e);
        errGo_->GetErrorsNumber(rt ? rt->Number() : platform::errInvalidArgument);
        errGo_->GetFunction("tmrMain_Timer");
        errGo_->TypeErrors("global");
        errGo_->GetModules("frmGraphics");
        errGo_->ShowError();
    }
}

// The question comes first, because a refusal must leave everything as it was. After it, an empty
// collection replaces the work and the selection is dropped with the nodes it came from.
void frmGraphics::mnuNew_Click() {
    if (!MayDropWork("savereplace")) return;
    p_.Squares = std::make_shared<SquareCollections>();
    workChanged_ = false;
    tvwGraph_->clear();
    ForgetSelection();
}

// Runs the constructor on a copy and, after OK, puts the copy in place of the work. The selection
// is carried over by finding the copies of the selected field and graph by identity, since their
// positions may have changed.
void frmGraphics::ShowConstructor() {
    if (building_) return;
    frmGraphNew dialog(this, *p_.Squares, p_.Constructor, p_.Language);
    dialog.exec();
    // The dialog edits a copy: only OK replaces the work.
    p_.ConstructorAccepted = dialog.ConstructorChanged();
    if (!dialog.Committed()) return;
    if (dialog.Edited()) workChanged_ = true;
    // The selection moves over to the copies of the field and graph, when both are left.
    const auto field = dialog.Model().CopyOf(currentFieldObject_.lock().get());
    const auto graph = currentGraph_ ? dialog.Model().CopyOf(currentGraph_.get()) : nullptr;
    p_.Squares = dialog.Committed();
    ForgetSelection();
    // Position 0 means not found. If the field or the graph was deleted in the dialog, the search
    // yields 0 and the window is left without a selection.
    long long fieldIndex = 0, graphIndex = 0;
    for (std::size_t f = 1; field && graph && f <= p_.Squares->Count(); ++f)
        if (p_.Squares->Item(static_cast<long long>(f)) == field) fieldIndex = static_cast<long long>(f);
    for (std::size_t g = 1; fieldIndex && g <= field->Count(); ++g)
        if (field->GraphList(static_cast<long long>(g)) == graph) graphIndex = static_cast<long long>(g);
    UpdateTree();
    if (graphIndex == 0) return;
    for (QTreeWidgetItemIterator it(tvwGraph_); *it; ++it)
        if ((*it)->data(0, kFieldRole).toLongLong() == fieldIndex && (*it)->data(0, kGraphRole).toLongLong() == graphIndex) {
            tvwGraph_->setCurrentItem(*it);
            // A field whose range changed lost its picture: selecting draws it with the new ticks.
            NodeClick(*it);
        }
}

void frmGraphics::mnuCopy_Click() { QGuiApplication::clipboard()->setImage(pcbGraphics_->Image()); }

// Copies the image and then clears the screen to the axes. The copy has to come first, or the bare
// axes would land on the clipboard.
void frmGraphics::mnuCut_Click() {
    mnuCopy_Click();
    DrawAxes();
}

void frmGraphics::mnuDelete_Click() { ClearField(); }

// Ends the process directly, without passing through closeEvent, once unsaved work is saved or
// given up.
void frmGraphics::mnuExit_Click() {
    if (MayDropWork()) EndProcess();
}

// Only leaves a request. The running build polls it through its stopRequested hook, and the click
// gets through at all because the build handles events between its steps.
void frmGraphics::mnuGoStop_Click() { stopRequest_ = "STOP"; }

void frmGraphics::mnuNumType_Click() {
    components::frmNumType dialog(this, *p_.Language.NumberType(), *p_.Language.Buttons(), p_.CurrentNumberType,
                                  p_.Settings);
    dialog.exec();
}

void frmGraphics::mnuSettings_Click() {
    frmRozovezSettings dialog(this, p_);
    dialog.exec();
}

// Dispatches on the key from the button table; an unknown key does nothing.
void frmGraphics::tlbGraph_ButtonClick(const std::string& key) {
    if (key == "New") mnuNew_Click();
    else if (key == "construct") ShowConstructor();
    else if (key == "Copy" || key == "Cut") mnuCopy_Click();  // the button's cut only copies
    else if (key == "Del") mnuDelete_Click();
    else if (key == "Stop") mnuGoStop_Click();
    else if (key == "Go") BuildGraphs();
    else if (key == "Open") OpenDocument();
    else if (key == "Save") SaveDocument();
    else if (key == "Cancel") {
        // RULED: the toolbar's end asks about unsaved work as File > Exit does; ending at once
        // lost the graphs without a word.
        if (!MayDropWork()) return;
        p_.Engine->Active("STOP");
        EndProcess();
    }
}

// Shows a message of the language table with its first percent sign replaced by the detail. If the
// table lacks the entry, the id itself is shown, so a missing text is still noticed.
void frmGraphics::ShowLanguageMessage(const char* id, const std::string& detail, platform::MessageIcon icon) {
    const auto message = p_.Language.Messages()->Item(id);
    std::string text = message ? WithoutLineEnds(message->TextMessage()) : std::string(id);
    if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, detail);
    platform::ShowMessage(text, message ? message->Title() : std::string(), platform::MessageButtons::OK,
                          icon);
}

// Checks the input of the chosen graph and its field, and names the first text that is not a
// number. With nothing selected it returns true, because BuildGraphs tests for that itself.
bool frmGraphics::RangesAreNumbers() {
    // RULED: every range, step and field size is read whole or refused by name before anything
    // is drawn ("abc" was drawn as 0).
    const auto field = Field(currentField_);
    if (!currentGraph_ || !field) return true;
    const bool threeD = currentFieldType_ == 1;
    const auto& captions = *p_.Language.ConstructWindow();
    // Uses the constructor window's own caption, so the message names the box as the user knows
    // it. The built-in text serves when the table is empty or lacks the key.
    const auto caption = [&](const char* key, const char* fallback) {
        const std::string c = captions.Count() ? captions.CaptionFromKey(key) : std::string();
        return components::FieldName(c.empty() ? fallback : c);
    };
    // Points at the text instead of copying it, so a box may not outlive the graph and field it
    // was taken from.
    struct Box {
        std::string name;
        const std::string* text;
    };
    GraphSettings& g = *currentGraph_;
    const std::string graph = g.Ordinate() + g.TextFormula() + ", ";
    const std::string begin = graph + caption("lblBegin", "Начальные координаты"),
                      end = graph + caption("lblEnds", "Конечные координаты"), step = graph + caption("lblTrace", "Шаги");
    const std::string size = field->NameOf() + ", " + caption("fraSizeSquare", "Размер поля") + ", ";
    const std::string from = size + caption("lblSquareIn", "От"), to = size + caption("lblSquareOut", "До");
    std::vector<Box> boxes = {{begin + " X", &g.BeginCoord()->X()}, {end + " X", &g.EndCoord()->X()},
                              {step + " X", &g.Trace()->X()}};
    // The Y range and step of the graph are checked only for a 3D field; for a 2D graph a bad text
    // there does not block the build. The field's own size is checked on both axes.
    if (threeD) {
        boxes.push_back({begin + " Y", &g.BeginCoord()->Y()});
        boxes.push_back({end + " Y", &g.EndCoord()->Y()});
        boxes.push_back({step + " Y", &g.Trace()->Y()});
    }
    for (const char* axis : {"X", "Y"}) {
        const bool x = axis[0] == 'X';
        boxes.push_back({from + " " + axis, x ? &field->Begin()->X() : &field->Begin()->Y()});
        boxes.push_back({to + " " + axis, x ? &field->Ends()->X() : &field->Ends()->Y()});
    }
    // Stops at the first bad entry, so the user gets one message at a time. A step of abc is
    // reported with its caption, the axis and the text: X = abc.
    for (const Box& b : boxes) {
        if (components::IsNumberField(*b.text)) continue;
        ShowLanguageMessage("notanumber", b.name + " = " + *b.text, platform::MessageIcon::Warning);
        return false;
    }
    return true;
}

// Redraws the current field with its graphs and stores the result. The ranges are checked before
// anything is cleared, so a refused build leaves the old picture standing.
void frmGraphics::BuildGraphs() {
    if (building_) return;
    if (!RangesAreNumbers()) return;
    p_.Engine->Active("");
    const auto field = Field(currentField_);
    // A second reference to the chosen graph, needed because the loop below points currentGraph_
    // at each graph in turn. It is put back when the loop ends.
    const auto chosen = currentGraph_;
    if (!field || !chosen) return;
    // RULED: a build draws the field afresh with every graph it holds, the chosen one last, so no
    // curve of an earlier run (a formula since changed) stays under the new one; Stop is offered
    // while it runs and ends the build.
    SetCommand("Stop", true);
    SetCommand("Go", false);
    DrawField();
    std::vector<std::shared_ptr<GraphSettings>> graphs;
    // With three graphs and the second one chosen the order is 1, 3, 2, so the chosen curve is
    // painted over the others.
    for (std::size_t g = 1; g <= field->Count(); ++g)
        if (const auto graph = field->GraphList(static_cast<long long>(g)); graph && graph != chosen) graphs.push_back(graph);
    graphs.push_back(chosen);
    // Clears a request left by an earlier Stop or by a close the user then refused; otherwise this
    // build would end before its first graph.
    stopRequest_.clear();
    for (const auto& graph : graphs) {
        // The stop request ends the graph being drawn through its hook, and this test keeps the
        // remaining graphs from starting.
        if (stopRequest_ == "STOP") break;
        currentGraph_ = graph;
        if (currentFieldType_ == 0) Draw2DGraph();
        else if (currentFieldType_ == 1) Calc3DChart();
    }
    currentGraph_ = chosen;
    SetCommand("Stop", false);
    SetCommand("Go", true);
    if (field) {
        // Stored after a stopped build as well, so the field keeps whatever was drawn up to then.
        field->Picture(std::make_shared<Picture>(pcbGraphics_->Persistent()));
        workChanged_ = true;  // the document keeps the pictures
    }
    // A close asked for during the build was put off by closeEvent. It is repeated here, after the
    // change is marked, so the question about unsaved work covers the new picture too.
    if (closePending_) close();
}

// Draws the current graph as a curve. The plotting function does the sampling and reports back
// through hooks for points, lines, progress, events and errors, so it needs no knowledge of the
// window.
void frmGraphics::Draw2DGraph() {
    const auto field = Field(currentField_);
    if (!currentGraph_ || !field) return;
    const double w = pcbGraphics_->InnerWidth(), h = pcbGraphics_->InnerHeight();
    const QColor color = Color(currentGraph_->ForeColor());
    // Points and lines gather between flushes and are painted together, one painter a flush.
    std::vector<QPointF> points;
    std::vector<QLineF> lines;
    Plot2DHooks hooks;
    hooks.point = [&](double x, double y) { points.emplace_back(x, y); };
    hooks.line = [&](double x1, double y1, double x2, double y2) { lines.emplace_back(x1, y1, x2, y2); };
    // Paints what has gathered and empties both lists. The painter sits in its own block so that
    // it has finished with the image before the update is requested.
    hooks.flush = [&] {
        if (points.empty() && lines.empty()) return;
        {
            QPainter painter(&pcbGraphics_->Image());
            painter.scale(1.0 / platform::kTwipsPerPixel, 1.0 / platform::kTwipsPerPixel);
            painter.setPen(QPen(color, 0));
            if (!points.empty()) painter.drawPoints(points.data(), static_cast<int>(points.size()));
            if (!lines.empty()) painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        points.clear();
        lines.clear();
        pcbGraphics_->update();
    };
    hooks.labels = [this](const std::string& x, const std::string& y) {
        lblX_->setText(toQt(x));
        lblY_->setText(toQt(y));
    };
    hooks.progress = [this](int permille) { pbrMain_->setValue(permille); };
    // Lets Stop, the close box and the timer work during a long build. It also lets other clicks
    // through, which is why NodeClick, BuildGraphs and ShowConstructor test building_.
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    hooks.stopRequested = [this] { return stopRequest_ == "STOP"; };
    hooks.evaluationError = [this](const std::string& message) {
        ShowLanguageMessage("calcerr", numcore::FormulaErrorText(message), platform::MessageIcon::Critical);
    };
    building_ = true;
    // The namespace is needed: inside this method the bare name means the method itself. The
    // origin passed is the middle of the picture, where DrawField crosses the axes.
    const auto result = rozovez::Draw2DGraph(*currentGraph_, *p_.Evaluator, p_.CurrentNumberType, p_.PointLines, w / 2,
                                             h / 2, h, hooks, lastPoint_);
    lastBuildSamples_ = result.samples;
    if (result.end == Plot2DEnd::BadStep) ShowLanguageMessage("badstep", "", platform::MessageIcon::Warning);
    pbrMain_->setValue(pbrMain_->minimum());
    lblX_->clear();
    lblY_->clear();
    // The drawn picture goes to every field that shares the current field's name, the current one
    // included, and each gets a Picture object of its own.
    const Picture drawn = pcbGraphics_->Persistent();
    for (std::size_t f = 1; f <= p_.Squares->Count(); ++f) {
        const auto other = p_.Squares->Item(static_cast<long long>(f));
        if (other && other->NameOf() == field->NameOf()) other->Picture(std::make_shared<Picture>(drawn));
    }
    building_ = false;
}

// Draws the current graph as a mesh: the grid is prepared from the ranges, the formula is
// evaluated at its nodes, the nodes are projected by the graph's angles, and the segments are
// painted. An unusable step is refused before the evaluator is touched.
void frmGraphics::Calc3DChart() {
    const auto field = Field(currentField_);
    const auto graph = currentGraph_;
    if (!graph || !field) return;
    SurfaceGrid grid;
    if (PrepareSurface(*graph, grid) == SurfaceEnd::BadStep) {
        ShowLanguageMessage("badstep", "", platform::MessageIcon::Warning);
        return;
    }
    // The tree and the window's close wait for the build, as for a 2D graph.
    building_ = true;
    auto& calc = *p_.Evaluator;
    calc.ClearEquation();
    // Emptied before the run, so a message found after it comes from this formula and not from an
    // earlier one.
    calc.ErrorsMessage("");
    calc.TypeNum(p_.CurrentNumberType);
    calc.LoadEquation(graph->TextFormula(), false);
    SurfaceHooks hooks;
    hooks.progress = [this](int permille) { pbrMain_->setValue(permille); };
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    hooks.stopRequested = [this] { return stopRequest_ == "STOP"; };
    const SurfaceEnd end = ComputeSurface(grid, SurfaceFormula(calc), hooks);
    calc.ClearEquation();
    // A formula that cannot be read is refused at every node: no surface of zeros is drawn.
    if (numcore::IsFormulaRefusal(calc.ErrorsMessage())) {
        building_ = false;
        ShowLanguageMessage("calcerr", numcore::FormulaErrorText(calc.ErrorsMessage()), platform::MessageIcon::Critical);
        return;
    }
    // A stop during the computing or the projecting leaves the mesh undrawn, unlike a 2D curve,
    // which is painted piece by piece as it grows.
    if (end == SurfaceEnd::Computed && ProjectSurface(grid, graph->Rotate(), graph->Tilt(), graph->RotateY(), hooks.stopRequested)) {
        // The picture's coordinate system is the field's: Begin at the top left, Ends at the bottom right.
        const double left = platform::Val(field->Begin()->X()), top = platform::Val(field->Begin()->Y());
        const double width = platform::Val(field->Ends()->X()) - left, height = platform::Val(field->Ends()->Y()) - top;
        QImage& image = pcbGraphics_->Image();
        // A field of zero width or height has no scale, and the divisions below would fail, so
        // nothing is painted for it.
        if (width != 0 && height != 0 && !image.isNull()) {
            // Pixels for one field unit; this painter is not scaled to twips. For a field from -5
            // to 5 on an image 500 wide, sx is 50 and x = 0 lands at (0 + 5) * 50 = 250. A Begin
            // above Ends gives a negative factor: with y from 5 to -5 on 500 pixels, sy is -50 and
            // y = -5 lands at 500, the bottom.
            const double sx = image.width() / width, sy = image.height() / height;
            QPainter painter(&image);
            painter.setPen(QPen(Color(graph->ForeColor()), 0));
            // The mesh lines of one direction are collected into a single path and painted
            // together, then those of the other.
            for (const bool alongY : {true, false}) {
                QPainterPath path;
                for (const auto& s : MeshSegments(grid, alongY)) {
                    path.moveTo((s[0] - left) * sx, (s[1] - top) * sy);
                    path.lineTo((s[2] - left) * sx, (s[3] - top) * sy);
                }
                painter.drawPath(path);
            }
            pcbGraphics_->update();
        }
        pbrMain_->setValue(pbrMain_->minimum());
    }
    building_ = false;
}

// Returns the chosen path, or an empty one when nothing was chosen. A document named at the start
// takes the place of the dialog once; the pending flag is then cleared, so the next call asks the
// user.
std::string frmGraphics::ChooseFile(const char* messageId, bool save) {
    if (!p_.StartDocumentPending) {
        const auto message = p_.Language.Messages()->Item(messageId);
        std::string filter = message ? WithoutLineEnds(message->TextMessage()) : std::string();
        if (filter.empty()) filter = "*.gdt|*.gdt";
        if (filter.back() != '|') filter += '|';
        dialog_.DialogTitle(message ? message->Title() : std::string());
        dialog_.FileName("");
        // RULED: the dialog opens where the user last chose a document, else in the documents
        // folder, never in the program's folder.
        dialog_.InitDir(components::DialogFolder(lastFolder_));
        dialog_.Filter(filter);
        try {
            // A dialog that throws is treated as cancelled: the name is emptied, and callers then
            // give up quietly.
            save ? dialog_.ShowSave() : dialog_.ShowOpen();
        } catch (const std::exception&) {
            dialog_.FileName("");
        }
    } else {
        dialog_.FileName(p_.StartDocumentPath);
    }
    p_.StartDocumentPending = false;
    components::KeepDialogFolder(lastFolder_, dialog_.FileName());
    return dialog_.FileName();
}

// Asks about unsaved work, chooses a file, reads it, and only then replaces the collection. A
// return at any earlier step leaves the work and the selection untouched.
void frmGraphics::OpenDocument() {
    if (!MayDropWork("savereplace")) return;
    const std::string path = ChooseFile("opendoc", false);
    if (path.empty()) return;
    // Read into a new collection: the work in hand stays when the document cannot be read.
    OpenFailure why;
    auto squares = OpenGraphDocument(path, ReadBitmap, &why);
    if (!squares) {
        std::string reason = why.detail;
        // These two failures have texts in the language table; other failures show the detail the
        // reader gave. An empty reason leaves just the path in the message.
        if (why.kind == OpenFailure::Missing || why.kind == OpenFailure::NotAFile) {
            const auto message =
                p_.Language.Messages()->Item(why.kind == OpenFailure::Missing ? "errxml_missing" : "errxml_notfile");
            reason = message ? WithoutLineEnds(message->TextMessage()) : std::string();
        }
        ShowLanguageMessage("errxml", path + (reason.empty() ? std::string() : "\r\n" + reason),
                            platform::MessageIcon::Critical);
        return;
    }
    p_.Squares = std::move(squares);
    workChanged_ = false;
    // The old position is dropped before the tree is rebuilt, since it says nothing about the
    // fields of the new collection.
    ForgetSelection();
    UpdateTree();
    ButtonActivation(true);
}

// Takes the same path as OpenDocument, with the older format's reader. Pictures that were not
// found are reported one by one, even when the conversion itself fails.
void frmGraphics::ConvertDocument() {
    if (!MayDropWork("savereplace")) return;
    const std::string path = ChooseFile("convertdoc", false);
    if (path.empty()) return;
    // Converted into a new collection: a document that fails a check leaves the work in hand.
    const ConvertResult result = ConvertOlderDocument(path, ReadBitmap);
    for (const auto& missing : result.missingPictures) ShowLanguageMessage("nopicture", missing, platform::MessageIcon::Warning);
    if (!result.squares) {
        ShowLanguageMessage(result.messageId.c_str(), result.detail, platform::MessageIcon::Warning);
        return;
    }
    p_.Squares = result.squares;
    workChanged_ = false;  // the older document still holds it
    ForgetSelection();
    UpdateTree();
    // Only saving is enabled here. UpdateTree has enabled delete, cut and copy, and building
    // becomes available when a graph is selected.
    SetCommand("mnuSave", true);
}

void frmGraphics::SaveDocument() { SaveWork(); }

// Returns true only if no unsaved change is left. A cancelled dialog gives false, and a refused
// name or a failed write leaves workChanged_ as it was, so MayDropWork does not let unsaved work
// go.
bool frmGraphics::SaveWork() {
    const std::string path = ChooseFile("savedoc", true);
    if (path.empty()) return false;
    const SaveResult result = SaveGraphDocument(*p_.Squares, path, WriteBitmap);
    if (result.outcome == SaveOutcome::UnsafeName)
        ShowLanguageMessage("badname", result.detail, platform::MessageIcon::Warning);
    else if (result.outcome == SaveOutcome::WriteFailed)
        ShowLanguageMessage("savefailed", result.detail.empty() ? path : result.detail, platform::MessageIcon::Critical);
    else workChanged_ = false;
    return !workChanged_;
}

// Tells whether the caller may go on and discard the work. Yes counts only if the save succeeds,
// No lets the work go, and Cancel gives false. A caller that gets false has to stop without
// changing anything.
bool frmGraphics::MayDropWork(const char* id) {
    if (!workChanged_) return true;
    const auto message = p_.Language.Messages()->Item(id);
    const auto answer =
        platform::ShowMessage(message ? WithoutLineEnds(message->TextMessage()) : std::string(id),
                              message ? message->Title() : std::string(), platform::MessageButtons::YesNoCancel,
                              platform::MessageIcon::Question);
    if (answer == platform::MessageAnswer::Yes) return SaveWork();
    return answer == platform::MessageAnswer::No;
}

// Closes in up to two passes. During a build it only asks the build to stop and refuses the event;
// BuildGraphs then calls close() again, and that pass asks about unsaved work and writes the
// histories.
void frmGraphics::closeEvent(QCloseEvent* e) {
    stopRequest_ = "STOP";
    if (building_) {
        // The build sees the stop request at its next sample and closes the window then.
        closePending_ = true;
        e->ignore();
        return;
    }
    if (!MayDropWork()) {
        // Forgets the put-off close when the user refuses; otherwise the end of the next build
        // would try to close the window again.
        closePending_ = false;
        e->ignore();
        return;
    }
    tmrMain_->stop();
    p_.Engine->HistoryPastWrite();
    // errGo_ is null if the window is closed without Form_Load having run.
    if (errGo_) errGo_->PastWrite();
    e->accept();
}

}  // namespace rozovez

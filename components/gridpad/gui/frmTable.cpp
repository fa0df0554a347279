/*
 * Builds and runs the main table window: a tree of tables, a grid for selecting and a grid for
 * editing over one model, menus, a toolbar and a progress bar. Entries are registered by name for
 * the code and by a numeric key for the language file, which replaces the built-in captions.
 * Picking a table makes it current in the database and reloads the model. Selections made in the
 * browsing grid flow into CellSelection, and a model reset sends them back to the grid. Cells
 * count from 1 there and from 0 in the model.
 */
#include "components/gridpad/gui/frmTable.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QStatusBar>
#include <QUrl>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <map>
#include <set>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/registry/Registries.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/GridPadIcons.h"
#include "components/gridpad/gui/TableGridModel.h"
#include "components/gridpad/gui/frmStatictics.h"
#include "components/shared/gui/TwipsRect.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using platform::toQt;
// The tree nodes carry their lookup key in this role: "__main" for the root, "__" and the table
// name for a table.
constexpr int kKeyRole = Qt::UserRole;

// A menu or entry key as the language file gives it, read as numbers: "0, 1,x" is "0,1,0".
std::string NormalisedKey(const std::string& key) {
    // Reads at most three parts and drops what follows, so "0,1,2,3" gives "0,1,2"; a key with
    // fewer parts stays short, as "2". The result has the exact spelling of the keys BuildMenus
    // registers, which makes a plain map lookup enough.
    std::string out;
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t comma = key.find(',', start);
        const std::string piece = key.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!out.empty()) out += ',';
        out += std::to_string(static_cast<long long>(platform::Val(piece)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

// The order matters: grids get their model before their selection is connected, and the menus and
// toolbar exist before Action looks up their entries. Form_Load does the rest, such as texts, size
// and the closed-database state.
frmTable::frmTable(Program& program, QWidget* parent)
    : QMainWindow(parent),
      program_(program),
      model_(std::make_unique<TableGridModel>(program.DataBase())),
      dialog_(std::make_unique<commonkit::CommonDialogExtention>()),
      recent_(program.Settings) {
    setObjectName("frmTable");
    setWindowIcon(ProgramIcon());
    // The controls are placed by hand at design positions in twips, without a Qt layout;
    // LayoutControls moves them whenever the window is resized.
    auto* client = new QWidget(this);
    client->setObjectName("clientArea");
    setCentralWidget(client);

    clbMain_ = components::PlacedChild<QFrame>(client, "clbMain", components::TwipsRect(0, 0, 6735, 420));
    clbMain_->setFrameShape(QFrame::StyledPanel);
    tlbMain_ = components::PlacedChild<QToolBar>(clbMain_, "tlbMain", components::TwipsRect(30, 30, 6675, 360));
    tlbMain_->setIconSize(QSize(20, 20));
    tvwTable_ = components::PlacedChild<QTreeWidget>(client, "tvwTable", components::TwipsRect(120, 480, 2175, 4455));
    tvwTable_->setHeaderHidden(true);
    dtgMain_ = components::PlacedChild<QTableView>(client, "dtgMain", components::TwipsRect(2400, 480, 4335, 4335));
    frdMain_ = components::PlacedChild<QTableView>(client, "frdMain", dtgMain_->geometry());
    // Both grids show the same model, so an edit in one is there in the other. setModel also
    // creates the selection model, which the connections below need.
    for (QTableView* grid : {dtgMain_, frdMain_}) {
        grid->setModel(model_.get());
        grid->horizontalHeader()->setHighlightSections(false);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    }
    // This grid is for browsing and marking cells: no editing, and one block of cells at a time.
    // The other grid takes the edits and stays hidden until the edit view is switched on.
    frdMain_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frdMain_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The cells the calculations and Copy read are the cells the grid shows selected, however
    // they were marked (mouse, Shift, the keyboard, Ctrl+A, a header).
    connect(frdMain_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TakeShownSelection(); });
    // A reloaded grid forgets what it showed selected: the selection is shown again.
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] { ShowSelection(); });
    dtgMain_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    dtgMain_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dtgMain_->hide();
    prbCalculate_ = components::PlacedChild<QProgressBar>(client, "prbCalculate", components::TwipsRect(0, 5040, 6735, 230));
    // The timer copies the database's IndexOfCalculate into the bar unchanged, so that counter is
    // shown as thousandths.
    prbCalculate_->setRange(0, 1000);
    prbCalculate_->setValue(0);
    prbCalculate_->setTextVisible(false);
    lblResult_ = new QLabel(this);
    lblResult_->setObjectName("lblResult");
    lblResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(lblResult_, 1);
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName("tmrMain");
    tmrMain_->setInterval(100);
    cancelCalculation_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancelCalculation_->setObjectName("cancelCalculation");
    // Escape works from every window of the application while the shortcut is enabled. It starts
    // disabled, as it would otherwise take Escape away from the dialogs.
    cancelCalculation_->setContext(Qt::ApplicationShortcut);
    cancelCalculation_->setEnabled(false);
    connect(cancelCalculation_, &QShortcut::activated, this, &frmTable::CancelCalculation);

    BuildMenus();
    // The numbers below are what RunCalculation receives and do not follow the menu order: the sum
    // is the first entry, key "3,0", but runs as 9.
    BuildToolbar();
    // The greatest common divisor (Ctrl+F9) runs its calculation like every other entry.
    const std::pair<const char*, int> calculations[] = {
        {"mnuSumm", 9},    {"mnuMuch", 7},     {"mnuMid", 5},           {"mnuMax", 4},     {"mnuMin", 6},
        {"mnuMidGeo", 3},  {"mnuMultunomial", 8}, {"mnuMinDevCrat", 1}, {"mnuMaxCrat", 2}, {"mnuDivisor", 14},
        {"mnuSquareDivisor", 13}, {"mnuMedian", 11}, {"mnuMidHarmonic", 12}};
    for (const auto& [name, index] : calculations) {
        calculations_[index] = Action(name);
        // The init capture copies the number; before C++20 a structured binding cannot be captured
        // by name alone.
        connect(Action(name), &QAction::triggered, this, [this, index = index] { RunCalculation(index); });
    }
    // The menu entry and the toolbar button were created without a handler and share this one.
    for (const char* name : {"mnuInsertResult", "InsertRES"})
        connect(Action(name), &QAction::triggered, this, &frmTable::mnuInsertResult_Click);
    // The bar is polled at the timer's 100 ms interval instead of being updated by the calculation
    // itself.
    connect(tmrMain_, &QTimer::timeout, this,
            [this] { prbCalculate_->setValue(static_cast<int>(program_.DataBase().IndexOfCalculate)); });
    connect(tvwTable_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwTable_NodeClick(node); });
    // The root's icon follows its state, 3 for open and 2 for closed; FillTableTree sets 2 because
    // a new node starts collapsed.
    connect(tvwTable_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* n) { n->setIcon(0, TreeIcon(3)); });
    connect(tvwTable_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* n) { n->setIcon(0, TreeIcon(2)); });

    XDataBase& db = program_.DataBase();
    // The database asks the user through this window. The lambda reads AskText when it is called,
    // so it may be assigned further down or replaced later. The destructor must take both
    // callbacks back.
    db.AskTableName = [this](const std::string& proposed) { return AskText(Common(17), Common(18), proposed); };
    db.AskHtmlTable = [this](std::size_t n) -> std::optional<long long> {
        const std::string count = std::to_string(n);
        std::string prompt = Common(24);
        // The search goes on behind the inserted number, so replaced text is not looked at again.
        // With 3 tables, "1 to %1" becomes "1 to 3".
        for (std::size_t at = prompt.find("%1"); at != std::string::npos; at = prompt.find("%1", at + count.size()))
            prompt.replace(at, 2, count);
        const auto answer = AskText(Common(23), prompt, "1");
        if (!answer) return std::nullopt;
        // A typed fraction is rounded, with halves going to the even neighbour: "2.5" gives 2 and
        // "3.5" gives 4. A cancelled question gives no number at all, which is different from 0.
        return static_cast<long long>(platform::RoundHalfEven(platform::Val(*answer)));
    };
    AskText = [this](const std::string& title, const std::string& prompt,
                     const std::string& proposed) -> std::optional<std::string> {
        // The flag tells a cancelled question from an empty answer, which is passed on as an empty
        // string.
        bool ok = false;
        const QString answer = QInputDialog::getText(this, toQt(title), toQt(prompt), QLineEdit::Normal, toQt(proposed), &ok);
        if (!ok) return std::nullopt;
        return answer.toStdString();
    };
    // Like AskText, these are members so that the question, the opening of a document and the end
    // of the program can be replaced from outside.
    ChooseFile = [this](const FileQuestion& q) { return Ask(q); };
    OpenDocument = [](const std::string& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
    };
    EndProgram = [] { QCoreApplication::exit(0); };
}

// The callbacks hold this window's address and the database belongs to the program, so a question
// asked after the window is gone would call into a destroyed object.
frmTable::~frmTable() {
    XDataBase& db = program_.DataBase();
    db.AskTableName = nullptr;
    db.AskHtmlTable = nullptr;
}

std::string frmTable::Common(long long n) const { return program_.Language.Table()->Common()->Item(n); }

// Gives null for an unknown name. Callers with a fixed name rely on BuildMenus or BuildToolbar
// having registered it; names from the language file must be checked.
QAction* frmTable::Action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* frmTable::Menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// A null handler leaves the entry unconnected, for those the constructor or BuildMenus connects
// with a lambda. The name becomes both the object name and the key in actions_.
QAction* frmTable::AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys,
                           void (frmTable::*handler)()) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (!keys.isEmpty()) a->setShortcut(keys);
    if (handler) connect(a, &QAction::triggered, this, handler);
    actions_[name] = a;
    return a;
}

// Each key is the path of an entry, such as "0,1,2" for the third entry of the second submenu of
// the first menu. The keys are written out, not counted: the separator after Save takes up "0,3",
// while the one before the recent databases has no number. A changed key loses its text from the
// language file.
void frmTable::BuildMenus() {
    struct Entry {
        const char* key;
        const char* name;
        const char* caption;
        QKeySequence keys;
        void (frmTable::*handler)();
    };
    using K = QKeySequence;
    // A menu is registered twice, as a QMenu and as the action that opens it. The action carries
    // the caption and takes the translated text; enabling and disabling uses both.
    auto remember = [&](QMenu* m, const char* key, const char* name) {
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        menus_[name] = m;
        actions_[name] = m->menuAction();
        byKey_[key] = m->menuAction();
        return m;
    };
    auto top = [&](const char* key, const char* name, const char* caption) {
        return remember(menuBar()->addMenu(QString::fromUtf8(caption)), key, name);
    };
    auto sub = [&](QMenu* parent, const char* key, const char* name, const char* caption) {
        return remember(parent->addMenu(QString::fromUtf8(caption)), key, name);
    };
    auto items = [&](QMenu* m, std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            // An empty Entry stands for a separator.
            if (!e.name) {
                m->addSeparator();
                continue;
            }
            byKey_[e.key] = AddItem(m, e.name, e.caption, e.keys, e.handler);
        }
    };
    QMenu* file = top("0", "mnuFile", "&Файл");
    QMenu* create = sub(file, "0,0", "mnuCreate", "Создать");
    items(create, {{"0,0,0", "mnuDataBaseCreate", "База данных", K(Qt::CTRL | Qt::Key_N), &frmTable::mnuDataBaseCreate_Click},
                   {"0,0,1", "mnuTableCreate", "Таблица", K(Qt::CTRL | Qt::SHIFT | Qt::Key_F4), &frmTable::mnuTableCreate_Click}});
    QMenu* open = sub(file, "0,1", "mnuOpenIt", "&Открыть");
    items(open, {{"0,1,0", "mnuOpenDataBase", "База данных", K(), &frmTable::mnuOpenDataBase_Click},
                 {"0,1,1", "mnuOpen", "Таблица", K(Qt::CTRL | Qt::Key_O), &frmTable::mnuOpen_Click},
                 {"0,1,2", "mnuPicOpen", "Рисунок", K(Qt::CTRL | Qt::Key_P), &frmTable::mnuPicOpen_Click}});
    items(file, {{"0,2", "mnuSave", "Сохранить", K(Qt::CTRL | Qt::Key_S), &frmTable::mnuSave_Click}, {}});
    QMenu* openAs = sub(file, "0,4", "mnuOpenAs", "Открыть как");
    items(openAs, {{"0,4,0", "mnuOpenHTML", "HTML", K(), &frmTable::mnuOpenHTML_Click},
                   {"0,4,1", "mnuOpenXML", "XML", K(), &frmTable::mnuOpenXML_Click}});
    QMenu* saveAs = sub(file, "0,5", "mnuSaveAs", "Сохранить как...");
    items(saveAs, {{"0,5,0", "mnuSaveHTML", "HTML", K(), &frmTable::mnuSaveHTML_Click},
                   {"0,5,1", "mnuSaveXML", "XML", K(), &frmTable::mnuSaveXML_Click}});
    file->addSeparator();
    mnuDBReopen_ = sub(file, "0,6", "mnuDBReopen", "Использованные базы данных");
    file->addSeparator();
    items(file, {{"0,8", "mnuExit", "Выход", K(), &frmTable::mnuExit_Click}});

    QMenu* edit = top("1", "mnuEdit", "Пр&авка");
    items(edit, {{"1,0", "mnuCopy", "Копировать", K(Qt::CTRL | Qt::Key_C), &frmTable::mnuCopy_Click}});

    QMenu* table = top("2", "mnuTable", "&Таблица");
    QMenu* row = sub(table, "2,0", "mnuStrikeIn", "Строка");
    items(row, {{"2,0,0", "mnuStrikeAdd", "Добавить", K(Qt::CTRL | Qt::Key_Insert), &frmTable::mnuStrikeAdd_Click},
                {"2,0,1", "mnuStrikeDelete", "Удалить", K(Qt::SHIFT | Qt::Key_Delete), &frmTable::mnuStrikeDelete_Click}});
    QMenu* column = sub(table, "2,1", "mnuColumnIn", "Столбец");
    items(column, {{"2,1,0", "mnuColumnAdd", "Добавить", K(), &frmTable::mnuColumnAdd_Click},
                   {"2,1,1", "mnuColumnDelete", "Удалить", K(), &frmTable::mnuColumnDelete_Click},
                   {"2,1,2", "mnuColumnRename", "Переименовать", K(), nullptr}});
    Action("mnuColumnRename")->setEnabled(false);
    QMenu* select = sub(table, "2,2", "mnuSelect", "Выделить");
    items(select, {{"2,2,0", "mnuSelString", "Всю строку", K(Qt::SHIFT | Qt::Key_F1), &frmTable::mnuSelString_Click},
                   {"2,2,1", "mnuSelColumn", "Весь столбец", K(Qt::SHIFT | Qt::Key_F2), &frmTable::mnuSelColumn_Click}});
    table->addSeparator();
    items(table, {{"2,3", "mnuDelTable", "Удалить", K(), &frmTable::mnuDelTable_Click},
                  {"2,4", "mnuEditView", "Режим правки", K(Qt::Key_F4), nullptr},
                  {"2,5", "mnuStatisics", "Статистика", K(), &frmTable::mnuStatisics_Click}});
    Action("mnuEditView")->setCheckable(true);
    // triggered fires on a user's choice but not on setChecked, so ToggleEditView can set both
    // check marks without being called again.
    connect(Action("mnuEditView"), &QAction::triggered, this, [this] { ToggleEditView(false); });

    QMenu* calc = top("3", "mnuCalc", "Вычислить");
    // No handlers here: the constructor connects the calculations, as they need their number, and
    // the entry that inserts the result.
    items(calc, {{"3,0", "mnuSumm", "Суммирование", K(Qt::CTRL | Qt::Key_F1), nullptr},
                 {"3,1", "mnuMuch", "Перемножение", K(Qt::CTRL | Qt::Key_F2), nullptr},
                 {"3,2", "mnuMid", "Среднее", K(Qt::CTRL | Qt::Key_F3), nullptr},
                 {"3,3", "mnuMax", "Наибольшее", K(Qt::CTRL | Qt::Key_F4), nullptr},
                 {"3,4", "mnuMin", "Наименьшее", K(Qt::CTRL | Qt::Key_F5), nullptr},
                 {"3,5", "mnuMidGeo", "Среднее геометрическое", K(Qt::CTRL | Qt::Key_F6), nullptr},
                 {"3,6", "mnuMultunomial", "Мультиномиал", K(Qt::CTRL | Qt::Key_F7), nullptr},
                 {"3,7", "mnuMinDevCrat", "Наименьшее общее кратное", K(Qt::CTRL | Qt::Key_F8), nullptr},
                 {"3,8", "mnuMaxCrat", "Наибольший общий делитель", K(Qt::CTRL | Qt::Key_F9), nullptr},
                 {"3,9", "mnuDivisor", "Погрешность - среднее отклонение", K(Qt::CTRL | Qt::Key_F12), nullptr},
                 // RULED: named for what it gives, the population standard deviation; one name
                 // served two quantities here and in fracto.
                 {"3,10", "mnuSquareDivisor", "Стандартное отклонение (генеральное)", K(Qt::CTRL | Qt::SHIFT | Qt::Key_F1), nullptr},
                 {"3,11", "mnuMedian", "Медиана чисел", K(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), nullptr},
                 {"3,12", "mnuMidHarmonic", "Среднее гармоническое данных", K(Qt::CTRL | Qt::SHIFT | Qt::Key_F3), nullptr},
                 {},
                 {"3,14", "mnuInsertResult", "Вставить результат в ячейку", K(Qt::CTRL | Qt::Key_R), nullptr}});

    QMenu* tools = top("4", "mnuTools", "Сервис");
    items(tools, {{"4,0", "mnuNumberType", "Тип числа...", K(Qt::CTRL | Qt::Key_F), &frmTable::mnuNumberType_Click},
                  {"4,1", "mnuOptionsTable", "Настройки", K(Qt::CTRL | Qt::Key_T), &frmTable::mnuOptionsTable_Click}});
    QMenu* help = top("5", "mnuHelp", "Помо&щь");
    items(help, {{"5,0", "mnuCHM", "Вызов справки", K(Qt::Key_F1), &frmTable::mnuCHM_Click},
                 {"5,1", "mnuAbout", "О &программе", K(), &frmTable::mnuAbout_Click}});
}

// One name serves as the icon's key, the action's object name and the key for its tooltip in the
// language file. A row of nulls is a separator. Buttons without a handler are connected elsewhere:
// InsertRES in the constructor, EditView below.
void frmTable::BuildToolbar() {
    struct Key {
        const char* name;
        const char* tip;
        void (frmTable::*handler)();
    };
    const Key keys[] = {
        {"NewDB", "Создать новую базу данных", &frmTable::mnuDataBaseCreate_Click},
        {"NewTable", "Создать таблицу", &frmTable::mnuTableCreate_Click},
        {"OpenDB", "Открыть базу данных", &frmTable::mnuOpenDataBase_Click},
        {"Open", "Открыть таблицу", &frmTable::mnuOpen_Click},
        {"Save", "Сохранить текущую таблицу", &frmTable::mnuSave_Click},
        {nullptr, nullptr, nullptr},
        {"Copy", "Копировать", &frmTable::mnuCopy_Click},
        {"TableHZ", "Выделить всю строку", &frmTable::mnuSelString_Click},
        {"TableVR", "Выделить весь столбец", &frmTable::mnuSelColumn_Click},
        {"InsertRIAD", "Вставить новую строку", &frmTable::mnuStrikeAdd_Click},
        {"DelStroke", "Удалить строки", &frmTable::DeleteSelectedRows},
        {"DelColumn", "Удалить столбец", &frmTable::mnuColumnDelete_Click},
        {nullptr, nullptr, nullptr},
        {"InsertRES", "Вставить результат в ячейку", nullptr},
        {"EditView", "Режим правки", nullptr},
        {"Stat", "Статистика", &frmTable::mnuStatisics_Click},
    };
    for (const Key& k : keys) {
        if (!k.name) {
            tlbMain_->addSeparator();
            continue;
        }
        QAction* a = tlbMain_->addAction(ToolbarIcon(k.name), {});
        a->setObjectName(k.name);
        a->setToolTip(QString::fromUtf8(k.tip));
        if (k.handler) connect(a, &QAction::triggered, this, k.handler);
        actions_[k.name] = a;
    }
    Action("EditView")->setCheckable(true);
    connect(Action("EditView"), &QAction::triggered, this, [this] { ToggleEditView(true); });
}

void frmTable::ShowResult(const std::string& text) { lblResult_->setText(toQt(text)); }

// Switches what needs an open database; disabling an action also turns off its shortcut. Creating
// and opening a database are left out of the list, since they are the way out of the closed state.
void frmTable::DataBaseOpen(bool value) {
    dataBaseOpen_ = value;
    for (const char* name : {"mnuOpenAs", "mnuSaveAs", "mnuSave", "mnuOpen", "mnuPicOpen", "mnuCopy", "mnuTable",
                             "mnuCalc", "mnuTableCreate", "NewTable", "Open", "Save", "Copy", "TableHZ", "TableVR",
                             "InsertRIAD", "DelStroke", "DelColumn", "InsertRES", "EditView", "Stat"})
        if (QAction* a = Action(name)) a->setEnabled(value);
    if (QMenu* m = Menu("mnuTable")) m->setEnabled(value);
    if (QMenu* m = Menu("mnuCalc")) m->setEnabled(value);
}

// Prepares the window before it is shown. The grids are put back to browsing and the texts are set
// before the size is restored. It ends with DataBaseOpen(false), because no database is open yet.
void frmTable::Form_Load() {
    TextFileSeparator = SeparatorOf(
        program_.Settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "TableSepparator", ""));
    dialog_->hOwner(this);
    frdMain_->show();
    dtgMain_->hide();
    frdMain_->setGeometry(dtgMain_->geometry());
    Action("mnuCalc")->setEnabled(!EditViewOn);
    ApplyTableTexts();

    // The design size until the user has one of his own.
    const float w = program_.State.SavedWidth > 0 ? program_.State.SavedWidth : 6750;
    const float h = program_.State.SavedHeight > 0 ? program_.State.SavedHeight : 5265;
    // The saved size is in twips. At 96 dpi, with 15 twips to the pixel, the design size of 6750
    // by 5265 becomes 450 by 351 pixels.
    const QSize size(platform::TwipsToPixels(static_cast<int>(w)), platform::TwipsToPixels(static_cast<int>(h)));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    resize(size);
    if (!screen.isEmpty()) {
        // LayoutControls stores the size of the available screen for a maximised window, so an
        // equal size here means it was maximised last time.
        if (size == screen.size()) setWindowState(Qt::WindowMaximized);
        // Centres the window in the available area: 450 pixels on a screen of 1920 start (1920 -
        // 450) / 2 = 735 from its left edge.
        move(screen.left() + (screen.width() - size.width()) / 2, screen.top() + (screen.height() - size.height()) / 2);
    }
    program_.DataBase().func().NumberType(static_cast<numcore::fnNumberType>(program_.State.CurrentTypeNum));
    LoadRecentDatabases();
    DataBaseOpen(false);
}

// Replaces the built-in captions and tooltips with those of the current language. Keys without a
// matching menu entry or button are passed over, so a language file may contain more than the
// window has.
void frmTable::ApplyTableTexts() {
    auto& texts = *program_.Language.Table();
    setWindowTitle(toQt(Common(1)));
    const auto& menu = *texts.Menu();
    for (long long i = 1; i <= static_cast<long long>(menu.Count()); ++i) {
        // The lookup uses the normalised form, but the text is fetched with the key as the file
        // spells it, since the collection holds it under that spelling.
        const std::string key = menu.Key(i);
        const auto it = byKey_.find(NormalisedKey(key));
        if (it != byKey_.end()) it->second->setText(toQt(menu.Item(key)));
    }
    auto& tools = *texts.ToolBar();
    // The reader fills slots from 1; a file that stopped before the toolbar gave it no slots.
    for (long long p = 1; p <= static_cast<long long>(tools.Count()); ++p) {
        const std::string& key = tools.Key(p);
        if (key.empty()) continue;
        if (QAction* a = Action(key)) a->setToolTip(toQt(tools.Item(key, p)));
    }
}

// ---- layout ----

void frmTable::LayoutControls() {
    using components::TwipsRect;
    // Works in twips from the outer frame, so the fixed amounts taken off below also have to cover
    // the title bar, the menu and the borders. It runs on every resize, places the controls and
    // stores the window size.
    const QRect frame = frameGeometry();
    const int W = static_cast<int>(platform::PixelsToTwips(frame.width()));
    const int H = static_cast<int>(platform::PixelsToTwips(frame.height()));
    // Sizes are remembered only after the window has been active once; otherwise the resizes
    // during start-up would overwrite the user's saved size. A minimised window keeps the last
    // size, and a maximised one is stored as the available screen so that Form_Load recognises it.
    if (Activated) {
        if (windowState() & Qt::WindowMinimized) {
        } else if (windowState() & Qt::WindowMaximized) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            program_.State.SavedWidth = static_cast<float>(platform::PixelsToTwips(screen.width()));
            program_.State.SavedHeight = static_cast<float>(platform::PixelsToTwips(screen.height()));
        } else {
            program_.State.SavedWidth = static_cast<float>(W);
            program_.State.SavedHeight = static_cast<float>(H);
        }
    }
    // A window too small for its controls gives them no negative sizes; the result line at the
    // foot takes its own height.
    const int status = static_cast<int>(platform::PixelsToTwips(statusBar()->sizeHint().height()));
    // A frame of 6750 by 5265 with a status line of 300 gives a grid of 4210 by 3515. The tree
    // takes the same height, and the progress bar starts right below, at 480 + 3515 = 3995.
    const int gridW = std::max(0, W - 2540), gridH = std::max(0, H - 1450 - status);
    dtgMain_->setGeometry(TwipsRect(2400, 480, gridW, gridH));
    frdMain_->setGeometry(dtgMain_->geometry());
    tvwTable_->setGeometry(TwipsRect(120, 480, 2175, gridH));
    const int barW = std::max(0, W - 120);
    tlbMain_->setGeometry(TwipsRect(30, 30, barW, 360));
    clbMain_->setGeometry(TwipsRect(0, 0, barW, 420));
    prbCalculate_->setGeometry(TwipsRect(0, 480 + gridH, barW, 230));
    auto& s = *program_.Settings;
    s.SaveSettingString(commonkit::HKEY_CURRENT_USER, kGridPadKey, "WinX",
                        platform::FormatGeneral(program_.State.SavedWidth));
    s.SaveSettingString(commonkit::HKEY_CURRENT_USER, kGridPadKey, "WinY",
                        platform::FormatGeneral(program_.State.SavedHeight));
}

void frmTable::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    LayoutControls();
}

// Set at the first activation and not taken back here; from then on LayoutControls records the
// window size.
void frmTable::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activated = true;
}

// ---- tree and grids ----

QTreeWidgetItem* frmTable::Node(const std::string& key) const {
    // Two levels are enough, because the table nodes hang directly below the root. Gives null when
    // no node has the key.
    for (int i = 0; i < tvwTable_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tvwTable_->topLevelItem(i);
        if (root->data(0, kKeyRole).toString().toStdString() == key) return root;
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->data(0, kKeyRole).toString().toStdString() == key) return root->child(c);
    }
    return nullptr;
}

// Rebuilds the tree from the database's list, which counts from 1. The root must exist before the
// tables are added, as AddTableNode looks it up by its key.
void frmTable::FillTableTree() {
    tvwTable_->clear();
    auto* root = new QTreeWidgetItem(tvwTable_, QStringList(toQt(Common(4).empty() ? "Tables" : Common(4))));
    root->setData(0, kKeyRole, "__main");
    root->setIcon(0, TreeIcon(2));
    const auto& tables = *program_.DataBase().Tables();
    for (long long i = 1; i <= static_cast<long long>(tables.Count()); ++i) AddTableNode(tables.Item(i));
}

// Adds the table behind the existing ones; before FillTableTree has made the root it does nothing.
void frmTable::AddTableNode(const std::string& name) {
    QTreeWidgetItem* root = Node("__main");
    if (!root) return;
    auto* node = new QTreeWidgetItem(root, QStringList(toQt(name)));
    node->setData(0, kKeyRole, toQt("__" + name));
    node->setIcon(0, TreeIcon(1));
}

// A click on the root changes nothing. For a table, every table node is first set back to plain
// text, so just the clicked one ends up bold and blue. The node's text is used as the table name,
// so it must not be decorated.
void frmTable::tvwTable_NodeClick(QTreeWidgetItem* node) {
    if (!node || node->data(0, kKeyRole).toString() == "__main") return;
    QTreeWidgetItem* root = Node("__main");
    for (int c = 0; root && c < root->childCount(); ++c) {
        QFont f = root->child(c)->font(0);
        f.setBold(false);
        root->child(c)->setFont(0, f);
        root->child(c)->setForeground(0, QBrush());
    }
    QFont f = node->font(0);
    f.setBold(true);
    node->setFont(0, f);
    node->setForeground(0, QColor(0, 0, 255));
    ShowTable(node->text(0).toStdString());
}

// The model reads from the database, so the current table must be set before the reload. The model
// reset then makes ShowSelection fit the old selection to the new table.
void frmTable::ShowTable(const std::string& name) {
    program_.DataBase().CurrentTable(name);
    model_->Reload();
}

// The database renews its data first; the other way round the grid would show the old rows.
void frmTable::RefreshGrid() {
    program_.DataBase().GetDataMember();
    model_->Reload();
}

// Asks whether the edit grid was hidden explicitly. isVisible would also be false while the whole
// window is not on the screen yet.
QTableView* frmTable::VisibleGrid() const { return dtgMain_->isHidden() ? frdMain_ : dtgMain_; }

// Flips the mode, brings the check marks of menu and toolbar into line and blocks the calculations
// while editing. Without a current table it stops there and does not exchange the grids.
void frmTable::ToggleEditView(bool fromToolbar) {
    EditViewOn = !EditViewOn;
    Action("mnuEditView")->setChecked(EditViewOn);
    Action("mnuCalc")->setEnabled(!EditViewOn && dataBaseOpen_);
    if (QMenu* m = Menu("mnuCalc")) m->setEnabled(!EditViewOn && dataBaseOpen_);
    if (fromToolbar || Action("EditView")->isChecked() != EditViewOn) Action("EditView")->setChecked(EditViewOn);
    if (program_.DataBase().CurrentTable().empty()) return;
    QTableView* from = EditViewOn ? frdMain_ : dtgMain_;
    QTableView* to = EditViewOn ? dtgMain_ : frdMain_;
    // The current cell goes along, so commands keep working on the cell the user sees.
    const QModelIndex current = VisibleGrid()->currentIndex();
    // Kept as plain numbers because the reload below makes the old index unusable; a new one is
    // made from them afterwards. The visible grid has to be asked before it is hidden.
    const int row = current.row(), column = current.column();
    from->hide();
    to->setGeometry(from->geometry());
    to->show();
    RefreshGrid();
    if (current.isValid()) to->setCurrentIndex(model_->index(row, column));
}

// ---- selection ----

void frmTable::GridPress(long long row, long long column) {
    // Row and column count from 1. A second press before the release is ignored, so the drag keeps
    // its first corner.
    if (SelectionStarted) return;
    CurrentRange = std::make_shared<Rows_Selection>();
    CurrentRange->Start({row, column});
    SelectionStarted = true;
}

void frmTable::GridRelease(long long row, long long column) {
    // A release without a press does nothing. Pressing at row 5, column 3 and releasing at row 2,
    // column 1 selects rows 2 to 5 of columns 1 to 3.
    if (!SelectionStarted) return;
    SelectionStarted = false;
    // A drag up or to the left covers the same cells as the drag the other way.
    const Simple_Row start = CurrentRange->Start();
    SelectRange(std::min(start.Row, row), std::min(start.Column, column), std::max(start.Row, row),
                std::max(start.Column, column));
}

void frmTable::TakeShownSelection() {
    // Rebuilds CellSelection from what the browsing grid shows. It does nothing while
    // ShowSelection is writing to the grid, because that would replace the stored ranges halfway
    // through.
    if (showingSelection_) return;
    const QItemSelection shown = frdMain_->selectionModel()->selection();
    // The grid's ranges, unless they overlap: then each column's runs of selected rows, so that
    // no cell is read twice.
    long long covered = 0;
    // Overlapping ranges count shared cells more than once, while selectedIndexes has no
    // duplicates. Rows 1 to 2 of columns 1 to 2 with rows 2 to 3 of columns 2 to 3 cover 4 + 4 = 8
    // for 7 cells, so the numbers differ.
    for (const QItemSelectionRange& r : shown) covered += static_cast<long long>(r.width()) * r.height();
    const QModelIndexList cells = frdMain_->selectionModel()->selectedIndexes();
    CellSelection.ClearSelection();
    // Takes corners counted from 1. CurrentRange ends up as the last range added; an empty
    // selection leaves it as it was.
    const auto add = [this](long long r1, long long c1, long long r2, long long c2) {
        auto range = std::make_shared<Rows_Selection>();
        range->Start({r1, c1});
        range->Finish({r2, c2});
        CellSelection.AddSelection(range);
        CurrentRange = range;
    };
    if (covered == cells.size()) {
        for (const QItemSelectionRange& r : shown) add(r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1);
        return;
    }
    // The map and the sets sort columns and rows, so one pass over a column finds its runs.
    std::map<int, std::set<int>> byColumn;
    for (const QModelIndex& i : cells) byColumn[i.column()].insert(i.row());
    for (const auto& [column, rows] : byColumn) {
        // For the model rows 0, 1 and 3, row 1 extends the run, row 3 closes it as 1 to 2 and
        // starts a new one, and the call after the loop adds 4 to 4. Without that last call the
        // final run of each column would be lost.
        int first = -1, last = -1;
        for (const int row : rows) {
            if (first >= 0 && row == last + 1) {
                last = row;
                continue;
            }
            if (first >= 0) add(first + 1, column + 1, last + 1, column + 1);
            first = last = row;
        }
        if (first >= 0) add(first + 1, column + 1, last + 1, column + 1);
    }
}

// The opposite of TakeShownSelection: marks the stored ranges in the grid after the model was
// reset.
void frmTable::ShowSelection() {
    const int rows = model_->rowCount(), columns = model_->columnCount();
    QItemSelection shown;
    for (const CellRange& r : CellSelection.Ranges()) {
        // Cuts a range to the table shown now. With 5 rows, a range over rows 2 to 10 becomes 2 to
        // 5, and one over rows 7 to 10 has its top below its bottom and is skipped.
        const long long top = std::max(1LL, r.StartRow), left = std::max(1LL, r.StartColumn);
        const long long bottom = std::min<long long>(rows, r.FinishRow), right = std::min<long long>(columns, r.FinishColumn);
        if (top > bottom || left > right) continue;
        shown.select(model_->index(static_cast<int>(top - 1), static_cast<int>(left - 1)),
                     model_->index(static_cast<int>(bottom - 1), static_cast<int>(right - 1)));
    }
    // select emits selectionChanged at once, and the flag holds TakeShownSelection back during
    // that time. The one call afterwards then stores the trimmed selection.
    showingSelection_ = true;
    frdMain_->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
    showingSelection_ = false;
    // What lies outside the table shown now is no longer selected.
    TakeShownSelection();
}

// Replaces the grid's selection with one block, given by its top left and bottom right cell
// counted from 1. CellSelection follows through the selectionChanged connection, so callers do not
// fill it themselves.
void frmTable::SelectRange(long long r1, long long c1, long long r2, long long c2) {
    frdMain_->selectionModel()->select(QItemSelection(model_->index(static_cast<int>(r1 - 1), static_cast<int>(c1 - 1)),
                                                      model_->index(static_cast<int>(r2 - 1), static_cast<int>(c2 - 1))),
                                       QItemSelectionModel::ClearAndSelect);
}

void frmTable::mnuSelString_Click() {
    // Set to true so that the toggle ends in browsing mode whichever mode was on; the selection is
    // taken from that grid. The toggle carries the current cell over, so it is read afterwards.
    EditViewOn = true;
    ToggleEditView();
    const QModelIndex at = frdMain_->currentIndex();
    // Without a current cell or without columns there is no row to mark, and SelectRange would be
    // given corners outside the model.
    if (!at.isValid() || model_->columnCount() == 0) return;
    SelectRange(at.row() + 1, 1, at.row() + 1, model_->columnCount());
}

void frmTable::mnuSelColumn_Click() {
    // Forces browsing mode in the same way as the row command.
    EditViewOn = true;
    ToggleEditView();
    const QModelIndex at = frdMain_->currentIndex();
    if (!at.isValid() || model_->rowCount() == 0) return;
    // From the first row to the last of the current column: in a table of 5 rows, model column 1
    // gives rows 1 to 5 of column 2.
    SelectRange(1, at.column() + 1, model_->rowCount(), at.column() + 1);
}

}  // namespace gridpad

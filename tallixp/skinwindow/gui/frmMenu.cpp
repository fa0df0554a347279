#include "tallixp/skinwindow/gui/frmMenu.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

#include "commonkit/lang/LanguageTable.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "tallixp/app/Global.h"
#include "tallixp/gui/MenuCaptions.h"
#include "tallixp/gui/QtFilter.h"
#include "tallixp/gui/QtInputBox.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/panel/PanelFile.h"
#include "tallixp/panel/PanelGlobals.h"
#include "tallixp/panel/PanelTexts.h"

namespace tallixp {

namespace {

struct MenuRow {
    const char* name;     // nullptr: a separator
    const char* caption;  // design caption (the language table replaces it)
    const char* shortcut;
};

const MenuRow kNumberMenu[] = {
    {"mnuOpen1", "&Открыть", "Ctrl+O"},
    {nullptr, "mnuN1", nullptr},
    {"mnuSavecalc1", "Загрузить сохраненное вычисление", nullptr},
    {"mnuManticeInput", "Ввести число в виде мантиссы", "Ctrl+M"},
    {"mnuRunScript", "Выполнить скрипт-функцию", "Shift+F5"},
    {nullptr, "mnuN2", nullptr},
    {"mnuMemList1", "Список чисел", nullptr},
    {"mnuNumProperties", "Свойства числа", "Ctrl+Q"},
    {"mnuPrint", "Печать", "Ctrl+P"},
    {nullptr, "mnuN3", nullptr},
    {"mnuExit1", "Выход", nullptr},
};
const MenuRow kEditMenu[] = {
    {"mnuCancel", "Отмена", "Ctrl+Z"},    {"mnuRedo", "Повторить", "Ctrl+Y"},
    {nullptr, "mnuE1", nullptr},          {"mnuCut1", "&Вырезать", "Ctrl+X"},
    {"mnuCopy1", "&Копировать", "Ctrl+C"}, {"mnuPaste1", "Вст&авить", "Ctrl+V"},
};
const MenuRow kComponentsMenu[] = {
    {"mnuMoreCalc1", "Вычисление над множеством чисел", "Ctrl+N"},
    {"mnuGraphicBuild1", "Построитель &графиков", "Ctrl+W"},
    {"mnuXResult1", "Решение уравнений", "Ctrl+E"},
    {"mnuDrobs1", "Вычисление дробей", "Ctrl+D"},
    {"mnuCalcS1", "Вычисления", "Ctrl+F"},
    {"mnuGridPad", "Редактор таблиц", nullptr},
    {"mnuCalcTarifs", "Калькулятор тарифов", nullptr},
    {"mnuFractals", "Построитель фракталов", nullptr},
    {"mnuIntegrals", "Нахождение определенного интеграла", nullptr},
    {"mnuDecNumConverter", "Преобразование десятичных чисел", nullptr},
    {"mnuXMLEditor", "Редактор XML-файлов", nullptr},
    {"mnuInspector", "Анализатор", nullptr},
    {nullptr, "mnuC1", nullptr},
    {"mnuRandomizer1", "Генератор чисел", nullptr},
    {"mnuGenSimpleNum", "Генератор простых чисел", nullptr},
};
const MenuRow kHelpMenu[] = {
    {"mnuCHM1", "Вы&зов справки", "F1"},
    {nullptr, "mnuH1", nullptr},
    {"mnuProgHistory", "История программы", nullptr},
    {"mnuReadMe", "Прочитать ReadMe", nullptr},
    {"mnuAbout1", "&О программе...", "Ctrl+F1"},
};

}  // namespace

frmMenu::frmMenu(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMenu"));
    setAttribute(Qt::WA_DontShowOnScreen);
    imgIcon = imagectl::MakePicture(traybadge::cTrayBadge::DefaultIcon().pixmap(16, 16));
    launcher_ = std::make_unique<QtLauncher>();
    InputBox = [this](const std::string& prompt, const std::string& title, const std::string& answer) {
        return QtInputBox(links_.window, prompt, title, answer);
    };
    OpenFileDialog = [this](const std::string& title, const std::string& filter, const std::string& folder) {
        return QFileDialog::getOpenFileName(links_.window, QString::fromStdString(title),
                                            QString::fromStdString(folder), QtFilter(filter))
            .toStdString();
    };
    BuildMenus();
}

frmMenu::~frmMenu() {
    // The themed menus let go of the popups before they go.
    MenuSystem(nullptr);
}

QAction* frmMenu::Add(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    const QString key = QString::fromLatin1(name);
    a->setObjectName(key);
    a->setEnabled(false);
    if (shortcut) {
        // Shown beside the item; the window's key handler acts on the keys.
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(a, &QAction::triggered, this, [this, key] {
        const auto h = handlers_.find(key);
        if (h != handlers_.end() && h->second) h->second();
    });
    if (!items_.count(key)) items_[key] = a;
    return a;
}

QMenu* frmMenu::AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : new QMenu(QString::fromUtf8(caption), this);
    const QString key = QString::fromLatin1(name);
    m->setObjectName(key);
    m->menuAction()->setObjectName(key);
    menus_[key] = m;
    items_[key] = m->menuAction();
    return m;
}

void frmMenu::BuildMenus() {
    mnuBar_ = new QMenuBar(this);
    mnuBar_->setObjectName(QStringLiteral("mnuBar"));
    mnuBar_->setNativeMenuBar(false);

    auto fill = [this](QMenu* menu, const std::string& prefix, const MenuRow* rows, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            QAction* a = nullptr;
            if (!rows[i].name) {
                a = menu->addSeparator();
                a->setObjectName(QString::fromLatin1(rows[i].caption));
            } else {
                a = Add(menu, rows[i].name, rows[i].caption, rows[i].shortcut);
            }
            captionKeys_[prefix + std::to_string(i)] = a;
        }
    };

    mnuMain_ = AddMenu(nullptr, "mnuMain", "Main");
    QMenu* number = AddMenu(mnuMain_, "mnuNumber1", "&Число");
    captionKeys_["0"] = number->menuAction();
    fill(number, "0,", kNumberMenu, std::size(kNumberMenu));
    // The exit item is the tenth of its menu by the caption keys; the tables of both windows
    // number it after the separator as well.
    captionKeys_["0,9"] = Item(QStringLiteral("mnuExit1"));
    QMenu* edit = AddMenu(mnuMain_, "mnuEdit1", "Пр&авка");
    captionKeys_["1"] = edit->menuAction();
    fill(edit, "1,", kEditMenu, std::size(kEditMenu));

    QMenu* view = AddMenu(mnuMain_, "mnuView1", "&Вид");
    captionKeys_["2"] = view->menuAction();
    mnuPanels_ = AddMenu(view, "mnuPanels", "Панели");
    captionKeys_["2,0"] = mnuPanels_->menuAction();
    captionKeys_["2,1"] = Add(view, "mnuMaxin", "Сократить/Развернуть");

    QMenu* servis = AddMenu(mnuMain_, "mnuServis1", "Сервис");
    captionKeys_["3"] = servis->menuAction();
    captionKeys_["3,0"] = Add(servis, "mnuColor1", "&Цвет");
    captionKeys_["3,1"] = Add(servis, "mnuSkins1", "Скины");
    captionKeys_["3,2"] = servis->addSeparator();
    captionKeys_["3,3"] = Add(servis, "mnuOptions1", "&Настройки", "Ctrl+T");
    captionKeys_["3,4"] = Add(servis, "mnuLanguages", "Languages");
    captionKeys_["3,5"] = Add(servis, "mnuEditScripts", "Редактировать список скриптов");
    mnuPlugins_ = AddMenu(servis, "mnuPlugins", "Плагины");
    captionKeys_["3,6"] = mnuPlugins_->menuAction();
    captionKeys_["3,6,0"] = Add(mnuPlugins_, "mnuPluginEdit", "Править список");
    mnuPlugins_->addSeparator()->setObjectName(QStringLiteral("mnuP1"));
    QMenu* components = AddMenu(servis, "mnuComponents", "Компоненты");
    captionKeys_["3,7"] = components->menuAction();
    fill(components, "3,7,", kComponentsMenu, std::size(kComponentsMenu));
    captionKeys_["3,8"] = servis->addSeparator();
    captionKeys_["3,9"] = Add(servis, "mnuHistories", "Истории вычислений...");
    captionKeys_["3,10"] = Add(servis, "mnuMemoryClear", "Очистить содержимое всех ячеек памяти", "Ctrl+B");
    captionKeys_["3,11"] = Add(servis, "mnuCurrUseSetClear", "Очистить настройки для текущего пользователя");

    QMenu* help = AddMenu(mnuMain_, "mnuHelp1", "&Помощь");
    captionKeys_["4"] = help->menuAction();
    fill(help, "4,", kHelpMenu, std::size(kHelpMenu));

    mnuMemNum1_ = AddMenu(nullptr, "mnuMemNum1", "MemNum");
    mnuMemLists_ = AddMenu(nullptr, "mnuMemLists", "MemLists");
    Add(mnuMemLists_, "mnuMemsAdd", "Добавить");
    Add(mnuMemLists_, "mnuMemsMinus", "Вычесть");
    Add(mnuMemLists_, "mnuMemsDel", "Удалить");
    Add(mnuMemLists_, "mnuMemsShow", "Показать");
    Add(mnuMemLists_, "mnuMemsComment", "Комметарий...");
    mnuBtnVarAdd_ = AddMenu(nullptr, "mnuBtnVarAdd", "BtnVarAdd");
    Add(mnuBtnVarAdd_, "mnuVarAddText", "Число  из текстового поля");
    Add(mnuBtnVarAdd_, "mnuVarAddTablo", "Число из табло");
    Add(mnuBtnVarAdd_, "mnuVarAddBuffer", "Число из буфера обмена");
    mnuVarAddMems_ = AddMenu(mnuBtnVarAdd_, "mnuVarAddMems", "Число из ячеек памяти");

    // The pop-ups on the form's bar, where the themed menus find their items; the memory
    // commands are no entry of the bar to the user.
    for (QMenu* m : {mnuMain_, mnuMemNum1_, mnuMemLists_, mnuBtnVarAdd_}) mnuBar_->addMenu(m);
    mnuMemLists_->menuAction()->setVisible(false);
    LoadMemoryItems(1, nullptr);
}

const std::vector<QString>& frmMenu::ItemNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        auto rows = [&out](const MenuRow* r, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                if (r[i].name) out.push_back(QString::fromLatin1(r[i].name));
        };
        for (const char* n : {"mnuMain", "mnuNumber1"}) out.push_back(QString::fromLatin1(n));
        rows(kNumberMenu, std::size(kNumberMenu));
        out.push_back(QStringLiteral("mnuEdit1"));
        rows(kEditMenu, std::size(kEditMenu));
        for (const char* n : {"mnuView1", "mnuPanels", "mnuMaxin", "mnuServis1", "mnuColor1", "mnuSkins1",
                              "mnuOptions1", "mnuLanguages", "mnuEditScripts", "mnuPlugins", "mnuPluginEdit",
                              "mnuComponents"})
            out.push_back(QString::fromLatin1(n));
        rows(kComponentsMenu, std::size(kComponentsMenu));
        for (const char* n : {"mnuHistories", "mnuMemoryClear", "mnuCurrUseSetClear", "mnuHelp1"})
            out.push_back(QString::fromLatin1(n));
        rows(kHelpMenu, std::size(kHelpMenu));
        for (const char* n : {"mnuMemNum1", "mnuMem", "mnuMemLists", "mnuMemsAdd", "mnuMemsMinus", "mnuMemsDel",
                              "mnuMemsShow", "mnuMemsComment", "mnuBtnVarAdd", "mnuVarAddText", "mnuVarAddTablo",
                              "mnuVarAddBuffer", "mnuVarAddMems", "mnuVarAddMemIndex"})
            out.push_back(QString::fromLatin1(n));
        return out;
    }();
    return names;
}

const std::array<const char*, 5>& frmMenu::WindowItems() {
    static const std::array<const char*, 5> names{"mnuCopy1", "mnuCut1", "mnuPaste1", "mnuMaxin", "mnuExit1"};
    return names;
}

QAction* frmMenu::Item(const QString& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* frmMenu::Popup(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void frmMenu::Handle(const QString& name, std::function<void()> handler) {
    QAction* a = Item(name);
    if (!a) return;
    a->setEnabled(static_cast<bool>(handler));
    handlers_[name] = std::move(handler);
}

void frmMenu::ApplyLanguage(const commonkit::LanguageTable& table) {
    auto& lang = const_cast<commonkit::LanguageTable&>(table);
    // Two no-break spaces after each top-level caption.
    ApplyMainMenuCaptions(*lang.MainMenu(), captionKeys_, QString(2, QChar(0xA0)));
    auto actions = [this](std::initializer_list<const char*> names) {
        std::vector<QAction*> out;
        for (const char* n : names) out.push_back(Item(QString::fromLatin1(n)));
        return out;
    };
    ApplyPopupCaptions(*lang.MenuMem(),
                       actions({"mnuMemsAdd", "mnuMemsMinus", "mnuMemsDel", "mnuMemsShow", "mnuMemsComment"}));
    ApplyPopupCaptions(*lang.MenuBtn(), actions({"mnuVarAddText", "mnuVarAddTablo", "mnuVarAddBuffer", "mnuVarAddMems"}));
}

namespace {

// An item of an item array: its name, its index and a handler of the index.
QAction* ArrayItem(QMenu* menu, const char* name, int index, const QString& caption, bool enabled,
                   std::function<void(int)> handler) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("Index", index);
    a->setEnabled(enabled);
    QObject::connect(a, &QAction::triggered, menu, [handler = std::move(handler), index] { handler(index); });
    return a;
}

}  // namespace

void frmMenu::LoadMemoryItems(int memCount, commonkit::LanguageTable* table) {
    for (QAction* a : mnuMem_) delete a;
    for (QAction* a : mnuVarAddMemIndex_) delete a;
    mnuMem_.clear();
    mnuVarAddMemIndex_.clear();
    const QString pattern = table ? QString::fromStdString(table->MainTexts()->Item(32)) : QStringLiteral("%");
    const bool attached = links_.panels != nullptr;
    const bool variables = attached && static_cast<bool>(links_.formulaText);
    for (int i = 0; i < std::max(1, memCount); ++i) {
        mnuMem_.push_back(ArrayItem(mnuMemNum1_, "mnuMem", i, QString::number(i + 1), attached,
                                    [this](int k) { mnuMem_Click(k); }));
        QString caption = pattern;
        caption.replace('%', QString::number(i + 1));
        mnuVarAddMemIndex_.push_back(ArrayItem(mnuVarAddMems_, "mnuVarAddMemIndex", i, caption, variables,
                                               [this](int k) { mnuVarAddMemIndex_Click(k); }));
    }
    items_[QStringLiteral("mnuMem")] = mnuMem_.front();
    items_[QStringLiteral("mnuVarAddMemIndex")] = mnuVarAddMemIndex_.front();
}

void frmMenu::LoadPanelsName() {
    for (QAction* a : mnuPanelsName_) delete a;
    mnuPanelsName_.clear();
    panelFiles_.clear();
    items_.erase(QStringLiteral("mnuPanelsName"));
    if (!links_.panels) return;
    const auto settings = links_.panels->Settings ? links_.panels->Settings : links_.g->RegistrySettings;
    if (!settings) return;
    PanelsSmall list;
    ScanPanelFolder(PanelFolder(*settings), list, *links_.panels);
    const auto names = list.Names();
    const auto captions = list.Captions();
    const auto files = list.FileNames();
    for (std::size_t k = 0; k < files->Count(); ++k) {
        const QString caption = QString::fromStdString(PanelCaptionText(
            links_.g ? links_.g->LanguageTable.get() : nullptr, names->Item(static_cast<long long>(k + 1)),
            captions->Item(static_cast<long long>(k + 1))));
        mnuPanelsName_.push_back(ArrayItem(mnuPanels_, "mnuPanelsName", static_cast<int>(k), caption,
                                           static_cast<bool>(links_.changePanel),
                                           [this](int i) { mnuPanelsName_Click(i); }));
        panelFiles_.push_back(files->Item(static_cast<long long>(k + 1)));
    }
    if (!mnuPanelsName_.empty()) items_[QStringLiteral("mnuPanelsName")] = mnuPanelsName_.front();
}

void frmMenu::LoadPluginsMenuList() {
    for (QAction* a : mnuPluginItem_) delete a;
    mnuPluginItem_.clear();
    items_.erase(QStringLiteral("mnuPluginItem"));
    if (!links_.g) return;
    for (std::size_t k = 0; k < links_.g->PluginCommands.Count(); ++k) {
        const QString caption = QString::fromStdString(links_.g->PluginTitles.Item(static_cast<long long>(k + 1)));
        mnuPluginItem_.push_back(ArrayItem(mnuPlugins_, "mnuPluginItem", static_cast<int>(k), caption, true,
                                           [this](int i) { mnuPluginItem_Click(i); }));
    }
    if (!mnuPluginItem_.empty()) items_[QStringLiteral("mnuPluginItem")] = mnuPluginItem_.front();
}

void frmMenu::Unload() {
    for (QMenu* m : {mnuMain_, mnuMemNum1_, mnuMemLists_, mnuBtnVarAdd_})
        if (m) m->hide();
    MenuSystem(nullptr);
}

}  // namespace tallixp

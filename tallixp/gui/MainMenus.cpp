/*
 * Holds the menu tables and turns the main one into Qt menus for one window. BuildMainMenus walks
 * the rows once, in order, with a stack of open menus: a Menu row pushes, its End row pops, and
 * items and separators go into the menu on top. The window's own MenuMaker callbacks create menus
 * and items, so captions and shortcuts are left to them; only separators are made and named here.
 * The actions end up in a map by caption key, through which they can be found later.
 */
#include "tallixp/gui/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <vector>

namespace tallixp {

namespace {

using K = MenuRowKind;

// The separators' keys are kept with the rest; captions pass separators over.
const MainMenuRow kMainMenu[] = {
    {K::Menu, "0", "mnuNumber", "mnuNumber1", "&Число"},
    {K::Item, "0,0", "mnuOpen", "mnuOpen1", "&Диспетчер чисел", "Ctrl+O", "&Открыть"},
    {K::Separator, "0,1", "mnuR1", "mnuN1"},
    {K::Item, "0,2", "mnuSaveCalc", "mnuSavecalc1", "&Загрузить сохраненное вычисление", nullptr,
     "Загрузить сохраненное вычисление"},
    {K::Item, "0,3", "mnuManticeInput", "mnuManticeInput", "Ввести число в виде мантиссы", "Ctrl+M"},
    // RULED: both windows show Ctrl+F5, the classic key, and answer it; the skinned menu showed
    // Shift+F5 and the skinned window answered F5.
    {K::Item, "0,4", "mnuRunScript", "mnuRunScript", "Выполнить скрипт-функцию", "Ctrl+F5"},
    {K::Separator, "0,5", "mnuRL1", "mnuN2"},
    {K::Item, "0,6", "mnuMemList", "mnuMemList1", "Список чисел"},
    {K::Item, "0,7", "mnuNumProperties", "mnuNumProperties", "Свойства числа", "Ctrl+Q"},
    {K::Item, "0,8", "mnuPrint", "mnuPrint", "Печать", "Ctrl+P"},
    {K::Separator, "0,9", "mnuR3", "mnuN3"},
    {K::Item, "0,10", "mnuExit", "mnuExit1", "В&ыход", nullptr, "Выход"},
    {K::End, nullptr, nullptr, nullptr},

    {K::Menu, "1", "mnuEdit", "mnuEdit1", "Пр&авка"},
    {K::Item, "1,0", "mnuCancel", "mnuCancel", "Отмена", "Ctrl+Z"},
    {K::Item, "1,1", "mnuRedo", "mnuRedo", "Повторить", "Ctrl+Y"},
    {K::Separator, "1,2", "mnuR5", "mnuE1"},
    {K::Item, "1,3", "mnuCut", "mnuCut1", "&Вырезать", "Ctrl+X"},
    {K::Item, "1,4", "mnuCopy", "mnuCopy1", "&Копировать", "Ctrl+C"},
    {K::Item, "1,5", "mnuPaste", "mnuPaste1", "Вст&авить", "Ctrl+V"},
    {K::End, nullptr, nullptr, nullptr},

    {K::Menu, "2", "mnuView", "mnuView1", "&Вид"},
    {K::Menu, "2,0", "mnuPanels", "mnuPanels", "Панели"},
    {K::End, nullptr, nullptr, nullptr},
    // RULED: both windows show F3 and Ctrl+L and answer them; the skinned menu showed neither.
    {K::Item, "2,1", "mnuMaxin", "mnuMaxin", "Сократить/Развернуть", "F3"},
    {K::End, nullptr, nullptr, nullptr},

    {K::Menu, "3", "mnuServis", "mnuServis1", "&Сервис", nullptr, "Сервис"},
    {K::Item, "3,0", "mnuColor", "mnuColor1", "&Цвет"},
    {K::Item, "3,1", "mnuSkins", "mnuSkins1", "Скины"},
    {K::Separator, "3,2", "mnuRX", nullptr},
    {K::Item, "3,3", "mnuOptions", "mnuOptions1", "&Настройки", "Ctrl+T"},
    {K::Item, "3,4", "mnuLanguages", "mnuLanguages", "Languages", "Ctrl+L"},
    {K::Item, "3,5", "mnuEditScripts", "mnuEditScripts", "Редактировать список скриптов"},
    {K::Menu, "3,6", "mnuPlugins", "mnuPlugins", "Плагины"},
    {K::Item, "3,6,0", "mnuPluginsEdit", "mnuPluginEdit", "Править список"},
    {K::Separator, nullptr, "mnuR8", "mnuP1"},
    {K::End, nullptr, nullptr, nullptr},
    {K::Menu, "3,7", "mnuComponents", "mnuComponents", "Компоненты"},
    {K::Item, "3,7,0", "mnuMoreCalc", "mnuMoreCalc1", "Вычисление над множеством чисел", "Ctrl+N"},
    {K::Item, "3,7,1", "mnuGraphicBuild", "mnuGraphicBuild1", "Построитель &графиков", "Ctrl+W"},
    {K::Item, "3,7,2", "mnuXResult", "mnuXResult1", "Решение уравнений", "Ctrl+E"},
    {K::Item, "3,7,3", "mnuDrobs", "mnuDrobs1", "Вычисление дробей", "Ctrl+D"},
    {K::Item, "3,7,4", "mnuCalcS", "mnuCalcS1", "Вычисления", "Ctrl+F"},
    {K::Item, "3,7,5", "mnuGridPad", "mnuGridPad", "Редактор таблиц"},
    {K::Item, "3,7,6", "mnuCalcTarifs", "mnuCalcTarifs", "Калькулятор тарифов"},
    {K::Item, "3,7,7", "mnuFractals", "mnuFractals", "Построитель фракталов"},
    {K::Item, "3,7,8", "mnuIntegrals", "mnuIntegrals", "Нахождение определенного интеграла"},
    {K::Item, "3,7,9", "mnuDecNumConverter", "mnuDecNumConverter", "Преобразование десятичных чисел"},
    {K::Item, "3,7,10", "mnuXMLEditor", "mnuXMLEditor", "Редактор XML-файлов"},
    {K::Item, "3,7,11", "mnuInspector", "mnuInspector", "Анализатор"},
    {K::Separator, "3,7,12", "mnuSR1", "mnuC1"},
    {K::Item, "3,7,13", "mnuRandomizer", "mnuRandomizer1", "Генератор чисел"},
    {K::Item, "3,7,14", "mnuGenSimpleNum", "mnuGenSimpleNum", "Генератор простых чисел"},
    {K::End, nullptr, nullptr, nullptr},
    {K::Separator, "3,8", "mnuR4", nullptr},
    {K::Item, "3,9", "mnuHistories", "mnuHistories", "Истории вычислений..."},
    {K::Item, "3,10", "mnuMemoryClear", "mnuMemoryClear", "Очистить содержимое всех ячеек памяти", "Ctrl+B"},
    {K::Item, "3,11", "mnuCurrUserSetClear", "mnuCurrUseSetClear", "Очистить настройки для текущего пользователя"},
    {K::End, nullptr, nullptr, nullptr},

    {K::Menu, "4", "mnuHelp", "mnuHelp1", "&Помощь"},
    {K::Item, "4,0", "mnuCHM", "mnuCHM1", "Вы&зов справки", "F1"},
    {K::Separator, "4,1", nullptr, "mnuH1", nullptr, nullptr, nullptr, nullptr, kSkinnedMenus},
    {K::Item, "4,2", "mnuProgHistory", "mnuProgHistory", "История программы"},
    {K::Item, "4,3", "mnuReadMe", "mnuReadMe", "Прочитать ReadMe"},
    {K::Item, "4,4", "mnuAbout", "mnuAbout1", "&О программе...", "Ctrl+F1"},
    {K::End, nullptr, nullptr, nullptr},
};

// A flat list without keys, Menu rows or End rows; BuildMainMenus does not read it. The last row's
// seventh value is the skinned window's own caption, which Caption returns for that window only.
const MainMenuRow kMemListsMenu[] = {
    {K::Item, nullptr, "mnuMemsAdd", "mnuMemsAdd", "Добавить"},
    {K::Item, nullptr, "mnuMemsMinus", "mnuMemsMinus", "Вычесть"},
    {K::Item, nullptr, "mnuMemsDel", "mnuMemsDel", "Удалить"},
    {K::Item, nullptr, "mnuMemsShow", "mnuMemsShow", "Показать"},
    {K::Item, nullptr, "mnuMemsComment", "mnuMemsComment", "Комментарий...", nullptr, "Комметарий..."},
};

// Flat like the list above, with the same names and captions for both windows.
const MainMenuRow kVarAddMenu[] = {
    {K::Item, nullptr, "mnuVarAddText", "mnuVarAddText", "Число  из текстового поля"},
    {K::Item, nullptr, "mnuVarAddTablo", "mnuVarAddTablo", "Число из табло"},
    {K::Item, nullptr, "mnuVarAddBuffer", "mnuVarAddBuffer", "Число из буфера обмена"},
};

}  // namespace

// The spans point at static tables, so they stay valid for the whole run of the program.
std::span<const MainMenuRow> MainMenuRows() { return kMainMenu; }
std::span<const MainMenuRow> MemListsMenuRows() { return kMemListsMenu; }
std::span<const MainMenuRow> VarAddMenuRows() { return kVarAddMenu; }

// Pass a single window, not kBothMenus: Name would take that for the skinned window. The map is
// added to and not cleared, so building a second window into the same map replaces the entries of
// equal keys.
void BuildMainMenus(MenuWindows window, QMenu* root, const MenuMaker& make,
                    std::map<std::string, QAction*>& captionKeys) {
    // The last element is the menu being filled. At the row "3,6,0" the stack holds root,
    // mnuServis and mnuPlugins; the End row after that submenu brings mnuServis back on top. With
    // a null root, a null parent tells the maker that the menu belongs to the bar.
    std::vector<QMenu*> open{root};
    for (const MainMenuRow& row : MainMenuRows()) {
        // The windows are bits: the separator "4,1" has kSkinnedMenus (2), and 2 & 1 is 0, so the
        // classic window skips it and gets no entry for that key. A Menu row limited to one window
        // needs its End row limited the same way, or the stack loses its balance.
        if (!(row.windows & window)) continue;
        QAction* a = nullptr;
        switch (row.kind) {
        case MenuRowKind::Menu: {
            // The maker must return a real menu, since its action is read at once and the rows
            // that follow are put into it.
            QMenu* m = make.menu(open.back(), row);
            open.push_back(m);
            // A menu's caption belongs to its action, so keeping that lets menus and items be
            // renamed alike.
            a = m->menuAction();
            break;
        }
        case MenuRowKind::Item:
            a = make.item(open.back(), row);
            break;
        case MenuRowKind::Separator:
            // Called on the open menu itself, so a separator row must lie between a Menu row and
            // its End; directly below a null root there is nothing to add it to.
            a = open.back()->addSeparator();
            // A null name leaves the separator without an object name, as with "3,2" and "3,8" in
            // the skinned window.
            if (const char* name = row.Name(window)) a->setObjectName(QString::fromLatin1(name));
            break;
        case MenuRowKind::End:
            // Each End undoes exactly one Menu row. One too many would take root off, and the next
            // back() would read an empty vector.
            open.pop_back();
            break;
        }
        // End rows leave the action null, and the separator mnuR8 has no key, so neither is
        // recorded. The map only points to the actions; it does not own them.
        if (a && row.key) captionKeys[row.key] = a;
    }
}

}  // namespace tallixp

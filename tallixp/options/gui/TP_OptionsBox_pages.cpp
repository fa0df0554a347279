// The pages of the options control and their controls, with their design texts.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/imagectl/gui/QtBridge.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/options/gui/OptionsPictures.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/UpDownButtons.h"

namespace tallixp {

using imagectl::XPFrame;

namespace {

// The captions are Cyrillic literals read as UTF-8, so the source must stay in that encoding or
// they turn into garbage.
QString U(const char* text) { return QString::fromUtf8(text); }

// The behaviour code finds controls by these object names, so renaming one here means renaming it
// there too; the compiler will not notice a mismatch. Handing the widget back with its own type
// lets creation and naming stand in one expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The top margin keeps the content below the frame's caption: 22 for pages with their larger bold
// title, 14 for groups, 6 for a plain frame without caption.
void Frame(QLayout* layout, int top = 14) {
    layout->setContentsMargins(8, top, 8, 6);
    layout->setSpacing(4);
}

// A row: the widgets side by side, the first one stretching.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretchFirst = true) {
    // The layout has no parent yet; the caller must pass it to addLayout, which takes it over. The
    // widgets already belong to the page or group they were created with.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    bool first = true;
    for (QWidget* w : widgets) {
        // Spare width goes to the first widget alone: in a row of path box and button, the box
        // grows and the button keeps its natural width.
        row->addWidget(w, first && stretchFirst ? 1 : 0);
        first = false;
    }
    return row;
}

}  // namespace

// Makes an empty page and registers it in pages_ under its object name. That name must be unique,
// since a second page with it would replace the first entry, and it must match the table in
// tvwOptions_NodeClick.
XPFrame* TP_OptionsBox::AddPage(const char* name, const char* caption) {
    auto* page = new XPFrame(this);
    page->setObjectName(QString::fromLatin1(name));
    page->Caption(U(caption));
    page->BorderStyle(XPFrame::Solid);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    page->Core().Font(imagectl::ToFontSpec(font));
    // The title colour is worked out once from the background known now, so backColor_ has to be
    // set before the pages are built.
    page->ForeColor(PageTitleColor(backColor_));
    // Pages start hidden, so they do not all show on top of each other before one is chosen.
    page->hide();
    pages_[name] = page;
    return page;
}

XPFrame* TP_OptionsBox::AddGroup(QWidget* parent, const char* name, const char* caption) {
    auto* frame = Named(new XPFrame(parent), name);
    frame->Caption(U(caption));
    // The group takes a snapshot of the control's font at build time, in contrast to the fixed
    // title font of a page.
    frame->Core().Font(imagectl::ToFontSpec(font()));
    return frame;
}

QLabel* TP_OptionsBox::AddLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = Named(new QLabel(U(text), parent), name);
    // Wrapping is the default because many captions are whole sentences. Callers switch it off
    // where a label must stay on one line.
    label->setWordWrap(true);
    return label;
}

QCheckBox* TP_OptionsBox::AddCheck(QWidget* parent, const char* name, const char* text) {
    return Named(new QCheckBox(U(text), parent), name);
}

QLineEdit* TP_OptionsBox::AddText(QWidget* parent, const char* name, const char* text) {
    return Named(new QLineEdit(U(text), parent), name);
}

QPushButton* TP_OptionsBox::AddButton(QWidget* parent, const char* name, const char* text) {
    auto* button = Named(new QPushButton(U(text), parent), name);
    // Enter belongs to the host's default button.
    button->setAutoDefault(false);
    return button;
}

QComboBox* TP_OptionsBox::AddList(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* list = Named(new QComboBox(parent), name);
    // An entry's position is its index, so a new entry put in the middle of a list shifts the
    // meaning of the indices after it.
    for (const char* e : entries) list->addItem(U(e));
    return list;
}

// Joins four parts under the text box's name: the model with range and value, the binding that
// applies the rule, the line edit and the arrow buttons. The caller only places txt and ud in its
// layout; Wire later adds the signals for each box in numberBoxes_.
TP_OptionsBox::NumberBox& TP_OptionsBox::AddNumberBox(QWidget* parent, const char* txtName, const char* udName,
                                                      std::int32_t min, std::int32_t max, std::int32_t value,
                                                      NumberBoxRule rule) {
    NumberBox& box = numberBoxes_[txtName];
    // The model must exist first, since the binding and the buttons are both built on a reference
    // to it. For the same reason it must not be swapped for a new one later.
    box.model = std::make_unique<UpDownModel>(min, max, value);
    box.binding = std::make_unique<NumberBoxBinding>(*box.model, rule);
    box.txt = AddText(parent, txtName);
    box.txt->setFixedWidth(90);
    box.ud = new UpDownButtons(*box.model, parent);
    box.ud->setObjectName(QString::fromLatin1(udName));
    box.txt->setText(QString::number(value));
    // The edit's textChanged is not connected until Wire runs, so the binding has to be told the
    // first text by hand.
    box.binding->TextChanged(std::to_string(value));
    QLineEdit* txt = box.txt;
    box.binding->ShowText = [txt](const std::string& text) {
        // Without the blocker, setText would fire textChanged, and the handler from Wire would
        // feed the binding's own output back to it as if the user had typed it.
        const QSignalBlocker block(txt);
        txt->setText(QString::fromStdString(text));
    };
    return box;
}

void TP_OptionsBox::BuildControls() {
    tvwOptions_ = new QTreeWidget(this);
    tvwOptions_->setObjectName(QStringLiteral("tvwOptions"));
    tvwOptions_->setHeaderHidden(true);
    tvwOptions_->setIconSize(QSize(16, 16));
    tvwOptions_->setRootIsDecorated(true);
    // The order is fixed: Wire looks up controls and number boxes that BuildPages creates.
    BuildPages();
    Wire();
}

// Builds the nine pages, one block each, so short layout names can be reused. Widgets get their
// parent on creation and layouts only place them, which is why disabling a group frame also
// disables what stands in it.
void TP_OptionsBox::BuildPages() {
    // Page 1: general.
    {
        XPFrame* page = AddPage("frxDefault", "Общие");
        auto* v = new QVBoxLayout(page);
        Frame(v, 22);
        XPFrame* fraMemList = AddGroup(page, "fraMemList", " Числа списка чисел хранятся в файле ");
        auto* m = new QVBoxLayout(fraMemList);
        Frame(m);
        // The path box comes first and so takes the spare width; cmdMemList fills it through
        // ChoosePathInto.
        m->addLayout(Row({AddText(fraMemList, "txtMemList"), AddButton(fraMemList, "cmdMemList", "Обзор")}));
        m->addWidget(AddCheck(fraMemList, "chkMemListUpdate", "Обновлять файл списка чисел при изменении сразу же"));
        v->addWidget(fraMemList);
        XPFrame* fraNumType = AddGroup(page, "fraNumType", " Тип числа ");
        auto* n = new QVBoxLayout(fraNumType);
        Frame(n);
        // Index 0 is the ordinary number type, 1 the exact decimal and 2 the exact base-256 one.
        n->addWidget(AddList(fraNumType, "cboNumType",
                             {"Обычный", "Точный десятичный", "Точный 256-ричный"}));
        v->addWidget(fraNumType);
        XPFrame* fraInterface = AddGroup(page, "fraInterface", " Настройки интерфейса ");
        auto* i = new QVBoxLayout(fraInterface);
        Frame(i);
        // Has to follow Frame, which sets the spacing to 4 and would undo the tighter value.
        i->setSpacing(2);
        i->addWidget(AddCheck(fraInterface, "chkMenuXP", "Плоские меню"));
        i->addWidget(AddCheck(fraInterface, "chkMinTray", "Сворачивать в область уведомлений"));
        i->addWidget(AddCheck(fraInterface, "chkQuickSkin", "Использовать больше памяти для ускорения работы скинов"));
        i->addWidget(AddCheck(fraInterface, "chkPageOrient", "Верхнее положение вкладок в главном окне"));
        i->addWidget(AddCheck(fraInterface, "chkCalcFormula", "Повторять функции вычислений в главной строке формул"));
        v->addWidget(fraInterface);
        // The stretch swallows the height left over, so the groups stay together at the top of the
        // page.
        v->addStretch(1);
    }
    // Page 2: precision.
    {
        XPFrame* page = AddPage("frxExact", "Точность ");
        auto* grid = new QGridLayout(page);
        Frame(grid, 22);
        int row = 0;
        // Parent and layout are parameters because the same row is used on the page's own grid and
        // on the grid inside fraDelMore. Columns are label, text box, arrows; the range is 0 to
        // 99999 with the Plain rule.
        auto numberRow = [&](QWidget* parent, QGridLayout* layout, int r, const char* label, const char* text,
                             const char* txt, const char* ud, std::int32_t value) {
            layout->addWidget(AddLabel(parent, label, text), r, 0);
            NumberBox& box = AddNumberBox(parent, txt, ud, 0, 99999, value, NumberBoxRule::Plain);
            layout->addWidget(box.txt, r, 1);
            layout->addWidget(box.ud, r, 2);
        };
        numberRow(page, grid, row++, "lblDev", " Количество цифр, в дробной части после деления :", "txtDev", "udDev", 12);
        numberRow(page, grid, row++, "lblRadical", "Количество цифр, в дробной части, после извлечения корня :",
                  "txtRadical", "udRadical", 12);
        numberRow(page, grid, row++, "lblLog",
                  "Количество цифр в дробной части после логарифмирования (обычного и истинного логарифма):", "txtLog",
                  "udLog", 4);
        // A plain QFrame is enough for a border without caption, hence also the small top margin
        // below.
        auto* fraDelMore = new QFrame(page);
        fraDelMore->setObjectName(QStringLiteral("fraDelMore"));
        fraDelMore->setFrameShape(QFrame::StyledPanel);
        auto* d = new QGridLayout(fraDelMore);
        Frame(d, 6);
        // The switch for the two rows under it, across all three columns. ApplyDelMoreState
        // enables or disables their labels, boxes and arrows.
        d->addWidget(AddCheck(fraDelMore, "chkDelMore", "Оставлять в дробной части только обозначенное количество цифр."),
                     0, 0, 1, 3);
        numberRow(fraDelMore, d, 1, "lblDelMoreMuch", "Для умножения:", "txtDelMoreMuch", "udDelMoreMuch", 20);
        numberRow(fraDelMore, d, 2, "lblDelMoreStep", "Для возведения в степень:", "txtDelMoreStep", "udDelMoreStep", 20);
        grid->addWidget(fraDelMore, row++, 0, 1, 3);
        grid->setColumnStretch(0, 1);
        // Three number rows used 0 to 2 and the frame took 3, so row is now 4: an empty row that
        // takes the remaining height and keeps the others from spreading.
        grid->setRowStretch(row, 1);
    }
    // Page 3: values of e and pi.
    {
        XPFrame* page = AddPage("frxValues", "Значения");
        auto* grid = new QGridLayout(page);
        Frame(grid, 22);
        grid->addWidget(AddLabel(page, "lblExpn", "Количество символов, после запятой в основании истинного логарифма:"), 0, 0);
        // At least 2 and at most 100 digits, starting at 2. A change of this model makes
        // ShowExpnDigits fill the preview below; the preview itself starts empty.
        NumberBox& expn = AddNumberBox(page, "txtExpn", "udExpn", 2, 100, 2, NumberBoxRule::DigitCount);
        grid->addWidget(expn.txt, 0, 1);
        grid->addWidget(expn.ud, 0, 2);
        XPFrame* fraNumExpn = AddGroup(page, "fraNumExpn", " Значение основания истинного логарифма: ");
        auto* e = new QVBoxLayout(fraNumExpn);
        Frame(e);
        auto* txtNumExpn = new QTextEdit(fraNumExpn);
        txtNumExpn->setObjectName(QStringLiteral("txtNumExpn"));
        txtNumExpn->setReadOnly(true);
        // The bar is shown permanently, so the text width stays the same and lines do not break
        // anew once the digits outgrow the fixed height of 44.
        txtNumExpn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtNumExpn->setFixedHeight(44);
        e->addWidget(txtNumExpn);
        grid->addWidget(fraNumExpn, 1, 0, 1, 3);
        grid->addWidget(AddLabel(page, "lblPi", "Количество символов, после запятой в числе pi:"), 2, 0);
        // Same range as for e but starting at 6; its model drives ShowPiDigits.
        NumberBox& pi = AddNumberBox(page, "txtPi", "udPi", 2, 100, 6, NumberBoxRule::DigitCount);
        grid->addWidget(pi.txt, 2, 1);
        grid->addWidget(pi.ud, 2, 2);
        XPFrame* fraPi = AddGroup(page, "fraPi", " Значение числа pi: ");
        auto* p = new QHBoxLayout(fraPi);
        Frame(p);
        QLabel* lblPiName = AddLabel(fraPi, "lblPiName", "p");
        lblPiName->setWordWrap(false);
        auto* txtPiNum = new QTextEdit(fraPi);
        txtPiNum->setObjectName(QStringLiteral("txtPiNum"));
        txtPiNum->setReadOnly(true);
        txtPiNum->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtPiNum->setFixedHeight(44);
        p->addWidget(lblPiName);
        p->addWidget(txtPiNum, 1);
        grid->addWidget(fraPi, 3, 0, 1, 3);
        // Chooses where the digits come from, files or the built-in constants, for both values on
        // this page; see chkValuesInFiles_Click.
        grid->addWidget(AddCheck(page, "chkValuesInFiles", "Загружать значения из файлов"), 4, 0, 1, 3);
        grid->setColumnStretch(0, 1);
        // Rows 0 to 4 are filled, so the empty row 5 takes the spare height.
        grid->setRowStretch(5, 1);
    }
    // Page 4: advanced.
    {
        XPFrame* page = AddPage("frxAdvanced", "Дополнительно");
        auto* v = new QVBoxLayout(page);
        Frame(v, 22);
        XPFrame* fraSimpleNum = AddGroup(page, "fraSimpleNum", " Простые числа хранятся в файле ");
        auto* s = new QVBoxLayout(fraSimpleNum);
        Frame(s);
        // The button is handled by cmdSimpleNumBrowse_Click, which stores the chosen path in the
        // registry as well as in this box.
        s->addLayout(Row({AddText(fraSimpleNum, "txtSimpleNum"), AddButton(fraSimpleNum, "cmdSimpleNumBrowse", "Обзор")}));
        v->addWidget(fraSimpleNum);
        v->addWidget(AddCheck(page, "chkIsHistoryWrite", "Записывать историю выполнения программы"));
        v->addWidget(AddCheck(page, "chkIsShowMove", "Показывать окна со скинами при перемещении"));
        QCheckBox* saver = AddCheck(
            page, "chkScreenSaverNoExist",
            "Отключать хранитель экрана на время вычисления");
        v->addWidget(saver);
        v->addWidget(AddCheck(page, "chkCalcSave", "Сохранять отчёт о вычислении в файл"));
        v->addWidget(AddCheck(page, "chkStartLog", "Записывать отчёт о запуске программы"));
        QLabel* lblTablo = AddLabel(page, "lblTablo", "Размер табло:");
        // The label is first in its row and gets the spare width. Right alignment keeps its text
        // next to the box instead of at the far left edge.
        lblTablo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* txtTablo = AddText(page, "txtTablo", "65");
        txtTablo->setFixedWidth(90);
        v->addLayout(Row({lblTablo, txtTablo}));
        v->addStretch(1);
    }
    // Page 5: trigonometry.
    {
        XPFrame* page = AddPage("frxTrigonometry", "Тригонометрия");
        auto* v = new QVBoxLayout(page);
        Frame(v, 22);
        XPFrame* units = AddGroup(page, "fraTrigonometryUnits", " Единица измерения угла ");
        auto* u = new QVBoxLayout(units);
        Frame(u);
        // Index 0 is degrees, 1 radians.
        u->addWidget(AddList(units, "cboTrigonometryUnits", {"Градусы", "Радианы"}));
        v->addWidget(units);
        XPFrame* area = AddGroup(page, "fraAreaFunc", " Единица угла результатов ареа-функций ");
        auto* a = new QVBoxLayout(area);
        Frame(a);
        // A list of its own, separate from the angle unit above: 0 and 1 mean the same there,
        // while 2, units of pi, exists only here.
        a->addWidget(AddList(area, "cboAreaFunc", {"Градус", "Радиан", "В единицах pi"}));
        v->addWidget(area);
        v->addWidget(AddCheck(page, "chkTrigonomExact", "Использовать точное вычисление тригонометрических функций"));
        QLineEdit* txt = AddText(page, "txtTrigonomExact");
        txt->setFixedWidth(90);
        // This field does not come from AddNumberBox: its model is a member with the range 1 to
        // 30000, and it is not in numberBoxes_. The loop in Wire therefore skips it, and its text
        // has a separate handler there that applies FixPrecisionText.
        trigonomExactModel_ = std::make_unique<UpDownModel>(1, 30000, 1);
        auto* ud = new UpDownButtons(*trigonomExactModel_, page);
        ud->setObjectName(QStringLiteral("udTrigonomExact"));
        v->addLayout(Row({AddLabel(page, "lblTrigonomExact", "Точность вычисления:"), txt, ud}));
        v->addStretch(1);
    }
    // Page 6: execution speed.
    {
        XPFrame* page = AddPage("frxOptimization", "Быстродействие");
        auto* grid = new QGridLayout(page);
        Frame(grid, 22);
        grid->setVerticalSpacing(3);
        // Spans two columns, because this row has no button; the next row needs column 1 for
        // cmdMultiUpdate.
        grid->addWidget(AddLabel(page, "lblOptimizationSum", "Укажите индекс оптимизации (обновления) для функции суммирования"),
                        0, 0, 1, 2);
        NumberBox& sum = AddNumberBox(page, "txtOptimizationSum", "udOptimizationSum", 100, 10000, 100,
                                      NumberBoxRule::ClampToMax);
        grid->addWidget(sum.txt, 0, 2);
        grid->addWidget(sum.ud, 0, 3);
        grid->addWidget(AddLabel(page, "lblOptimizationMulti", "Укажите индекс оптимизации (обновления) для функции умножения"),
                        1, 0);
        grid->addWidget(AddButton(page, "cmdMultiUpdate", "Наилучший"), 1, 1);
        // The lower limit is 1 and not 100 as for the sum, so a small measured result from
        // cmdMultiUpdate_Click still lies within the range.
        NumberBox& multi = AddNumberBox(page, "txtOptimizationMulti", "udOptimizationMulti", 1, 10000, 100,
                                        NumberBoxRule::ClampToMax);
        grid->addWidget(multi.txt, 1, 2);
        grid->addWidget(multi.ud, 1, 3);
        auto* fsb = new QScrollBar(Qt::Horizontal, page);
        fsb->setObjectName(QStringLiteral("fsbProcessor"));
        // The range must be set before the value: a new scroll bar ends at 99, and setValue(100)
        // would be cut to that.
        fsb->setRange(0, 100);
        fsb->setSingleStep(1);
        fsb->setPageStep(10);
        fsb->setValue(100);
        // Written by hand to match the bar's value, because the handler that updates this label is
        // connected only later, in Wire.
        QLabel* procents = AddLabel(page, "lblProcents", "100%");
        procents->setWordWrap(false);
        QFont big(QStringLiteral("MS Sans Serif"));
        big.setPointSizeF(13.5);
        procents->setFont(big);
        QLabel* lblProcessor = AddLabel(page, "lblProcessor", "Использование процессора:");
        lblProcessor->setWordWrap(false);
        auto* processor = new QHBoxLayout;
        processor->addWidget(lblProcessor);
        processor->addWidget(fsb, 1);
        processor->addWidget(procents);
        grid->addLayout(processor, 2, 0, 1, 4);
        grid->addWidget(AddCheck(page, "chkUseCache", "Использовать кэш"), 3, 0);
        QLabel* lblCacheSize = AddLabel(page, "lblCacheSize", "Размер кэша:");
        lblCacheSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lblCacheSize, 3, 1);
        // The minimum of 2 is also the threshold in CheckCacheFiles: when fewer than 2 are
        // available, the cache is switched off instead of being made smaller.
        NumberBox& cache = AddNumberBox(page, "txtCacheSize", "udCacheSize", 2, 8, 2, NumberBoxRule::ClampToMax);
        grid->addWidget(cache.txt, 3, 2);
        grid->addWidget(cache.ud, 3, 3);
        QCheckBox* convert = AddCheck(page, "chkConvertCache", "Преобразовывать кэш-данные при старте программы");
        auto* indented = new QHBoxLayout;
        // The indent shows that the conversion depends on chkUseCache, which ApplyCacheState
        // enforces by enabling the box along with it.
        indented->addSpacing(18);
        indented->addWidget(convert, 1);
        grid->addLayout(indented, 4, 0, 1, 4);
        grid->addWidget(AddCheck(page, "chkQuickRadical", "Использовать ускоренный алгоритм извлечения математического корня"),
                        5, 0, 1, 4);
        grid->setColumnStretch(0, 1);
        grid->setRowStretch(6, 1);
    }
    // Page 7: fonts.
    {
        XPFrame* page = AddPage("frxFont", "Шрифты");
        auto* grid = new QGridLayout(page);
        Frame(grid, 22);
        // Each entry takes two grid rows, caption and button in r and the sample in r + 1. The
        // calls therefore use 0 and 2, and row 4 is the first free one for the stretch.
        auto fontRow = [&](int r, const char* label, const char* text, const char* button, const char* sample) {
            grid->addWidget(AddLabel(page, label, text), r, 0);
            grid->addWidget(AddButton(page, button, "Шрифт"), r, 1);
            // Placeholder text until ShowFontSample writes the real name and size and draws the
            // label in that very font.
            QLabel* id = AddLabel(page, sample, "FontName size");
            id->setFrameShape(QFrame::Panel);
            id->setFrameShadow(QFrame::Sunken);
            id->setWordWrap(false);
            // Gives the sample some height in advance, so that the page does not jump for every
            // slightly larger font; bigger ones can still grow it.
            id->setMinimumHeight(34);
            grid->addWidget(id, r + 1, 0, 1, 2);
        };
        fontRow(0, "lblFontSplash", "Предварительное окно загрузки", "cmdFontSplash", "lblFontSplashID");
        fontRow(2, "lblNumInfoFont", "Текстовое поле информации о числе", "cmdNumInfoFont", "lblNumInfoFontID");
        grid->setColumnStretch(0, 1);
        grid->setRowStretch(4, 1);
    }
    // Page 8: effects.
    {
        XPFrame* page = AddPage("frxEffects", "Эффекты");
        auto* v = new QVBoxLayout(page);
        Frame(v, 22);
        v->setSpacing(2);
        // Stands on the page and outside both groups on purpose: ApplyEffectsState disables those
        // groups, and a switch inside them would be disabled too and could not be turned on again.
        v->addWidget(AddCheck(page, "chkEffects", "Использовать эффекты"));
        XPFrame* graphic = AddGroup(page, "fraGraphic", " Графические эффекты ");
        auto* gr = new QHBoxLayout(graphic);
        Frame(gr);
        QLabel* close = AddLabel(graphic, "lblGraphicClose", "Эффект закрытия программы:");
        close->setWordWrap(false);
        gr->addWidget(close);
        // Index 0 means no effect, 1 to 3 are button, icon and fading, 4 to 7 the four sides, 8 to
        // 11 the four corners.
        QComboBox* effects = AddList(graphic, "cboCloseEffect",
                              {"Нет", "Сокращение до кнопки закрытия", "Сокращение до иконки", "Исчезновение",
                               "Сокращение влево", "Сокращение вправо", "Сокращение вверх", "Сокращение вниз",
                               "Сокращение к левому верхнему краю", "Сокращение к правому верхнему краю",
                               "Сокращение к левому нижнему краю", "Сокращение к правому нижнему краю"});
        // The list opens as wide as its entries; closed, it takes the room the label leaves.
        effects->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The closed box asks for room for 12 characters rather than for its longest entry, which
        // would widen the whole page.
        effects->setMinimumContentsLength(12);
        gr->addWidget(effects, 1);
        v->addWidget(graphic);
        XPFrame* sounds = AddGroup(page, "fraSoundEffects", " Звуковые эффекты ");
        auto* s = new QVBoxLayout(sounds);
        Frame(s);
        s->setSpacing(2);
        s->addWidget(AddLabel(sounds, "lblCloseEffectSound", "Звуковой эффект при закрытии программы: выберите файл"));
        // The test button plays whatever path the box holds at that moment, so a path typed by
        // hand can be tried as well as a chosen one.
        s->addLayout(Row({AddText(sounds, "txtCloseEffectSound"), AddButton(sounds, "cmdCloseEffectSoundTest", "Тест"),
                          AddButton(sounds, "cmdCloseEffectSound", "Обзор")}));
        s->addWidget(AddLabel(sounds, "lblCalcFinishSound", "Звуковой эффект при завершении вычисления: выберите файл"));
        s->addLayout(Row({AddText(sounds, "txtCalcFinishSound"), AddButton(sounds, "cmdCalcFinishSoundTest", "Тест"),
                          AddButton(sounds, "cmdCalcFinishSound", "Обзор")}));
        // A second switch below chkEffects: it governs the path and browse button in the next row,
        // but only while effects are on.
        s->addWidget(AddCheck(sounds, "chkKeysScheme", "Звуковая схема нажатия клавиш:"));
        s->addLayout(Row({AddText(sounds, "txtKeyScheme"), AddButton(sounds, "cmdSoundKeySchemeBrowse", "Обзор")}));
        v->addWidget(sounds);
        v->addStretch(1);
    }
    // Page 9: toolbar.
    {
        XPFrame* page = AddPage("frxToolbar", "Панель инструментов");
        auto* v = new QVBoxLayout(page);
        Frame(v, 22);
        v->addWidget(AddLabel(page, "lblToolbar", "Доступный набор тем панелей инструментов:"));
        // Starts without entries, so its current index is -1 until themes are added; code that
        // reads the selection must allow for that.
        v->addWidget(AddList(page, "cboToolbar", {}));
        v->addStretch(1);
    }
}

}  // namespace tallixp

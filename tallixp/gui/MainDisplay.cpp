#include "tallixp/gui/MainDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <QToolTip>

#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/ProValues.h"
#include "tallixp/app/DisplayTick.h"
#include "tallixp/app/PageMath.h"
#include "panelkit/program/ShellHelpers.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

int Px(int twips) { return twips / 15; }

// The display's left margin: clear of the angle unit's mark and of the number type's beside it.
int ClearOfMarks(const QLineEdit& display, const QLabel& angleMark) {
    int clear = angleMark.x() + angleMark.width() + 6;
    if (const auto* mode = display.findChild<QLabel*>(QStringLiteral("lblNumberMode"), Qt::FindDirectChildrenOnly))
        clear += mode->width() + 5;
    return clear;
}

// The width the display's text has beside its marks, as the line edit paints it: the style's
// contents rect less the margins clear of the marks, its own gap of 2 pixels a side, the glyphs'
// bearings and the cursor's pixel.
int TextRoom(const QLineEdit& text, const QFontMetrics& metrics) {
    QStyleOptionFrame option;
    option.initFrom(&text);
    option.rect = text.contentsRect();
    option.lineWidth = text.hasFrame() ? text.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &text) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = text.style()->subElementRect(QStyle::SE_LineEditContents, &option, &text);
    const QMargins margins = text.textMargins();
    const int bearings = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    return contents.width() - margins.left() - margins.right() - 4 - bearings - 1;
}

// The smallest size the display's font takes to show its number whole.
constexpr double kSmallestPoints = 6;

// The `Main` text of a bracket typed on the display (its line 39=, as the table counts from 1).
constexpr long long kBracketRefusedItem = 40;

}  // namespace

QLineEdit* NewMainDisplay(QWidget* parent, const QString& family) {
    auto* d = new QLineEdit(parent);
    d->setObjectName(QStringLiteral("txtResult"));
    d->setReadOnly(true);
    d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(family);
    font.setPointSizeF(13.5);
    d->setFont(font);
    d->setText(QStringLiteral("0"));
    return d;
}

QLabel* NewAngleUnitMark(QLineEdit& display) {
    auto* mark = new QLabel(&display);
    mark->setObjectName(QStringLiteral("lblAngleUnit"));
    QFont small(QStringLiteral("Tahoma"));
    small.setPointSizeF(7.5);
    small.setBold(true);
    mark->setFont(small);
    QPalette p = mark->palette();
    p.setColor(QPalette::WindowText, QColor(0x64, 0x74, 0x8b));
    mark->setPalette(p);
    return mark;
}

void ShowAngleUnit(QLabel& mark, QLineEdit& display, std::int32_t degreezType, commonkit::LanguageTable* table) {
    const AngleUnitItems items = AngleUnitItemsOf(degreezType);
    const QVariant shown = mark.property("Unit");
    if (!shown.isValid() || shown.toInt() != degreezType) {
        auto text = [table](long long item) {
            return QString::fromStdString(table && table->MainTexts() ? table->MainTexts()->Item(item) : std::string());
        };
        QString caption = text(items.mark);
        // Without a language table the mark still names the unit.
        if (caption.isEmpty()) caption = degreezType == numcore::fvRadians ? QStringLiteral("RAD") : QStringLiteral("DEG");
        mark.setText(caption);
        mark.setToolTip(text(items.tip));
        mark.adjustSize();
        mark.setProperty("Unit", degreezType);
    }
    const QPoint at(5, (display.height() - mark.height()) / 2);
    if (mark.pos() != at) mark.move(at);
    // The digits of a long number end clear of the mark: the text starts past its right edge
    // with a gap, and the mark is drawn on the display's own colour, so a cut digit never shows
    // through it.
    const QMargins clear(ClearOfMarks(display, mark), 0, 0, 0);
    if (display.textMargins() != clear) display.setTextMargins(clear);
    const QColor base = display.palette().color(QPalette::Base);
    if (!mark.autoFillBackground() || mark.palette().color(QPalette::Window) != base) {
        QPalette p = mark.palette();
        p.setColor(QPalette::Window, base);
        mark.setPalette(p);
        mark.setAutoFillBackground(true);
    }
}

std::int32_t StoredTypeNum(commonkit::Registries* settings, std::int32_t fallback) {
    if (!settings) return fallback;
    const std::string text = numcore::ReadProSetting(*settings, "TypeNum", numcore::ProSource::User);
    if (text.empty()) return fallback;
    const std::int32_t type = numcore::WholeSetting(text);
    return type >= numcore::Normal && type <= numcore::Extrem256 ? type : numcore::Normal;  // as the engine reads it
}

void ShowNumberMode(QLineEdit& display, const QLabel& angleMark, std::int32_t typeNum, commonkit::LanguageTable* table) {
    auto* mark = display.findChild<QLabel*>(QStringLiteral("lblNumberMode"), Qt::FindDirectChildrenOnly);
    if (!mark) {
        mark = new QLabel(&display);
        mark->setObjectName(QStringLiteral("lblNumberMode"));
        mark->setFont(angleMark.font());
        mark->setPalette(angleMark.palette());
        mark->show();
    }
    // The mark follows the type and the language alike: a language chosen later renames it.
    const QVariant shown = mark->property("Mode");
    const QString firstMark =
        QString::fromStdString(table && table->TypeNum() ? table->TypeNum()->Item(7) : std::string());
    if (!shown.isValid() || shown.toInt() != typeNum || mark->property("Language").toString() != firstMark) {
        mark->setProperty("Language", firstMark);
        const int k = typeNum >= 0 && typeNum <= 2 ? typeNum : 0;
        auto text = [table](long long item) {
            return QString::fromStdString(table && table->TypeNum() ? table->TypeNum()->Item(item) : std::string());
        };
        static const char* const fallbackMarks[] = {"NUM", "DEC", "256"};
        QString caption = text(7 + 2 * k);
        if (caption.isEmpty()) caption = QString::fromLatin1(fallbackMarks[k]);
        mark->setText(caption);
        mark->setToolTip(text(8 + 2 * k));
        mark->adjustSize();
        mark->setProperty("Mode", typeNum);
    }
    const QPoint at(angleMark.x() + angleMark.width() + 5, (display.height() - mark->height()) / 2);
    if (mark->pos() != at) mark->move(at);
    const QMargins clear(ClearOfMarks(display, angleMark), 0, 0, 0);
    if (display.textMargins() != clear) display.setTextMargins(clear);
}

void RefuseBracket(QLineEdit& display, commonkit::LanguageTable* table) {
    std::string text = table && table->MainTexts() ? table->MainTexts()->Item(kBracketRefusedItem) : std::string();
    if (text.empty()) text = "Скобки здесь не набираются: формулу со скобками вычисляет страница «Формула».";
    QToolTip::showText(display.mapToGlobal(QPoint(0, display.height())), QString::fromStdString(text), &display);
}

QLabel* NewMemoryLabel(QWidget* parent, int index, bool italic) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblMem"));
    l->setProperty("Index", index);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    font.setItalic(italic);
    l->setFont(font);
    // The row's twips converted once, so the rounding never adds up down the column.
    l->setGeometry(0, Px(425 * index), Px(495), Px(375));
    return l;
}

void ShowCellMark(const GroupPanel& panel, const std::vector<QLabel*>& labels, int index, numcore::NumCore& engine) {
    if (index < 0 || index >= static_cast<int>(labels.size())) return;
    ShowMemoryMark(*labels[static_cast<std::size_t>(index)], panel.MemoryItem(index), engine);
}

void CheckCurrentCell(GroupPanel& panel, const std::vector<QLabel*>& labels, numcore::NumCore& engine) {
    const int k = panel.CurrentMemIndex();
    if (!panel.ValidMemoryIndex(k)) return;
    std::string text = panel.MemoryItem(k);
    panel.MemoryItem(k, NormalizeNumberText(text));
    ShowCellMark(panel, labels, k, engine);
}

void FitDisplayFont(QLineEdit& text) {
    // The display's own font, kept while the fitted one is shown; a font set from outside (the
    // options, a skin) becomes the display's own.
    const QVariant fitted = text.property("FittedFont");
    QFont full = text.property("FullFont").value<QFont>();
    if (!fitted.isValid() || text.font() != fitted.value<QFont>()) full = text.font();
    QFont font = full;
    const QString shown = text.text();
    while (font.pointSizeF() > kSmallestPoints) {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(shown) <= TextRoom(text, metrics)) break;
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - 0.5));
    }
    text.setProperty("FullFont", full);
    text.setProperty("FittedFont", font);
    if (text.font() != font) text.setFont(font);
}

bool ShowDisplayText(DisplayString& display, int visible, QLineEdit& text, QScrollBar& scroll) {
    if (display.empty()) display.assign(1, '0');  // not = "0": GCC 12 warns falsely on that form here
    const DisplaySlice slice = SliceDisplay(display, visible, scroll.value());
    scroll.setMaximum(slice.scrollMax);
    if (!slice.keep) text.setText(QString::fromStdString(slice.shown));
    if (slice.overLong) {
        FitDisplayFont(text);
        return false;
    }
    // Within the scroll range: a short text, normalised on a copy so an unchanged one stays
    // uncounted as a change.
    if (std::string normal = display; NormaliseDisplay(normal)) {
        display = std::move(normal);
        text.setText(QString::fromStdString(display));
    }
    FitDisplayFont(text);
    return true;
}

void ShowMemoryMark(QLabel& label, const std::string& cell, numcore::NumCore& engine) {
    if (cell.empty()) {
        label.clear();
        return;
    }
    try {
        switch (engine.CompareIt(cell, "0")) {
        case numcore::MinToFirst: label.setText(QStringLiteral("M-")); break;
        case numcore::ResultRight: label.setText(QStringLiteral("M0")); break;
        case numcore::MaxToFirst: label.setText(QStringLiteral("M+")); break;
        }
    } catch (const std::exception&) {
        // A cell that is no number keeps the label it had.
    }
}

}  // namespace tallixp

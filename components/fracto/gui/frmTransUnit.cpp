/*
 * Lets the user pick a kind of unit and a source and target unit, then passes the choice to
 * RefreshUnits and ends the program. Form_Load must run before OK is used, since it fills keys_,
 * from which the kind's key is taken. Choosing a kind refills both unit lists from the language
 * page at the same position. The kind list, kUnitKinds and the language pages are matched by
 * position alone, so their orders must agree.
 */
#include "components/fracto/gui/frmTransUnit.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>

#include "commonkit/strings/StringTools.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/calc/UnitKinds.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/gui/QtText.h"

namespace fracto {

namespace {

constexpr auto Twips = components::TwipsRect;
using platform::toQt;
// These eight names also fix the number of rows: Form_Load only renames existing rows, so a new
// kind needs an entry here as well as in kUnitKinds and the language file.
const char* const kDesignNames[] = {"Единицы веса",     "Единицы расстояния", "Единицы меры жидкостей",
                                    "Единицы энергии",  "Единицы давления",   "Единицы силы",
                                    "Единицы мощности", "Единицы магнетизма"};

}  // namespace

frmTransUnit::frmTransUnit(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    // The default ending leaves the Qt event loop with exit code 0.
    EndProcess = [] { QCoreApplication::exit(0); };
    setObjectName("frmTransUnit");
    setWindowTitle("Перевод единиц исчисления");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsToPixels(4815), platform::TwipsToPixels(3180));

    using components::PlacedChild;
    fraTypeUnits_ = PlacedChild<QGroupBox>(this, "fraTypeUnits", Twips(120, 60, 4575, 855));
    fraTypeUnits_->setTitle("Выберите тип единицы исчисления");
    cboTypeUnits_ = PlacedChild<QComboBox>(fraTypeUnits_, "cboTypeUnits", Twips(120, 330, 4335, 375));
    // Filled before the signal is connected: the first added item becomes current, and the handler
    // would otherwise run while the unit lists don't exist yet.
    for (const char* n : kDesignNames) cboTypeUnits_->addItem(toQt(n));
    fraUnits_ = PlacedChild<QGroupBox>(this, "fraUnits", Twips(120, 1020, 4575, 1335));
    fraUnits_->setTitle("Выберите исходную и конечную единицу");
    cboUnitsFrom_ = PlacedChild<QComboBox>(fraUnits_, "cboUnitsFrom", Twips(120, 330, 4335, 375));
    cboUnitsTo_ = PlacedChild<QComboBox>(fraUnits_, "cboUnitsTo", Twips(120, 810, 4335, 375));
    cmdOK_ = PlacedChild<QPushButton>(this, "cmdOK", Twips(2040, 2520, 1275, 405));
    cmdOK_->setText("OK");
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedChild<QPushButton>(this, "cmdCancel", Twips(3420, 2520, 1275, 405));
    cmdCancel_->setText("Отмена");

    // The lambda drops the signal's index; the handler reads the current row itself, which lets
    // Form_Load call it without arguments.
    connect(cboTypeUnits_, &QComboBox::currentIndexChanged, this, [this] { cboTypeUnits_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmTransUnit::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTransUnit::cmdCancel_Click);
}

void frmTransUnit::Form_Load() {
    auto& units = *p_.Language.TransUnitFrame();
    auto& common = *units.Common();
    setWindowTitle(toQt(common.Item(1)));
    fraTypeUnits_->setTitle(toQt(common.Item(2)));
    fraUnits_->setTitle(toQt(common.Item(3)));
    // Items 1 to 3 are the captions above, so the kinds start at item 4: row 0 takes item 4 and
    // row 7 takes item 11.
    for (int k = 0; k < cboTypeUnits_->count(); ++k) cboTypeUnits_->setItemText(k, toQt(common.Item(k + 4)));
    // Cleared first so that loading again doesn't append a second set of keys and leave the old
    // ones in front.
    keys_.Clear();
    for (std::string_view key : kUnitKinds) keys_.Add(std::string(key));
    cmdOK_->setText(toQt(p_.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(p_.Language.Buttons()->Item(2)));
    cboTypeUnits_->setCurrentIndex(0);
    // Setting row 0 sends no signal when it is already current, so the lists are filled
    // explicitly. If the signal did fire, the second call merely rebuilds them.
    cboTypeUnits_Click();
}

void frmTransUnit::cboTypeUnits_Click() {
    const int k = cboTypeUnits_->currentIndex();
    cboUnitsFrom_->clear();
    cboUnitsTo_->clear();
    auto& units = *p_.Language.TransUnitFrame();
    // A language file without this kind's page leaves both lists empty.
    if (k < 0 || static_cast<std::size_t>(k) >= units.Count()) return;
    // Rows count from 0 and pages from 1, so row 2 reads page 3.
    const auto& page = *units.Item(k + 1);
    for (std::size_t i = 1; i <= page.Count(); ++i) {
        const QString name = toQt(page.Item(static_cast<long long>(i)));
        cboUnitsFrom_->addItem(name);
        cboUnitsTo_->addItem(name);
    }
    // An empty page gives -1, no selection, which cmdOK_Click takes as nothing to convert.
    cboUnitsFrom_->setCurrentIndex(cboUnitsFrom_->count() ? 0 : -1);
    cboUnitsTo_->setCurrentIndex(cboUnitsTo_->count() ? 0 : -1);
}

// Ends the program even when no units are selected; only a failed RefreshUnits keeps the window
// open.
void frmTransUnit::cmdOK_Click() {
    const int from = cboUnitsFrom_->currentIndex();
    const int to = cboUnitsTo_->currentIndex();
    const int kind = cboTypeUnits_->currentIndex();
    // Nothing to convert without a unit on both sides.
    if (from >= 0 && to >= 0 && kind >= 0) {
        try {
            // The two units are passed as rows counted from 0, while keys_ counts from 1: kind row
            // 0 uses key 1.
            commonkit::StringTools().RefreshUnits(static_cast<std::size_t>(from), static_cast<std::size_t>(to),
                                                  keys_.Item(kind + 1));
        } catch (const platform::RuntimeError& e) {
            // The number-set window's texts tell of a file that cannot be written.
            const auto& texts = *p_.Language.CalcMore()->Common();
            platform::ShowMessage(texts.Item(23) + "\r\n" + (p_.DataFolder / "tunits.ini").string(), texts.Item(10),
                                  platform::MessageButtons::OK, platform::MessageIcon::Critical);
            // Returning here skips EndProcess, so the selection stays and OK can be pressed again.
            return;
        }
    }
    p_.FlushTrace();
    EndProcess();
}

// Goes through closeEvent, which flushes the trace, and doesn't call EndProcess itself.
void frmTransUnit::cmdCancel_Click() { close(); }

void frmTransUnit::closeEvent(QCloseEvent* e) {
    p_.FlushTrace();
    QWidget::closeEvent(e);
}

}  // namespace fracto

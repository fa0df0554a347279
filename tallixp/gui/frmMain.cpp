#include "tallixp/gui/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "commonkit/strings/StringList.h"
#include "commonkit/strings/StringTools.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/KeyMap.h"
#include "tallixp/gui/XPFrame.h"
#include "tallixp/gui/frmProgress.h"
#include "tallixp/panel/ButtonItem.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace tallixp {

namespace {

constexpr int kScrollMax = 32767;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitCommand(const std::string& command) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = command.find(':', start);
        parts.push_back(command.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// Existence and length without opening the file: the idle tick stays cheap.
bool HasContent(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// The leading numeric value of an index line as a 16-bit integer; nothing when it does not fit.
std::optional<std::int16_t> IndexLine(const std::string& line) {
    const double v = platform::RoundHalfEven(platform::Val(line));
    if (!std::isfinite(v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

}  // namespace

frmMain::frmMain(Global& g, PanelGlobals& panels, QWidget* parent)
    : QWidget(parent), g_(g), panels_(panels), errors_(std::make_unique<commonkit::TallixErrorsControl>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tallix Pro 0.1"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    EndProcess = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    BuildControls();
    panels_.Host = this;
    panels_.WindowStyle = 0;
    g_.VisibleTextLen = 42;
    // Only the skin chooser sets it, for the window it replaces; a window that has loaded is the
    // current one, so closing it must end the program.
    WindowSwitching = false;
    errors_->AddHistory("frmMain: Form_Load");
    tmrMain_->start();
}

frmMain::~frmMain() {
    if (panels_.Host == this) panels_.Host = nullptr;
}

void frmMain::BuildControls() {
    resize(Px(6675), Px(4725));
    setFixedSize(size());

    clbMain_ = new QWidget(this);
    clbMain_->setObjectName(QStringLiteral("clbMain"));
    clbMain_->setGeometry(0, 0, width(), Px(420));

    txtResult_ = new QLineEdit(this);
    txtResult_->setObjectName(QStringLiteral("txtResult"));
    txtResult_->setReadOnly(true);
    txtResult_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont displayFont(QStringLiteral("MS Sans Serif"));
    displayFont.setPointSizeF(13.5);
    txtResult_->setFont(displayFont);
    txtResult_->setGeometry(Px(45), Px(420), Px(6495), Px(420));
    txtResult_->setText(QStringLiteral("0"));
    txtResult_->installEventFilter(this);

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName(QStringLiteral("hscResult"));
    hscResult_->setRange(0, 65);
    hscResult_->setPageStep(53);
    hscResult_->setGeometry(Px(45), Px(840), Px(6495), Px(255));
    // The new position takes effect at the next tick; the keys keep going to the display.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { txtResult_->setFocus(); });

    sstMain_ = new QTabWidget(this);
    sstMain_->setObjectName(QStringLiteral("sstMain"));
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    sstMain_->addTab(page0, QString());
    sstMain_->addTab(page1, QString());
    sstMain_->addTab(page2, QString());

    fraViewPro_ = new XPFrame(page0);
    fraViewPro_->setObjectName(QStringLiteral("fraViewPro"));
    fraViewPro_->CaptionVisible(false);
    fraViewPro_->BorderStyle(XPFrame::Hidden);

    txtMAct_ = new QLineEdit(page1);
    txtMAct_->setObjectName(QStringLiteral("txtMAct"));
    txtMAct_->setText(QStringLiteral("0"));

    fraMemory_ = new QWidget(this);
    fraMemory_->setObjectName(QStringLiteral("fraMemory"));

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    tmrMain_->setInterval(10);
    connect(tmrMain_, &QTimer::timeout, this, &frmMain::tmrMain_Timer);

    sstMain_->setGeometry(Px(45), Px(1300), Px(5000), Px(3000));
    ArrangeViews();
}

// ---- the panel ----

void frmMain::UnloadPanel() {
    for (QPushButton* b : cmdButton_) delete b;
    cmdButton_.clear();
    for (QLabel* l : lblMem_) delete l;
    lblMem_.clear();
    if (panel_) panel_->ClearButtons();
}

void frmMain::LoadPanel(std::shared_ptr<GroupPanel> panel) {
    UnloadPanel();
    panel_ = std::move(panel);
    if (!panel_) return;
    const double gx = platform::Val(panel_->GridSize().x());
    const double gy = platform::Val(panel_->GridSize().Y());
    const int columns = std::max(1, panel_->WidthPanel());
    int c = -1;
    int r = 0;
    const int upper = panel_->UpperButton();
    cmdButton_.assign(static_cast<std::size_t>(upper) + 1, nullptr);
    for (int i = 0; i <= upper; ++i) {
        if (c == columns - 1) {
            ++r;
            c = -1;
        }
        ++c;
        ButtonItem* item = panel_->Item(i);
        // An empty place keeps its cell in the grid but shows no button.
        if (!item) continue;
        auto* b = new QPushButton(fraViewPro_);
        b->setObjectName(QStringLiteral("cmdButton"));
        b->setProperty("Index", i);
        b->setGeometry(Px(120) + static_cast<int>(gx * c), static_cast<int>(gy * r), Px(495), Px(375));
        b->setText(QString::fromStdString(item->Caption()));
        b->setToolTip(QString::fromStdString(item->ToolTipText()));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        b->show();
        cmdButton_[static_cast<std::size_t>(i)] = b;
    }
    const int h = Px(375);
    for (int i = 0; i < panel_->MemCount(); ++i) {
        auto* l = new QLabel(fraMemory_);
        l->setObjectName(QStringLiteral("lblMem"));
        l->setProperty("Index", i);
        l->setFrameShape(QFrame::Box);
        l->setGeometry(0, (h + Px(50)) * i, Px(495), h);
        l->show();
        lblMem_.push_back(l);
    }
    fraMemory_->resize(Px(495), (h + Px(50)) * std::max(1, panel_->MemCount()));
    ResizeToPanel();
}

void frmMain::ResizeToPanel() {
    if (!panel_) return;
    const double gx = platform::Val(panel_->GridSize().x());
    const double gy = platform::Val(panel_->GridSize().Y());
    const int pw = static_cast<int>(panel_->WidthPanel() * gx);
    const int ph = static_cast<int>(panel_->HeightPanel() * gy);
    sstMain_->resize(pw + Px(400), ph + Px(500));
    fraMemory_->move(sstMain_->x() + sstMain_->width() + Px(200), fraMemory_->y());
    setFixedWidth(std::max(Px(6675), sstMain_->x() + sstMain_->width() + Px(1000)));
    txtResult_->resize(width() - Px(100), txtResult_->height());
    hscResult_->resize(txtResult_->width(), hscResult_->height());
    ArrangeViews();
    for (int i = 0; i <= panel_->UpperButton(); ++i) {
        ButtonItem* item = panel_->Item(i);
        QPushButton* b = i < static_cast<int>(cmdButton_.size()) ? cmdButton_[static_cast<std::size_t>(i)] : nullptr;
        if (!item || !b) continue;
        QFont f(QString::fromStdString(item->FontName().empty() ? panel_->FontName() : item->FontName()));
        if (panel_->FontSize() > 0) f.setPointSizeF(panel_->FontSize());
        b->setFont(f);
    }
    fraViewPro_->setGeometry(0, 0, std::max(pw, 1), std::max(ph, 1));
    sstMain_->setCurrentIndex(0);
}

void frmMain::ArrangeViews() {
    txtResult_->move(txtResult_->x(), clbMain_->y() + clbMain_->height());
    hscResult_->move(hscResult_->x(), txtResult_->y() + txtResult_->height());
    sstMain_->move(sstMain_->x(), hscResult_->y() + hscResult_->height() + Px(200));
    fraMemory_->move(fraMemory_->x(), sstMain_->y());
    const int bottom = FullView ? sstMain_->y() + sstMain_->height() : hscResult_->y() + hscResult_->height();
    sstMain_->setVisible(FullView);
    setFixedHeight(bottom + Px(1000));
}

void frmMain::SetColors() {}

void frmMain::cmdButton_Click(int index) {
    if (!panel_) return;
    ButtonItem* item = panel_->Item(index);
    if (!item) return;
    const std::string word = item->ActivateButton(index);
    if (word == "TEXT_ADD") ScrollToEnd();
    else if (word == "TEXT_RIGHT") txtMAct_->setText(QString::fromStdString(panel_->FormulaText()));
    txtResult_->setFocus();
}

// ---- keys ----

void frmMain::CheckNewNum() {
    if (panel_) panel_->CheckNewNum();
}

void frmMain::ScrollToEnd() {
    if (hscResult_->maximum() < 1) return;
    const int len = static_cast<int>(std::min<std::size_t>(panels_.DisplayText.size(), kScrollMax));
    const int max = std::clamp(len - g_.VisibleTextLen, 0, kScrollMax);
    hscResult_->setMaximum(max);
    hscResult_->setValue(max);
}

void frmMain::txtResult_KeyPress(char32_t keyAscii) {
    if (!panel_) return;
    const std::string command = KeyToAction(g_, *panel_, keyAscii);
    g_.KeyBusy = false;
    if (command.empty()) return;
    const std::vector<std::string> parts = SplitCommand(command);
    const std::string& verb = parts[0];
    if (verb == "TEXT_CLEAR") {
        panels_.DisplayText.clear();
        panels_.PointEntered = false;
        panels_.Engine().Active("");
        panel_->ClearCalculate();
        panel_->ClearHistory();
        panel_->FirstNum("");
        panel_->SecondNum("");
        panels_.HistoryChanged = true;
    } else if (verb == "TEXT_ADD") {
        CheckNewNum();
        if (parts.size() > 1) panels_.DisplayText += parts[1];
        ScrollToEnd();
    } else if (verb == "ADD_NUMERIC") {
        panels_.NewNumberPending = true;
    } else if (verb == "TEXT_RIGHT") {
        ShowResultOfKey(parts);
    }
}

void frmMain::ShowResultOfKey(const std::vector<std::string>& parts) {
    txtMAct_->setText(QString::fromStdString(panel_->FormulaText()));
    const std::string result = parts.size() > 1 ? parts[1] : std::string();
    if (result != "HEX") {
        panels_.DisplayText = result;
        panel_->FirstNum(result);
        panel_->List()->Clear();
        panel_->List()->Add(result);
    } else {
        SetClipboardText(parts.size() > 2 ? parts[2] : std::string());
        platform::Message m;
        m.text = "Результат преобразования в 16-ричное число скопирован в буфер обмена";
        m.title = "Результат вычисления";
        m.icon = platform::MessageIcon::Information;
        ShowMessage(m);
    }
    panel_->ClearHistory();
    panels_.HistoryChanged = true;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtResult_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) {
            const auto codes = text.toUcs4();
            for (char32_t c : codes) txtResult_KeyPress(c);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // On the panel page every key belongs to the display.
    if (sstMain_->currentIndex() == 0 && !event->text().isEmpty()) {
        txtResult_->setFocus();
        for (char32_t c : event->text().toUcs4()) txtResult_KeyPress(c);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the timer ----

std::filesystem::path frmMain::DataFolder() const {
    return g_.DataFolder.empty() ? platform::DataDir() : g_.DataFolder;
}

void frmMain::LogProblem(const std::string& text) const { platform::LogProblem("frmMain", text); }

void frmMain::tmrMain_Timer() {
    if (CalculationRunning) return;
    std::string& display = panels_.DisplayText;
    if (display.empty()) display = "0";
    if (g_.IsSkinned) {
        tmrMain_->stop();
        close();
        return;
    }
    const int len = static_cast<int>(std::min<std::size_t>(display.size(), std::numeric_limits<int>::max()));
    const int visible = panel_ && panel_->TextLen() > 0 ? panel_->TextLen() : std::max<int>(1, g_.VisibleTextLen);
    if (len <= visible) {
        hscResult_->setMaximum(0);
        txtResult_->setText(QString::fromStdString(display));
    } else if (len <= kScrollMax) {
        hscResult_->setMaximum(len - visible);
        txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                  static_cast<std::size_t>(visible))));
    } else {
        hscResult_->setMaximum(kScrollMax);
        if (hscResult_->value() != kScrollMax)
            txtResult_->setText(QString::fromStdString(display.substr(static_cast<std::size_t>(hscResult_->value()),
                                                                      static_cast<std::size_t>(visible))));
        return;
    }
    // A point just typed must survive the trimming.
    if (display.back() != '.') display = numcore::NumCore::DelNullLeft(display);
    PickUpResult();
    PickUpUnits();
}

void frmMain::PickUpResult() {
    const std::filesystem::path file = DataFolder() / "calcs.ini";
    if (!HasContent(file)) return;
    const auto bytes = platform::ReadFileBytes(file);
    // Held by its writer at the moment: try again at the next tick.
    if (!bytes) return;
    const std::vector<std::string> lines = SplitLines(*bytes);
    std::string value;
    bool good = lines.size() >= 2 && lines[1].compare(0, 7, "Result=") == 0;
    if (good) {
        try {
            commonkit::StringTools tools;
            const std::string text = tools.ToPoint(lines[1].substr(7));
            // ToExtNum reads empty text as 0; an empty result is no result.
            if (!text.empty()) value = tools.ToExtNum(text);
        } catch (const platform::RuntimeError&) {
            value.clear();
        }
        good = numcore::NumCore::IsNumber(value);
    }
    // Taken either way: a damaged file must neither reach the display nor block later hand-backs.
    std::string error;
    if (!platform::WriteFileAtomic(file, "", &error)) LogProblem("calcs.ini could not be emptied: " + error);
    if (!good) {
        LogProblem("calcs.ini held no number result and was emptied");
        return;
    }
    panels_.DisplayText = value;
}

void frmMain::PickUpUnits() {
    const std::filesystem::path file = DataFolder() / "tunits.ini";
    if (!HasContent(file)) return;
    const auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return;
    const std::vector<std::string> lines = SplitLines(*bytes);
    std::string error;
    if (!platform::WriteFileAtomic(file, "", &error)) LogProblem("tunits.ini could not be emptied: " + error);
    if (lines.size() < 3) {
        LogProblem("tunits.ini was incomplete and was emptied");
        return;
    }
    const auto from = IndexLine(lines[0]);
    const auto to = IndexLine(lines[1]);
    if (!from || !to) {
        LogProblem("tunits.ini named a unit index out of range and was emptied");
        return;
    }
    std::string result;
    try {
        result = panels_.Engine().UnitsTrans(panels_.DisplayText, lines[2], *from, *to);
    } catch (const platform::RuntimeError&) {
        result.clear();
    }
    // An unknown kind or unit keeps the value the user had.
    if (result.empty()) {
        LogProblem("tunits.ini named a unit conversion that does not exist: " + lines[2]);
        return;
    }
    panels_.DisplayText = result;
}

// ---- host and life cycle ----

void frmMain::DisplayTimer(std::int32_t windowStyle, bool enabled) {
    if (windowStyle != 0) return;
    if (enabled) tmrMain_->start();
    else tmrMain_->stop();
}

void frmMain::SetClipboardText(const std::string& text) {
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(text));
}

void frmMain::ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) {
    // The skinned window brings its own progress window.
    if (windowStyle != 0) return PanelHost::ShowProgressWindow(panel, windowStyle);
    frmProgress::ShowProgressWindow(g_, panels_, panel, this);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (panels_.WindowStyle == 1 || WindowSwitching) {
        event->accept();
        return;
    }
    event->ignore();
    ExitApplication();
}

void frmMain::ExitApplication() {
    errors_->PastWrite();
    if (g_.Func) g_.Func->HistoryPastWrite();
    if (EndProcess) EndProcess();
}

}  // namespace tallixp

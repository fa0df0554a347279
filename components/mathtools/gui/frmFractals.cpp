/*
 * Reads a fractal's settings from a column of boxes and draws it point by point into a picture
 * beside them. Form_Load supplies the texts, then cmdBegin_Click has ReadSettings check the boxes
 * and runs the drawing loop inside the click handler itself. After each column the loop lets
 * waiting events run, and that is when End, Clear or closing the window can act. They reach the
 * loop through flags: drawing_ bars a second start, stop_ asks for an early end and closed_ makes
 * the loop return at once.
 */
#include "components/mathtools/gui/frmFractals.h"

#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <utility>

#include "components/mathtools/app/Program.h"
#include "components/mathtools/fractal/FractalMaps.h"
#include "components/mathtools/gui/FractalPicture.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"

namespace mathtools {

namespace {

constexpr int kPanel = 232;   // width of the settings column
constexpr int kFrameH = 50;
constexpr int kGap = 4;

// The position in this list is the map number: ReadSettings stores the combo box's index in s.map,
// so the order has to match the renderer's numbering.
const char* const kMaps[FractalRenderer::kMaps] = {
    "z=z^2+c", "z=z^n~", "z=z^3+c", "z=exp(z)+c", "z=ln(z)+c", "z=z^n+z^k+c", "z=a*z^n+c", "z=a*z^n+b*z^k+c",
    "z=a*z^n+b*z^k+d*z^m+c"};

// Rounds first and checks the range after, so 32767.4 is taken as 32767. The negated test also
// refuses NaN, for which both comparisons are false, and it comes before the cast because casting
// a double that does not fit an int is undefined. On refusal out keeps its value.
bool Exponent(const QLineEdit* box, int& out) {
    const double v = platform::RoundHalfEven(BoxNumber(box));
    if (!(v >= -32768 && v <= 32767)) return false;
    out = static_cast<int>(v);
    return true;
}

// Whether the box's text begins with a number (after blanks and a sign), as its reading takes it.
bool HoldsNumber(const QLineEdit* box) {
    // Traced for "-.5": the sign moves i to 1, the point to 2, and the digit 5 gives true. "-",
    // "." and an empty text run out of characters and give false; "5abc" passes, since only the
    // start counts.
    const QString t = box->text().trimmed();
    int i = (t.startsWith('+') || t.startsWith('-')) ? 1 : 0;
    if (i < t.size() && t[i] == '.') ++i;
    // QChar::isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0 to 9.
    return i < t.size() && t[i].isDigit() && t[i].unicode() < 128;
}

constexpr const char* kTitle = "Построитель фракталов";

}  // namespace

frmFractals::frmFractals(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    setObjectName("frmFractals");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    // Two boxes of (232 - 24) / 2 = 104 fit a frame, at 8 and at 120, leaving 8 free on the right.
    const int half = (kPanel - 24) / 2;
    int y = 6;
    // Returns the top for the next frame and moves y down by 54, so the order of the calls is the
    // order of the frames on screen: 6, 60, 114 and so on.
    auto next = [&] {
        const int top = y;
        y += kFrameH + kGap;
        return top;
    };
    fraType_ = MakeFrame(this, "fraTypeFractal", 8, next(), kPanel, kFrameH);
    cboTypeFractal_ = new QComboBox(fraType_);
    cboTypeFractal_->setObjectName("cboTypeFractal");
    cboTypeFractal_->setGeometry(8, 20, kPanel - 16, 24);
    for (const char* m : kMaps) cboTypeFractal_->addItem(QString::fromLatin1(m));

    fraN_ = MakeFrame(this, "fraNCount", 8, next(), kPanel, kFrameH);
    const int quarter = (kPanel - 16 - 3 * 6) / 4;
    txtNCount_ = MakeBox(fraN_, "txtNCount", "9", 8, 20, quarter);
    txtNCountA_ = MakeBox(fraN_, "txtNCountA", "3", 8 + (quarter + 6), 20, quarter);
    txtNCountB_ = MakeBox(fraN_, "txtNCountB", "3", 8 + 2 * (quarter + 6), 20, quarter);
    txtNCountD_ = MakeBox(fraN_, "txtNCountD", "3", 8 + 3 * (quarter + 6), 20, quarter);

    // Fills the members through references to the pointers. The frame is made first because both
    // boxes take it as their parent.
    auto pair = [&](QGroupBox*& frame, const char* name, QLineEdit*& re, const char* reName, const char* reText,
                    QLineEdit*& im, const char* imName, const char* imText) {
        frame = MakeFrame(this, name, 8, next(), kPanel, kFrameH);
        re = MakeBox(frame, reName, reText, 8, 20, half);
        im = MakeBox(frame, imName, imText, 16 + half, 20, half);
    };
    pair(fraC_, "fraConst", txtConstD_, "txtConstD", "-0.053", txtConstI_, "txtConstI", "0.85");
    pair(fraA_, "fraConstA", txtConstReA_, "txtConstReA", "-0.038", txtConstImA_, "txtConstImA", "0.253");
    pair(fraB_, "fraConstB", txtConstReB_, "txtConstReB", "-0.038", txtConstImB_, "txtConstImB", "0.253");
    pair(fraD_, "fraConstD", txtConstReD_, "txtConstReD", "-0.038", txtConstImD_, "txtConstImD", "0.253");
    fraExact_ = MakeFrame(this, "fraExact", 8, next(), kPanel, kFrameH);
    txtExact_ = MakeBox(fraExact_, "txtExact", "100", 8, 20, half);
    pair(fraOffset_, "fraOffset", txtX_, "txtX", "250", txtY_, "txtY", "250");
    pair(fraLimits_, "fraLimits", txtX_m_, "txtX_m", "500", txtY_m_, "txtY_m", "500");

    const int buttonW = (kPanel - 2 * 6) / 3;
    // y is captured by reference and read only now, after nine frames: 6 + 9 * 54 = 492, which
    // puts the buttons at 494. Adding a frame moves them down by itself.
    auto button = [&](const char* name, int i) { return MakeButton(this, name, 8 + i * (buttonW + 6), y + 2, buttonW); };
    cmdBegin_ = button("cmdBegin", 0);
    cmdEnd_ = button("cmdEnd", 1);
    cmdClear_ = button("cmdClear", 2);
    cmdBegin_->setDefault(true);

    pcbFractal_ = new FractalPicture(this);
    pcbFractal_->setObjectName("pcbFractal");
    pcbFractal_->setGeometry(kPanel + 18, 10, 501, 501);
    // The taller side decides: the column needs 492 + 38 = 530, the picture 10 + 501 + 10 = 521.
    const int height = std::max(y + 38, 521);
    setFixedSize(kPanel + 18 + 501 + 10, height);
    components::CentreOnScreen(*this);

    connect(cmdBegin_, &QPushButton::clicked, this, &frmFractals::cmdBegin_Click);
    connect(cmdEnd_, &QPushButton::clicked, this, &frmFractals::cmdEnd_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmFractals::cmdClear_Click);
}

void frmFractals::Form_Load() {
    const StringList& t = *p_.Language.Fractals();
    setWindowTitle(Text(t, 1));
    fraType_->setTitle(Text(t, 2));
    fraN_->setTitle(Text(t, 3));
    fraC_->setTitle(Text(t, 4));
    fraA_->setTitle(Text(t, 4) + " a");
    fraB_->setTitle(Text(t, 4) + " b");
    fraD_->setTitle(Text(t, 4) + " d");
    fraExact_->setTitle(Text(t, 5));
    fraOffset_->setTitle(Text(t, 6));
    fraLimits_->setTitle(Text(t, 7));
    cmdBegin_->setText(Text(t, 8));
    cmdEnd_->setText(Text(t, 9));
    cmdClear_->setText(Text(t, 10));
    // Has to follow the three setText calls, since the widths are worked out from the buttons'
    // texts.
    SpreadButtons({cmdBegin_, cmdEnd_, cmdClear_}, 8, kPanel, 6);
    cboTypeFractal_->setCurrentIndex(0);
}

// Fills s first and checks afterwards, so after a false return s holds partly refused values and
// must not be drawn from.
bool frmFractals::ReadSettings(FractalSettings& s) const {
    s.scale = BoxNumber(txtExact_);
    s.x0 = BoxNumber(txtX_);
    s.y0 = BoxNumber(txtY_);
    s.map = cboTypeFractal_->currentIndex();
    s.c = {BoxNumber(txtConstD_), BoxNumber(txtConstI_)};
    s.a = {BoxNumber(txtConstReA_), BoxNumber(txtConstImA_)};
    s.b = {BoxNumber(txtConstReB_), BoxNumber(txtConstImB_)};
    s.d = {BoxNumber(txtConstReD_), BoxNumber(txtConstImD_)};
    s.xMax = BoxNumber(txtX_m_);
    s.yMax = BoxNumber(txtY_m_);
    // Each refusal names its own cause: the scale that is no number, the scale 0, a number too
    // large for a double, an exponent beyond 16 bits.
    if (!HoldsNumber(txtExact_)) {
        ShowTableMessage("mathtools_fractal_scale_text", kTitle, "Масштаб «%1» не является числом.",
                         platform::MessageIcon::Warning, {txtExact_->text().toStdString()});
        return false;
    }
    // Comes after the HoldsNumber test because BoxNumber gives 0 for a text without a number too;
    // in the other order "abc" would be reported as a scale of 0.
    if (s.scale == 0) {
        ShowTableMessage("mathtools_fractal_scale_zero", kTitle, "Масштаб не должен быть равен 0.");
        return false;
    }
    for (const QLineEdit* box : {txtExact_, txtX_, txtY_}) {
        if (std::isfinite(BoxNumber(box))) continue;
        ShowTableMessage("mathtools_fractal_too_large", kTitle, "Число %1 слишком велико для построения.",
                         platform::MessageIcon::Warning, {box->text().trimmed().toStdString()});
        return false;
    }
    // Each box is paired with the field it fills, and Exponent writes there directly. The names
    // array below is read with the same index, so both lists must keep one order.
    const std::pair<const QLineEdit*, int*> exponents[] = {{txtNCount_, &s.n}, {txtNCountA_, &s.A}, {txtNCountB_, &s.B}};
    const char* const names[] = {"n", "A", "B"};
    for (int i = 0; i < 3; ++i) {
        if (Exponent(exponents[i].first, *exponents[i].second)) continue;
        ShowTableMessage("mathtools_fractal_exponent", kTitle, "Показатель %1 должен лежать от -32768 до 32767.",
                         platform::MessageIcon::Warning, {names[i]});
        return false;
    }
    // The list offers only the maps there are: with the numbers above it can always draw.
    return FractalRenderer::Drawable(s);
}

void frmFractals::cmdBegin_Click() {
    // The click can arrive again from within YieldToEvents below; a second loop would then run
    // nested in the first.
    if (drawing_) return;
    FractalSettings settings;
    if (!ReadSettings(settings)) return;
    FractalRenderer renderer(settings);
    stop_ = false;
    drawing_ = true;
    cmdBegin_->setEnabled(false);
    const long long columns = renderer.Columns(), rows = renderer.Rows();
    pcbFractal_->SetUserSize(columns, rows);
    bool stopped = false;
    // stop_ is tested after each point, but the handlers that set it run during the yield between
    // columns. With End pressed after column 10, column 11 gets its first point, the test then
    // succeeds, and both loops are left.
    for (long long px = 0; px < columns; ++px) {
        for (long long py = 0; py < rows; ++py) {
            pcbFractal_->SetPoint(px, py, FractalRenderer::Colour(renderer.Iterations(px, py)));
            if (stop_) {
                stop_ = false;
                stopped = true;
                break;
            }
        }
        // Only schedules a repaint; the column appears when events are next processed. It stands
        // before the stop test so that the last, partial column is shown as well.
        pcbFractal_->update();
        if (stopped) break;
        platform::YieldToEvents();
        // A window closed during the yield gets no more columns, and its button is not enabled
        // again.
        if (closed_) return;
    }
    drawing_ = false;
    cmdBegin_->setEnabled(true);
}

// Ignored when nothing is being drawn; while drawing it only leaves a request that the loop picks
// up.
void frmFractals::cmdEnd_Click() {
    if (drawing_) stop_ = true;
}

// Stays available during a drawing: the columns still to come are then drawn after the clearing.
void frmFractals::cmdClear_Click() { pcbFractal_->Clear(); }

// The drawing loop may be further down the call stack at this moment, so closing only sets the
// flags and leaves it to the loop to return.
void frmFractals::closeEvent(QCloseEvent* event) {
    closed_ = true;
    stop_ = true;
    event->accept();
}

}  // namespace mathtools

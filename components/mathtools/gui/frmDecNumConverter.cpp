/*
 * Converts a whole decimal number into the digits of another base, or back, and passes the decimal
 * value of the result to the calculator. The constructor builds the widgets without texts and
 * Form_Load fills them in, so Form_Load has to run before the window is of use. A conversion reads
 * txtNumTo_ and writes its outcome twice, as text in txtNumFrom_ and whole in converted_. Handing
 * back works only while these two agree, and a refused conversion resets both. OK is Apply
 * followed by EndProgram; Cancel and Escape go to EndProgram directly.
 */
#include "components/mathtools/gui/frmDecNumConverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "components/mathtools/app/Program.h"
#include "components/mathtools/convert/NumberConverter.h"
#include "commonkit/lang/UserMessages.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "controls/imagectl/gui/XPFrame.h"

namespace mathtools {

namespace {

constexpr int kWidth = 420;

// The width is taken from the frame, so the frame must have its size before this is called: a
// frame 404 wide gives a box 388 wide, 8 in from each side.
QLineEdit* NumberBox(QGroupBox* frame, const char* name) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    QFont f = box->font();
    f.setBold(true);
    f.setPointSize(12);
    box->setFont(f);
    box->setGeometry(8, 22, frame->width() - 16, 32);
    return box;
}

}  // namespace

frmDecNumConverter::frmDecNumConverter(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    setObjectName("frmDecNumConverter");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);

    fraNumSystem_ = new imagectl::XPFrame(this);
    fraNumSystem_->setObjectName("fraNumSystem");
    fraNumSystem_->BorderStyle(0);
    fraNumSystem_->CaptionVisible(true);
    fraNumSystem_->FrameVisible(true);
    fraNumSystem_->setGeometry(8, 8, kWidth - 16, 104);
    cboNumSystem_ = new QComboBox(fraNumSystem_);
    cboNumSystem_->setObjectName("cboNumSystem");
    // Two blank entries hold the places that Form_Load names with setItemText, which does nothing
    // for an index that does not exist.
    cboNumSystem_->addItem(QString());
    cboNumSystem_->addItem(QString());
    cboNumSystem_->setGeometry(12, 28, 230, 26);
    cmdConvert_ = MakeButton(fraNumSystem_, "cmdConvert", kWidth - 16 - 12 - 140, 27, 140);
    chkConvertTo_ = new QCheckBox(fraNumSystem_);
    chkConvertTo_->setObjectName("chkConvertTo");
    chkConvertTo_->setGeometry(12, 66, kWidth - 40, 24);

    fraNumTo_ = MakeFrame(this, "fraNumTo", 8, 120, kWidth - 16, 66);
    txtNumTo_ = NumberBox(fraNumTo_, "txtNumTo");
    fraNumFrom_ = MakeFrame(this, "fraNumFrom", 8, 192, kWidth - 16, 66);
    txtNumFrom_ = NumberBox(fraNumFrom_, "txtNumFrom");

    const int buttonW = 100;
    // Counts from the right edge: fromRight 1 gives x = 420 - 8 - 106 + 6 = 312, so that button
    // ends at 412, and each higher number moves 106 to the left.
    auto button = [&](const char* name, int fromRight) {
        return MakeButton(this, name, kWidth - 8 - fromRight * (buttonW + 6) + 6, 268, buttonW);
    };
    cmdOK_ = button("cmdOK", 3);
    cmdCancel_ = button("cmdCancel", 2);
    cmdApply_ = button("cmdApply", 1);
    setFixedSize(kWidth, 306);
    components::CentreOnScreen(*this);

    // OK, Cancel and Escape end the window through this member, so replacing it changes all three
    // at once.
    EndProgram = [this] { close(); };
    connect(cmdConvert_, &QPushButton::clicked, this, &frmDecNumConverter::cmdConvert_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmDecNumConverter::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmDecNumConverter::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
}

void frmDecNumConverter::Form_Load() {
    cboNumSystem_->setCurrentIndex(0);
    const StringList& t = *p_.Language.NumberConverter();
    const StringList& b = *p_.Language.Buttons();
    setWindowTitle(Text(t, 1));
    fraNumSystem_->Caption(Text(t, 2));
    cboNumSystem_->setItemText(0, Text(t, 3));
    cboNumSystem_->setItemText(1, Text(t, 4));
    chkConvertTo_->setText(Text(t, 5));
    fraNumTo_->setTitle(Text(t, 6));
    fraNumFrom_->setTitle(Text(t, 7));
    cmdConvert_->setText(Text(t, 8));
    cmdOK_->setText(Text(b, 1));
    cmdCancel_->setText(Text(b, 2));
    cmdApply_->setText(Text(b, 3));
}

void frmDecNumConverter::cmdConvert_Click() {
    const int entry = cboNumSystem_->currentIndex();
    // The index is -1 when nothing is selected; only 0 and 1 may reach the cast to OtherBase.
    if (entry != 0 && entry != 1) return;
    const auto base = static_cast<OtherBase>(entry);
    Conversion result;
    if (chkConvertTo_->isChecked()) {
        bool ok = false;
        const QString typed = txtNumTo_->text().trimmed();
        // Read by the default locale, where "1.000" may be a thousand or one. The typed text goes
        // along with that locale's separators, and a failed reading is passed as nullopt rather
        // than as 0.
        const double number = QLocale().toDouble(typed, &ok);
        const NumberFormat format{QLocale().decimalPoint().toStdString(), QLocale().groupSeparator().toStdString()};
        result = ToBase(*p_.MainEngine, base, typed.toStdString(), ok ? std::optional<double>(number) : std::nullopt,
                        format);
        // Refused runs before the message, so the old result is already gone while the message is
        // on screen. A refusal that is neither of the two named ones gets the range message.
        if (!result.ok) {
            Refused();
            if (result.refusal == Conversion::Refusal::PastExactDouble)
                ShowTableMessage("mathtools_converter_exact", "Преобразование десятичных чисел",
                                 "Число от 9007199254740992 и больше в такой записи не читается точно: наберите его одними цифрами.");
            else if (result.refusal == Conversion::Refusal::TooLong)
                ShowTableMessage("mathtools_converter_long", "Преобразование десятичных чисел",
                                 "В числе больше 100000 цифр.");
            else
                ShowTableMessage("mathtools_converter_range", "Преобразование десятичных чисел",
                                 "Введите целое число не меньше 0.");
            return;
        }
    } else {
        result = FromBase(*p_.MainEngine, base, txtNumTo_->text().toStdString());
        if (result.refusal == Conversion::Refusal::TooLong) {
            Refused();
            ShowTableMessage("mathtools_converter_long", "Преобразование десятичных чисел", "В числе больше 100000 цифр.");
            return;
        }
        // Asked before the digits message, which would otherwise quote an empty text.
        if (!result.ok && txtNumTo_->text().trimmed().isEmpty()) {
            Refused();
            ShowTableMessage("mathtools_converter_empty", "Преобразование десятичных чисел",
                             "Введите число для преобразования.");
            return;
        }
        if (!result.ok) {
            Refused();
            platform::ShowMessage(commonkit::TableMessage(
                "mathtools_converter_digits", "Преобразование десятичных чисел",
                "В тексте \"%1\" есть знаки, которые не являются цифрами выбранной системы счисления.",
                {txtNumTo_->text().toStdString()}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
            return;
        }
    }
    // The box and converted_ are set together, because cmdApply_Click compares them.
    txtNumFrom_->setText(toQt(result.text));
    converted_ = result;
}

void frmDecNumConverter::Refused() {
    // The result of an earlier conversion is not left to pass for this one's.
    txtNumFrom_->clear();
    converted_ = {};
}

bool frmDecNumConverter::cmdApply_Click() {
    // Only the value of the result shown goes, as a decimal number; a result box that no
    // longer shows a conversion's result is refused.
    if (!converted_.ok || txtNumFrom_->text() != toQt(converted_.text)) {
        ShowTableMessage("mathtools_converter_no_result", "Преобразование десятичных чисел",
                         "Нет результата для передачи: сначала нажмите «Преобразование».");
        return false;
    }
    HandBack(toQt(converted_.decimal), "FromPlugins");
    return true;
}

// The window stays open when there was nothing to hand over, so the user can convert and try
// again.
void frmDecNumConverter::cmdOK_Click() {
    if (cmdApply_Click()) EndProgram();
}

void frmDecNumConverter::cmdCancel_Click() { EndProgram(); }

// A plain QWidget has no Escape handling of its own as QDialog has, so the key is routed to Cancel
// here; other keys go on to the base class.
void frmDecNumConverter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace mathtools

/*
 * Lists the script files from the saved list, runs the chosen one with a hand-edited call text and
 * hands the result to the calculator through panels_.DisplayText. Form_Load fills the combo box
 * and FunctionNames in step, so one index serves both; choosing an entry writes a call into the
 * command field. Calculate loads and runs that script in the engine obtained from panels_, and any
 * failure ends in ReportFailure. Nothing reaches DisplayText until OK is pressed.
 */
#include "tallixp/dialogs/gui/frmRunScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <optional>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/ScriptListFile.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"

namespace tallixp {

namespace {

// The caption is switched on here, so Form_Load only has to supply its text.
imagectl::XPFrame* MakeFrame(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* f = PlaceChild<imagectl::XPFrame>(parent, name, x, y, w, h);
    f->CaptionVisible(true);
    return f;
}

}  // namespace

// Form_Load comes last because it writes to the child widgets, which have to exist by then. The
// connections call the same public handlers that can be called directly.
frmRunScript::frmRunScript(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language)
    : QDialog(owner), panels_(panels), language_(language) {
    setObjectName(QStringLiteral("frmRunScript"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(7005), Px(3480));
    fxpScripts_ = MakeFrame(this, "fxpScripts", 120, 120, 6735, 855);
    cboScripts_ = PlaceChild<QComboBox>(fxpScripts_, "cboScripts", 120, 240, 6375, 315);
    fxpCommands_ = MakeFrame(this, "fxpCommands", 120, 1080, 6735, 735);
    txtCommand_ = MakeLineEdit(fxpCommands_, "txtCommand", 120, 240, 6375, 285);
    cmdCalc_ = MakeButton(this, "cmdCalc", 5280, 1800, 1575, 255);
    fxpResult_ = MakeFrame(this, "fxpResult", 120, 2160, 6735, 735);
    txtResult_ = MakeLineEdit(fxpResult_, "txtResult", 120, 240, 6495, 285);
    cmdOK_ = MakeButton(this, "cmdOK", 4200, 3000, 1215, 375);
    cmdCancel_ = MakeButton(this, "cmdCancel", 5520, 3000, 1335, 375);
    connect(cboScripts_, qOverload<int>(&QComboBox::activated), this, [this](int) { cboScripts_Click(); });
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmRunScript::Form_Load() {
    // Without a language table both section pointers are null, and each caption carries its own
    // English fallback. The pointers own nothing, so the table has to keep its sections alive
    // while the captions are set.
    const commonkit::StringList* r = language_ ? language_->RunScript().get() : nullptr;
    const commonkit::StringList* b = language_ ? language_->Buttons().get() : nullptr;
    setWindowTitle(SectionText(r, 1, "Run a script function"));
    fxpScripts_->Caption(SectionText(r, 2, "Scripts"));
    fxpCommands_->Caption(SectionText(r, 3, "Commands"));
    fxpResult_->Caption(SectionText(r, 4, "Result"));
    cmdCalc_->setText(SectionText(r, 5, "Calculate"));
    cmdOK_->setText(SectionText(b, 1, "OK"));
    cmdCancel_->setText(SectionText(b, 2, "Cancel"));
    // Both lists grow together, one entry per turn: row i of the combo box belongs to
    // FunctionNames[i]. Sorting or filtering only one of them would pair a script with another's
    // function. The loop appends, so a second Form_Load would list the scripts twice.
    for (const auto& e : LoadScriptListFile()) {
        cboScripts_->addItem(QString::fromStdString(e.File));
        FunctionNames.push_back(e.Name);
    }
    // The combo box is connected through activated, which Qt emits only for a choice made by the
    // user. Selecting the first row in code therefore needs the handler called by hand to fill the
    // command field.
    if (cboScripts_->count() > 0) {
        cboScripts_->setCurrentIndex(0);
        cboScripts_Click();
    }
}

void frmRunScript::cboScripts_Click() {
    const int i = cboScripts_->currentIndex();
    // An empty combo box reports index -1, and then the command field stays as it is.
    if (i < 0 || static_cast<std::size_t>(i) >= FunctionNames.size()) return;
    // A function named Area becomes "Area()", ready for arguments to be typed between the
    // brackets. Choosing an entry replaces whatever was typed before.
    txtCommand_->setText(QString::fromStdString(FunctionNames[static_cast<std::size_t>(i)]) + QStringLiteral("()"));
}

// Shared end of a failed load, a failed run and an exception. It shows two boxes in turn: the
// notice, then the question about the log.
void frmRunScript::ReportFailure() {
    const commonkit::StringList* m = language_ ? language_->MainTexts().get() : nullptr;
    platform::ShowMessage(SectionText(m, 2, "The script function could not be loaded.").toStdString(),
                          SectionText(m, 3, "Script error").toStdString(), platform::MessageButtons::OK,
                          platform::MessageIcon::Information);
    const auto answer = platform::ShowMessage(SectionText(m, 4, "Open the error log of the script?").toStdString(),
                                              SectionText(m, 5, "Script error log").toStdString(),
                                              platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    const std::string log = panels_.Scripts().ErrorLogFile();
    // OpenLog is empty until the owning window sets it, and calling an empty std::function throws,
    // so it is tested first. With no log path there is nothing to open either.
    if (answer == platform::MessageAnswer::Yes && OpenLog && !log.empty()) OpenLog(log);
}

void frmRunScript::cmdCalc_Click() {
    if (cboScripts_->currentIndex() < 0) {
        // An empty list has nothing to run: the user is told where functions are added.
        platform::ShowMessage(commonkit::TableMessageIn(language_, "scrlist_empty", "Script functions",
                                                        "The list of script functions is empty: add a script "
                                                        "to it with the \"Edit the script list\" command.",
                                                        {}, platform::MessageButtons::OK,
                                                        platform::MessageIcon::Information));
        return;
    }
    numcore::ScriptCollections& engine = panels_.Scripts();
    // Stays unset on every kind of failure, which keeps a failed run apart from a successful one
    // that returns an empty text.
    std::optional<std::string> result;
    {
        // A script function can run long: awake while it runs, and only then, as a run of the keys.
        AwakeScope awake(panels_.HostOrDefault(), panels_.Options().ScreenSaverNoExist);
        try {
            // The script is loaded anew on each press, and ErrorExist is asked before the call, so
            // a script with a load error is never run.
            engine.LoadScript(cboScripts_->currentText().toStdString());
            if (!engine.ErrorExist()) {
                std::string r = engine.CalculateWithArguments(txtCommand_->text().toStdString());
                // A run that failed is reported like a load error; its partial result is not shown.
                if (!engine.LastRunFailed()) result = std::move(r);
            }
        } catch (const std::exception& e) {
            platform::LogProblem("frmRunScript", std::string("the script call failed: ") + e.what());
        }
    }
    // The awake scope has closed by now, so the time the user spends on the failure messages is
    // not covered by it. The result field keeps its earlier text after a failure.
    if (!result) {
        ReportFailure();
        return;
    }
    txtResult_->setText(QString::fromStdString(*result));
}

void frmRunScript::cmdOK_Click() {
    // Takes what the result field holds at this moment, whether or not a calculation was made. It
    // is stored before accept() so that code waiting for the dialog to close already finds it.
    panels_.DisplayText = txtResult_->text().toStdString();
    accept();
}

void frmRunScript::cmdCancel_Click() { reject(); }

}  // namespace tallixp

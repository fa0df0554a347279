/*
 * Opens the tariff windows modally and turns the book's answers into messages. The constructor
 * fills the replaceable hooks with Qt versions, and the windows call them through the session, so
 * the event loop that waits for a window lives here. Positions kept in the session count from 1,
 * with 0 for no selection. Told reports whether a change went through, after showing the reason
 * when it did not.
 */
#include "components/fracto/tariffs/gui/TarifSession.h"

#include <QEvent>
#include <QEventLoop>
#include <QInputDialog>
#include <QWidget>

#include "components/fracto/app/Program.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"
#include "components/shared/gui/DialogFolder.h"

namespace fracto {

namespace {

// Ends a modal loop when its window is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

// Returns once the window is hidden; the window itself lives on. quit() only marks the loop, so a
// handler that hides its window still runs to its end and may show the window again in a nested
// loop before this one returns.
void RunModal(QWidget& w) {
    QEventLoop loop;
    HideWatcher watcher(loop);
    w.installEventFilter(&watcher);
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    loop.exec(QEventLoop::DialogExec);
    w.removeEventFilter(&watcher);
}

}  // namespace

TarifSession::TarifSession(Program& p, QWidget* owner) : program(p), book(*p.Settings), Owner(owner) {
    ShowModal = RunModal;
    InputBox = [this](const std::string& prompt, const std::string& title) -> std::optional<std::string> {
        bool ok = false;
        const QString answer = QInputDialog::getText(Owner, toQt(title), toQt(prompt), QLineEdit::Normal, {}, &ok);
        if (!ok) return std::nullopt;
        return answer.toStdString();
    };
    ChooseOpenFile = [this](const std::string& title, const std::string& filter, const std::string& dir) {
        return CommonFileDialog(Owner, false, title, filter, components::DialogFolder(dir));
    };
    ChooseSaveFile = [this](const std::string& title, const std::string& filter, const std::string& dir) {
        return CommonFileDialog(Owner, true, title, filter, components::DialogFolder(dir));
    };
}

// Returns a reference, because the callers also store a new position through it.
std::size_t& TarifSession::SelectedTime(DayKind kind) {
    return kind == DayKind::WeekDay ? SelectedWeekTime : kind == DayKind::RestDay ? SelectedRestTime : SelectedHolyTime;
}

bool TarifSession::Told(TarifChange change) {
    const auto& editor = *program.Language.EditTarifs()->Common();
    long long text = 0;
    switch (change) {
        case TarifChange::Done: return true;
        case TarifChange::BadName: text = 18; break;
        case TarifChange::DuplicateName: text = 19; break;
        case TarifChange::StoreFailed: text = 20; break;
        // The texts of this refusal are in another section, so it shows its own message and leaves
        // before the common one below.
        case TarifChange::DuplicateBand: {
            const auto& dialog = *program.Language.AddTarif();
            platform::ShowMessage(dialog.Item(14), dialog.Item(15), platform::MessageButtons::OK,
                                  platform::MessageIcon::Warning);
            return false;
        }
    }
    platform::ShowMessage(editor.Item(text), editor.Item(22), platform::MessageButtons::OK,
                          change == TarifChange::StoreFailed ? platform::MessageIcon::Critical
                                                             : platform::MessageIcon::Warning);
    return false;
}

}  // namespace fracto

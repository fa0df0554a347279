#pragma once
// Answers the modal dialogs that the code under test opens, one step per dialog in order.
// A dialog that no step expects, or one still open when the time runs out, fails the test and is
// rejected, so a test never hangs on a dialog nobody answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class DialogScript {
public:
    using Step = std::function<void(QWidget*)>;

    explicit DialogScript(std::vector<Step> steps = {}, int timeoutMs = 20000)
        : steps_(std::move(steps)), timeoutMs_(timeoutMs) {
        clock_.start();
        Schedule();
    }
    ~DialogScript() { done_ = true; }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Every step has met its dialog.
    bool Finished() const { return next_ == steps_.size(); }

    // A step for a dialog of class T; another class fails the test.
    template <class T>
    static Step As(std::function<void(T*)> answer) {
        return [answer](QWidget* w) {
            if (auto* t = qobject_cast<T*>(w)) {
                answer(t);
                return;
            }
            ADD_FAILURE() << "expected a " << T::staticMetaObject.className() << ", got a "
                          << w->metaObject()->className();
            Dismiss(w);
        };
    }

    // A step that picks a file and accepts. selectFile() leaves the name field alone while it has
    // the focus, as it may in a shown dialog, so the focus goes first.
    static Step AcceptFile(const QString& path) {
        return As<QFileDialog>([path](QFileDialog* d) {
            ChooseFile(d, path);
            static_cast<QDialog*>(d)->accept();
        });
    }

    static void ChooseFile(QFileDialog* d, const QString& path) {
        if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) edit->clearFocus();
        d->selectFile(path);
    }

    static void Dismiss(QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

private:
    // A fresh single shot each time: a step may open a nested modal loop (a confirmation box),
    // and polling has to go on inside it.
    void Schedule() { QTimer::singleShot(10, &context_, [this] { Poll(); }); }

    bool Seen(QWidget* w) const {
        for (const auto& p : seen_) {
            if (p == w) return true;
        }
        return false;
    }

    void Poll() {
        if (done_) return;
        Schedule();
        QWidget* w = QApplication::activeModalWidget();
        if (!aborting_ && w && clock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "a " << w->metaObject()->className() << " was not answered in time";
            aborting_ = true;
        }
        if (aborting_) {
            if (w) Dismiss(w);
            return;
        }
        if (!w || Seen(w)) return;
        seen_.emplace_back(w);
        if (next_ >= steps_.size()) {
            ADD_FAILURE() << "unexpected modal " << w->metaObject()->className();
            aborting_ = true;
            Dismiss(w);
            return;
        }
        steps_[next_++](w);
    }

    QObject context_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<QPointer<QWidget>> seen_;
    QElapsedTimer clock_;
    int timeoutMs_;
    bool aborting_ = false;
    bool done_ = false;
};

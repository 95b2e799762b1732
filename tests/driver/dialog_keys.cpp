/*
 * Drives modal Qt dialogs from a timer while the code that opened them waits in their event loops.
 * Each tick looks at the active modal dialog and takes at most one step: it closes an overdue one,
 * gives a new one the next answer and records what it shows, or presses one key of an answer
 * already given. Answers and keys left over when the object is destroyed become test failures.
 */
#include "dialog_keys.h"

#include "gui_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

constexpr std::chrono::milliseconds TickInterval{10};

bool HasKeyboard(const QWidget& window)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &window;
}

TDialogKeys::TShown Describe(const QDialog& window)
{
    TDialogKeys::TShown shown{window.windowTitle().toStdString(), {}, {}, {}};
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        shown.Text = box->text().toStdString();
    if (const auto* nameBox = window.findChild<QLineEdit*>("fileNameEdit"))
        shown.Text = nameBox->text().toStdString();
    if (const auto* fileType = window.findChild<QComboBox*>("fileTypeCombo"))
        shown.FileType = fileType->currentText().toStdString();
    QStringList captions;
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    for (QString& caption : captions)
        if (!caption.isEmpty())
            shown.Captions.push_back(caption.remove('&').toStdString());
    return shown;
}

} // namespace

struct TDialogKeys::Impl
{
    std::deque<std::vector<std::string>> answers;
    std::chrono::steady_clock::time_point deadline;
    std::function<bool()> answerWhen; // none: at once
    std::vector<TShown> shown;
    // The windows that took an answer, each with the keys it has still to take.
    std::vector<std::pair<QPointer<QDialog>, std::deque<std::string>>> answering;
    bool lateReported = false;
    QObject ticks; // the context of the pending tick, which goes with it

    void Tick()
    {
        // The next tick first, so that the ticks go on inside a loop that a key starts.
        QTimer::singleShot(TickInterval, &ticks, [this] { Tick(); });
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Checked before the keyboard, so that a dialog that never gets the focus is still closed
        // at the deadline.
        if (std::chrono::steady_clock::now() > deadline)
            return EndLate(*window);
        if (!HasKeyboard(*window))
            return;
        // A dialog destroyed meanwhile has left a null QPointer here, so a new dialog at the same
        // address is not mistaken for it.
        const auto taken =
            std::ranges::find_if(answering, [window](const auto& entry) { return entry.first == window; });
        // This tick only assigns the answer; its first key waits for a later one. An answer of
        // "=a" and "Enter" so needs at least three ticks: assign, type, confirm.
        if (taken == answering.end())
            return TakeAnswer(*window);
        if (taken->second.empty() || (answerWhen && !answerWhen()))
            return;
        // Copied and popped before the press: a tick inside it may append to answering, which can
        // move the entries and leave taken dangling, and that tick must find this key already
        // gone.
        const std::string key = taken->second.front();
        taken->second.pop_front();
        PressFocused(key); // may run a loop of its own, with ticks inside
    }

    void TakeAnswer(QDialog& window)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "\"" << window.windowTitle().toStdString() << "\" came up with no answer left";
            window.reject();
            return;
        }
        shown.push_back(Describe(window));
        answering.push_back({&window, {answers.front().begin(), answers.front().end()}});
        answers.pop_front();
    }

    void EndLate(QDialog& window)
    {
        // Each late tick that finds a dialog rejects it, but the failure is reported only once.
        if (!lateReported)
            ADD_FAILURE() << "\"" << window.windowTitle().toStdString() << "\" is still open at the deadline";
        lateReported = true;
        window.reject();
    }
};

TDialogKeys::TDialogKeys(std::vector<std::vector<std::string>> answers, std::chrono::milliseconds deadline,
                         std::function<bool()> answerWhen)
    : impl_(std::make_unique<Impl>())
{
    impl_->answerWhen = std::move(answerWhen);
    impl_->answers.assign(answers.begin(), answers.end());
    impl_->deadline = std::chrono::steady_clock::now() + deadline;
    // The raw pointer holds for as long as a tick can come: the timer's context is a member of
    // Impl, and its destruction cancels the pending call.
    QTimer::singleShot(TickInterval, &impl_->ticks, [impl = impl_.get()] { impl->Tick(); });
}

TDialogKeys::~TDialogKeys()
{
    if (!impl_->answers.empty())
        ADD_FAILURE() << impl_->answers.size() << " answers were not taken by any window";
    for (const auto& [window, keys] : impl_->answering)
        if (!keys.empty())
            ADD_FAILURE() << "a window closed before taking the keys from " << keys.front();
}

const std::vector<TDialogKeys::TShown>& TDialogKeys::Shown() const
{
    return impl_->shown;
}

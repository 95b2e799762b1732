#include "platform/gui/services/message_boxes.h"

#include "platform/gui/qt/modal_dialog_owner.h"
#include "platform/gui/qt/window_flags.h"
#include "platform/gui/windows/modal_loops.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

// A box that, without an escape answer, cannot be closed but by one of its buttons.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closable = true;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!closable && event->key() == Qt::Key_Escape)
            return event->ignore();
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!closable)
            return event->ignore();
        QMessageBox::closeEvent(event);
    }
};

QAbstractButton* AddButton(QMessageBox& box, int answer)
{
    switch (answer) {
    case IDOK:
        return box.addButton(QMessageBox::Ok);
    case IDCANCEL:
        return box.addButton(QMessageBox::Cancel);
    case IDABORT:
        return box.addButton(QMessageBox::Abort);
    case IDRETRY:
        return box.addButton(QMessageBox::Retry);
    case IDIGNORE:
        return box.addButton(QMessageBox::Ignore);
    case IDYES:
        return box.addButton(QMessageBox::Yes);
    case IDNO:
        return box.addButton(QMessageBox::No);
    case IDTRYAGAIN:
        return box.addButton(QObject::tr("&Try Again"), QMessageBox::AcceptRole);
    default:
        return box.addButton(QObject::tr("&Continue"), QMessageBox::AcceptRole);
    }
}

QMessageBox::Icon IconOf(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer that changes nothing, which Esc and the close button give: Cancel, No in a Yes/No question, OK
// in a box of OK alone; 0 when the box has none (Abort, Retry, Ignore).
int EscapeAnswer(const std::vector<int>& answers)
{
    for (int answer : {IDCANCEL, IDNO})
        if (std::find(answers.begin(), answers.end(), answer) != answers.end())
            return answer;
    return answers == std::vector<int>{IDOK} ? IDOK : 0;
}

} // namespace

int TDesktopWindowServices::ShowMsgBox(const std::string& text, const std::string& caption,
                                       TWindowHandle owner, unsigned flags)
{
    const TModalDialogOwner keyboardOwner;
    MessageBox box(static_cast<QWidget*>(owner));
    box.setWindowTitle(QString::fromStdString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setIcon(IconOf(flags));
    if (flags & (MB_TOPMOST | MB_SYSTEMMODAL))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);

    const std::vector<int> answers = MsgBoxButtons(flags);
    std::map<QAbstractButton*, int> answerOf;
    for (int answer : answers) {
        QAbstractButton* button = AddButton(box, answer);
        answerOf[button] = answer;
        if (answer == DefaultMsgBoxAnswer(flags))
            box.setDefaultButton(static_cast<QPushButton*>(button));
        if (answer == EscapeAnswer(answers))
            box.setEscapeButton(button);
    }
    const int escapeAnswer = EscapeAnswer(answers);
    box.closable = escapeAnswer != 0;
    // A box that must be answered by a button shows no close button either; the toolkit adds one to a
    // dialog unless its frame is customised.
    if (!box.closable)
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
    // Ended for the program's end (see modal_loops.h), the box answers as Esc does; without an escape
    // answer, as when nothing was clicked.
    const TModalLoop loop([&box] {
        if (QAbstractButton* escape = box.escapeButton())
            escape->click();
        else
            box.done(0);
    });
    if (!loop.MayRun())
        return escapeAnswer != 0 ? escapeAnswer : DefaultMsgBoxAnswer(flags);
    box.exec();
    const auto clicked = answerOf.find(box.clickedButton());
    return clicked != answerOf.end() ? clicked->second : DefaultMsgBoxAnswer(flags);
}

bool TDesktopWindowServices::SetWindowTopmost(TWindowHandle window, bool topmost)
{
    auto* widget = static_cast<QWidget*>(window);
    if (!widget || (topmost && OnWaylandDesktop()))
        return false;
    SetKeptAbove(*widget, topmost);
    return true;
}

void InstallDesktopWindowServices()
{
    static TDesktopWindowServices services;
    SetWindowServices(&services);
}

/*
 * Shows message boxes and answers them with keys, clicks or the close button, then compares the
 * returned ID with the one the flags call for. AnswerBox carries most tests: it runs the box
 * modally, hands it to an action once it is up and returns the answer. The last test covers the
 * stay-on-top switch of the window services on a plain widget.
 */
#include "modal_test_support.h"
#include "platform/gui/services/message_boxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using BoxAction = std::function<void(QMessageBox&)>;

// Sends the key straight to the box, so the result doesn't depend on which widget has the focus.
// The event is handled before the call returns.
void PressKey(QMessageBox& box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

const BoxAction Enter = [](QMessageBox& box) { PressKey(box, Qt::Key_Return); };
const BoxAction Escape = [](QMessageBox& box) { PressKey(box, Qt::Key_Escape); };
// The button must be one the box really has, since button() returns null for any other.
BoxAction Click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) { box.button(button)->click(); };
}
// Finds a button by its caption with the mnemonic "&" removed, for answers such as "Continue" that
// Qt has no standard button for. If none matches, the failure is recorded and the box stays open.
BoxAction ClickText(const QString& text)
{
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text().remove('&') == text)
                return button->click();
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

// Shows a box and, once it is up, lets the action answer it; a box still open afterwards is a failure and
// is closed, so that the test goes on.
int AnswerBox(unsigned flags, const BoxAction& action, QMessageBox* seen = nullptr,
              const std::string& text = "Text")
{
    return RunModal([&] { return ShowMsgBox(text, "Caption", nullptr, flags); },
                    [&](QWidget& window) {
                        // The cast to a reference throws if the modal window is not a message box.
                        auto& box = dynamic_cast<QMessageBox&>(window);
                        // A QMessageBox can't be copied, so the properties a test wants to look at
                        // later are carried over one by one.
                        if (seen) {
                            seen->setIcon(box.icon());
                            seen->setText(box.text());
                            seen->setTextFormat(box.textFormat());
                            seen->setWindowTitle(box.windowTitle());
                        }
                        action(box);
                        EXPECT_FALSE(box.isVisible()) << "the box is still open";
                    });
}

class MessageBoxTest : public testing::Test
{
protected:
    void SetUp() override { InstallDesktopWindowServices(); }
    void TearDown() override { SetWindowServices(nullptr); }
};

} // namespace

TEST_F(MessageBoxTest, AnswersWithTheButtonPressed)
{
    // The default-button flag picks what Enter presses, counting from the first button: with
    // MB_YESNO | MB_DEFBUTTON2 that is No, so the answer is IDNO. Escape on a lone OK button still
    // answers IDOK.
    const struct
    {
        unsigned flags;
        BoxAction action;
        int answer;
    } cases[] = {
        {MB_YESNO, Click(QMessageBox::No), IDNO},
        {MB_YESNO, Enter, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, Enter, IDNO},
        {MB_OKCANCEL, Enter, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, Enter, IDCANCEL},
        {MB_OKCANCEL, Escape, IDCANCEL},
        {MB_OK, Escape, IDOK},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, Enter, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON4, Enter, IDYES}, // no fourth button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, Enter, IDRETRY},
        {MB_RETRYCANCEL, Escape, IDCANCEL},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, Enter, IDTRYAGAIN},
        {MB_CANCELTRYCONTINUE, ClickText("Continue"), IDCONTINUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerBox(c.flags, c.action), c.answer) << std::hex << c.flags;
}

// Esc and the close button give the answer that changes nothing: No in a Yes/No question, never Yes.
TEST_F(MessageBoxTest, EscapeAndTheCloseButtonAnswerNo)
{
    // close() returns false when the box refuses the close event, so the result is checked as well
    // as the hint.
    const BoxAction closeButton = [](QMessageBox& box) {
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "the box shows a close button";
        EXPECT_TRUE(box.close());
    };
    // Escape must not follow the default button: plain MB_YESNO has Yes as its default, yet the
    // answer here is IDNO. Where there is a Cancel button, it comes before No.
    for (const BoxAction& action : {Escape, closeButton}) {
        EXPECT_EQ(AnswerBox(MB_YESNO, action), IDNO);
        EXPECT_EQ(AnswerBox(MB_YESNO | MB_DEFBUTTON2, action), IDNO);
        EXPECT_EQ(AnswerBox(MB_YESNOCANCEL, action), IDCANCEL);
    }
}

// A box with no answer that changes nothing shows no close button and waits for a button.
TEST_F(MessageBoxTest, BoxesWithoutAnEscapeAnswerMustBeAnsweredByAButton)
{
    // The order matters: Escape and close() are tried first and must both leave the box modal, and
    // only then does the click on Ignore end the loop. IDIGNORE therefore shows that neither
    // attempt was taken as an answer.
    const int answer = AnswerBox(MB_ABORTRETRYIGNORE, [](QMessageBox& box) {
        EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        PressKey(box, Qt::Key_Escape);
        EXPECT_FALSE(box.close());
        EXPECT_EQ(QApplication::activeModalWidget(), &box) << "still waiting for an answer";
        box.button(QMessageBox::Ignore)->click();
    });
    EXPECT_EQ(answer, IDIGNORE);
}

TEST_F(MessageBoxTest, IconTitleAndPlainText)
{
    // The icon flags name no buttons, which means a single OK button, so Enter can answer every
    // row.
    const struct
    {
        unsigned flags;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK, QMessageBox::NoIcon},
        {MB_ICONERROR, QMessageBox::Critical},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONWARNING, QMessageBox::Warning},
        {MB_ICONINFORMATION, QMessageBox::Information},
    };
    for (const auto& c : cases) {
        QMessageBox seen;
        // The text looks like markup on purpose. Qt's automatic detection would render the tags,
        // and text() returns the same string either way, so the format is checked too.
        AnswerBox(c.flags, Enter, &seen, "<b>a & b</b>");
        EXPECT_EQ(seen.icon(), c.icon) << std::hex << c.flags;
        EXPECT_EQ(seen.windowTitle(), "Caption");
        EXPECT_EQ(seen.text(), "<b>a & b</b>");
        EXPECT_EQ(seen.textFormat(), Qt::PlainText);
    }
}

// Qt hides a widget when its window flags change, so the window has to be shown again after each
// switch; visibility is therefore checked both times.
TEST(WindowTopmost, TogglesTheStayOnTopHintAndKeepsTheWindowShown)
{
    TDesktopWindowServices services;
    QWidget window;
    window.show();
    EXPECT_TRUE(services.SetWindowTopmost(&window, true));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(services.SetWindowTopmost(&window, false));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(services.SetWindowTopmost(nullptr, true));
}

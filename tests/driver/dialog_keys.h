#pragma once

// The toolkit's own modal windows (the file and folder dialogs, the message boxes) answered with keys, as a
// user answers them, for the tests of the program's windows, which see no toolkit. While a TDialogKeys
// lives, each such window that comes up takes the next answer: its keys, written as the driver writes them
// ("=text" types the text, "Enter", "Tab", "S-Tab", "Down", "Esc", "C-a"), pressed one after another in
// the control that has the focus there once the window has the keyboard. What each window showed as it came
// up is written down. A window that comes up with no answer left, or that is still open at the deadline,
// fails the test and is closed; so do answers no window took.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDialogKeys
{
public:
    // What a window showed as it came up.
    struct TShown
    {
        std::string Title;
        std::string Text;     // a message box's text, a file dialog's name box
        std::string FileType; // a file dialog's file-type box
        // The texts of its labels and buttons, without their "&" marks: what the toolkit writes there.
        std::vector<std::string> Captions;
    };

    // With answerWhen, a window takes its keys only once answerWhen() holds: it stays open until then.
    explicit TDialogKeys(std::vector<std::vector<std::string>> answers,
                         std::chrono::milliseconds deadline = std::chrono::seconds(20),
                         std::function<bool()> answerWhen = nullptr);
    ~TDialogKeys();
    TDialogKeys(const TDialogKeys&) = delete;
    TDialogKeys& operator=(const TDialogKeys&) = delete;

    const std::vector<TShown>& Shown() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

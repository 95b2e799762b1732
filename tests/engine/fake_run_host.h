/*
 * Plays the windows and the system around a run: it counts or stores what the run shows, for the
 * test to read afterwards, and answers from fields the test sets beforehand. Two optional hooks
 * let the test act in the middle of a run. It is its own error log, so the log's lines are kept
 * here as well.
 */
#pragma once

#include "engine/progress/run_host.h"

#include <functional>
#include <string>
#include <vector>

// A run host that records what the run shows and answers questions as told.
class FakeRunHost : public IRunHost, public IErrorLogSink
{
public:
    void DisableAll() override { ++DisableCount; }
    void EnableAll() override { ++EnableCount; }
    void SetApplicationTitle(const std::string& title) override { Titles.push_back(title); }
    void CloseMainWindow() override { ++CloseCount; }
    bool PowerOff(std::string& failure) override
    {
        // Counts refused attempts too.
        ++PowerOffCount;
        failure = PowerOffRefusal;
        return failure.empty();
    }
    void ProcessMessages() override
    {
        // Calling an empty std::function throws, so the check is what makes the hook optional.
        if (OnMessages)
            OnMessages();
    }
    void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    TAnswer AskYesNo(const std::string& text) override
    {
        // Stored before the hook runs, so the hook can look at the question; Answer is read after
        // it, so the hook can still choose the reply.
        Questions.push_back(text);
        if (OnQuestion)
            OnQuestion();
        return Answer;
    }
    IErrorLogSink& ErrorLog() override { return *this; }
    void Clear() override { LogLines.clear(); }
    void Add(const std::string& line) override { LogLines.push_back(line); }
    void SetErrorWindowCaption(const std::string& caption) override { ErrorCaption = caption; }
    void ShowErrorWindow() override { ++ErrorWindowShown; }
    void ShowProgressWindow() override { ++ProgressShown; }
    void SetProgressCaption(const std::string& caption) override { ProgressCaption = caption; }
    void SetAbortCaption(const std::string& caption) override { AbortCaption = caption; }
    void SetProgressBarVisible(bool visible) override { BarVisible = visible; }
    void SetProgressPosition(int position) override { Positions.push_back(position); }
    void SetInputFileText(const std::string& text) override { InputText = text; }
    void SetOutputFileMarkup(const std::string& markup) override { OutputMarkup = markup; }
    void SetStatusMarkup(const std::string& markup) override { Statuses.push_back(markup); }
    void SetStatusColor(TColor color) override { StatusColor = color; }
    bool IsEncoderOutputHidden() override { return OutputHidden; }
    // Keeps the lines the run says are unchanged, as a memo that only appends would.
    void ShowMemoLines(const std::vector<std::string>& lines, size_t firstChanged) override
    {
        // With a, b, c held, the lines a, b, d, e and firstChanged 2 cut the memo to a, b and
        // append d, e. A firstChanged that is too high thus leaves old lines for the test to see.
        // It must not exceed the number of lines given. A memo that is shorter or holds a text
        // keeps nothing.
        if (firstChanged > MemoLines.size() || MemoIsText)
            firstChanged = 0;
        MemoLines.resize(firstChanged);
        MemoLines.insert(MemoLines.end(), lines.begin() + static_cast<std::ptrdiff_t>(firstChanged),
                         lines.end());
        MemoIsText = false;
    }
    void ShowMemoText(const std::string& text) override
    {
        MemoLines = {text};
        // Makes the next ShowMemoLines start afresh instead of keeping this text as its first
        // line.
        MemoIsText = true;
    }
    void ScrollMemoToBottom() override {}
    void ConversionFinished() override { ++FinishedCount; }

    std::function<void()> OnMessages;
    std::function<void()> OnQuestion; // while a question is asked, before it is answered
    TAnswer Answer = TAnswer::No;
    std::string PowerOffRefusal; // what the system says when it refuses to switch off; empty: it accepts
    bool OutputHidden = false;

    int DisableCount = 0, EnableCount = 0, CloseCount = 0, PowerOffCount = 0, ErrorWindowShown = 0,
        ProgressShown = 0, FinishedCount = 0;
    std::vector<std::string> Titles, Warnings, Errors, Questions, LogLines, Statuses, MemoLines;
    std::vector<int> Positions;
    // These hold only the latest value, while Titles or Positions keep each one in order.
    std::string ErrorCaption, ProgressCaption, AbortCaption, InputText, OutputMarkup;
    bool BarVisible = true;
    bool MemoIsText = false;
    TColor StatusColor = 0;
};

/*
 * Passes what a conversion run reports on to the error log window and the progress window. Each
 * method asks SecondaryWindows() for its window afresh and does nothing when that pointer is null,
 * so a run can call them in either case without a check of its own. Two methods owe their caller
 * an answer even without a window: ErrorLog then gives a sink held by the main window, and
 * IsEncoderOutputHidden gives false.
 */
#include "app/main/frame/form_main.h"

#include "app/errors/form_errors.h"
#include "engine/forms/form_progress.h"

// The error and progress windows' part of a conversion run's host, handed on to those windows.

IErrorLogSink& TFormMain::ErrorLog()
{
    // The sink is chosen anew at each call. A reference taken while there was no error window goes
    // on naming FPendingErrorLog after the window exists, so callers that want the window's own
    // log must ask again.
    TFormErrors* window = SecondaryWindows().Errors;
    return window ? window->ErrorLog() : FPendingErrorLog;
}

void TFormMain::SetErrorWindowCaption(const std::string& caption)
{
    if (TFormErrors* window = SecondaryWindows().Errors)
        window->SetErrorWindowCaption(caption);
}

void TFormMain::ShowErrorWindow()
{
    if (TFormErrors* window = SecondaryWindows().Errors)
        window->ShowErrorWindow();
}

void TFormMain::ShowProgressWindow()
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->ShowProgressWindow();
}

void TFormMain::SetProgressCaption(const std::string& caption)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetProgressCaption(caption);
}

void TFormMain::SetAbortCaption(const std::string& caption)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetAbortCaption(caption);
}

void TFormMain::SetProgressBarVisible(bool visible)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetProgressBarVisible(visible);
}

void TFormMain::SetProgressPosition(int position)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetProgressPosition(position);
}

void TFormMain::SetInputFileText(const std::string& text)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetInputFileText(text);
}

void TFormMain::SetOutputFileMarkup(const std::string& markup)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetOutputFileMarkup(markup);
}

void TFormMain::SetStatusMarkup(const std::string& markup)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetStatusMarkup(markup);
}

void TFormMain::SetStatusColor(TColor color)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->SetStatusColor(color);
}

bool TFormMain::IsEncoderOutputHidden()
{
    TFormProgress* window = SecondaryWindows().Progress;
    // Without a progress window the && stops at the null pointer, and the output counts as not
    // hidden.
    return window && window->IsEncoderOutputHidden();
}

void TFormMain::ShowMemoLines(const std::vector<std::string>& lines, size_t firstChanged)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->ShowMemoLines(lines, firstChanged);
}

void TFormMain::ShowMemoText(const std::string& text)
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->ShowMemoText(text);
}

void TFormMain::ScrollMemoToBottom()
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->ScrollMemoToBottom();
}

void TFormMain::ConversionFinished()
{
    if (TFormProgress* window = SecondaryWindows().Progress)
        window->ConversionFinished();
}

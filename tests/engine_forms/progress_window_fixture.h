#pragma once

#include "engine/run/conversion_run.h"
#include "engine/fake_file_list.h"
#include "engine/fake_run_host.h"
#include "engine/forms/form_progress.h"
#include "platform/gui/forms/application.h"
#include "platform/gui/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The progress window on its own, shown by real conversions of generated media.

// The run host of the main window as far as the progress window goes: its progress calls go to the real
// window, one to one, and are recorded too; the rest is faked.
class ProgressWindowHost : public FakeRunHost
{
public:
    explicit ProgressWindowHost(TFormProgress& form) : Form(form) {}

    void ProcessMessages() override
    {
        Application->ProcessMessages();
        FakeRunHost::ProcessMessages();
    }
    void ShowProgressWindow() override { Form.ShowProgressWindow(); }
    void SetProgressCaption(const std::string& caption) override
    {
        Captions.push_back(caption);
        Form.SetProgressCaption(caption);
    }
    void SetAbortCaption(const std::string& caption) override { Form.SetAbortCaption(caption); }
    void SetProgressBarVisible(bool visible) override { Form.SetProgressBarVisible(visible); }
    void SetProgressPosition(int position) override { Form.SetProgressPosition(position); }
    void SetInputFileText(const std::string& text) override
    {
        Form.SetInputFileText(text);
        if (OnInputFile)
            OnInputFile(text);
    }
    void SetOutputFileMarkup(const std::string& markup) override { Form.SetOutputFileMarkup(markup); }
    void SetStatusMarkup(const std::string& markup) override
    {
        FakeRunHost::SetStatusMarkup(markup);
        Form.SetStatusMarkup(markup);
    }
    void SetStatusColor(TColor color) override { Form.SetStatusColor(color); }
    bool IsEncoderOutputHidden() override { return Form.IsEncoderOutputHidden(); }
    void ShowMemoLines(const std::vector<std::string>& lines, size_t firstChanged) override
    {
        Form.ShowMemoLines(lines, firstChanged);
    }
    void ShowMemoText(const std::string& text) override { Form.ShowMemoText(text); }
    void ScrollMemoToBottom() override { Form.ScrollMemoToBottom(); }
    void ConversionFinished() override { Form.ConversionFinished(); }
    void ShowWarning(const std::string& text) override
    {
        FakeRunHost::ShowWarning(text);
        if (OnWarning)
            OnWarning(text);
    }

    TFormProgress& Form;
    std::vector<std::string> Captions;
    // Told once the window shows an input file, and when the run warns (while its box would stand).
    std::function<void(const std::string& text)> OnInputFile;
    std::function<void(const std::string& text)> OnWarning;
};

// 8 s of 160x120 video at 25 fps with a tone (mkv); the runs of the fixture pace the encoder at four times
// real time, so that it reports its progress a few times and can be stopped on the way.
std::string EightSecondClip();

// Pixels of a rectangle darker than mid-grey: the ink of text.
int InkIn(TBitmap& bitmap, const TRect& rect);

// The window, a host that passes the run's calls on to it, and the settings of a run in a program folder of
// the test's own.
class ProgressWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of the source under the name in the test's folder, added to the files to convert.
    std::string Input(const std::string& name, const std::string& source = EightSecondClip());
    // One run over the files with the settings, shown in the window.
    void Run();
    TPoint Middle(TControl* control) { return {control->Width() / 2, control->Height() / 2}; }

    std::string Dir;
    TWindowLooks Looks;
    TFormProgress* Form = nullptr;
    std::unique_ptr<ProgressWindowHost> Host;
    FakeFileList Files;
    EncoderSettings Settings;
    RunOptions Options;
};

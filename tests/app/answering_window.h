#pragma once

#include "platform/gui/windows/timers.h"

#include <functional>
#include <string>

// A child of the test's (a stand-in of the encoder or of a desktop tool) that asks the windows' thread for an
// answer several times while it runs, and waits for each: the answers come from a timer of the test's,
// which fires only while that thread turns its message loop. A child asked on a thread that never gets back
// to its loop gives up after 30 s and exits with 3.
class TAnsweringWindow
{
public:
    // The questions and answers are files in the folder.
    TAnsweringWindow(std::string folder, int questions);
    TAnsweringWindow(const TAnsweringWindow&) = delete;
    TAnsweringWindow& operator=(const TAnsweringWindow&) = delete;

    // Shell lines for the child: it asks each question and waits for its answer.
    std::string AskingLines() const;
    // How many questions were answered.
    int Answered() const { return FAnswered; }
    // Called on the windows' thread as the last question is answered.
    std::function<void()> OnAllAnswered;

private:
    void Tick();
    std::string Question(int number) const;
    std::string Answer(int number) const;

    const std::string FFolder;
    const int FQuestions;
    int FAnswered = 0; // the questions answered so far, in their order
    TTimer FTimer{nullptr};
};

/*
 * Plays both sides of a question-and-answer exchange through files: the child's shell lines create
 * question.N and poll for answer.N, which a 20 ms timer here creates, in number order.
 */
#include "answering_window.h"

#include <filesystem>
#include <fstream>

TAnsweringWindow::TAnsweringWindow(std::string folder, int questions)
    : FFolder(std::move(folder)), FQuestions(questions)
{
    std::filesystem::create_directories(FFolder);
    FTimer.SetInterval(20);
    FTimer.OnTimer = [this](TObject*) { Tick(); };
    FTimer.UpdateTimer();
}

std::string TAnsweringWindow::AskingLines() const
{
    // n restarts for each question, and 600 sleeps of 0.05 s make the 30 s limit. The folder
    // stands in single quotes, so its path must not contain one.
    return "i=1\n"
           "while [ $i -le " +
           std::to_string(FQuestions) +
           " ]; do\n"
           "  : > '" +
           FFolder +
           "/question.'$i\n"
           "  n=0\n"
           "  while [ ! -e '" +
           FFolder +
           "/answer.'$i ]; do\n"
           "    n=$((n+1)); [ $n -gt 600 ] && exit 3\n"
           "    sleep 0.05\n"
           "  done\n"
           "  i=$((i+1))\n"
           "done\n";
}

// One answer a tick: each needs a turn of the loop of its own.
void TAnsweringWindow::Tick()
{
    if (FAnswered == FQuestions || !std::filesystem::exists(Question(FAnswered + 1)))
        return;
    // Opening the stream creates an empty file; its existence alone is the answer.
    std::ofstream(Answer(++FAnswered));
    if (FAnswered == FQuestions && OnAllAnswered)
        OnAllAnswered();
}

std::string TAnsweringWindow::Question(int number) const
{
    return FFolder + "/question." + std::to_string(number);
}

std::string TAnsweringWindow::Answer(int number) const
{
    return FFolder + "/answer." + std::to_string(number);
}

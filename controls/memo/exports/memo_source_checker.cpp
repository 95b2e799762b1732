/*
 * Walks the lines of the memo and hands each index to the virtual CheckLine or CorrectLine, so a
 * descendant overrides the single step and keeps the loop.
 */
#include "controls/memo/exports/memo_source_checker.h"

#include "controls/memo/control/vez_custom_memo.h"

void TVezMemoChecker::CheckLine(int lineNo)
{
    if (!Memo || lineNo < 0 || lineNo >= Memo->Lines()->Count())
        return;
    Memo->ClearLineErrors(lineNo);
}

void TVezMemoChecker::CheckAllLines()
{
    if (!Memo)
        return;
    // The count is read again on each pass, so the loop stays in range if an override changes the
    // number of lines.
    for (int i = 0; i < Memo->Lines()->Count(); ++i)
        CheckLine(i);
}

void TVezMemoChecker::CorrectAllLines()
{
    if (!Memo)
        return;
    for (int i = 0; i < Memo->Lines()->Count(); ++i)
        CorrectLine(i);
}

void TVezMemoChecker::AddCorrectUndo(int lineNo, const std::string& s)
{
    if (Memo)
        Memo->UndoList()->Add(new TCorrectUndo(lineNo, s));
}

void TVezMemoChecker::Notification(TComponent* component, TOperation operation)
{
    // Forgetting a removed memo makes the null tests above stop later calls.
    if (operation == opRemove && component && component == Memo)
        Memo = nullptr;
    TComponent::Notification(component, operation);
}

/*
 * Keeps the undo history as one list split by FPos: records below FPos are undone and wait for
 * Redo, the record at FPos is the next one to undo. Add drops the undone part, then merges the
 * record into the newest one or inserts it in front. Undo and Redo run their steps through
 * Perform, which blocks recording while the records replay their changes through the memo.
 */
#include "controls/memo/control/undo_list.h"

#include "controls/memo/control/vez_custom_memo.h"

TVezUndoList::~TVezUndoList()
{
    FMemo = nullptr; // the memo is going: no change notification
    Clear();
}

void TVezUndoList::NotifyChange()
{
    if (FMemo && !FMemo->ComponentState().Contains(csDestroying))
        FMemo->DoUndoChange();
}

// The list owns item from here on: a dropped or merged record is already deleted on return, so the
// caller must not touch it after an answer of -1.
int TVezUndoList::Add(TUndo* item)
{
    if (FIsPerforming) {
        delete item;
        return -1;
    }
    // What was undone goes before the new record is offered to the newest one, so that a record never
    // merges into an undone one.
    for (; FPos > 0; --FPos)
        Delete(0);
    if (Count() > 0 && Get(0)->Append(item)) {
        delete item;
        return -1;
    }
    item->Memo = FMemo;
    TList::Insert(0, item);
    // The oldest record is at the end: with a limit of 100, the 101st record pushes out the one at
    // index 100.
    if (Count() > FLimit)
        Delete(Count() - 1);
    NotifyChange();
    return 0;
}

// FPos is left alone, so a record put at FPos becomes the next to undo, while one put below it
// shifts the last undone record into the undo zone.
void TVezUndoList::InsertRecord(int index, TUndo* item)
{
    item->Memo = FMemo;
    TList::Insert(index, item);
}

// Does not adjust FPos; callers that delete in the redo zone keep it right themselves, as Add and
// Clear do.
void TVezUndoList::Delete(int index)
{
    TUndo* item = Get(index);
    TList::Delete(index);
    delete item;
}

void TVezUndoList::Clear()
{
    while (Count() > 0)
        Delete(0);
    FPos = 0;
    NotifyChange();
    TList::Clear();
}

void TVezUndoList::SetMemo(TVezCustomMemo* memo)
{
    FMemo = memo;
    for (int i = 0; i < Count(); ++i)
        Get(i)->Memo = memo;
}

void TVezUndoList::MoveFrom(TVezUndoList& other)
{
    // Moving a list into itself would delete all its records in Clear.
    if (&other == this)
        return;
    Clear();
    for (int i = 0; i < other.Count(); ++i) {
        TUndo* item = other.Get(i);
        item->Memo = FMemo;
        TList::Add(item);
    }
    FPos = other.FPos;
    // The base Clear is named on purpose: this class's own would delete the records that now
    // belong to the other list.
    other.TList::Clear();
    other.FPos = 0;
    other.NotifyChange();
    NotifyChange();
}

void TVezUndoList::SetLimit(int value)
{
    if (value == FLimit)
        return;
    if (value <= 0)
        value = 10;
    else if (value > 100)
        value = 100;
    FLimit = value;
    Clear();
}

template <typename Step> void TVezUndoList::Perform(Step step)
{
    const bool autoIndent = FMemo ? FMemo->AutoIndent() : false;
    if (FMemo)
        FMemo->SetAutoIndent(false);
    FIsPerforming = true;
    try {
        if (FMemo)
            FMemo->RunOnAuthorLines(step);
        else
            step();
    } catch (...) {
        // If the flag stayed set after an exception, Add would drop every later record.
        FIsPerforming = false;
        if (FMemo)
            FMemo->SetAutoIndent(autoIndent);
        throw;
    }
    FIsPerforming = false;
    if (FMemo)
        FMemo->SetAutoIndent(autoIndent);
    NotifyChange();
}

void TVezUndoList::Undo()
{
    if (FPos >= Count())
        return;
    Perform([this] {
        // A step the memo refuses is not counted as done.
        if (!Get(FPos)->Undo())
            return;
        // A paste that replaced a selection sits in front of the deletion it is linked to: from
        // FPos 0 the paste is undone, then the deletion, and FPos ends at 2.
        if (Get(FPos)->LinkedUndo() && FPos + 1 < Count()) {
            ++FPos;
            Get(FPos)->Undo();
        }
        ++FPos;
        // The modified mark lies behind its edit and is taken back in the same step, so the user
        // does not need a separate undo for it.
        if (FPos < Count() && dynamic_cast<TModifiedUndo*>(Get(FPos))) {
            Get(FPos)->Undo();
            ++FPos;
        }
    });
}

void TVezUndoList::Redo()
{
    if (FPos <= 0)
        return;
    Perform([this] {
        TUndo* record = Get(FPos - 1);
        const bool modifiedMark = dynamic_cast<TModifiedUndo*>(record) != nullptr;
        if (!record->Redo())
            return;
        --FPos;
        // Redo meets a linked pair from its older end, so the link is read from the newer record
        // in front.
        if (FPos > 0 && Get(FPos - 1)->LinkedUndo()) {
            --FPos;
            Get(FPos)->Redo();
        }
        // A mark is older in the list than its edit and is redone first: from FPos 2 the mark is
        // at index 1, its edit at index 0, and both are done in one step.
        if (FPos > 0 && modifiedMark) {
            --FPos;
            Get(FPos)->Redo();
        }
    });
    if (FMemo)
        FMemo->Invalidate();
}

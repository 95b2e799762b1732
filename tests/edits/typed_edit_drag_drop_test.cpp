/*
 * Drags text between typed edits with a scripted mouse, then hands drop data straight to a drop
 * target. In the first part a TScriptedDrag says where the drag ends and with which keys, and it
 * has to exist before DragSelection makes the mouse gesture that starts the drag. The texts of
 * both edits then show whether the selection was moved, copied or left alone. The last test needs
 * no form: it calls the target's DragEnter and Drop itself and looks at the effect and the text
 * that come back.
 */
#include "controls/edits/typed_edit/text_drop_target.h"
#include "typed_edit_fixture.h"

#include "block_data_object.h"

namespace {

class TypedEditDragDrop : public TypedEdits
{
protected:
    void SetUp() override
    {
        TypedEdits::SetUp();
        // The first edit is both source and target, so it can also receive its own text; the
        // second one only receives.
        edit->SetOleDropSource(true);
        edit->SetOleDropTarget(true);
        other->SetOleDropTarget(true);
    }
    // A point of an edit's client area on the character with that index.
    static TPoint At(TVezEdit* e, int index)
    {
        const TPoint p = e->PosFromChar(index);
        // One pixel right and four down from the character's corner, to be on the character and
        // not on its edge. An index equal to the text's length stands for the place after the last
        // character.
        return {p.X + 1, p.Y + 4};
    }
    // Selects part of the source's text and drags it out with the mouse.
    void DragSelection(TVezEdit* source, int start, int length)
    {
        Focus(source);
        source->SetSelStart(start);
        source->SetSelLength(length);
        // The press has to land inside the selection, or it would start a new one. Being one
        // character in, it needs a length of at least 2: start 6 and length 5 press on the \"o\"
        // of \"world\".
        const TPoint inside = At(source, start + 1);
        MouseDown(source, inside);
        // Moving 6 pixels with the button held is what turns the press into a drag.
        MouseMove(source, {inside.X + 6, inside.Y}, {ssLeft});
        MouseUp(source, {inside.X + 6, inside.Y});
        Pump();
    }
};

TEST_F(TypedEditDragDrop, ASelectionMovesToAnotherEditOrIsCopiedWithCtrl)
{
    edit->SetText("hello world");
    other->SetText("abc");
    {
        TScriptedDrag drag(other, At(other, 3));
        DragSelection(edit, 6, 5);
        EXPECT_EQ(drag.Drags, 1);
        EXPECT_EQ(drag.Carried["text/plain"], "world");
    }
    EXPECT_EQ(Shown(other), "abcworld");
    EXPECT_EQ(Shown(edit), "hello ");

    edit->SetText("hello world");
    other->SetText("abc");
    {
        TScriptedDrag drag(other, At(other, 0), {ssCtrl});
        DragSelection(edit, 0, 5);
    }
    EXPECT_EQ(Shown(other), "helloabc");
    EXPECT_EQ(Shown(edit), "hello world");
    // No drop caret may stay behind once the drag is over.
    EXPECT_EQ(edit->DropCaretPos(), (TPoint{-1, -1}));
}

TEST_F(TypedEditDragDrop, DroppedBackOntoItselfTheTextMovesWhereItWasDropped)
{
    edit->SetText("abcdef");
    {
        // Onto the selection: nothing happens.
        TScriptedDrag drag(edit, At(edit, 2));
        DragSelection(edit, 1, 2);
    }
    EXPECT_EQ(Shown(edit), "abcdef");
    {
        // Right of the selection: the place is taken before the moved text leaves.
        TScriptedDrag drag(edit, At(edit, 5));
        // \"bc\" goes to index 5, before the \"f\". Once it has left, that place is 5 - 2 = 3 in
        // \"adef\", which gives \"adebcf\".
        DragSelection(edit, 1, 2);
    }
    EXPECT_EQ(Shown(edit), "adebcf");
    {
        // Left of it, nothing to correct.
        TScriptedDrag drag(edit, At(edit, 0));
        // The text is now \"adebcf\", so start 3 and length 2 select \"bc\" again.
        DragSelection(edit, 3, 2);
    }
    EXPECT_EQ(Shown(edit), "bcadef");
}

TEST_F(TypedEditDragDrop, ADropThatNothingTakesKeepsTheSource)
{
    edit->SetText("keep me");
    {
        TScriptedDrag drag(nullptr);
        DragSelection(edit, 0, 4);
        EXPECT_EQ(drag.Drags, 1);
    }
    EXPECT_EQ(Shown(edit), "keep me");
    // Here there is an edit under the mouse but it refuses the drop, and the source must keep its
    // text just the same.
    other->SetOleDropTarget(false);
    {
        TScriptedDrag drag(other, At(other, 0));
        DragSelection(edit, 0, 4);
    }
    EXPECT_EQ(Shown(edit), "keep me");
    EXPECT_EQ(Shown(other), "");
}

TEST_F(TypedEditDragDrop, DropsFromOtherProgramsTakeTheFirstLineOfText)
{
    other->SetText("[]");
    EXPECT_EQ(DropData(other, At(other, 1), {{"text/plain", "one\ntwo\nthree"}}), DROPEFFECT_MOVE);
    EXPECT_EQ(Shown(other), "[one]");
    EXPECT_EQ(DropData(other, At(other, 1), {{"text/plain", "x"}}, {ssCtrl}), DROPEFFECT_COPY);
    // Rich text alone is not taken.
    EXPECT_EQ(DropData(other, At(other, 1), {{"text/rtf", "{\\rtf1 x}"}}), DROPEFFECT_NONE);
    // One check for two drops: \"x\" went in at index 1, and the rich text added nothing.
    EXPECT_EQ(Shown(other), "[xone]");
}

// What other programs drop, read through the edits' drop target.
class TRecordingDropTarget : public TVezDropTarget
{
public:
    std::string dropped;

protected:
    // Appends instead of assigning, so text delivered twice, or already on DragEnter, would show.
    void DropText(TPoint, const std::string& text) override { dropped += text; }
};

TEST(TextDropTarget, OffersTheKeysEffectWithinTheAllowedOnesAndRefusesDataItCannotWalk)
{
    struct Case
    {
        const char* name;
        bool enumerator; // the data gives a format enumerator
        uint32_t keys;
        uint32_t allowed;
        uint32_t offered;
    };
    const uint32_t both = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const Case cases[] = {
        {"a move", true, 0, both, DROPEFFECT_MOVE},
        {"Ctrl copies", true, MK_CONTROL, both, DROPEFFECT_COPY},
        {"a move not allowed becomes a copy", true, 0, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"a copy not allowed", true, MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {"no format enumerator", false, 0, both, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingDropTarget target;
        TBlockData data({{CF_UNICODETEXT, "dropped"}}, c.enumerator);
        // The effect goes in as what the source allows and comes out as what the target offers.
        uint32_t effect = c.allowed;
        EXPECT_NO_THROW(target.DragEnter(&data, c.keys, {}, effect));
        EXPECT_EQ(effect, c.offered);
        // DragEnter has overwritten the effect, so the allowed ones are put back before the drop.
        effect = c.allowed;
        EXPECT_NO_THROW(target.Drop(&data, c.keys, {}, effect));
        EXPECT_EQ(effect, c.offered);
        if (!c.enumerator) {
            EXPECT_EQ(target.dropped, "");
        } else if (c.offered != DROPEFFECT_NONE) {
            EXPECT_EQ(target.dropped, "dropped");
        }
    }
}

} // namespace

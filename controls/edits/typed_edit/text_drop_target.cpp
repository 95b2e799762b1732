/*
 * Decides whether dragged data can land on an edit and hands it over when it does. DragEnter looks
 * through the offered formats once and keeps the answer, which DragOver and Drop rely on, so it
 * has to run first. The effect comes from the Ctrl key, held within what the source allows, and
 * Drop passes the data to the virtual Drop methods.
 */
#include "controls/edits/typed_edit/text_drop_target.h"

#include "platform/gui/services/drop_effects.h"
#include "platform/gui/services/drop_formats.h"
#include "platform/gui/windows/messages.h"

namespace {

TClipboardFormat rtfFormat = 0;
constexpr bool rtfExchange = false; // nothing turns it on

} // namespace

TRichTextExchange EditsRichText()
{
    // The addresses are handed out, so a format number filled in later is seen through them.
    return {&rtfFormat, &rtfExchange};
}

uint32_t TVezDropTarget::DropEffectFromShift(uint32_t keyState)
{
    return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

uint32_t TVezDropTarget::EffectFor(uint32_t keyState, uint32_t allowed) const
{
    return ok_ ? DropEffectWithin(DropEffectFromShift(keyState), allowed) : DROPEFFECT_NONE;
}

HRESULT TVezDropTarget::DragEnter(IDataObject* data, uint32_t keyState, TPoint, uint32_t& effect)
{
    TEnumFormats formats(data, rtfFormat);
    ok_ = formats.HasText() || formats.HasFile() || (rtfExchange && formats.HasRTF());
    effect = EffectFor(keyState, effect);
    return S_OK;
}

HRESULT TVezDropTarget::DragOver(uint32_t keyState, TPoint pt, uint32_t& effect)
{
    effect = EffectFor(keyState, effect);
    bool allow = true;
    DragMouseMove(pt, allow);
    // The handler can only refuse; it cannot widen the effect.
    if (!allow)
        effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TVezDropTarget::Drop(IDataObject* data, uint32_t keyState, TPoint pt, uint32_t& effect)
{
    effect = EffectFor(keyState, effect);
    if (!ok_)
        return S_OK;
    // Stored before the handlers run, because they read it through DropKeyState.
    dropKeyState_ = keyState;
    TEnumFormats formats(data, rtfFormat);
    if (rtfExchange && formats.HasRTF())
        DropRTF(pt, formats.RTF());
    else if (formats.HasText())
        DropText(pt, formats.Text());
    // Files are handed over in addition to text, not instead of it.
    if (formats.ReadFileList())
        DropFiles(pt, formats.Files());
    return S_OK;
}

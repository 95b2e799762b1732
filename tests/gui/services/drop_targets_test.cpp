/*
 * Tests drops coming from the desktop and drags going out to it, through a Windows-style drag and
 * drop interface on top of Qt. SendDrag delivers Qt drag events to a window's client widget and
 * returns what the window made of them. On the receiving side either a registered target object
 * reads the data and picks an effect, or a window set to accept files gets one message with the
 * names. On the sending side a replaceable runner plays the desktop, so that a program's data
 * object travels to a target without a real pointer. The last test checks the file list handles
 * themselves.
 */
#include "platform/gui/services/drop_targets.h"
#include "platform/gui/services/dropped_files.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Log = std::vector<std::string>;

// Registering the same name again gives the same number, so this value can be compared with the
// format that the code under test offers for rich text.
const TClipboardFormat rtfFormat = RegisterClipboardFormat("Rich Text Format");

std::string FormatName(TClipboardFormat format)
{
    return format == CF_UNICODETEXT ? "text"
           : format == CF_TEXT      ? "ansi"
           : format == CF_HDROP     ? "files"
           : format == rtfFormat    ? "rtf"
                                    : "other";
}

// Turns one format into text for the log: "-" when it is refused, names in brackets for a file
// list, otherwise the bytes up to the first NUL. A block that does not end in NUL is marked " (no
// zero)". The content is copied before the medium is released, which the receiver of GetData has
// to do.
std::string Read(IDataObject* data, TClipboardFormat format)
{
    STGMEDIUM medium;
    if (data->GetData(FORMATETC{format}, medium) != S_OK)
        return "-";
    std::string text;
    if (format == CF_HDROP) {
        for (const std::string& name : DropFileNames(medium.hGlobal))
            text += "[" + name + "]";
    } else {
        const std::string bytes = GlobalBytes(medium.hGlobal, false);
        text = bytes.substr(0, bytes.find('\0')) + (bytes.ends_with('\0') ? "" : " (no zero)");
    }
    ReleaseStgMedium(medium);
    return text;
}

// Writes down what it is asked; moves unless Ctrl is held, refuses everything when told to.
class RecordingTarget : public IDropTarget
{
public:
    HRESULT DragEnter(IDataObject* data, uint32_t keyState, TPoint pt, uint32_t& effect) override
    {
        std::shared_ptr<IEnumFORMATETC> formats;
        data->EnumFormatEtc(DATADIR_GET, formats);
        std::string names;
        FORMATETC format;
        // Asks for one format at a time until the enumerator has no more, and so records the order
        // in which they are offered.
        while (formats->Next(1, &format, nullptr) == S_OK)
            names += FormatName(format.cfFormat) + " ";
        log.push_back("enter " + names + At(pt));
        // effect carries the allowed effects in and the chosen one out.
        effect = Decide(keyState, effect);
        return S_OK;
    }
    HRESULT DragOver(uint32_t keyState, TPoint pt, uint32_t& effect) override
    {
        log.push_back("over " + At(pt));
        effect = Decide(keyState, effect);
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        log.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, uint32_t keyState, TPoint, uint32_t& effect) override
    {
        log.push_back("drop " + Read(data, CF_UNICODETEXT) + " " + Read(data, CF_HDROP) + " " +
                      Read(data, rtfFormat));
        effect = Decide(keyState, effect);
        return S_OK;
    }

    // Points arrive in screen coordinates. Taking off the window's origin keeps the log
    // independent of where the form was placed.
    std::string At(TPoint pt) const
    {
        return std::to_string(pt.X - origin.X) + "," + std::to_string(pt.Y - origin.Y);
    }
    // The wish is masked with what the source allows: without Ctrl against a source that permits
    // copying alone, MOVE & COPY leaves DROPEFFECT_NONE.
    uint32_t Decide(uint32_t keyState, uint32_t allowed) const
    {
        return refuse ? DROPEFFECT_NONE
                      : (keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE) & allowed;
    }

    Log log;
    bool refuse = false;
    TPoint origin; // screen position of the window's client area
};

struct Delivered
{
    bool accepted;
    Qt::DropAction action;
};

// A drag event of the desktop at a client point of the window.
Delivered SendDrag(TWinControl* window, QEvent::Type type, QPoint pos, const QMimeData* data,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QWidget* client = window->Window().client;
    // A leave event has neither position nor data, so callers may pass null for the data, and
    // there is no action to report.
    if (type == QEvent::DragLeave) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(client, &leave);
        return {leave.isAccepted(), Qt::IgnoreAction};
    }
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(pos, actions, data, Qt::LeftButton, modifiers);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(pos, actions, data, Qt::LeftButton, modifiers);
    else
        event = std::make_unique<QDropEvent>(QPointF(pos), actions, data, Qt::NoButton, modifiers);
    // Starting from not accepted means that a true result comes from the window's handling.
    event->setAccepted(false);
    QApplication::sendEvent(client, event.get());
    return {event->isAccepted(), event->dropAction()};
}

// The caller owns the result. The web address stands between two local files to show how each kind
// of receiver treats an entry that has no path.
QMimeData* TextAndFiles(const std::string& longName)
{
    auto* data = new QMimeData;
    data->setText("dragged text");
    data->setUrls({QUrl::fromLocalFile("/tmp/a b.mkv"), QUrl("https://example.org/x"),
                   QUrl::fromLocalFile(QString::fromStdString(longName))});
    data->setData("text/rtf", "{\\rtf1 x}");
    return data;
}

// At 315 bytes, with two-byte letters near the end, this name would come out cut or broken if a
// step used a short fixed buffer or counted characters as bytes.
const std::string longName = "/tmp/" + std::string(300, 'n') + "-\xC3\xA9t\xC3\xA9.avi";

class DropTargets : public testing::Test
{
protected:
    DropTargets()
    {
        form = ShowTestForm(300, 200);
        window = new TRecorder(form, nullptr, "window");
        window->SetParent(form);
        window->SetBounds(20, 20, 200, 150);
        // Shared, because registering a window hands the target over while the test goes on
        // reading its log.
        target = std::make_shared<RecordingTarget>();
        target->origin = window->ClientToScreen(TPoint{0, 0});
    }
    ~DropTargets() override { form->Free(); }

    TForm* form;
    TRecorder* window;
    std::shared_ptr<RecordingTarget> target;
    std::unique_ptr<QMimeData> data{TextAndFiles(longName)};
};

TEST_F(DropTargets, ARegisteredTargetReadsTheDataAndChoosesTheEffect)
{
    ASSERT_EQ(RegisterDragDrop(window->Handle(), target), S_OK);
    // A second registration is refused even for the same target; the first one stays in force for
    // the events below.
    EXPECT_EQ(RegisterDragDrop(window->Handle(), target), DRAGDROP_E_ALREADYREGISTERED);
    const Delivered enter = SendDrag(window, QEvent::DragEnter, {5, 6}, data.get());
    // Ctrl is held for this move and not for the drop, so the action changes to copy and back to
    // move: the effect is decided anew on each event.
    const Delivered copy = SendDrag(window, QEvent::DragMove, {7, 8}, data.get(), Qt::ControlModifier);
    const Delivered drop = SendDrag(window, QEvent::Drop, {9, 9}, data.get());
    EXPECT_TRUE(enter.accepted);
    EXPECT_EQ(enter.action, Qt::MoveAction);
    EXPECT_EQ(copy.action, Qt::CopyAction);
    EXPECT_TRUE(drop.accepted);
    EXPECT_EQ(drop.action, Qt::MoveAction);
    // One Qt text is offered as both text formats. The web address is missing from the file list,
    // which holds local paths here.
    EXPECT_EQ(target->log, (Log{"enter text ansi files rtf 5,6", "over 7,8",
                                "drop dragged text [/tmp/a b.mkv][" + longName + "] {\\rtf1 x}"}));
}

TEST_F(DropTargets, RefusalsAndRevocation)
{
    ASSERT_EQ(RegisterDragDrop(window->Handle(), target), S_OK);
    target->refuse = true;
    const Delivered enter = SendDrag(window, QEvent::DragEnter, {5, 5}, data.get());
    const Delivered over = SendDrag(window, QEvent::DragMove, {6, 6}, data.get());
    SendDrag(window, QEvent::DragLeave, {}, nullptr);
    EXPECT_TRUE(enter.accepted); // still hears the drag, as it may change its mind
    EXPECT_EQ(enter.action, Qt::IgnoreAction);
    EXPECT_FALSE(over.accepted);
    EXPECT_EQ(target->log.back(), "leave");

    EXPECT_EQ(RevokeDragDrop(window->Handle()), S_OK);
    // Revoking twice is reported as an error and not ignored, so a caller can tell that nothing
    // was registered. After the first call the widget no longer takes drops at all.
    EXPECT_EQ(RevokeDragDrop(window->Handle()), DRAGDROP_E_NOTREGISTERED);
    EXPECT_FALSE(window->Window().client->acceptDrops());
    EXPECT_EQ(RegisterDragDrop(nullptr, target), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RegisterDragDrop(window->Handle(), nullptr), E_INVALIDARG);
}

TEST_F(DropTargets, AWindowThatAcceptsFilesGetsThemAsOneMessage)
{
    struct FileWindow : TRecorder
    {
        using TRecorder::TRecorder;
        Log files;
        bool refuse = false;
        void Dispatch(TMessage& message) override
        {
            if (message.Msg != WM_DROPFILES)
                return TRecorder::Dispatch(message);
            // The result goes back to the sender of the message and decides whether the drop
            // counts as accepted. The names are read either way.
            message.Result = refuse ? DropRefused : 0;
            const auto drop = reinterpret_cast<HDROP>(message.WParam);
            const unsigned count = DragQueryFile(drop, DragQueryFileCount, nullptr, 0);
            for (unsigned i = 0; i < count; ++i)
                files.push_back(DragQueryFileName(drop, i));
            TPoint at;
            // DragQueryPoint returns whether the point lies in the client area, so "?" would show
            // a drop placed outside it.
            files.push_back(DragQueryPoint(drop, at) ? std::to_string(at.X) + "," + std::to_string(at.Y)
                                                     : "?");
            // The window that receives the message releases the handle, after the names and the
            // point have been read from it.
            DragFinish(drop);
        }
    };
    auto* files = new FileWindow(form, nullptr, "files");
    files->SetParent(form);
    files->SetBounds(10, 10, 100, 100);
    DragAcceptFiles(files->Handle(), true);
    auto textOnly = std::make_unique<QMimeData>();
    textOnly->setText("just text");
    // Text without files is of no use to such a window, so it is offered no action on entry and
    // the move is not accepted.
    EXPECT_EQ(SendDrag(files, QEvent::DragEnter, {3, 3}, textOnly.get()).action, Qt::IgnoreAction);
    EXPECT_FALSE(SendDrag(files, QEvent::DragMove, {3, 3}, textOnly.get()).accepted);
    SendDrag(files, QEvent::DragLeave, {}, nullptr);
    SendDrag(files, QEvent::DragEnter, {3, 3}, data.get());
    const Delivered drop = SendDrag(files, QEvent::Drop, {3, 4}, data.get());
    EXPECT_EQ(drop.action, Qt::CopyAction); // reading files never lets the source remove them
    // The web address comes too, for the window to say why it takes it not.
    EXPECT_EQ(files->files, (Log{"/tmp/a b.mkv", "https://example.org/x", longName, "3,4"}));
    EXPECT_TRUE(drop.accepted);

    // A window that takes none of the files refuses the drop: its source hears so.
    files->refuse = true;
    SendDrag(files, QEvent::DragEnter, {3, 3}, data.get());
    const Delivered refused = SendDrag(files, QEvent::Drop, {3, 4}, data.get());
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.action, Qt::IgnoreAction);
    // Each drop adds four entries, three names and the point, so two drops make eight.
    EXPECT_EQ(files->files.size(), 8u) << "the window heard of the files all the same";

    // A drag of addresses alone (items of the Trash, files of a share the desktop shows at no path) is taken
    // too, for the window to say why it takes them not; they reach it once the desktop has said where it
    // shows them, which it is asked while the window answers.
    files->refuse = false;
    files->files.clear();
    auto addressesOnly = std::make_unique<QMimeData>();
    // The bytes are set directly in the uri-list form, with the blank as %20. The window is
    // expected to get it decoded, as "trashed clip.avi".
    addressesOnly->setData("text/uri-list", "trash:///trashed%20clip.avi\r\n");
    EXPECT_EQ(SendDrag(files, QEvent::DragEnter, {3, 3}, addressesOnly.get()).action, Qt::CopyAction);
    const Delivered addresses = SendDrag(files, QEvent::Drop, {3, 4}, addressesOnly.get());
    EXPECT_TRUE(addresses.accepted);
    // The drop returns before the window has the names, so events are run until they arrive. The
    // window adds them all in a single message, so a list that is no longer empty is complete. The
    // limit keeps a failure from hanging the test.
    const QDeadlineTimer deadline(30000);
    while (files->files.empty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(files->files, (Log{"trash:///trashed clip.avi", "3,4"}));
    DragAcceptFiles(files->Handle(), false);
    EXPECT_FALSE(files->Window().client->acceptDrops());
}

// A data object of the program's own: text, files, and a format it lists but will not give.
class TextAndFileSource : public IDataObject, public IDropSource
{
public:
    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override
    {
        // The medium is cleared first, so a refused format leaves no stale handle behind, and its
        // type is set once there is a block to describe.
        medium = STGMEDIUM{};
        if (format.cfFormat == CF_UNICODETEXT)
            medium.hGlobal = GlobalFromBytes("from the program", true);
        else if (format.cfFormat == CF_HDROP)
            medium.hGlobal = MakeDropFiles({"/tmp/one.mkv"});
        else
            return DV_E_FORMATETC;
        medium.tymed = TYMED_HGLOBAL;
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(const FORMATETC& format) override
    {
        // Agrees with GetData on what can be had, while the enumerator also lists rich text. That
        // difference lets the test check that a format merely listed is not passed on.
        return format.cfFormat == CF_UNICODETEXT || format.cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return DV_E_FORMATETC; }
    HRESULT EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& formats) override;

    HRESULT QueryContinueDrag(bool escape, uint32_t keys) override
    {
        // Escape comes first: it cancels even while the button is held. Otherwise the drag goes on
        // as long as the left button is down, and its release means drop.
        return escape ? DRAGDROP_S_CANCEL : keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(uint32_t effect) override
    {
        feedback.push_back(effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    std::vector<uint32_t> feedback;
};

// The formats of the source above, read from a registered window's own drop of them.
class SourceFormats : public IEnumFORMATETC
{
public:
    // Hands out up to count formats from the current position and returns S_FALSE when there are
    // fewer. Asked for two at a time, it gives two with S_OK and then one with S_FALSE. fetched
    // may be null.
    HRESULT Next(uint32_t count, FORMATETC* formats, uint32_t* fetched) override
    {
        const TClipboardFormat all[] = {CF_UNICODETEXT, CF_HDROP, rtfFormat};
        uint32_t done = 0;
        for (; done < count && position_ < 3; ++done)
            formats[done] = FORMATETC{all[position_++]};
        if (fetched)
            *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(uint32_t) override { return E_NOTIMPL; }
    HRESULT Reset() override { return E_NOTIMPL; }
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>&) override { return E_NOTIMPL; }

private:
    int position_ = 0;
};

HRESULT TextAndFileSource::EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& formats)
{
    // A fresh enumerator is made for each request, so a reader starts at the first format even
    // though Reset is not implemented.
    formats = direction == DATADIR_GET ? std::make_shared<SourceFormats>() : nullptr;
    return formats ? S_OK : E_NOTIMPL;
}

TEST_F(DropTargets, DoDragDropCarriesTheProgramsDataToATarget)
{
    ASSERT_EQ(RegisterDragDrop(window->Handle(), target), S_OK);
    // The desktop's drag, played as a user would: into the window, then the button comes up.
    SetDesktopDragRunner([this](QMimeData& carried, uint32_t okEffects, const auto& feedback) -> uint32_t {
        EXPECT_EQ(okEffects, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        EXPECT_FALSE(carried.hasFormat("text/rtf"));
        const Delivered enter = SendDrag(window, QEvent::DragEnter, {4, 4}, &carried);
        // What the runner reports here reaches the source's GiveFeedback, which is why the source
        // is expected to have recorded a single move.
        feedback(enter.action == Qt::MoveAction ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
        const Delivered drop = SendDrag(window, QEvent::Drop, {4, 5}, &carried);
        return drop.accepted && drop.action == Qt::MoveAction ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    });
    TextAndFileSource source;
    // Starts at a value that is no expected result, so the check below proves that the call wrote
    // to it.
    uint32_t effect = 99;
    EXPECT_EQ(DoDragDrop(&source, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(source.feedback, (std::vector<uint32_t>{DROPEFFECT_MOVE}));
    // The trailing "-" is the rich text, which the source lists but refuses to give.
    EXPECT_EQ(target->log.back(), "drop from the program [/tmp/one.mkv] -");

    target->refuse = true;
    // The runner now returns no effect, and DoDragDrop reports that as a cancelled drag, not as a
    // drop that did nothing.
    EXPECT_EQ(DoDragDrop(&source, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(DoDragDrop(&source, nullptr, DROPEFFECT_COPY, effect), E_INVALIDARG);
    // The runner captures this fixture, so it must be removed before the fixture goes away.
    SetDesktopDragRunner(nullptr);
}

TEST(DroppedFiles, HandlesAndNamesAreReadSafely)
{
    HDROP drop = MakeDropFiles({"/tmp/\xC3\xA9t\xC3\xA9.mkv", "/x", "/tmp/clip.mkv"});
    char buffer[9];
    // "/tmp/", the two-byte letter and "t" fill 8 bytes; the next two-byte letter would not fit.
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "/tmp/\xC3\xA9t");
    // Without a buffer the call returns the length in bytes, not counting the NUL: 5 for "/tmp/",
    // 5 for the name with its two two-byte letters, and 4 for ".mkv".
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 14u);
    // A plain name longer than the buffer fills it up to the terminating NUL, which stays inside.
    EXPECT_EQ(DragQueryFile(drop, 2, buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "/tmp/cli");
    // The indexes run from 0 to 2, so 3 is past the end and gives a length of zero.
    EXPECT_EQ(DragQueryFile(drop, 3, buffer, sizeof buffer), 0u);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, DragQueryFileCount, nullptr, 0), 0u); // a finished handle holds nothing
    EXPECT_EQ(GlobalLock(drop), nullptr);
    DragFinish(drop); // and finishing it again does no harm

    // A list of UTF-16 names, as other programs' lists may be.
    std::string wide(sizeof(DROPFILES), '\0');
    DROPFILES header;
    header.fWide = 1;
    std::memcpy(wide.data(), &header, sizeof header);
    // The length of 9 is explicit because the literal contains NULs: 4 units for the first name,
    // whose last character takes a surrogate pair, one NUL, 2 units for "/b", and two NULs that
    // end the list. Each unit is written low byte first.
    for (char16_t unit : std::u16string(u"/\u00e9\U0001F600\0/b\0\0", 9))
        wide += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    // The surrogate pair must be joined into one character, which makes four bytes in UTF-8.
    EXPECT_EQ(DropFileNamesOfBytes(wide), (Log{"/\xC3\xA9\xF0\x9F\x98\x80", "/b"}));
    // A block too small to hold the header gives an empty list.
    EXPECT_TRUE(DropFileNamesOfBytes("short").empty());
}

} // namespace

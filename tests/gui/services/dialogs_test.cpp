/*
 * Tests the file and folder dialogs at three levels. Plain functions for filter strings, default
 * extensions and option checks are run over tables of cases. Real Qt dialogs are then opened with
 * RunModal, whose second function plays the user on the open window while the first is still
 * waiting for its result. Finally the same components are run against scripted answers with no
 * window at all. The DialogTest fixture gives the window tests a temporary folder with one
 * existing file, and the folder browser test adds an owner object that logs the events it
 * receives.
 */
#include "modal_test_support.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/services/message_boxes.h"
#include "scripted_file_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

TEST(FileFilter, PairsOfDescriptionAndMasks)
{
    // The string alternates description and masks. Blanks around a mask and the empty entries left
    // by ";;" are dropped, the case of a mask is kept, and the last description, which has no
    // masks after it, yields no filter, hence two results.
    const auto filters = ParseFileFilter("Text files (*.TXT)|*.txt|Video| *.mkv ;*.MP4;;|Dangling");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].Description, "Text files (*.TXT)");
    EXPECT_EQ(filters[0].Masks, std::vector<std::string>{"*.txt"});
    EXPECT_EQ(filters[1].Masks, (std::vector<std::string>{"*.mkv", "*.MP4"}));
    EXPECT_TRUE(ParseFileFilter("").empty());

    // The masks are appended in parentheses even when the description already shows some, so the
    // first name ends up with two groups. "*.*" becomes "*", because as a plain wildcard it would
    // miss names without a dot.
    EXPECT_EQ(ToolkitNameFilter(filters[0]), "Text files (*.TXT) (*.txt)");
    EXPECT_EQ(ToolkitNameFilter(filters[1]), "Video (*.mkv *.MP4)");
    EXPECT_EQ(ToolkitNameFilter({"All", {"*.*"}}), "All (*)");
}

TEST(FileFilter, NamesWithoutExtensionTakeTheFiltersOrTheDefault)
{
    const TFileFilter html{"HTML file (*.html)", {"*.html"}};
    const TFileFilter all{"All", {"*.*"}};
    const TFileFilter several{"Video", {"*.mkv", "*.avi"}};
    const TFileFilter pattern{"Logs", {"*.lo?"}};
    // A single plain mask beats the default extension, and of several masks the first counts
    // (.mkv, not .lst). "*.*" and "*.lo?" name no definite extension, so the default is used, as
    // it is with no filter. An empty default adds nothing even with the html filter. A dot in a
    // folder name (v1.2) is no extension, while a trailing dot counts as one and leaves the name
    // alone.
    const struct
    {
        std::string name;
        const TFileFilter* filter;
        std::string defaultExt, expected;
    } cases[] = {
        {"/tmp/errors", &html, "log", "/tmp/errors.html"},
        {"/tmp/errors", &all, "log", "/tmp/errors.log"},
        {"/tmp/errors", &pattern, "log", "/tmp/errors.log"},
        {"/tmp/errors", &several, "lst", "/tmp/errors.mkv"},
        {"/tmp/errors", nullptr, "log", "/tmp/errors.log"},
        {"/tmp/errors", &html, "", "/tmp/errors"},
        {"/tmp/errors.txt", &html, "log", "/tmp/errors.txt"},
        {"/tmp/v1.2/errors", &html, "log", "/tmp/v1.2/errors.html"},
        {"/tmp/errors.", &html, "log", "/tmp/errors."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.name, c.filter, c.defaultExt), c.expected) << c.name;
}

TEST(FileFilter, ChosenFilesAreCheckedByTheOptions)
{
    using enum TChosenFileCheck;
    // The overwrite prompt matters when saving over an existing file and is ignored when opening.
    // A missing folder is reported ahead of a missing file: with ofFileMustExist and neither
    // present the result is FolderMissing. ofPathMustExist is content with the folder alone, and
    // ofCreatePrompt asks about a new name both when saving and when opening.
    const struct
    {
        TOpenOptions options;
        bool saving, exists, folderExists;
        TChosenFileCheck check;
    } cases[] = {
        {{ofOverwritePrompt}, true, true, true, AskOverwrite},
        {{}, true, true, true, Accept},
        {{ofOverwritePrompt}, true, false, true, Accept},
        {{ofOverwritePrompt}, true, false, false, FolderMissing},
        {{ofOverwritePrompt, ofCreatePrompt}, true, false, true, AskCreate},
        {{ofOverwritePrompt}, false, true, true, Accept},
        {{ofFileMustExist}, false, false, true, FileMissing},
        {{ofFileMustExist}, false, false, false, FolderMissing},
        {{ofPathMustExist}, false, false, true, Accept},
        {{}, false, false, false, Accept},
        {{ofCreatePrompt}, false, false, true, AskCreate},
    };
    // The rows have no names, so a failure is identified by the option bits followed by the three
    // flags.
    for (const auto& c : cases)
        EXPECT_EQ(CheckChosenFile(c.options, c.saving, c.exists, c.folderExists), c.check)
            << c.options.Bits() << c.saving << c.exists << c.folderExists;
}

namespace {

// Types a name into the file dialog and confirms it; a box that has to come up is answered with the button.
void TypeAndAccept(QWidget& window, const QString& name,
                   QMessageBox::StandardButton answer = QMessageBox::NoButton)
{
    // The cast to a reference throws if another kind of window came up. "fileNameEdit" is the
    // object name inside Qt's own widget dialog, so this helper needs that dialog and not a native
    // one.
    auto& dialog = dynamic_cast<QFileDialog&>(window);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name);
    // accept is protected in QFileDialog, so the slot is called by name. The call is direct, which
    // means a message box raised inside it blocks here; that is why the answering branch wraps it
    // in a second, nested RunModal.
    auto accept = [&dialog] { return QMetaObject::invokeMethod(&dialog, "accept"); };
    if (answer == QMessageBox::NoButton)
        accept();
    else
        RunModal(accept, [answer](QWidget& box) { dynamic_cast<QMessageBox&>(box).button(answer)->click(); });
}

// Opening the file for writing is enough to create an empty exists.txt, and the QFile closes it
// when SetUp returns. TearDown resets the window services so that they do not carry over into
// tests that run without this fixture. The folder is deleted together with the QTemporaryDir
// member.
class DialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallDesktopWindowServices();
        QFile existing(dir.filePath("exists.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    void TearDown() override { SetWindowServices(nullptr); }
    // Builds the name without looking at the disk, so it also serves for files that a test expects
    // to be chosen but never creates, such as new.txt.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DialogTest, SaveDialogAsksBeforeReplacingAndAddsTheExtension)
{
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("Text|*.txt|All|*");
    dialog.SetDefaultExt("txt");
    dialog.SetInitialDir(dir.path().toStdString());
    dialog.SetOptions({ofOverwritePrompt});
    dialog.SetTitle("Save the list");
    // One dialog object is executed three times, so the file name and filter index left by one run
    // are the starting point of the next.
    auto execute = [&] { return dialog.Execute(); };

    ASSERT_TRUE(RunModal(execute, [](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Save the list");
        // The extension has to be added before the existence check: "exists" itself is not on
        // disk, exists.txt is. Without that order no question would come up for the No button to
        // answer.
        TypeAndAccept(window, "exists", QMessageBox::No);
        EXPECT_TRUE(window.isVisible()) << "refusing to replace keeps the dialog open";
        TypeAndAccept(window, "new");
    }));
    EXPECT_EQ(dialog.FileName(), Path("new.txt"));
    EXPECT_EQ(dialog.FilterIndex(), 1);

    // Filter indexes count from 1, so this picks "All" with the mask "*". That mask supplies no
    // extension, and "exists" becomes exists.txt through the default extension instead.
    dialog.SetFilterIndex(2);
    ASSERT_TRUE(
        RunModal(execute, [](QWidget& window) { TypeAndAccept(window, "exists", QMessageBox::Yes); }));
    EXPECT_EQ(dialog.FileName(), Path("exists.txt"));
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // The list holds the one chosen name, and its text form ends the line with CR LF.
    EXPECT_EQ(dialog.Files()->Text(), Path("exists.txt") + "\r\n");

    EXPECT_FALSE(RunModal(execute, [](QWidget& window) { dynamic_cast<QDialog&>(window).reject(); }));
    EXPECT_EQ(dialog.FileName(), Path("exists.txt")) << "a cancelled dialog changes nothing";
}

TEST_F(DialogTest, OpenDialogWantsAnExistingFileWhenAskedTo)
{
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Text|*.txt");
    dialog.SetInitialDir(dir.path().toStdString());
    dialog.SetOptions({ofFileMustExist});
    ASSERT_TRUE(RunModal([&] { return dialog.Execute(); },
                         [](QWidget& window) {
                             // The name that is not there raises a box with an OK button.
                             // Dismissing it returns to the dialog, which must still be open for
                             // the second name to be typed.
                             TypeAndAccept(window, "missing.txt", QMessageBox::Ok);
                             EXPECT_TRUE(window.isVisible());
                             TypeAndAccept(window, "exists.txt");
                         }));
    EXPECT_EQ(dialog.FileName(), Path("exists.txt"));
}

TEST_F(DialogTest, FolderChooserReturnsTheChosenFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // The string goes in as the starting folder and comes back as the choice, which is why the
    // typed relative name "sub" resolves inside the temporary folder.
    std::string folder = dir.path().toStdString();
    EXPECT_TRUE(RunModal([&] { return SelectDirectory("Output directory:", folder); },
                         [](QWidget& window) { TypeAndAccept(window, "sub"); }));
    EXPECT_EQ(folder, Path("sub"));
}

TEST(ScriptedDialogs, TheComponentsTakeTheAnswerWithoutAWindow)
{
    // The script is never handed to the dialogs below; its being alive is what makes them use it.
    // Answers are taken in order, and nullopt stands for a cancelled dialog.
    TScriptedFileDialogs script;
    script.fileAnswers = {TFileDialogAnswer{{"/data/a.mkv", "/data/b.avi"}, 2}, std::nullopt};
    script.folderAnswers = {"/data/out", std::nullopt};

    TOpenDialog open(nullptr);
    open.SetTitle("Add files");
    open.SetFilter("Video|*.mkv|All|*");
    open.SetInitialDir("/data");
    ASSERT_TRUE(open.Execute());
    // Of several chosen files the first becomes FileName, while Files holds them all. The filter
    // index is taken from the answer as well.
    EXPECT_EQ(open.FileName(), "/data/a.mkv");
    EXPECT_EQ(open.Files()->Count(), 2);
    EXPECT_EQ(open.FilterIndex(), 2);
    ASSERT_EQ(script.fileRequests.size(), 1u);
    EXPECT_EQ(script.fileRequests[0].Title, "Add files");
    EXPECT_EQ(script.fileRequests[0].InitialDir, "/data");
    EXPECT_FALSE(script.fileRequests[0].Saving);

    TSaveDialog save(nullptr);
    save.SetFileName("/data/keep.bat");
    EXPECT_FALSE(save.Execute());
    EXPECT_TRUE(script.fileRequests[1].Saving);
    EXPECT_EQ(save.FileName(), "/data/keep.bat") << "a cancelled dialog changes nothing";
    // A name set beforehand survives the cancel as FileName but does not appear in the list of
    // chosen files.
    EXPECT_EQ(save.Files()->Count(), 0);

    std::string folder = "/data";
    EXPECT_TRUE(SelectDirectory("Output directory:", folder));
    EXPECT_EQ(folder, "/data/out");
    // The second call starts from the folder the first one returned, since the variable serves for
    // both directions. The request recorded below shows /data/out, and the cancel leaves that
    // value in place.
    EXPECT_FALSE(SelectDirectory("Output directory:", folder));
    EXPECT_EQ(folder, "/data/out");
    ASSERT_EQ(script.folderRequests.size(), 2u);
    EXPECT_EQ(script.folderRequests[1].Caption, "Output directory:");
    EXPECT_EQ(script.folderRequests[1].Directory, "/data/out");
}

namespace {

// A folder browser's owner that writes down what it hears and answers as told.
class TBrowseLog : public IFolderBrowseEvents
{
public:
    // The handlers log just the last part of a path, so the expected entries do not depend on
    // where the temporary folder lies.
    void Initialised() override { log.push_back("initialised"); }
    void SelectionChanged(const std::string& folder, std::string& statusText, bool& okEnabled) override
    {
        log.push_back("select " + QFileInfo(QString::fromStdString(folder)).fileName().toStdString());
        statusText = "Free: " + QFileInfo(QString::fromStdString(folder)).fileName().toStdString();
        // The whole path is searched, so a folder below "locked" would disable OK too.
        okEnabled = folder.find("locked") == std::string::npos;
    }
    bool ValidationFailed(const std::string& typedName) override
    {
        log.push_back("invalid " + QFileInfo(QString::fromStdString(typedName)).fileName().toStdString());
        // The return value decides whether the dialog may close on a name that is no folder. With
        // the initial false it stays open.
        return mayClose;
    }
    void HelpRequested() override { log.push_back("help"); }
    void Closing() override { log.push_back("closing"); }

    std::vector<std::string> log;
    bool mayClose = false;
};

// Qt's file dialog has an Open button when it is set up for opening; on a saving dialog this would
// return null, and the callers use the result unchecked.
QPushButton* AcceptButton(QWidget& window)
{
    return window.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
}

} // namespace

TEST_F(DialogTest, TheFolderBrowserFollowsItsSession)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("videos/locked"));
    TFolderBrowseRequest request;
    request.Title = "Choose";
    request.Headline = "Output directory:";
    request.Root = dir.path().toStdString();
    request.Selected = Path("videos");
    request.EditBox = true;
    request.StatusText = true;
    // All the help settings are on because the test asks for help twice, once by the button and
    // once with F1.
    request.HelpButton = true;
    request.HelpEnabled = true;
    request.HelpKey = true;
    TBrowseLog events;
    const std::optional<std::string> chosen =
        RunModal([&] { return FileDialogs().BrowseForFolder(request, events); },
                 [&](QWidget& window) {
                     auto& dialog = dynamic_cast<QFileDialog&>(window);
                     EXPECT_EQ(dialog.windowTitle(), "Choose");
                     EXPECT_EQ(dialog.findChild<QLabel*>("lookInLabel")->text(), "Output directory:");
                     // This relies on the status label being the last label added to the dialog.
                     // Its text shows that the owner was already asked about the preselected
                     // folder.
                     EXPECT_TRUE(dialog.findChildren<QLabel*>().last()->text() == "Free: videos");
                     auto* up = dialog.findChild<QAbstractButton*>("toParentButton");
                     up->click();
                     EXPECT_EQ(dialog.directory().absolutePath(), dir.path());
                     up->click();
                     EXPECT_EQ(dialog.directory().absolutePath(), dir.path()) << "never above the root";

                     // The user clicks folders in the list.
                     emit dialog.currentChanged(QString::fromStdString(Path("videos/locked")));
                     QApplication::processEvents();
                     EXPECT_FALSE(AcceptButton(dialog)->isEnabled()) << "the owner disabled OK";
                     // A click on a disabled button would be ignored by Qt itself, so accept is
                     // called directly to test that the dialog refuses too.
                     QMetaObject::invokeMethod(&dialog, "accept");
                     EXPECT_TRUE(dialog.isVisible()) << "OK does nothing while disabled";
                     emit dialog.currentChanged(QString::fromStdString(Path("videos")));
                     QApplication::processEvents();
                     EXPECT_TRUE(AcceptButton(dialog)->isEnabled());

                     for (QPushButton* button :
                          dialog.findChild<QDialogButtonBox*>("buttonBox")->findChildren<QPushButton*>())
                         if (button->text() == "&Help")
                             button->click();
                     QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                     QApplication::sendEvent(&dialog, &f1);

                     dialog.findChild<QLineEdit*>("fileNameEdit")->setText("missing");
                     QMetaObject::invokeMethod(&dialog, "accept");
                     EXPECT_TRUE(dialog.isVisible()) << "the owner kept it open";
                     // The up button left the dialog at the root, so the directory is set first
                     // for the relative name to mean videos/locked. Typing this folder is expected
                     // to succeed although selecting it in the list disabled OK earlier.
                     dialog.setDirectory(QString::fromStdString(Path("videos")));
                     dialog.findChild<QLineEdit*>("fileNameEdit")->setText("locked");
                     QMetaObject::invokeMethod(&dialog, "accept");
                 });
    EXPECT_EQ(chosen, Path("videos/locked"));
    EXPECT_EQ(events.log.front(), "initialised");
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "help"), 2);
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "invalid missing"), 1);
    // The closing event comes last and once, even though accept was tried several times before the
    // dialog closed.
    EXPECT_EQ(events.log.back(), "closing");
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "closing"), 1);

    // The same request and log are used again. The owner now lets the dialog close on the bad
    // name, and the caller gets an empty optional, as if nothing had been chosen.
    events.mayClose = true;
    const std::optional<std::string> none =
        RunModal([&] { return FileDialogs().BrowseForFolder(request, events); },
                 [](QWidget& window) {
                     window.findChild<QLineEdit*>("fileNameEdit")->setText("missing");
                     QMetaObject::invokeMethod(&window, "accept");
                 });
    EXPECT_FALSE(none) << "a typed name that is no folder closes without a choice";
}

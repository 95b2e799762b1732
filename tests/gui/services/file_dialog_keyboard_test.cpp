// The toolkit's file dialogs as the components show them, answered the way a user answers them: with keys
// pressed in whatever control has the focus.

#include "gui_driver_qt.h"
#include "modal_test_support.h"
#include "platform/gui/forms/forms.h"
#include "platform/gui/qt/window_data.h"
#include "platform/gui/qt/window_widget.h"
#include "platform/gui/services/dialogs.h"
#include "platform/gui/services/message_boxes.h"
#include "platform/gui/standard/edits.h"
#include "platform/gui/windows/window_functions.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// Types the name in place of the name box's text and presses Enter.
void TypeNameAndEnter(const std::string& name)
{
    PressFocused("C-a");
    PressFocused("=" + name);
    PressFocused("Enter");
}

// Runs a dialog's loop with the step taken once the dialog has the keyboard, as a user waits for it.
template <typename Loop> auto RunDialog(Loop loop, TModalGuard::TStep step)
{
    return RunModal(loop, std::move(step), [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == QApplication::activeModalWidget();
    });
}

QComboBox* FileTypeBox(QWidget& dialog)
{
    return dialog.findChild<QComboBox*>("fileTypeCombo");
}

std::string NameBoxText(QWidget& dialog)
{
    return dialog.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
}

// The names the dialog's list shows, sorted and joined by "|".
std::string ListedNames(QWidget& dialog)
{
    const auto* list = dialog.findChild<QListView*>("listView");
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names.join('|').toStdString();
}

// Whether the condition comes to hold while the dialog's list reads its folder in the background.
bool ListComesTo(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Whether the dialog's list comes to show these names and no others.
bool ListShows(QWidget& dialog, const std::string& names)
{
    return ListComesTo([&] { return ListedNames(dialog) == names; });
}

// Whether the dialog's list comes to show the name among others.
bool ListHolds(QWidget& dialog, const std::string& name)
{
    return ListComesTo(
        [&] { return ("|" + ListedNames(dialog) + "|").find("|" + name + "|") != std::string::npos; });
}

// The user chooses the file type with the keyboard: Tab to the file-type box, then Down.
void ChooseNextFileTypeByKeys(QWidget& dialog)
{
    for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != FileTypeBox(dialog); ++tabs)
        PressFocused("Tab");
    ASSERT_EQ(QApplication::focusWidget(), FileTypeBox(dialog)) << "Tab never reached the file-type box";
    PressFocused("Down");
}

// The files a test's dialogs look at, and the program's own window the dialogs are shown over.
class FileDialogKeyboard : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallDesktopWindowServices();
        for (const char* name : {"w.mp4", "z.mkv", "LOUD.HTML", "my clip \"dq\".mp4"}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        }
    }
    void TearDown() override { SetWindowServices(nullptr); }
    std::string Path(const std::string& name) const { return Folder() + "/" + name; }
    std::string Folder() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
};

} // namespace

// The error log's save dialog: the file type chosen is the filter index the dialog answers, and the name
// box shows its plain extension; the list matches the masks whatever the case of the names.
TEST_F(FileDialogKeyboard, TheChosenFileTypeIsTheFilterIndexAndItsExtensionShows)
{
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("Log file|*.log|HTML file (*.html)|*.html");
    dialog.SetDefaultExt("log");
    dialog.SetInitialDir(Folder());
    dialog.SetFileName("Quillconv_Errors.log");
    ASSERT_TRUE(RunDialog([&] { return dialog.Execute(); },
                          [&](QWidget& window) {
                              EXPECT_EQ(NameBoxText(window), "Quillconv_Errors.log");
                              ChooseNextFileTypeByKeys(window);
                              EXPECT_EQ(FileTypeBox(window)->currentText().toStdString(),
                                        "HTML file (*.html)");
                              EXPECT_EQ(NameBoxText(window), "Quillconv_Errors.html");
                              EXPECT_TRUE(ListShows(window, "LOUD.HTML")) << ListedNames(window);
                              SaveScreenshot(window.grab().toImage(), "save_dialog_html_chosen");
                              PressFocused("Enter");
                          }));
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(dialog.FileName(), Path("Quillconv_Errors.html"));
}

// Add files: the file type chosen last is shown again by the next dialog; a cancelled dialog keeps it.
TEST_F(FileDialogKeyboard, AnOpenDialogShowsTheFileTypeChosenLast)
{
    static const std::string AllSupported = "my clip \"dq\".mp4|w.mp4|z.mkv";
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("MKV video files|*.mkv|All supported files|*.mkv;*.mp4");
    dialog.SetDefaultExt("mkv");
    dialog.SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing});
    dialog.SetInitialDir(Folder());
    ASSERT_TRUE(RunDialog([&] { return dialog.Execute(); },
                          [](QWidget& window) {
                              EXPECT_TRUE(ListShows(window, "z.mkv")) << ListedNames(window);
                              ChooseNextFileTypeByKeys(window);
                              EXPECT_TRUE(ListShows(window, AllSupported)) << ListedNames(window);
                              PressFocused("S-Tab");
                              PressFocused("S-Tab");
                              TypeNameAndEnter("w.mp4");
                          }));
    EXPECT_EQ(dialog.FilterIndex(), 2);
    for (bool cancel : {true, false})
        EXPECT_EQ(RunDialog([&] { return dialog.Execute(); },
                            [cancel](QWidget& window) {
                                EXPECT_EQ(FileTypeBox(window)->currentText().toStdString(),
                                          "All supported files");
                                EXPECT_TRUE(ListShows(window, AllSupported)) << ListedNames(window);
                                if (cancel)
                                    PressFocused("Esc");
                                else
                                    TypeNameAndEnter("z.mkv");
                            }),
                  !cancel);
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(dialog.FileName(), Path("z.mkv"));
}

// A save dialog writes exactly the name it proposed or the user typed: double quotes are part of a name,
// and so are apostrophes, ampersands, blanks and letters of any script. A name without an extension takes
// the default one.
TEST_F(FileDialogKeyboard, ASaveDialogTakesTheNameAsItStands)
{
    const struct
    {
        std::string proposed, typed, written;
    } cases[] = {
        {"my clip \"dq\".mp4_info.txt", "", "my clip \"dq\".mp4_info.txt"},
        {"", "it's & \"q\".txt", "it's & \"q\".txt"},
        {"", "\"a\" \"b\".txt", "\"a\" \"b\".txt"},
        {"", "naïve ü 名 \"x\"", "naïve ü 名 \"x\".txt"},
        {"", " lead and trail .txt", " lead and trail .txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TSaveDialog dialog(nullptr);
        dialog.SetFilter("Text files (*.TXT)|*.txt");
        dialog.SetDefaultExt("txt");
        dialog.SetOptions({ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
        dialog.SetInitialDir(Folder());
        dialog.SetFileName(c.proposed);
        ASSERT_TRUE(RunDialog([&] { return dialog.Execute(); },
                              [&](QWidget& window) {
                                  EXPECT_EQ(NameBoxText(window), c.proposed);
                                  if (c.typed.empty())
                                      PressFocused("Enter");
                                  else
                                      TypeNameAndEnter(c.typed);
                              }));
        EXPECT_EQ(dialog.FileName(), Path(c.written));
        EXPECT_EQ(dialog.Files()->Count(), 1);
    }
}

// Add files with names typed: every name is taken whatever the file type shows, a name holding double
// quotes is one file, and the names of files that do not exist are named in one message while the dialog
// stays.
TEST_F(FileDialogKeyboard, AnOpenDialogOfSeveralFilesTakesEveryNameTyped)
{
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("MKV video files|*.mkv|All supported files|*.mkv;*.mp4");
    dialog.SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing});
    dialog.SetInitialDir(Folder());
    // The user types once the list shows the folder's files of the first type (and the file chosen last).
    const auto open = [&](const std::string& typed) {
        return RunDialog([&] { return dialog.Execute(); },
                         [&](QWidget& window) {
                             EXPECT_TRUE(ListHolds(window, "z.mkv")) << ListedNames(window);
                             TypeNameAndEnter(typed);
                         });
    };

    ASSERT_TRUE(open("\"w.mp4\" \"z.mkv\""));
    EXPECT_EQ(dialog.Files()->Text(), Path("w.mp4") + "\r\n" + Path("z.mkv") + "\r\n");
    ASSERT_TRUE(open("my clip \"dq\".mp4"));
    EXPECT_EQ(dialog.Files()->Text(), Path("my clip \"dq\".mp4") + "\r\n");

    std::string message;
    ASSERT_TRUE(RunDialog([&] { return dialog.Execute(); },
                          [&](QWidget& window) {
                              EXPECT_TRUE(ListHolds(window, "z.mkv")) << ListedNames(window);
                              RunDialog([] { TypeNameAndEnter("\"gone.mkv\" \"w.mp4\" \"lost.mkv\""); },
                                        [&](QWidget& box) {
                                            message = dynamic_cast<QMessageBox&>(box).text().toStdString();
                                            PressFocused("Enter");
                                        });
                              EXPECT_TRUE(window.isVisible()) << "a missing file keeps the dialog open";
                              Pump(); // the dialog has the keyboard again
                              TypeNameAndEnter("w.mp4");
                          }));
    EXPECT_NE(message.find(Path("gone.mkv") + "\n" + Path("lost.mkv") + "\n"), std::string::npos) << message;
    EXPECT_EQ(message.find("w.mp4"), std::string::npos) << message;
    EXPECT_EQ(dialog.Files()->Text(), Path("w.mp4") + "\r\n");
}

// A window of the program that opens a dialog has the keyboard again when the dialog closes, whatever
// window the window manager activated meanwhile: the owned window here, not its owner.
TEST_F(FileDialogKeyboard, TheWindowThatOpenedADialogHasTheKeyboardAgain)
{
    TForm* main = ShowTestForm(400, 300);
    auto* secondary = new TForm(main);
    secondary->SetOwnerForm(main);
    secondary->SetBounds(50, 50, 300, 200);
    auto* edit = new TEdit(secondary);
    edit->SetParent(secondary);
    secondary->Show();
    Pump();
    edit->SetFocus();
    Pump();
    ASSERT_EQ(GetActiveWindow(), secondary->Handle());

    TSaveDialog save(nullptr);
    save.SetInitialDir(Folder());
    std::string folder = Folder();
    const struct
    {
        const char* dialog;
        std::function<void()> show;
    } dialogs[] = {
        {"file dialog", [&] { save.Execute(); }},
        {"folder dialog", [&] { SelectDirectory("Output directory:", folder); }},
        {"message box", [] { ShowMsgBox("Text", "Caption", nullptr, MB_OK); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        RunDialog(d.show, [&](QWidget& window) {
            // The window manager activates the main window as the dialog goes.
            main->Window().widget->activateWindow();
            QApplication::processEvents();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&window, &escape);
        });
        Pump();
        EXPECT_EQ(GetActiveWindow(), secondary->Handle());
        EXPECT_EQ(GetFocus(), edit->Handle());
    }
    main->Free();
}

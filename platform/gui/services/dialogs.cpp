#include "platform/gui/services/dialogs.h"

#include "platform/gui/qt/modal_dialog_owner.h"
#include "platform/gui/windows/modal_loops.h"
#include "support/split_to_list.h"
#include "support/text_routines.h"
#include "support/window_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// The file dialog's own text of the toolkit, in the language of the toolkit's translation taken (see
// toolkit_language.h); where there is none, english, our wording of it.
QString DialogText(const char* toolkitText, const char* english)
{
    const QString translated = QCoreApplication::translate("QFileDialog", toolkitText);
    return translated != QLatin1String(toolkitText) ? translated : QString::fromUtf8(english);
}

// "txt" for "*.txt"; empty for masks that do not name one extension ("*", "*.*", "*.t?t", "a*").
std::string ExtensionOfMask(const std::string& mask)
{
    if (!mask.starts_with("*.") || mask.size() == 2)
        return {};
    const std::string ext = mask.substr(2);
    return ext.find_first_of("*?[.") == std::string::npos ? ext : std::string();
}

// The text with the name in the place of its "%1".
std::string Named(const QString& text, const std::string& name)
{
    return text.arg(QString::fromStdString(name)).toStdString();
}

// Asks about a chosen file as the check requires; true when the dialog may close with it.
bool ConfirmChosenFile(TChosenFileCheck check, const std::string& name, QWidget* dialog)
{
    const std::string caption = dialog->windowTitle().toStdString();
    switch (check) {
    case TChosenFileCheck::Accept:
        return true;
    case TChosenFileCheck::AskOverwrite:
        return ShowMsgBox(Named(DialogText("%1 already exists.\nDo you want to replace it?",
                                           "%1 already exists.\nDo you want to replace it?"),
                                name),
                          caption, dialog, MB_YESNO | MB_ICONWARNING) == IDYES;
    case TChosenFileCheck::AskCreate:
        return ShowMsgBox(name + "\nThis file does not exist.\nDo you want to create it?", caption, dialog,
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
    case TChosenFileCheck::FileMissing:
        ShowMsgBox(Named(DialogText("%1\nFile not found.\nPlease verify the correct file name was given.",
                                    "%1\nFile not found.\nCheck the file name and try again."),
                         name),
                   caption, dialog, MB_OK | MB_ICONWARNING);
        return false;
    case TChosenFileCheck::FolderMissing:
        ShowMsgBox(
            Named(DialogText("%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                             "%1\nPath does not exist.\nCheck the path and try again."),
                  name),
            caption, dialog, MB_OK | MB_ICONWARNING);
        return false;
    }
    return false;
}

// The toolkit's dialog with our rules for the chosen names, checked before it closes. The name box is read
// as it stands: the toolkit would read double quotes in it as a list of names and take of a typed list only
// the files the filter shows.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget* parent, const TOpenDialog& component, bool saving)
        : QFileDialog(parent), component_(component), saving_(saving),
          filters_(ParseFileFilter(component.Filter()))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
        setOption(QFileDialog::HideNameFilterDetails);
        setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        setFileMode(SeveralFiles() ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
        const std::string title = component.Title();
        setWindowTitle(!title.empty() ? QString::fromStdString(title)
                       : saving       ? DialogText("Save As", "Save As")
                                      : DialogText("Open", "Open"));
        QStringList toolkitFilters;
        for (const TFileFilter& filter : filters_)
            toolkitFilters << QString::fromStdString(ToolkitNameFilter(filter));
        setNameFilters(toolkitFilters);
        if (!toolkitFilters.isEmpty()) {
            const int index = component.FilterIndex();
            selectNameFilter(toolkitFilters[index >= 1 && index <= toolkitFilters.size() ? index - 1 : 0]);
        }
        if (!component.InitialDir().empty())
            setDirectory(QString::fromStdString(component.InitialDir()));
        if (!component.FileName().empty())
            selectFile(QString::fromStdString(component.FileName()));
        if (QPushButton* button = AcceptButton())
            button->installEventFilter(this);
    }

    // 1-based, as the component counts.
    int ChosenFilterIndex() const { return filterIndex_ + 1; }
    const std::vector<std::string>& Chosen() const { return chosen_; }

    void accept() override
    {
        if (const std::optional<QString> folder = FolderToEnter())
            return EnterFolder(*folder);
        const QStringList named = NamedFiles();
        if (named.isEmpty())
            return;
        filterIndex_ = FileTypeIndex();
        const TFileFilter* filter = filters_.empty() ? nullptr : &filters_[filterIndex_];
        std::vector<std::string> names;
        for (const QString& file : named)
            names.push_back(WithDefaultExtension(file.toStdString(), filter, component_.DefaultExt()));
        // A dialog of several files opens files that exist, and names at once every one that does not.
        if (const std::string missing = SeveralFiles() ? MissingFiles(names) : ""; !missing.empty()) {
            ConfirmChosenFile(TChosenFileCheck::FileMissing, missing, this);
            return;
        }
        for (const std::string& name : names) {
            const QFileInfo info(QString::fromStdString(name));
            const TChosenFileCheck check =
                CheckChosenFile(component_.Options(), saving_, info.exists(), info.absoluteDir().exists());
            if (!ConfirmChosenFile(check, name, this))
                return;
        }
        chosen_ = names;
        QDialog::accept();
    }

protected:
    // The toolkit turns the accept button off for typed names it cannot find among the files the filter
    // shows: here it stays on while the name box holds a name, and the names are checked when accepted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QPushButton*>(watched); // the accept button, which alone is watched
        if (event->type() == QEvent::EnabledChange && button && !button->isEnabled() &&
            !NameBox()->text().isEmpty())
            button->setEnabled(true);
        return QFileDialog::eventFilter(watched, event);
    }

private:
    bool SeveralFiles() const { return !saving_ && component_.Options().Contains(ofAllowMultiSelect); }

    // The names of files that do not exist, a line each.
    static std::string MissingFiles(const std::vector<std::string>& names)
    {
        std::string missing;
        for (const std::string& name : names)
            if (!QFileInfo(QString::fromStdString(name)).isFile())
                missing += (missing.empty() ? "" : "\n") + name;
        return missing;
    }

    QLineEdit* NameBox() const { return findChild<QLineEdit*>("fileNameEdit"); }

    QPushButton* AcceptButton() const
    {
        auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
        return buttons ? buttons->button(saving_ ? QDialogButtonBox::Save : QDialogButtonBox::Open) : nullptr;
    }

    // Of filters_, as the file-type box shows it.
    int FileTypeIndex() const
    {
        const auto* box = findChild<QComboBox*>("fileTypeCombo");
        const int index = box ? box->currentIndex() : 0;
        return index >= 0 && index < static_cast<int>(filters_.size()) ? index : 0;
    }

    QString InShownFolder(const QString& name) const
    {
        if (name == "~" || (name.startsWith("~/") && !QFileInfo::exists(directory().absoluteFilePath(name))))
            return QDir::homePath() + name.mid(1);
        return directory().absoluteFilePath(name);
    }

    // The files picked in the list (folders aside), and the name box's text as the toolkit writes them.
    std::pair<QStringList, QString> PickedInList() const
    {
        QStringList files, names;
        const auto* list = findChild<QListView*>("listView");
        for (const QModelIndex& row : list ? list->selectionModel()->selectedRows() : QModelIndexList()) {
            const QString path = row.data(QFileSystemModel::FilePathRole).toString();
            if (!QFileInfo(path).isDir()) {
                files << path;
                names << row.data().toString();
            }
        }
        if (names.size() > 1)
            for (QString& name : names)
                name = '"' + name + '"';
        return {files, names.join(' ')};
    }

    // The names the name box holds, in the folder shown. In a dialog of one file its whole text is one name;
    // in a dialog of several files it is the files picked in the list while it shows them, else one name
    // when its whole text names a file, else the names it holds in double quotes.
    QStringList NamedFiles() const
    {
        const QString text = NameBox()->text();
        if (text.isEmpty())
            return {};
        if (SeveralFiles()) {
            if (const auto [files, shown] = PickedInList(); !files.isEmpty() && shown == text)
                return files;
            if (text.contains('"') && !QFileInfo::exists(InShownFolder(text))) {
                QStringList files;
                const QStringList parts = text.split('"');
                for (qsizetype i = 1; i < parts.size(); i += 2) // the parts between the quotes
                    files << InShownFolder(parts[i]);
                return files;
            }
        }
        return {InShownFolder(text)};
    }

    // A folder typed in the name box, or picked in the list and accepted with the button: the dialog goes
    // into it.
    std::optional<QString> FolderToEnter() const
    {
        const QString text = NameBox()->text();
        if (!text.isEmpty() && QFileInfo(InShownFolder(text)).isDir())
            return InShownFolder(text);
        if (NameBox()->hasFocus())
            return std::nullopt;
        const auto* list = findChild<QListView*>("listView");
        const QModelIndexList rows = list ? list->selectionModel()->selectedRows() : QModelIndexList();
        if (rows.size() == 1 &&
            QFileInfo(rows.front().data(QFileSystemModel::FilePathRole).toString()).isDir())
            return rows.front().data(QFileSystemModel::FilePathRole).toString();
        return std::nullopt;
    }

    void EnterFolder(const QString& folder)
    {
        setDirectory(folder);
        NameBox()->clear();
    }

    const TOpenDialog& component_;
    const bool saving_;
    const std::vector<TFileFilter> filters_;
    std::vector<std::string> chosen_;
    int filterIndex_ = 0; // of filters_
};

// The toolkit's folder dialog following a folder browser's session: the headline beside the folders' path,
// a status line and a usage hint under them, OK as the session allows, the typed name checked on OK, a Help
// button and F1, and the tree kept inside the root.
class FolderBrowser : public QFileDialog
{
public:
    FolderBrowser(QWidget* parent, TFolderBrowseSession& session) : QFileDialog(parent), session_(session)
    {
        const TFolderBrowseRequest& request = session.Request();
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::ShowDirsOnly);
        setFileMode(QFileDialog::Directory);
        setWindowTitle(request.Title.empty() ? DialogText("Find Directory", "Browse for Folder")
                                             : QString::fromStdString(request.Title));
        if (!request.Headline.empty())
            setLabelText(QFileDialog::LookIn, QString::fromStdString(request.Headline));
        for (const char* name : {"fileTypeCombo", "fileTypeLabel"})
            Hide(name);
        if (!request.EditBox)
            for (const char* name : {"fileNameEdit", "fileNameLabel"})
                Hide(name);
        if (!request.MakeFolderButton)
            Hide("newFolderButton");
        AddLines(request);
        AddHelp(request);
        connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
            if (QFileInfo(path).isDir())
                Selected(path);
        });
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            const std::string inside = session_.InsideRoot(folder.toStdString());
            if (inside != folder.toStdString())
                setDirectory(QString::fromStdString(inside)); // never above the root
            else
                Selected(folder);
        });
        connect(this, &QDialog::finished, this, [this] { session_.Close(); });
        setDirectory(QString::fromStdString(session.Start()));
        ShowSessionState();
    }

    const std::optional<std::string>& Chosen() const { return chosen_; }

    void accept() override
    {
        const auto* edit = findChild<QLineEdit*>("fileNameEdit");
        const QString typed = edit && edit->isVisible() ? edit->text() : QString();
        const std::string typedName =
            typed.isEmpty() ? std::string() : QDir(directory()).absoluteFilePath(typed).toStdString();
        const TFolderBrowseSession::TConfirmation confirmation = session_.Confirm(typedName);
        if (confirmation.Outcome == TFolderBrowseSession::StayOpen)
            return;
        if (confirmation.Outcome == TFolderBrowseSession::Chosen)
            chosen_ = confirmation.Folder;
        QDialog::done(chosen_ ? QDialog::Accepted : QDialog::Rejected);
    }

private:
    void Hide(const char* name)
    {
        if (auto* widget = findChild<QWidget*>(name))
            widget->hide();
    }

    void AddLines(const TFolderBrowseRequest& request)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        if (request.StatusText) {
            status_ = new QLabel(this);
            grid->addWidget(status_, grid->rowCount(), 0, 1, -1);
        }
        if (request.UsageHint)
            grid->addWidget(new QLabel("Select a folder, then choose it.", this), grid->rowCount(), 0, 1, -1);
    }

    void AddHelp(const TFolderBrowseRequest& request)
    {
        if (request.HelpButton)
            if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox")) {
                QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
                help->setEnabled(request.HelpEnabled);
                connect(help, &QPushButton::clicked, this, [this] { session_.Help(false); });
            }
        if (request.HelpKey) {
            auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
            connect(f1, &QShortcut::activated, this, [this] { session_.Help(true); });
        }
    }

    void Selected(const QString& folder)
    {
        session_.Select(folder.toStdString());
        ShowSessionState();
    }

    // The dialog updates its own OK button on every selection: the session's say comes after.
    void ShowSessionState()
    {
        if (status_)
            status_->setText(QString::fromStdString(session_.StatusText()));
        QTimer::singleShot(0, this, [this] {
            if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox"))
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Open))
                    ok->setEnabled(session_.OkEnabled());
        });
    }

    TFolderBrowseSession& session_;
    QLabel* status_ = nullptr;
    std::optional<std::string> chosen_;
};

// Runs the dialog's loop; true when the user accepted. A dialog ended for the program's end (see
// modal_loops.h) is rejected, and one that would start then does not show.
bool Accepted(QDialog& dialog)
{
    const TModalLoop loop([&dialog] { dialog.reject(); });
    return loop.MayRun() && dialog.exec() == QDialog::Accepted;
}

// The toolkit's dialogs, modal over the active window, which has the keyboard again when they close.
class ToolkitFileDialogs : public IFileDialogs
{
public:
    std::optional<TFileDialogAnswer> ChooseFiles(const TOpenDialog& component, bool saving) override
    {
        const TModalDialogOwner owner;
        FileDialog dialog(owner.Window(), component, saving);
        if (!Accepted(dialog))
            return std::nullopt;
        return TFileDialogAnswer{dialog.Chosen(), dialog.ChosenFilterIndex()};
    }

    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& directory) override
    {
        const TModalDialogOwner owner;
        QFileDialog dialog(owner.Window(), QString::fromStdString(caption),
                           QString::fromStdString(directory));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!Accepted(dialog) || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

    std::optional<std::string> BrowseForFolder(const TFolderBrowseRequest& request,
                                               IFolderBrowseEvents& events) override
    {
        const TModalDialogOwner owner;
        TFolderBrowseSession session(request, events);
        FolderBrowser dialog(owner.Window(), session);
        Accepted(dialog);
        session.Close();
        return dialog.Chosen();
    }
};

IFileDialogs* installedDialogs = nullptr;

} // namespace

void SetFileDialogs(IFileDialogs* dialogs)
{
    installedDialogs = dialogs;
}

IFileDialogs& FileDialogs()
{
    static ToolkitFileDialogs toolkit;
    return installedDialogs ? *installedDialogs : toolkit;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    files_->Clear();
    const std::optional<TFileDialogAnswer> answer = FileDialogs().ChooseFiles(*this, Saving());
    if (!answer || answer->Files.empty())
        return false;
    files_->AddStrings(answer->Files);
    fileName_ = answer->Files.front();
    filterIndex_ = answer->FilterIndex;
    return true;
}

bool SelectDirectory(const std::string& caption, std::string& directory)
{
    const std::optional<std::string> chosen = FileDialogs().ChooseFolder(caption, directory);
    if (!chosen)
        return false;
    directory = *chosen;
    return true;
}

std::vector<TFileFilter> ParseFileFilter(const std::string& filter)
{
    std::vector<TFileFilter> filters;
    if (filter.empty())
        return filters;
    std::vector<std::string> parts;
    SplitToList(filter, &parts, "|");
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter entry{parts[i], {}};
        SplitToList(parts[i + 1], &entry.Masks, ";");
        std::erase(entry.Masks, "");
        filters.push_back(entry);
    }
    return filters;
}

std::string ToolkitNameFilter(const TFileFilter& filter)
{
    std::string masks;
    for (const std::string& mask : filter.Masks)
        masks += (masks.empty() ? "" : " ") + (mask == "*.*" ? std::string("*") : mask);
    return filter.Description + " (" + (masks.empty() ? "*" : masks) + ")";
}

std::string WithDefaultExtension(const std::string& fileName, const TFileFilter* chosenFilter,
                                 const std::string& defaultExt)
{
    if (defaultExt.empty() || fileName.empty() || fileName.ends_with('/') ||
        !GetFileExtension(fileName, false).empty())
        return fileName;
    const std::string filterExt =
        chosenFilter && !chosenFilter->Masks.empty() ? ExtensionOfMask(chosenFilter->Masks.front()) : "";
    return fileName + "." + (filterExt.empty() ? defaultExt : filterExt);
}

TChosenFileCheck CheckChosenFile(TOpenOptions options, bool saving, bool fileExists, bool folderExists)
{
    if (!folderExists && (saving || options.Contains(ofPathMustExist) || options.Contains(ofFileMustExist)))
        return TChosenFileCheck::FolderMissing;
    if (fileExists)
        return saving && options.Contains(ofOverwritePrompt) ? TChosenFileCheck::AskOverwrite
                                                             : TChosenFileCheck::Accept;
    if (!saving && options.Contains(ofFileMustExist))
        return TChosenFileCheck::FileMissing;
    return options.Contains(ofCreatePrompt) ? TChosenFileCheck::AskCreate : TChosenFileCheck::Accept;
}

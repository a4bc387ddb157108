#pragma once
// The program's own chooser of a file to open, a name to save under or a
// folder, made of Qt's widgets (so a screen reader hears it as it hears
// them). A disk that stops answering (a network share whose server hangs)
// holds every call that looks at it in the kernel, beyond a signal's reach:
// so every look this chooser makes at a disk (a folder's listing, the looks
// at a typed path, at the sidebar's and the history's folders, a new
// folder's making) is made on a worker, by the child of a fw::CallsAside,
// and the view is filled on the main thread from what the worker found. A
// listing that the disk holds shows the folder as being listed while the
// rest of the chooser answers; a listing of another folder is not held by
// it, and a late listing of a folder left meanwhile is dropped. What is
// chosen is looked at on a worker under the box with Stop
// (fw::DiskWorker::run) before the chooser closes on it.
//
// Its places (the user's shortcuts), the folders visited, how it shows a
// folder and the last folder shown are kept in a small file of the
// program's own (setSettingsFile), written on a worker as a chooser closes.
//
//   fw::FileChooser chooser(fw::FileChooser::Mode::Open, folder, parent);
//   chooser.setNameFilters({QStringLiteral("Grid (*.tgrid *.txt)")});
//   if (chooser.exec() == QDialog::Accepted) open(chooser.selectedFile());
#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

class QComboBox;
class QCompleter;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QModelIndex;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QStringListModel;
class QTimer;
class QToolButton;
class QTreeView;

namespace fw {

class FileChooser : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, Save, Folder };
    enum class View { List, Detail };

    FileChooser(Mode mode, const QString& folder, QWidget* parent = nullptr);
    ~FileChooser() override;
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    Mode mode() const { return mode_; }
    // "Grid (*.tgrid *.txt)", one a type; none: every file.
    void setNameFilters(const QStringList& filters);
    QStringList nameFilters() const;
    // The words in the place of "Look in:" ("" puts those back).
    void setPrompt(const QString& prompt);
    QString lookInText() const;
    // A save: whether choosing a file that is there asks before it is
    // replaced.
    void setConfirmOverwrite(bool ask) { confirmOverwrite_ = ask; }
    bool confirmsOverwrite() const { return confirmOverwrite_; }
    // The name proposed in the name field (a path: its folder shown).
    void proposeName(const QString& name);

    // The folder shown (absolute); going to another lists it.
    QString directory() const { return folder_; }
    void setDirectory(const QString& folder);
    // The folders visited, the latest first.
    QStringList history() const { return history_; }
    // The user's shortcuts in the sidebar (home and the root stand before them).
    QList<QUrl> sidebarUrls() const;
    void setSidebarUrls(const QList<QUrl>& urls);
    View viewMode() const { return view_; }
    void setViewMode(View view);
    // Whether the listing of the folder shown has come.
    bool listed() const { return listedGeneration_ == generation_; }

    // The path chosen (once accepted).
    QString selectedFile() const { return chosen_; }

    // A folder's listing on its way (FileChooser.cpp).
    struct Listing;

    void accept() override;
    void done(int result) override;

    // Where the chooser's settings are kept ("": nowhere); read once, by the
    // first chooser made after it is set.
    static void setSettingsFile(const QString& path);
    // The default folder of the view as the settings have it.
    static QString lastVisited();
    // What a settings file holds, as its reader takes it: nothing of what
    // is not as it should be, no more than a chooser shows of each.
    struct Settings {
        QList<QUrl> shortcuts;
        QStringList history;
        View view = View::List;
        QString lastVisited;
    };
    static Settings settingsFrom(const QByteArray& bytes);
    // The most entries of a folder listed.
    static constexpr size_t kMostEntries = 100000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void list(const QString& folder, int generation, bool forCompletion, const QString& typedFolder);
    void pollListings();
    void filled(const Listing& listing);
    void showWords(const QString& words);
    void enter(const QString& folder, bool remember = true);
    void activated(const QModelIndex& index);
    void rowChosen();
    // Completion of what is typed; `anew`: its names made again.
    void typed(const QString& text, bool anew = false);
    void completeWith(const QString& typedFolder, const QStringList& names);
    void updateButtons();
    void updateLookIn();
    void updatePlaces();
    void lookAtPlaces();
    void applyFilter();
    void newFolder();
    void sidebarMenu(const QPoint& at);
    void keepSettings() const;

    Mode mode_;
    QString folder_;
    QString chosen_;
    bool confirmOverwrite_ = true;
    int generation_ = 0;
    int listedGeneration_ = -1;
    int completionGeneration_ = 0;
    QString completionFolder_;   // the typed folder part the completer's names are of
    View view_ = View::List;
    QStringList history_;
    QStringList back_;
    QStringList forward_;
    QList<QUrl> shortcuts_;
    QStringList missingPlaces_;
    QString lookIn_;
    std::vector<std::shared_ptr<Listing>> listings_;

    QLabel* lookInLabel_ = nullptr;
    QComboBox* lookInCombo_ = nullptr;
    QToolButton* backButton_ = nullptr;
    QToolButton* forwardButton_ = nullptr;
    QToolButton* parentButton_ = nullptr;
    QToolButton* newFolderButton_ = nullptr;
    QToolButton* listModeButton_ = nullptr;
    QToolButton* detailModeButton_ = nullptr;
    QListWidget* sidebar_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QListView* listView_ = nullptr;
    QTreeView* treeView_ = nullptr;
    QLabel* listWords_ = nullptr;
    QLabel* treeWords_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* types_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QStandardItemModel* entries_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;
    QStringListModel* completions_ = nullptr;
    QCompleter* completer_ = nullptr;
    QTimer* poll_ = nullptr;
};

// What a name typed into a chooser names: "~" and "~user" at its start
// their home folders, a relative path taken in `folder`. The look at a
// user's entry may wait on a network: made where a disk is looked at.
QString chooserTildeExpanded(const QString& typed);
QString chooserPathOf(const QString& typed, const QString& folder);
// Runs `look` on a worker under the box with Stop, its calls made by a
// child (a disk that holds one holds that child, never the program's end);
// false when the wait was stopped (the look then goes on alone, and must
// hold nothing of the caller's by reference).
bool chooserLookedAt(const QString& path, std::function<void()> look);
// The name of the work of listing `folder` (a test holds it by that name).
QString chooserListingLine(const QString& folder);

}   // namespace fw

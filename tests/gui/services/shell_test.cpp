#include "platform/gui/services/shell.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

TEST(ShellUrl, FileNamesBecomeFileAddressesAndWebAddressesStay)
{
    const struct
    {
        std::string target, url;
    } cases[] = {
        {"/tmp/a b#1%.mkv", "file:///tmp/a%20b%231%25.mkv"},
        {"/home/u/Vidéo/", "file:///home/u/Vid%C3%A9o/"},
        {"/srv/x:y.mkv", "file:///srv/x:y.mkv"},
        {"https://example.org/ver.ini?a=1", "https://example.org/ver.ini?a=1"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"clip.mkv", "file://" + QDir::currentPath().toStdString() + "/clip.mkv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellUrl(c.target), c.url) << c.target;
}

TEST(DroppedFiles, LocalFilesOfTheUriListWhateverTheirLength)
{
    const std::string longName = "/tmp/" + std::string(300, 'n') + ".mkv";
    const std::string uriList = "# dropped\r\n"
                                "file:///tmp/a%20b.mkv\r\n"
                                "https://example.org/c.mkv\r\n"
                                "\r\n"
                                "file:///tmp/Vid%C3%A9o%23%25.avi\n"
                                "file://" +
                                longName;
    const std::vector<std::string> expected = {"/tmp/a b.mkv", "/tmp/Vidéo#%.avi", longName};
    EXPECT_EQ(FileNamesFromUriList(uriList), expected);
    EXPECT_TRUE(FileNamesFromUriList("").empty());
}

// Addresses as file managers send them. A file address's name is its path's bytes, whatever they make
// (a name that is not UTF-8 is sent percent-encoded, a "+" is not), also under "localhost"; an address the
// desktop shows at no local path (the Trash, a share it has not opened, the web, another host) stays an
// address, decoded where that reads as text, for the user to be told why it was not taken (an editor, which
// takes files as it takes text, is given the files alone). So does a file address whose path holds a zero
// byte, which no name holds; and an address whose decoded path climbs out of it stays an address, never a
// path. A "#" line is a comment.
TEST(DroppedFiles, EachAddressAsTheFileManagerMeantIt)
{
    const struct
    {
        std::string Address, Name;
    } cases[] = {
        {"file:///tmp/q/08%20bad%FF%FE%20utf8.avi", "/tmp/q/08 bad\xFF\xFE utf8.avi"},
        {"file:///tmp/q/caf%E9.avi", "/tmp/q/caf\xE9.avi"},
        {"file://localhost/tmp/q/a%20b.mkv", "/tmp/q/a b.mkv"},
        {"FILE://LocalHost/tmp/q/c.mkv", "/tmp/q/c.mkv"},
        {"file:/tmp/q/d.mkv", "/tmp/q/d.mkv"},
        {"file:///tmp/q/100%25%20%23%3F.mkv", "/tmp/q/100% #?.mkv"},
        {"file:///tmp/q/Tom+Jerry.avi", "/tmp/q/Tom+Jerry.avi"},
        {"file:///tmp/q/5%2.avi", "/tmp/q/5%2.avi"},
        {"file:///tmp/q/take%5", "/tmp/q/take%5"},
        {"file:///tmp/q/a.avi%00", "file:///tmp/q/a.avi%00"},
        {"file:///tmp/q/a%00b.avi", "file:///tmp/q/a%00b.avi"},
        {"sftp://nas.example/..%2F..%2Fin%2Fprivate.avi", "sftp://nas.example/../../in/private.avi"},
        {"trash:///trashed%20clip.avi", "trash:///trashed clip.avi"},
        {"smb://127.0.0.1:1/qm/share%20clip.avi", "smb://127.0.0.1:1/qm/share clip.avi"},
        {"sftp://nobody@127.0.0.1:1/home/clip.mkv", "sftp://nobody@127.0.0.1:1/home/clip.mkv"},
        {"http://example.org/a%20b.mkv", "http://example.org/a b.mkv"},
        {"file://otherhost/tmp/q/e.mkv", "file://otherhost/tmp/q/e.mkv"},
        {"smb://127.0.0.1:1/qm/bad%FF.avi", "smb://127.0.0.1:1/qm/bad%FF.avi"},
    };
    std::string uriList = "# dragged from the file manager\r\n";
    std::vector<std::string> expected;
    std::vector<std::string> files;
    for (const auto& c : cases) {
        EXPECT_EQ(FileNamesFromUriList(c.Address + "\r\n", true), std::vector<std::string>{c.Name})
            << c.Address;
        uriList += c.Address + "\r\n";
        expected.push_back(c.Name);
        if (c.Name.starts_with('/'))
            files.push_back(c.Name);
    }
    EXPECT_EQ(FileNamesFromUriList(uriList, true), expected) << "all at once, in order";
    EXPECT_EQ(FileNamesFromUriList(uriList), files) << "the files alone, for an editor";
}

namespace {

// The desktop's opener is replaced by a script on the search path that writes its arguments to a file.
class DesktopShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        record_ = dir_.filePath("opened.txt");
        const QString opener = dir_.filePath("xdg-open");
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record_ + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedPath_ = qgetenv("PATH");
        savedBus_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("PATH", dir_.path().toUtf8() + ":" + savedPath_);
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath_);
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus_);
    }

    // The addresses the opener was started with, once it has written them.
    QStringList Opened(int expected) const
    {
        QFile file(record_);
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (file.open(QIODevice::ReadOnly)) {
                QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
                file.close();
                if (lines.size() >= expected)
                    return lines;
            }
            QThread::msleep(20);
        }
        return {};
    }

    QTemporaryDir dir_;
    QString record_;
    QByteArray savedPath_;
    QByteArray savedBus_;
};

// A file manager on a private bus that records what it was asked to show.
class FakeFileManager : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != "ShowItems")
            return false;
        shown = message.arguments().value(0).toStringList();
        connection.send(message.createReply());
        return true;
    }
    QStringList shown;
};

} // namespace

// One test, because the process keeps its first connection to the session bus.
TEST_F(DesktopShellTest, OpensThroughTheDesktopOpenerAndSelectsThroughTheFileManager)
{
    TDesktopShell shell;
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForStarted() && daemon.waitForReadyRead(10000)) << "dbus-daemon";
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    QDBusConnection service = QDBusConnection::connectToBus(address, "file-manager");
    FakeFileManager manager;
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/FileManager1", &manager));
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));
    EXPECT_TRUE(shell.ShowInFolder("/tmp/a b.mkv"));
    EXPECT_EQ(manager.shown, QStringList{"file:///tmp/a%20b.mkv"});

    // Without a file manager on the bus the folder opens instead.
    service.unregisterService("org.freedesktop.FileManager1");
    EXPECT_TRUE(shell.ShowInFolder("/tmp/folder/c.mkv"));
    EXPECT_TRUE(shell.Open("/tmp/a b.mkv"));
    QStringList opened = Opened(2);
    opened.sort(); // two openers, started one after the other, may finish in either order
    EXPECT_EQ(opened, (QStringList{"file:///tmp/a%20b.mkv", "file:///tmp/folder"}));

    service.unregisterObject("/org/freedesktop/FileManager1");
    QDBusConnection::disconnectFromBus("file-manager");
    daemon.terminate();
    daemon.waitForFinished();
}

// What the opener cannot open is heard of, with its command line and the line in which it said why, once it
// has ended; an opener that opens is not heard of, and one that cannot be started is heard of at once.
TEST_F(DesktopShellTest, FailuresOfTheOpenerAreHeard)
{
    std::vector<TOpenFailure> failures;
    SetOpenFailureHandler([&](const TOpenFailure& failure) { failures.push_back(failure); });
    TDesktopShell shell;
    EXPECT_TRUE(shell.Open("/tmp/a b.mkv"));
    ASSERT_EQ(Opened(1).size(), 1) << "the recording opener opened it";

    // A new file in the opener's place: the one that ran keeps its own.
    QFile script(dir_.filePath("failing"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho '/usr/bin/xdg-open: 882: firefox: not found' >&2\n"
                 "echo 'xdg-open: no method available' >&2\necho 'more' >&2\nexit 4\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(
        std::rename(script.fileName().toUtf8().constData(), dir_.filePath("xdg-open").toUtf8().constData()),
        0);
    EXPECT_TRUE(shell.Open("/tmp/c.mkv")) << "started: its end is heard of later";
    const QDeadlineTimer deadline(20000);
    while (failures.empty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    ASSERT_EQ(failures.size(), 1u) << "only the opener that failed";
    EXPECT_EQ(failures[0].Target, "/tmp/c.mkv");
    EXPECT_EQ(failures[0].Command, "xdg-open file:///tmp/c.mkv");
    EXPECT_EQ(failures[0].Error, "xdg-open: no method available") << "the line that gives its reason";

    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(shell.Open("/tmp/d.mkv"));
    ASSERT_EQ(failures.size(), 2u) << "at once";
    EXPECT_EQ(failures[1].Error, "Cannot start \"xdg-open\": No such file or directory");
    SetOpenFailureHandler(nullptr);
}

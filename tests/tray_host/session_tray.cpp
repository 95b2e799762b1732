// A tray that a desktop keeps for the whole session on the session bus, as a desktop shows the icons of the
// programs of the session wherever their windows are: its watcher of notifier items, with a host of them.
// It shows no icon anywhere; the desktop tests start it on a bus of their own to tell the program that a
// tray exists somewhere in the session. Writes "ready" on its standard output once it answers.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QStringList>

#include <cstdio>

class StatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const { return FItems; }

public slots:
    void RegisterStatusNotifierItem(const QString& service) { FItems.append(service); }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList FItems;
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    StatusNotifierWatcher watcher;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/StatusNotifierWatcher", &watcher, QDBusConnection::ExportAllContents) ||
        !bus.registerService("org.kde.StatusNotifierWatcher")) {
        std::fprintf(stderr, "the session bus took no watcher: %s\n",
                     bus.lastError().message().toLocal8Bit().constData());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}

#include "session_tray.moc"

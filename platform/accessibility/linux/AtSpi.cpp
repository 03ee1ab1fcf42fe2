// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/linux/AtSpi.h"

#include "platform/Logging.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <utility>

namespace AtSpi {

namespace {

// The connection Qt's bridge opened to the accessibility bus, and the object
// paths under which it serves its objects there: both are the bridge's own
// choices, so a Qt that changes them is reported (StateChanged).
QDBusConnection bridge() { return QDBusConnection(QStringLiteral("a11y")); }

} // namespace

QString PathOf(QAccessibleInterface *object)
{
    return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(object));
}

bool StateChanged(QAccessibleInterface *object, const char *state, bool value)
{
    if (!object || !QAccessible::isActive())
        return false;
    QDBusConnection bus = bridge();
    const QString path = PathOf(object);
    if (!bus.isConnected() || !bus.objectRegisteredAt(path)) {
        static bool reported = false;
        if (!std::exchange(reported, true))
            qCWarning(lcAccessibility).noquote()
                << "Qt's accessibility bridge has no connection named \"a11y\" serving" << path
                << "- state changes that the bridge does not send itself (" << state << ") are not announced";
        return false;
    }

    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();

    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QString::fromLatin1(state) << int(value) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(application);
    return bus.send(signal);
}

bool Echo::Listen()
{
    if (m_listening)
        return true;
    QDBusConnection bus = bridge();
    if (!bus.isConnected())
        return false;
    // Signals from this program's own connection only: what its bridge sent.
    const QString self = bus.baseService();
    m_expected.clear(); // what was sent before is not heard
    m_listening = bus.connect(self, QString(), QStringLiteral("org.a11y.atspi.Event.Window"),
                              QStringLiteral("Activate"), this, SLOT(heardActivate(QDBusMessage))) &&
        bus.connect(self, QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                    this, SLOT(heardStateChanged(QDBusMessage)));
    return m_listening;
}

void Echo::heardActivate(const QDBusMessage &message) { heard(QStringLiteral("Activate"), message); }
void Echo::heardStateChanged(const QDBusMessage &message) { heard(QStringLiteral("StateChanged"), message); }

namespace {
QString reportKey(const QString &member, const QString &path, const QString &detail)
{
    return member + u'|' + path + u'|' + detail;
}
} // namespace

void Echo::heard(const QString &member, const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    const QString key =
        reportKey(member, message.path(), arguments.isEmpty() ? QString() : arguments.first().toString());
    // The program's own report, not the bridge's.
    if (auto own = m_expected.find(key); own != m_expected.end()) {
        if (--own.value() == 0)
            m_expected.erase(own);
        return;
    }
    // One entry for each kind of report about each object, however many
    // came: a burst of other reports pushes nothing out. Should a session
    // ever name this many objects, the state changes heard are let go; a
    // window's activation, whose check may still be waiting, is kept.
    if (m_heard.size() >= 4096 && member != QLatin1String("Activate"))
        m_heard.removeIf([](const QString &heard) { return !heard.startsWith(QLatin1String("Activate|")); });
    m_heard.insert(key);
}

bool Echo::Heard(const QString &member, const QString &path, const QString &detail) const
{
    return m_heard.contains(reportKey(member, path, detail));
}

void Echo::Expect(const QString &member, const QString &path, const QString &detail)
{
    ++m_expected[reportKey(member, path, detail)];
}

void Echo::AfterRoundTrip(std::function<void()> then)
{
    // The bus delivers a connection's messages in the order it sent them:
    // the answer to a call sent now comes after the echo of every signal the
    // bridge sent before it on the same connection.
    QDBusConnection bus = bridge();
    const QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    auto *pending = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [then](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        then();
    });
}

void Echo::AskListened(const QString &prefix, std::function<void(bool)> then)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("GetRegisteredEvents"));
    auto *pending = new QDBusPendingCallWatcher(bridge().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [prefix, then](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        bool listened = false;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // a(ss): the listener's bus name and the event's name
            const QDBusArgument events = reply.arguments().first().value<QDBusArgument>();
            events.beginArray();
            while (!events.atEnd()) {
                QString listener, event;
                events.beginStructure();
                events >> listener >> event;
                events.endStructure();
                // "" and "window" are prefixes of "window:activate" too
                if (event.startsWith(prefix) || prefix.startsWith(event))
                    listened = true;
            }
            events.endArray();
        }
        then(listened);
    });
}

} // namespace AtSpi

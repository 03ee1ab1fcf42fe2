// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusMessage>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>

#include <functional>

class QAccessibleInterface;

// What the program tells the Linux accessibility bus beyond Qt's own bridge,
// and what it hears back of the bridge's reports.
namespace AtSpi {

// The path under which Qt's bridge serves the object on the bus.
QString PathOf(QAccessibleInterface *object);

// Sends a state change that Qt's own bridge does not send; returns whether
// it was sent. Does nothing where the bus is not in use.
bool StateChanged(QAccessibleInterface *object, const char *state, bool value);

// The bridge's own reports, as the bus delivers them back to this program:
// a window's activation and objects' state changes. Whether Qt reports a
// change itself is then seen, not assumed from its version.
class Echo : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts listening once the bridge is connected to the bus; returns
    // whether it listens (it hears only what is sent from then on).
    bool Listen();
    bool Listening() const { return m_listening; }
    // Calls `then` once everything the bridge has sent so far has come back.
    void AfterRoundTrip(std::function<void()> then);
    // Whether the bridge's own report (member "Activate" or "StateChanged")
    // with this first argument ("" for Activate) about the object at `path`
    // has come back since the echo listens.
    bool Heard(const QString &member, const QString &path, const QString &detail) const;
    // The program has just sent such a report itself: its echo is not the
    // bridge's.
    void Expect(const QString &member, const QString &path, const QString &detail);
    // Calls `then` with whether a screen reader (or any client) has asked
    // the bus for events whose name starts with `prefix` ("window:").
    void AskListened(const QString &prefix, std::function<void(bool)> then);

private slots:
    void heardActivate(const QDBusMessage &message);
    void heardStateChanged(const QDBusMessage &message);

private:
    void heard(const QString &member, const QDBusMessage &message);

    bool m_listening = false;
    QSet<QString> m_heard;          // the bridge's reports, one entry for each kind and object
    QHash<QString, int> m_expected; // the program's own reports still to come back
};

} // namespace AtSpi

#pragma once

#include <QString>
#include <QStringList>

// The sockets that an office makes in the shared pipe folder (/tmp): one for
// the pipe it accepts connections on and one that keeps a second office off
// its profile. An office that quits removes them; a killed one leaves them
// behind. Both are named after things that belong to one office alone, its
// pipe name and its private profile, so they can be removed by name once that
// office has gone.
class OfficeSockets
{
public:
    OfficeSockets() = default;
    // The sockets of an office on that profile directory, which must exist,
    // accepting on the named pipe, if any.
    explicit OfficeSockets(const QString &profile, const QString &pipe = QString());

    const QStringList &paths() const { return m_paths; }
    // Removes those that are still there. Only once the office has ended: a
    // running office could no longer be reached.
    void remove() const;

private:
    QStringList m_paths;
};

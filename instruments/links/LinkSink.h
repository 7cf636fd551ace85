#pragma once

#include <QByteArray>

// What a link reports to its transport from threads other than the
// transport's own (the Bluetooth platform's); both calls are thread-safe.
class LinkSink
{
public:
    virtual void LinkReceived(const QByteArray &bytes) = 0;
    // The link came up or went down without being asked.
    virtual void LinkStatus(bool open) = 0;

protected:
    ~LinkSink() = default;
};

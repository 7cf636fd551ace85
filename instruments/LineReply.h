#pragma once

#include <QByteArray>
#include <QString>

// Text replies of the scanner and the bath: one line, complete when the
// received bytes end in a line feed; CR and LF are removed from it.
namespace LineReply {
enum class State {
    Incomplete,   // no line feed at the end yet
    Empty,        // a line with nothing but CR and LF
    Line,
};
State Take(const QByteArray &received, QString &line);
} // namespace LineReply

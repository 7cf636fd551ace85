#pragma once

#include <QByteArray>
#include <QString>

// Text replies of the scanner and the bath: one line, complete at its line
// feed; CR and LF are removed from it. Only the first line of the received
// bytes is taken; `length`, when given, tells how many bytes it took up.
namespace LineReply {
enum class State {
    Incomplete,   // no line feed yet
    Empty,        // a line with nothing but CR and LF
    Line,
};
State Take(const QByteArray &received, QString &line, int *length = nullptr);
} // namespace LineReply

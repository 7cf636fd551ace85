#pragma once

#include <QString>
#include <QtGlobal>

// The process's message handler: every message of every thread becomes one
// line of the day's log file (see DailyLog).
void MessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);

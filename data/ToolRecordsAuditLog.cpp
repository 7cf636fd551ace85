// Reading the audit log; its writer is in ToolAudit.cpp.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::getAuditLog(QList<Struct_AuditLog> &list, QString from, QString to, QString operatorName, QString type)
{
    // Without a start the filter as a whole is off, whatever the other arguments hold.
    if (from.isEmpty())
        return read(list, QStringLiteral("select * from AuditLog"), {});
    return read(list,
                QStringLiteral("select * from AuditLog where (Time between ? and ?) and Operator = ? "
                               "and Type like ? escape '\\'"),
                {from, to, operatorName, QStringLiteral("%") + escapeLike(type) + QStringLiteral("%")});
}

QString Tool::escapeLike(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

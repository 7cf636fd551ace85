// The remembered combo-box texts: DataSheet.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addDataSheet(QString category, QString value)
{
    // Insert-if-missing. Only a failure is logged: texts are remembered often.
    const QString select = QStringLiteral("select * from DataSheet where Name = ? and Data = ?");
    QSqlQuery query;
    // A failed lookup is logged with its values and returns false, and no insert is tried.
    if (!prepareAndBind(query, select, {category, value}) || !query.exec()) {
        logWriteFailure(select, {category, value}, query.lastError());
        return false;
    }
    if (query.next())
        return true;
    // Ends the select's result before the insert runs through the same default connection.
    query.finish();
    return writeUnlogged(QStringLiteral("insert into DataSheet values (?,?)"), {category, value});
}

// Appends the Data column (index 1) of each matching row. It never clears the list first, so
// earlier entries stay.
bool Tool::getDataSheet(QString category, QStringList &list)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!prepareAndBind(query, QStringLiteral("select * from DataSheet where Name = ?"), {category})
        || !query.exec())
        return false;
    while (query.next())
        list << query.value(1).toString();
    return true;
}

#pragma once

#include "data/Tool.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QtTest>

// Small helpers of the registry dialog tests: reach a form's widgets by their
// object names and read the audit log.
namespace RegistryTestKit {

template <class T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

inline void click(QObject *parent, const char *name)
{
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

inline void setText(QObject *parent, const char *name, const QString &text)
{
    child<QLineEdit>(parent, name)->setText(text);
}

inline QList<Tool::Struct_AuditLog> auditRows()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

} // namespace RegistryTestKit

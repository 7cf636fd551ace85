#pragma once

#include <QTest>

// The rows of an open test: a port that listens, and one that nobody listens on.
inline void listeningRows()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("port listening") << true;
    QTest::newRow("nobody listening") << false;
}

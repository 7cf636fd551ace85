/*
 * Tests QtBleRadio on a machine with no Bluetooth adapter. initTestCase skips every case when an
 * adapter exists, and the cases share one radio member. They check that adapter queries answer
 * false and isRadioOn throws BleError, that a scan reports nothing, and that lookups by id or
 * address return null or a device whose services throw.
 */
#include "instruments/ble/QtBleRadio.h"

#include <QtTest>

// The system radio on a machine without Bluetooth (the build machines have
// none): everything answers at once with "nothing there" and nothing hangs.
class tst_QtBleRadio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void adapterQueries();
    void scanFindsNothing();
    void deviceFromAddressWithoutAdapter();
    void invalidIdentifiers_data();
    void invalidIdentifiers();

private:
    QtBleRadio m_radio;
};

void tst_QtBleRadio::initTestCase()
{
    // QSKIP in initTestCase skips the whole class, since every later case assumes there is no
    // adapter.
    if (m_radio.hasDefaultAdapter())
        QSKIP("This machine has a Bluetooth adapter; these cases need a machine without one.");
}

void tst_QtBleRadio::adapterQueries()
{
    QVERIFY(!m_radio.hasDefaultAdapter());
    QVERIFY(!m_radio.supportsLowEnergy());
    QVERIFY_EXCEPTION_THROWN(m_radio.isRadioOn(), BleError);
}

void tst_QtBleRadio::scanFindsNothing()
{
    int calls = 0;
    m_radio.scan(1500, [&calls](const BleAdvertisement &) { ++calls; });
    QCOMPARE(calls, 0);
}

void tst_QtBleRadio::deviceFromAddressWithoutAdapter()
{
    for (const auto &device : {m_radio.deviceFromId(QStringLiteral("00:11:22:33:44:55")),
                               m_radio.deviceFromAddress(QStringLiteral("00:11:22:33:44:55"))}) {
        // Without an adapter a lookup may return null; only a returned device is checked, and its
        // services() call must throw BleError.
        if (device)
            QVERIFY_EXCEPTION_THROWN(device->services(), BleError);
    }
}

void tst_QtBleRadio::invalidIdentifiers_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("words") << QStringLiteral("not an address");
    QTest::newRow("empty") << QString();
    QTest::newRow("short") << QStringLiteral("00:11:22:33:44");
    QTest::newRow("null address") << QStringLiteral("00:00:00:00:00:00");
}

void tst_QtBleRadio::invalidIdentifiers()
{
    QFETCH(QString, id);
    // Both lookup paths must reject each malformed identifier with a null result.
    QVERIFY(!m_radio.deviceFromId(id));
    QVERIFY(!m_radio.deviceFromAddress(id));
}

QTEST_GUILESS_MAIN(tst_QtBleRadio)
#include "tst_qtbleradio.moc"

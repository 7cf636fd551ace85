// The layout map's geometry (canvas, well centres, labels, hits), the stored
// selection, the drawing on the canvas and the stored picture. Expected
// figures are worked out by hand from the grid rules: H = (R/2)*100,
// V = H/R, W = (C/2)*100, P = W/C, centres (P/2+50+k*P, V/2+50+j*V).
#include "registries/LayoutCanvas.h"
#include "registries/LayoutGeometry.h"
#include "registries/LayoutPicture.h"

#include <QBuffer>
#include <QtTest>

using namespace LayoutGeometry;

class TestLayoutGeometry : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void grid_data();
    void grid();
    void labels();
    void rowLabels_data();
    void rowLabels();
    void hits_data();
    void hits();
    void selections_data();
    void selections();
    void drawing();
    void storedPictureReadsBack();
    void pictureWritesPngBehindOne();
    void noPicture_data();
    void noPicture();
};

// The accepted range is 1 to MaxCount. Text that is not a whole number, including "8.5" and a
// value too large for an int, must come out invalid once it has passed through parseCount and then
// isValidCount.
void TestLayoutGeometry::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default rows") << "8" << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("largest") << QString::number(MaxCount) << true;
    QTest::newRow("above the largest") << QString::number(MaxCount + 1) << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("no number") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("decimal") << "8.5" << false;
    QTest::newRow("huge") << "99999999999" << false;
}

void TestLayoutGeometry::counts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // The two calls are chained, so whatever parseCount returns for bad text only has to be
    // rejected by isValidCount.
    QCOMPARE(isValidCount(parseCount(text)), valid);
}

// Worked from the grid rules with integer division. For 3 rows, H = (3/2)*100 = 100 and V = 33, so
// the canvas height is H + 100 = 200. The first centre y is 16 + 50 = 66 and the last is 66 + 2*33
// = 132. One row gives H = 0, so V = 0 and the lone centre sits at y 50.
void TestLayoutGeometry::grid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("canvas");     // width x height
    QTest::addColumn<int>("rowPitch");
    QTest::addColumn<int>("columnPitch");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");
    // W = 600 and P = 50, so the first x is 25 + 50 = 75 and the last is 75 + 11*50 = 625.
    QTest::newRow("default 8 x 12") << 8 << 12 << QSize(700, 500) << 50 << 50 << QPoint(75, 75) << QPoint(625, 425);
    QTest::newRow("one row") << 1 << 12 << QSize(700, 100) << 0 << 50 << QPoint(75, 50) << QPoint(625, 50);
    QTest::newRow("three rows") << 3 << 12 << QSize(700, 200) << 33 << 50 << QPoint(75, 66) << QPoint(625, 132);
    QTest::newRow("five rows") << 5 << 12 << QSize(700, 300) << 40 << 50 << QPoint(75, 70) << QPoint(625, 230);
    QTest::newRow("one column") << 8 << 1 << QSize(100, 500) << 50 << 0 << QPoint(50, 75) << QPoint(50, 425);
    QTest::newRow("three columns") << 2 << 3 << QSize(200, 200) << 50 << 33 << QPoint(66, 75) << QPoint(132, 125);
    QTest::newRow("384 wells") << 16 << 24 << QSize(1300, 900) << 50 << 50 << QPoint(75, 75) << QPoint(1225, 825);
}

void TestLayoutGeometry::grid()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QSize, canvas);
    QFETCH(int, rowPitch);
    QFETCH(int, columnPitch);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);

    const Grid g = LayoutGeometry::grid(rows, columns);
    QCOMPARE(QSize(g.canvasWidth(), g.canvasHeight()), canvas);
    QCOMPARE(g.rowPitch, rowPitch);
    QCOMPARE(g.columnPitch, columnPitch);
    const QVector<QPoint> centres = wellCentres(g);
    // There is one centre per well.
    QCOMPARE(centres.size(), rows * columns);
    QCOMPARE(centres.first(), first);
    QCOMPARE(centres.last(), last);
    // Row-major: the second centre is the next column of the first row.
    if (columns > 1)
        QCOMPARE(centres[1], first + QPoint(columnPitch, 0));
    // centres[columns] is the first well of the second row, which lies one row pitch below the
    // first well.
    if (rows > 1)
        QCOMPARE(centres[columns], first + QPoint(0, rowPitch));
}

// Labels are numbered from 1. Each expected place sits eight pixels left of its column's centre or
// five below its row's centre. In the 3 x 3 grid P = 33, so column 2's centre is 16+50+33 = 99 and
// its label x is 91. Row 3's centre is 16+50+66 = 132 and its label y is 137.
void TestLayoutGeometry::labels()
{
    const Grid g = LayoutGeometry::grid(8, 12);
    QCOMPARE(columnLabelPlace(g, 1), QPoint(67, 35));
    QCOMPARE(columnLabelPlace(g, 12), QPoint(617, 35));
    QCOMPARE(rowLabelPlace(g, 1), QPoint(15, 80));
    QCOMPARE(rowLabelPlace(g, 8), QPoint(15, 430));
    const Grid odd = LayoutGeometry::grid(3, 3);
    QCOMPARE(columnLabelPlace(odd, 2), QPoint(16 + 42 + 33, 35));
    QCOMPARE(rowLabelPlace(odd, 3), QPoint(15, 16 + 55 + 66));
}

// Rows are lettered with no zero digit: 26 is Z and 27 rolls over to AA. For 100 = 3*26 + 22 the
// label is C followed by the 22nd letter, V. Row numbers below 1 give an empty label.
void TestLayoutGeometry::rowLabels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::newRow("first") << 1 << "A";
    QTest::newRow("default last") << 8 << "H";
    QTest::newRow("Z") << 26 << "Z";
    QTest::newRow("after Z") << 27 << "AA";
    QTest::newRow("AB") << 28 << "AB";
    QTest::newRow("AZ") << 52 << "AZ";
    QTest::newRow("BA") << 53 << "BA";
    QTest::newRow("largest grid") << 100 << "CV";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestLayoutGeometry::rowLabels()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QCOMPARE(rowLabel(row), label);
}

// Centres lie 50 apart from (75, 75). A point 14 straight off hits, as does 10 and 10 (about
// 14.1). Exactly 15 away (9 and 12) misses, as does 15.6, so a hit needs a distance below 15. The
// value -1 means no well, and indices run row-major, so (75, 125) is well 12.
void TestLayoutGeometry::hits_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("well");
    QTest::newRow("first centre") << 75 << 75 << 0;
    QTest::newRow("14 to the right") << 89 << 75 << 0;
    QTest::newRow("14 below the second") << 125 << 89 << 1;
    QTest::newRow("9 right, 12 below: 15 away") << 84 << 87 << -1;
    QTest::newRow("10 and 10: 14.1 away") << 85 << 85 << 0;
    QTest::newRow("11 and 11: 15.6 away") << 86 << 86 << -1;
    // This point is 25 from both well 0 and well 1.
    QTest::newRow("between two wells") << 100 << 75 << -1;
    QTest::newRow("last well") << 625 << 425 << 95;
    QTest::newRow("second row") << 75 << 125 << 12;
    QTest::newRow("outside the canvas") << -75 << -75 << -1;
}

void TestLayoutGeometry::hits()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, well);
    QCOMPARE(hitWell(wellCentres(LayoutGeometry::grid(8, 12)), x, y), well);
}

// Points are 1-based row:column pairs joined by commas in row-major order, and the count comes
// back as text. Flag index i maps to row i/columns+1 and column i%columns+1. So index 11 of the 8
// x 12 plate is 1:12 and index 95 is 8:12.
void TestLayoutGeometry::selections_data()
{
    QTest::addColumn<QVector<bool>>("selected");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("points");
    QTest::newRow("none") << QVector<bool>(6, false) << 2 << 3 << "0" << "";
    QTest::newRow("row-major order") << QVector<bool>{true, false, false, false, true, true} << 2 << 3 << "3"
                                     << "1:1,2:2,2:3";
    QTest::newRow("single column") << QVector<bool>{false, true, true} << 3 << 1 << "2" << "2:1,3:1";
    QVector<bool> plate(96, false);
    plate[0] = plate[95] = plate[11] = true;
    QTest::newRow("default plate corners") << plate << 8 << 12 << "3" << "1:1,1:12,8:12";
}

void TestLayoutGeometry::selections()
{
    QFETCH(QVector<bool>, selected);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, count);
    QFETCH(QString, points);
    const Selection wells = selection(selected, rows, columns);
    QCOMPARE(wells.count, count);
    QCOMPARE(wells.points, points);
}

namespace {
// This needs an exact match, so a grey edge pixel counts as neither black nor white.
bool isBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The scan is inclusive, because QRect::right() and bottom() are left+width-1 and top+height-1. So
// QRect(67, 20, 15, 15) covers x 67..81 and y 20..34.
bool anyBlack(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isBlack(image, x, y))
                return true;
        }
    }
    return false;
}
} // namespace

// Pixels are probed as (x, y) on the converted image. The frame corners are the grid's canvas
// width and height less 50 on each side.
void TestLayoutGeometry::drawing()
{
    const Grid g = LayoutGeometry::grid(8, 12);
    cv::Mat canvas = LayoutCanvas::draw(g, wellCentres(g));
    QCOMPARE(canvas.type(), CV_8UC3);
    QImage image = LayoutCanvas::toImage(canvas);
    QCOMPARE(image.size(), QSize(700, 500));
    QCOMPARE(image.format(), QImage::Format_RGB888);

    QVERIFY(isWhite(image, 5, 5));
    // The frame from (50, 50) to (650, 450), three pixels thick.
    QVERIFY(isBlack(image, 50, 250));
    QVERIFY(isBlack(image, 650, 250));
    QVERIFY(isBlack(image, 300, 450));
    // A free well: its ring of radius 15 around a white inside.
    QVERIFY(isBlack(image, 90, 75));
    QVERIFY(isBlack(image, 75, 60));
    QVERIFY(isWhite(image, 75, 75));
    QVERIFY(isWhite(image, 85, 75));
    // The labels stand above the columns and before the rows.
    QVERIFY(anyBlack(image, QRect(67, 20, 15, 15)));    // "1"
    QVERIFY(anyBlack(image, QRect(15, 65, 20, 15)));    // "A"
    QVERIFY(!anyBlack(image, QRect(15, 20, 20, 15)));   // the corner stays empty

    // Selecting fills the well with a disc of radius 14; freeing whitens it
    // again and leaves the ring.
    LayoutCanvas::markWell(canvas, QPoint(75, 75), true);
    image = LayoutCanvas::toImage(canvas);
    // (88, 75) is 13 from the centre, within radius 14. (125, 75) is the next well's centre and
    // must stay white.
    QVERIFY(isBlack(image, 75, 75));
    QVERIFY(isBlack(image, 88, 75));
    QVERIFY(isWhite(image, 125, 75));
    LayoutCanvas::markWell(canvas, QPoint(75, 75), false);
    image = LayoutCanvas::toImage(canvas);
    QVERIFY(isWhite(image, 75, 75));
    QVERIFY(isBlack(image, 90, 75));

    // The canvas is blue-green-red; the picture red-green-blue.
    canvas.at<cv::Vec3b>(5, 5) = cv::Vec3b(255, 0, 0);
    QCOMPARE(LayoutCanvas::toImage(canvas).pixel(5, 5), qRgb(0, 0, 255));
    // An empty matrix gives a null image.
    QVERIFY(LayoutCanvas::toImage(cv::Mat()).isNull());
}

namespace {
// A white 7 x 5 image with a red top-left pixel, a blue bottom-right pixel and a black middle
// pixel. A flipped or transposed image, or swapped red and blue channels, would fail the
// comparisons.
QImage samplePicture()
{
    QImage image(7, 5, QImage::Format_RGB888);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(6, 4, qRgb(0, 0, 255));
    image.setPixel(3, 2, qRgb(0, 0, 0));
    return image;
}
} // namespace

void TestLayoutGeometry::storedPictureReadsBack()
{
    // Made by hand: a big-endian 32-bit 1, then a PNG file, in Base64.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(samplePicture().save(&buffer, "PNG"));
    const QByteArray stored = QByteArray::fromHex("00000001") + png;

    // decode has to undo the Base64, drop the four-byte prefix and load the PNG behind it.
    const QImage read = LayoutPicture::decode(QString::fromLatin1(stored.toBase64()));
    QCOMPARE(read.size(), QSize(7, 5));
    // The result is converted to RGB888, the sample's format, so the check does not depend on
    // which format the PNG loader picks.
    QCOMPARE(read.convertToFormat(QImage::Format_RGB888), samplePicture());
}

void TestLayoutGeometry::pictureWritesPngBehindOne()
{
    const QString text = LayoutPicture::encode(samplePicture());
    // The text must be a single line, without the line breaks some Base64 writers insert.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    // With AbortOnBase64DecodingErrors, malformed text decodes to an empty array, which then fails
    // the startsWith check.
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The expected start is the prefix 1 followed by the eight-byte PNG signature.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("00000001") + QByteArray("\x89PNG\r\n\x1a\n")));
    QImage png;
    // mid(4) skips the prefix so the rest loads on its own as a PNG.
    QVERIFY(png.loadFromData(bytes.mid(4), "PNG"));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB888), samplePicture());
    // decode must read back what encode wrote, pixel for pixel.
    QCOMPARE(LayoutPicture::decode(text).convertToFormat(QImage::Format_RGB888), samplePicture());
}

// Each text must decode to a null image. This includes text whose bytes are no picture at all, and
// a prefix of 1 followed by a PNG signature cut short after four bytes.
void TestLayoutGeometry::noPicture_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("null picture") << "AAAAAA==";
    QTest::newRow("empty") << "";
    QTest::newRow("not Base64 of a picture") << "bm90IGEgcGljdHVyZQ==";
    QTest::newRow("one and a broken PNG") << QString::fromLatin1((QByteArray::fromHex("00000001") + "\x89PNGxx").toBase64());
}

void TestLayoutGeometry::noPicture()
{
    QFETCH(QString, text);
    QVERIFY(LayoutPicture::decode(text).isNull());
    // Encoding a null image must give exactly the "null picture" text, so encode and decode agree
    // on how an absent picture is stored.
    if (text == QStringLiteral("AAAAAA=="))
        QCOMPARE(LayoutPicture::encode(QImage()), text);
}

QTEST_GUILESS_MAIN(TestLayoutGeometry)
#include "tst_layoutgeometry.moc"

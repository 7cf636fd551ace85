// The layout map editor through OpenCV's own window (clicks through the window
// system on its view, the window closed by the user), its refusals and its
// stored record; the layout map page showing, viewing, adding (the editor open
// from the page's button leaves the image window clickable) and deleting maps;
// the image window's place beside the editor, its size that shows the whole
// canvas on the screen, smoothly scaled where it is smaller, above the editor
// whatever the user does in the editor, and closing with it; the pictures
// shown in their own proportions.
#include "registries/Layout.h"
#include "registries/LayoutAdd.h"
#include "registries/LayoutCanvas.h"
#include "registries/LayoutGeometry.h"
#include "registries/LayoutPicture.h"
#include "registries/LayoutWindowPlace.h"

#include "tests/support/ModalAnswerer.h"
#include "tests/registries/RegistryTestKit.h"
#include "tests/support/TestWorkDir.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <opencv2/highgui.hpp>

#include <cmath>

using namespace RegistryTestKit;

namespace {
const QString Warning = QStringLiteral("警告");
const QString Information = QStringLiteral("提示");
const QString QuotedName = QStringLiteral("it's \"100%\" a_b");
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

QPixmap shown(QObject *parent, const char *label)
{
    return child<QLabel>(parent, label)->pixmap(Qt::ReturnByValue);
}

// A picture shown in a room: as large as the room allows, one side filling
// it, in the picture's own proportions to a pixel.
bool fitsInProportion(const QSize &shown, const QSize &room, const QSize &picture)
{
    if (shown.isEmpty() || shown.width() > room.width() || shown.height() > room.height())
        return false;
    if (shown.width() != room.width() && shown.height() != room.height())
        return false;
    const double tall = double(shown.width()) * picture.height() / picture.width();
    const double wide = double(shown.height()) * picture.width() / picture.height();
    return std::abs(tall - shown.height()) <= 1.0 || std::abs(wide - shown.width()) <= 1.0;
}

// Pixels neither near black nor near white in an area: the grey that smooth
// scaling leaves of black strokes on white; scaling pixel by pixel leaves none.
int greyPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            if (grey > 40 && grey < 215)
                ++count;
        }
    }
    return count;
}

// The mean difference of grey between two images of one size in an area.
double meanDifference(const QImage &a, const QImage &b, const QRect &area)
{
    const QRect inside = area & a.rect() & b.rect();
    double sum = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return inside.isEmpty() ? 255.0 : sum / (inside.width() * inside.height());
}

// The bounding box of the dark pixels of an image.
QRect darkArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// OpenCV's window "Layout", when it exists.
QWidget *layoutWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("Layout")
            && qstrcmp(widget->metaObject()->className(), "CvWindow") == 0)
            return widget;
    }
    return nullptr;
}

// The image view inside the window, once it shows the whole canvas: at its
// own size, or scaled down, its proportions kept, where the screen is smaller.
QWidget *canvasView(const QSize &canvas)
{
    QWidget *window = layoutWindow();
    if (!window)
        return nullptr;
    auto *view = window->findChild<QGraphicsView *>();
    const auto wholeCanvas = [&] {
        if (!view->isVisible() || view->width() > canvas.width() || view->height() > canvas.height())
            return false;
        const double across = double(view->width()) / canvas.width();
        const double down = double(view->height()) / canvas.height();
        return std::abs(across - down) * canvas.width() <= 1.0 && std::abs(across - down) * canvas.height() <= 1.0
            && window->rect().contains(QRect(view->mapTo(window, QPoint()), view->size()));
    };
    if (!view || !QTest::qWaitFor(wholeCanvas))
        return nullptr;
    return view->viewport();
}

// Where a canvas point shows in the view: the centre of its scaled pixel,
// within one canvas pixel of the point.
QPoint inView(const QWidget *view, const QSize &canvas, int x, int y)
{
    return QPoint(qRound((x + 0.5) * view->width() / canvas.width() - 0.5),
                  qRound((y + 0.5) * view->height() / canvas.height() - 0.5));
}

// A click at a canvas point. A left click goes through the window system to
// the image window, as a user's does, so a modal dialog that blocks the window
// also blocks it. A right click goes straight to the view: through the window
// it would open the window's own context menu.
void clickCanvas(int x, int y, Qt::MouseButton button = Qt::LeftButton, const QSize &canvas = QSize(700, 500))
{
    QWidget *view = canvasView(canvas);
    if (!view)
        qFatal("no layout window showing the canvas");
    const QPoint point = inView(view, canvas, x, y);
    if (button != Qt::LeftButton) {
        QTest::mouseClick(view, button, {}, point);
        return;
    }
    QWidget *window = view->window();
    QTest::mouseClick(window->windowHandle(), button, {}, view->mapTo(window, point));
}

// Shows the editor and draws the default grid of 8 x 12 wells.
bool drawDefaultGrid(LayoutAdd &editor)
{
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return false;
    click(&editor, "pushButton_OK");
    return layoutWindow() && layoutWindow()->isVisible();
}

// Shows the editor and draws a grid of the given size.
bool drawGrid(LayoutAdd &editor, int rows, int columns)
{
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return false;
    setText(&editor, "lineEdit_WideNumber", QString::number(columns));
    setText(&editor, "lineEdit_LongNumber", QString::number(rows));
    click(&editor, "pushButton_OK");
    return layoutWindow() && layoutWindow()->isVisible();
}

Tool::Struct_Layout storedLayout(const QString &name)
{
    QList<Tool::Struct_Layout> list;
    Tool::getLayout(list, name);
    return list.value(0);
}

QStringList layoutNames()
{
    QList<Tool::Struct_Layout> list;
    Tool::getLayout(list, QString());
    QStringList names;
    for (const Tool::Struct_Layout &layout : list)
        names << layout.Name;
    return names;
}

QImage plain(const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

bool storeMap(const QString &name, const QImage &picture)
{
    Tool::Struct_Layout layout;
    layout.Name = name;
    layout.Count = QStringLiteral("1");
    layout.Points = QStringLiteral("1:1");
    layout.Image = LayoutPicture::encode(picture);
    return Tool::addLayout(layout);
}

QStringList tableNames(const QTableWidget *table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    return names;
}

// A user's double-click: the press and release of the first click, then the
// double-click event.
void doubleClickRow(QTableWidget *table, int row)
{
    const QPoint centre = table->visualItemRect(table->item(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
}

// Counts the raises asked of a window: the offscreen platform has no
// stacking, but every raise reaches the widget as a z-order change.
class RaiseCounter : public QObject
{
public:
    explicit RaiseCounter(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// A user's click at the middle of one of the editor's widgets, through the
// editor's window.
void clickInEditor(QWidget *editor, QWidget *widget)
{
    QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, widget->mapTo(editor, widget->rect().center()));
}

Struct_SystemInfo systemInfo()
{
    Struct_SystemInfo info;
    info.CurrentUser.Name = QStringLiteral("operator1");
    info.CurrentUser.LayoutAdd = true;
    info.CurrentUser.LayoutDelete = true;
    return info;
}
} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editorDrawsAndSaves();
    void countsRefused_data();
    void countsRefused();
    void saveRefusals();
    void closedWindowGivesPreview();
    void redrawStartsNewGrid_data();
    void redrawStartsNewGrid();
    void failedInsertKeepsDialog();
    void pageRights_data();
    void pageRights();
    void emptyPage();
    void pageViewsAndDeletes();
    void pageRescalesPicture();
    void pageAddsThroughEditor();
    void windowPlace_data();
    void windowPlace();
    void windowFits_data();
    void windowFits();
    void largeGridFitsScreen();
    void largeGridReadsAsShown_data();
    void largeGridReadsAsShown();
    void windowBesideEditor_data();
    void windowBesideEditor();
    void windowKeptAbove_data();
    void windowKeptAbove();

private:
    std::unique_ptr<TestWorkDir> m_Dir;
};

void TestLayout::init()
{
    m_Dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_Dir->isValid());
}

void TestLayout::cleanup()
{
    // The image window outlives the editor; each test starts without one.
    try {
        cv::destroyAllWindows();
    } catch (const cv::Exception &) {
        // No window was ever made.
    }
    QVERIFY(!layoutWindow());
    m_Dir.reset();
}

void TestLayout::editorDrawsAndSaves()
{
    ModalAnswerer answerer;
    LayoutAdd editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("添加布点图"));
    QCOMPARE(editor.size(), QSize(730, 570));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The length field gives the columns, the width field the rows.
    QCOMPARE(child<QLineEdit>(&editor, "lineEdit_WideNumber")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(&editor, "lineEdit_LongNumber")->text(), QStringLiteral("8"));

    click(&editor, "pushButton_OK");
    QVERIFY(layoutWindow() && layoutWindow()->isVisible());
    // The window may show the canvas a little scaled down on the test's
    // screen: the clicks near a well's edge keep a pixel's margin.
    clickCanvas(75, 75);                       // A1
    clickCanvas(225, 88);                      // A4, 13 below its centre
    clickCanvas(125, 75);                      // A2 selected ...
    clickCanvas(125, 75);                      // ... and freed
    clickCanvas(85, 88);                       // 16.4 from A1: misses
    clickCanvas(100, 100);                     // between wells
    clickCanvas(425, 175, Qt::RightButton);    // C8, but not a left click
    clickCanvas(625, 425);                     // H12

    setText(&editor, "lineEdit_Name", QuotedName);
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    QCOMPARE(answerer.last().title, Information);
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    const Tool::Struct_Layout layout = storedLayout(QuotedName);
    QCOMPARE(layout.Name, QuotedName);
    QCOMPARE(layout.Count, QStringLiteral("3"));
    QCOMPARE(layout.Points, QStringLiteral("1:1,1:4,8:12"));
    const QImage picture = LayoutPicture::decode(layout.Image);
    QCOMPARE(picture.size(), QSize(700, 500));
    QCOMPARE(picture.pixel(75, 75), Black);
    QCOMPARE(picture.pixel(225, 75), Black);
    QCOMPARE(picture.pixel(625, 425), Black);
    QCOMPARE(picture.pixel(125, 75), White);
    QCOMPARE(picture.pixel(425, 175), White);

    QString name;
    QPixmap saved;
    editor.GetResult(name, saved);
    QCOMPARE(name, QuotedName);
    QCOMPARE(saved.toImage().convertToFormat(QImage::Format_RGB888),
             picture.convertToFormat(QImage::Format_RGB888));
    // Saving closes the window with the editor; the editor writes no audit entry.
    QVERIFY(!layoutWindow());
    QVERIFY(auditRows().isEmpty());
}

void TestLayout::countsRefused_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::newRow("no rows") << "0" << "12";
    QTest::newRow("no columns") << "8" << "0";
    QTest::newRow("negative") << "-2" << "12";
    QTest::newRow("no number") << "abc" << "12";
    QTest::newRow("empty") << "" << "12";
    QTest::newRow("too many rows") << "101" << "12";
    QTest::newRow("too many columns") << "8" << "100000";
}

void TestLayout::countsRefused()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    ModalAnswerer answerer;
    LayoutAdd editor;
    setText(&editor, "lineEdit_LongNumber", rows);
    setText(&editor, "lineEdit_WideNumber", columns);
    click(&editor, "pushButton_OK");
    QCOMPARE(answerer.texts(), QStringList({"孔数须为1到100之间的整数!"}));
    QCOMPARE(answerer.last().title, Warning);
    QVERIFY(!layoutWindow());

    // A refused drawing is no grid.
    setText(&editor, "lineEdit_Name", "Plate");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.last().text, QStringLiteral("请先创建布点图!"));
    QVERIFY(layoutNames().isEmpty());
}

void TestLayout::saveRefusals()
{
    ModalAnswerer answerer;
    LayoutAdd editor;
    click(&editor, "pushButton_Save");
    setText(&editor, "lineEdit_Name", "Plate");
    click(&editor, "pushButton_Save");
    click(&editor, "pushButton_OK");
    setText(&editor, "lineEdit_Name", "");
    click(&editor, "pushButton_Save");
    // A map without wells would match no probe file: refused, also after a
    // well was selected and freed again.
    setText(&editor, "lineEdit_Name", "Plate");
    click(&editor, "pushButton_Save");
    clickCanvas(75, 75);
    clickCanvas(75, 75);
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"名称不能为空!", "请先创建布点图!", "名称不能为空!", "请至少选择一个孔位!",
                                            "请至少选择一个孔位!"}));
    for (const ModalAnswerer::Box &box : answerer.boxes())
        QCOMPARE(box.title, Warning);
    QVERIFY(layoutNames().isEmpty());
    QString name;
    QPixmap picture;
    editor.GetResult(name, picture);
    QVERIFY(name.isEmpty());
    QVERIFY(picture.isNull());
}

void TestLayout::closedWindowGivesPreview()
{
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawDefaultGrid(editor));
    clickCanvas(75, 75);
    QVERIFY(shown(&editor, "label_Image").isNull());

    layoutWindow()->close();
    QTRY_VERIFY(!shown(&editor, "label_Image").isNull());
    // The canvas in its own proportions, its wells round.
    auto *label = child<QLabel>(&editor, "label_Image");
    QVERIFY(fitsInProportion(shown(&editor, "label_Image").size(), label->size(), QSize(700, 500)));

    // No click reaches the wells any more; the selection stays for the save.
    LayoutAddMouseCallback(cv::EVENT_LBUTTONDOWN, 625, 425, 0, nullptr);
    LayoutAddMouseCallback(cv::EVENT_LBUTTONDOWN, 75, 75, 0, nullptr);
    setText(&editor, "lineEdit_Name", "Closed");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    const Tool::Struct_Layout layout = storedLayout("Closed");
    QCOMPARE(layout.Count, QStringLiteral("1"));
    QCOMPARE(layout.Points, QStringLiteral("1:1"));
    QCOMPARE(LayoutPicture::decode(layout.Image).pixel(75, 75), Black);
}

void TestLayout::redrawStartsNewGrid_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("window closed first") << true;
    QTest::newRow("window still open") << false;
}

void TestLayout::redrawStartsNewGrid()
{
    QFETCH(bool, closeFirst);
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawDefaultGrid(editor));
    clickCanvas(75, 75);
    if (closeFirst) {
        layoutWindow()->close();
        QTRY_VERIFY(!shown(&editor, "label_Image").isNull());
    }

    // A new drawing of 3 x 3 wells shows the window again, every well free.
    setText(&editor, "lineEdit_LongNumber", "3");
    setText(&editor, "lineEdit_WideNumber", "3");
    click(&editor, "pushButton_OK");
    QVERIFY(layoutWindow()->isVisible());
    const QSize canvas(200, 200);
    clickCanvas(132, 66, Qt::LeftButton, canvas);    // A3: P = V = 33, centres from (66, 66)
    clickCanvas(99, 132, Qt::LeftButton, canvas);    // C2
    setText(&editor, "lineEdit_Name", "Small");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    const Tool::Struct_Layout layout = storedLayout("Small");
    QCOMPARE(layout.Count, QStringLiteral("2"));
    QCOMPARE(layout.Points, QStringLiteral("1:3,3:2"));
    const QImage picture = LayoutPicture::decode(layout.Image);
    QCOMPARE(picture.size(), canvas);
    QCOMPARE(picture.pixel(66, 66), White);
    QCOMPARE(picture.pixel(132, 66), Black);
}

void TestLayout::failedInsertKeepsDialog()
{
    QVERIFY(storeMap("Dup", plain(Qt::red, QSize(4, 3))));
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawDefaultGrid(editor));
    clickCanvas(75, 75);
    setText(&editor, "lineEdit_Name", "Dup");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存失败!"}));
    QCOMPARE(answerer.last().title, Information);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.result(), 0);
    QString name;
    QPixmap picture;
    editor.GetResult(name, picture);
    QVERIFY(name.isEmpty());
    QVERIFY(picture.isNull());

    setText(&editor, "lineEdit_Name", "Dup2");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.last().text, QStringLiteral("保存成功!"));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(layoutNames(), QStringList({"Dup", "Dup2"}));
}

void TestLayout::pageRights_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::newRow("none") << false << false;
    QTest::newRow("add") << true << false;
    QTest::newRow("delete") << false << true;
}

void TestLayout::pageRights()
{
    QFETCH(bool, add);
    QFETCH(bool, remove);
    Struct_SystemInfo info = systemInfo();
    info.CurrentUser.LayoutAdd = add;
    info.CurrentUser.LayoutDelete = remove;
    Layout page;
    page.SetSystemInfo(&info);
    QCOMPARE(child<QPushButton>(&page, "pushButton_NewBuilt")->isEnabled(), add);
    QCOMPARE(child<QPushButton>(&page, "pushButton_Delete")->isEnabled(), remove);
}

void TestLayout::emptyPage()
{
    Struct_SystemInfo info = systemInfo();
    ModalAnswerer answerer;
    Layout page;
    page.SetSystemInfo(&info);
    auto *table = child<QTableWidget>(&page, "tableWidget");
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("布点图名称"));
    QVERIFY(child<QLineEdit>(&page, "lineEdit_Name")->text().isEmpty());
    QVERIFY(shown(&page, "label").isNull());

    // No map to delete: a failure, no question, no entry.
    click(&page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"数据删除失败！"}));
    QCOMPARE(answerer.last().title, Information);
    QVERIFY(auditRows().isEmpty());
}

void TestLayout::pageViewsAndDeletes()
{
    QVERIFY(storeMap(QuotedName, plain(Qt::red, QSize(40, 30))));
    QVERIFY(storeMap("B", plain(Qt::blue, QSize(60, 20))));
    Struct_SystemInfo info = systemInfo();
    ModalAnswerer answerer;
    Layout page;
    page.SetSystemInfo(&info);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = child<QTableWidget>(&page, "tableWidget");
    auto *nameBox = child<QLineEdit>(&page, "lineEdit_Name");
    auto *label = child<QLabel>(&page, "label");

    // The last listed map is shown, no row selected.
    QCOMPARE(tableNames(table), QStringList({QuotedName, "B"}));
    QCOMPARE(nameBox->text(), QStringLiteral("B"));
    QVERIFY(table->selectedItems().isEmpty());
    QTRY_VERIFY(fitsInProportion(shown(&page, "label").size(), label->size(), QSize(60, 20)));
    QCOMPARE(shown(&page, "label").toImage().pixel(0, 0), qRgb(0, 0, 255));

    // Every double-click shows the map and writes one entry.
    doubleClickRow(table, 0);
    doubleClickRow(table, 0);
    QCOMPARE(nameBox->text(), QuotedName);
    QCOMPARE(shown(&page, "label").toImage().pixel(0, 0), qRgb(255, 0, 0));
    QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 2);
    for (const Tool::Struct_AuditLog &entry : audit) {
        QCOMPARE(entry.Type, QStringLiteral("布点图管理-查看"));
        QCOMPARE(entry.Operator, QStringLiteral("operator1"));
        QCOMPARE(entry.Details, QStringLiteral("查看布点图：") + QuotedName);
    }

    // Yes deletes the map shown; the last listed map becomes current, while
    // the name box and picture keep the deleted one.
    answerer.queueAnswer(QMessageBox::Yes);
    click(&page, "pushButton_Delete");
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, Information);
    QCOMPARE(answerer.last().icon, QMessageBox::Question);
    QCOMPARE(answerer.last().text, QStringLiteral("是否删除布点图：") + QuotedName + QStringLiteral("?"));
    QCOMPARE(layoutNames(), QStringList({"B"}));
    QCOMPARE(tableNames(table), QStringList({"B"}));
    QCOMPARE(nameBox->text(), QuotedName);
    audit = auditRows();
    QCOMPARE(audit.size(), 3);
    QCOMPARE(audit.last().Type, QStringLiteral("布点图管理-删除"));
    QCOMPARE(audit.last().Details, QStringLiteral("删除布点图：") + QuotedName);

    // The next Delete asks about the map now last; No keeps it.
    answerer.clear();
    answerer.queueAnswer(QMessageBox::No);
    click(&page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"是否删除布点图：B?"}));
    QCOMPARE(layoutNames(), QStringList({"B"}));

    answerer.clear();
    answerer.queueAnswer(QMessageBox::Yes);
    click(&page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"是否删除布点图：B?"}));
    QVERIFY(layoutNames().isEmpty());
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(auditRows().size(), 4);

    // The current name still names the map just deleted: confirming fails and
    // writes nothing.
    answerer.clear();
    answerer.queueAnswer(QMessageBox::Yes);
    click(&page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"是否删除布点图：B?", "数据删除失败！"}));
    QCOMPARE(auditRows().size(), 4);
}

// The page shows the stored picture at the label's size in its own
// proportions, smoothly scaled: a round well stays round, and its black edge
// on white keeps the grey of the pixels it cuts.
void TestLayout::pageRescalesPicture()
{
    // A picture of a 384-well block's size with one well, far larger than
    // drawn wells so that its shape can be measured when scaled down.
    QImage picture = plain(Qt::white, QSize(1300, 900));
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPoint(650, 450), 150, 150);
    }
    QVERIFY(storeMap("Plate", picture));
    Struct_SystemInfo info = systemInfo();
    Layout page;
    page.SetSystemInfo(&info);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *label = child<QLabel>(&page, "label");
    // A wide label, a tall one and the page's own.
    for (const QSize &size : {QSize(1200, 400), QSize(700, 900), QSize(940, 623)}) {
        page.resize(size);
        QTRY_VERIFY2(fitsInProportion(shown(&page, "label").size(), label->size(), picture.size()),
                     qPrintable(QStringLiteral("%1 x %2 shown in %3 x %4")
                                    .arg(shown(&page, "label").width())
                                    .arg(shown(&page, "label").height())
                                    .arg(label->width())
                                    .arg(label->height())));
        const QImage image = shown(&page, "label").toImage();
        const QRect well = darkArea(image);
        QVERIFY2(std::abs(well.width() - well.height()) <= 1,
                 qPrintable(QStringLiteral("well %1 x %2").arg(well.width()).arg(well.height())));
        QVERIFY(greyPixels(image, image.rect()) > 0);
    }

    // A stored text that is no picture shows nothing.
    Tool::Struct_Layout broken;
    broken.Name = QStringLiteral("Broken");
    broken.Image = QStringLiteral("bm90IGEgcGljdHVyZQ==");
    QVERIFY(Tool::addLayout(broken));
    page.RefreshTable();
    page.ShowLayoutImage();
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_Name")->text(), QStringLiteral("Broken"));
    QVERIFY(shown(&page, "label").isNull());
}

void TestLayout::pageAddsThroughEditor()
{
    QVERIFY(storeMap("Old", plain(Qt::red, QSize(40, 30))));
    Struct_SystemInfo info = systemInfo();
    ModalAnswerer answerer;
    Layout page;
    int editors = 0;
    bool transient = false;
    answerer.setDialogHandler([&](QDialog *dialog) {
        if (dialog->objectName() != QStringLiteral("LayoutAdd"))
            return false;
        // The first editor is closed without a save.
        if (++editors == 1) {
            dialog->reject();
            return true;
        }
        click(dialog, "pushButton_OK");
        // While the editor is open the page takes no click, but the image
        // window does: a click on a well selects it.
        auto *remove = child<QPushButton>(&page, "pushButton_Delete");
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, remove->mapTo(&page, remove->rect().center()));
        clickCanvas(75, 75);
        transient = layoutWindow()->windowHandle()->transientParent() == dialog->windowHandle();
        setText(dialog, "lineEdit_Name", "New");
        click(dialog, "pushButton_Save");
        return true;
    });
    page.SetSystemInfo(&info);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *nameBox = child<QLineEdit>(&page, "lineEdit_Name");

    click(&page, "pushButton_NewBuilt");
    QCOMPARE(editors, 1);
    QVERIFY(auditRows().isEmpty());
    QCOMPARE(nameBox->text(), QStringLiteral("Old"));

    click(&page, "pushButton_NewBuilt");
    QCOMPARE(editors, 2);
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    // The image window stayed above the editor and went with it.
    QVERIFY(transient);
    QVERIFY(!layoutWindow());
    QCOMPARE(storedLayout("New").Points, QStringLiteral("1:1"));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit[0].Type, QStringLiteral("布点图管理-添加"));
    QCOMPARE(audit[0].Details, QStringLiteral("添加布点图：New"));
    QCOMPARE(nameBox->text(), QStringLiteral("New"));
    QCOMPARE(tableNames(child<QTableWidget>(&page, "tableWidget")), QStringList({"Old", "New"}));
    const QImage picture = shown(&page, "label").toImage();
    QVERIFY(fitsInProportion(picture.size(), child<QLabel>(&page, "label")->size(), QSize(700, 500)));
    // The new grid, not the old red picture.
    QCOMPARE(picture.pixel(0, 0), White);
}

void TestLayout::windowPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("besideEditor"); // false: over the editor's lower part only
    const QSize defaultGrid(702, 532); // the 8 x 12 canvas in its frame
    const QRect wide(0, 0, 1920, 1040);
    const QRect laptop(0, 0, 1366, 728);
    QTest::newRow("room on the right") << wide << QRect(300, 200, 732, 602) << defaultGrid << true;
    QTest::newRow("room on the left only") << wide << QRect(1100, 200, 732, 602) << defaultGrid << true;
    QTest::newRow("editor centred, neither side") << QRect(0, 0, 1600, 900) << QRect(434, 149, 732, 602)
                                                  << defaultGrid << true;
    QTest::newRow("second screen") << QRect(1920, 0, 1600, 900) << QRect(2354, 149, 732, 602)
                                   << defaultGrid << true;
    QTest::newRow("small grid on a laptop") << laptop << QRect(317, 63, 732, 602) << QSize(302, 290) << true;
    QTest::newRow("default grid on a laptop") << laptop << QRect(317, 63, 732, 602) << defaultGrid << false;
    QTest::newRow("small screen") << QRect(0, 0, 800, 600) << QRect(35, 0, 732, 602) << QSize(302, 290) << false;
}

// The drawing window's place beside the editor on screens of several sizes:
// on the screen, and clear of the editor or at least of its fields and buttons.
void TestLayout::windowPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, editor);
    QFETCH(QSize, window);
    QFETCH(bool, besideEditor);
    const int kept = 120; // the editor's title bar and its two rows of fields
    const LayoutWindowPlace::Place place = LayoutWindowPlace::beside(editor, kept, window, screen);
    const QRect movedEditor(place.editor, editor.size());
    const QRect drawing(place.window, window);
    QVERIFY2(screen.contains(drawing), qPrintable(QStringLiteral("window %1,%1").arg(drawing.x()).arg(drawing.y())));
    if (screen.height() >= editor.height())
        QVERIFY(screen.contains(movedEditor));
    const QRect fields(movedEditor.topLeft(), QSize(movedEditor.width(), kept));
    QVERIFY(!drawing.intersects(fields));
    QCOMPARE(!drawing.intersects(movedEditor), besideEditor);
    // An editor that leaves room for the window stays where the user has it.
    if (screen.contains(QRect(editor.right() + 1 + LayoutWindowPlace::Gap, editor.top(), window.width(), 1)))
        QCOMPARE(place.editor, editor.topLeft());
}

void TestLayout::windowFits_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QSize>("expected");
    const QRect laptop(0, 0, 1366, 728); // 1366 x 768 less a task bar of 40
    const QRect wide(0, 0, 1920, 1040);
    // 16 x 24 wells: a frame of 1200 x 800 and a margin of 50 around it.
    const QSize block384(1300, 900);
    // Over the editor's lower part the laptop leaves 728 - 120 - 39 = 569
    // pixels of height, and 569 * 1300 / 900 = 821.9; beside the editor only
    // 1366 - 732 - 8 - 16 = 610 of width.
    QTest::newRow("384 wells on a laptop") << laptop << block384 << QSize(821, 569);
    // Over the editor: 1040 - 120 - 39 = 881 high, 881 * 1300 / 900 = 1272.6
    // wide; beside it: 1920 - 732 - 8 - 16 = 1164 wide only.
    QTest::newRow("384 wells on a wide screen") << wide << block384 << QSize(1272, 881);
    QTest::newRow("default grid on a laptop") << laptop << QSize(700, 500) << QSize(700, 500);
    QTest::newRow("small grid on a laptop") << laptop << QSize(200, 200) << QSize(200, 200);
    // 100 rows of 8 wells, 500 x 5100: beside the editor it may take the
    // screen's whole height less the frame, 689, and 689 * 500 / 5100 = 67.5.
    QTest::newRow("tall grid on a laptop") << laptop << QSize(500, 5100) << QSize(67, 689);
}

// The drawing window's size: the whole canvas on the screen, scaled down
// only where the screen is smaller, in its own proportions, and placed by
// beside() on the screen and clear of the editor's fields and buttons.
void TestLayout::windowFits()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, canvas);
    QFETCH(QSize, expected);
    const QSize frame(16, 39);
    const QRect editor(317, 63, 732, 602);
    const int kept = 120;
    const QSize inner = LayoutWindowPlace::fitted(canvas, frame, editor, kept, screen);
    QCOMPARE(inner, expected);
    const LayoutWindowPlace::Place place = LayoutWindowPlace::beside(editor, kept, inner + frame, screen);
    const QRect drawing(place.window, inner + frame);
    QVERIFY(screen.contains(drawing));
    QVERIFY(!drawing.intersects(QRect(place.editor, QSize(editor.width(), kept))));
}

// A 384-well block (length 24, width 16) drawn on a screen smaller than its
// canvas: the window shows the whole canvas on the screen, clear of the
// editor's fields and buttons, and a click on a well of any row, the last
// ones included, selects that well; the stored map and its picture are the
// canvas's own.
void TestLayout::largeGridFitsScreen()
{
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawGrid(editor, 16, 24));
    QWidget *window = layoutWindow();
    const QSize canvas(1300, 900);
    QVERIFY(canvasView(canvas));
    const QRect screen = editor.windowHandle()->screen()->availableGeometry();
    QVERIFY(screen.width() < canvas.width() || screen.height() < canvas.height());
    QTRY_VERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("window %1,%2 %3 x %4 on a screen of %5 x %6")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    for (const char *name : {"lineEdit_WideNumber", "lineEdit_LongNumber", "pushButton_OK", "lineEdit_Name",
                             "pushButton_Save"}) {
        auto *widget = child<QWidget>(&editor, name);
        QVERIFY2(!window->frameGeometry().intersects(QRect(widget->mapToGlobal(QPoint()), widget->size())), name);
    }

    // Wells 50 pixels apart, the first centre at (75, 75).
    clickCanvas(75, 75, Qt::LeftButton, canvas);     // A1
    clickCanvas(525, 525, Qt::LeftButton, canvas);   // J10
    clickCanvas(1225, 825, Qt::LeftButton, canvas);  // P24
    clickCanvas(1200, 800, Qt::LeftButton, canvas);  // between O23, O24, P23 and P24
    setText(&editor, "lineEdit_Name", "384");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    const Tool::Struct_Layout layout = storedLayout("384");
    QCOMPARE(layout.Count, QStringLiteral("3"));
    QCOMPARE(layout.Points, QStringLiteral("1:1,10:10,16:24"));
    const QImage picture = LayoutPicture::decode(layout.Image);
    QCOMPARE(picture.size(), canvas);
    QCOMPARE(picture.pixel(75, 75), Black);
    QCOMPARE(picture.pixel(525, 525), Black);
    QCOMPARE(picture.pixel(1225, 825), Black);
    QCOMPARE(picture.pixel(1175, 825), White);
}

void TestLayout::largeGridReadsAsShown_data()
{
    QTest::addColumn<QSize>("resized"); // the window's inner size after the user's resize; none: as placed
    QTest::newRow("as placed") << QSize();
    QTest::newRow("made smaller by the user") << QSize(560, 388);
    QTest::newRow("made wider by the user") << QSize(760, 420);
}

// A 384-well block in a window smaller than its canvas, as placed and after
// the user resized it: the view shows the canvas smoothly scaled to the size
// shown, close to a smooth scaling of the canvas, so that the thin strokes of
// the column numbers and row letters keep their grey instead of being dropped
// or doubled; a click still selects the well under it, and the view shows it.
void TestLayout::largeGridReadsAsShown()
{
    QFETCH(QSize, resized);
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawGrid(editor, 16, 24));
    const QSize canvasSize(1300, 900);
    QWidget *view = canvasView(canvasSize);
    QVERIFY(view);
    if (resized.isValid()) {
        layoutWindow()->resize(resized);
        QTRY_VERIFY(view->width() <= resized.width() && view->height() <= resized.height());
        view = canvasView(canvasSize);
        QVERIFY(view);
    }
    QVERIFY(view->width() < canvasSize.width());

    const LayoutGeometry::Grid grid = LayoutGeometry::grid(16, 24);
    const QImage canvas = LayoutCanvas::toImage(LayoutCanvas::draw(grid, LayoutGeometry::wellCentres(grid)));
    QCOMPARE(canvas.size(), canvasSize);
    // The margins above and left of the frame, where the labels stand.
    const int top = 50 * view->height() / canvasSize.height();
    const int left = 50 * view->width() / canvasSize.width();
    const QRect columnNumbers(0, 0, view->width(), top);
    const QRect rowLetters(0, top, left, view->height() - top);
    QImage image;
    QImage reference;
    // Drawn anew once the view has its size.
    const auto drawnAtViewSize = [&] {
        image = view->grab().toImage();
        reference = canvas.scaled(view->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image.size() == view->size() && meanDifference(image, reference, image.rect()) < 2.0;
    };
    QTRY_VERIFY2(drawnAtViewSize(), qPrintable(QStringLiteral("differs by %1 on the whole")
                                                   .arg(meanDifference(image, reference, image.rect()))));
    for (const QRect &labels : {columnNumbers, rowLetters}) {
        const double difference = meanDifference(image, reference, labels);
        const int greys = greyPixels(image, labels);
        const int referenceGreys = greyPixels(reference, labels);
        QVERIFY2(difference < 6.0 && greys * 2 > referenceGreys,
                 qPrintable(QStringLiteral("labels in %1 x %2: differ by %3, %4 grey pixels, %5 in the reference")
                                .arg(labels.width())
                                .arg(labels.height())
                                .arg(difference)
                                .arg(greys)
                                .arg(referenceGreys)));
    }

    clickCanvas(1225, 825, Qt::LeftButton, canvasSize);  // P24
    const QPoint p24 = inView(view, canvasSize, 1225, 825);
    QTRY_VERIFY(qGray(view->grab().toImage().pixel(p24)) < 64);
    clickCanvas(75, 75, Qt::LeftButton, canvasSize);      // A1
    clickCanvas(100, 100, Qt::LeftButton, canvasSize);    // between A1, A2, B1 and B2
    setText(&editor, "lineEdit_Name", "384");
    click(&editor, "pushButton_Save");
    QCOMPARE(answerer.texts(), QStringList({"保存成功!"}));
    const Tool::Struct_Layout layout = storedLayout("384");
    QCOMPARE(layout.Points, QStringLiteral("1:1,16:24"));
    // The stored picture is the canvas itself: full size, black on white.
    const QImage stored = LayoutPicture::decode(layout.Image);
    QCOMPARE(stored.size(), canvasSize);
    QCOMPARE(greyPixels(stored, stored.rect()), 0);
}

void TestLayout::windowBesideEditor_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("dragged"); // the editor dragged partly below the screen's bottom
    QTest::newRow("saved") << "save" << false;
    QTest::newRow("cancelled with Esc, editor dragged down") << "escape" << true;
    QTest::newRow("closed") << "close" << false;
}

// Through the window system: the drawing window opens clear of the editor's
// fields and buttons (clear of the whole editor where the screen has room for
// both), the editor moved as far as that needs, stays above the editor, and
// goes with it however the editor ends.
void TestLayout::windowBesideEditor()
{
    QFETCH(QString, end);
    QFETCH(bool, dragged);
    ModalAnswerer answerer;
    LayoutAdd editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRect screen = editor.windowHandle()->screen()->availableGeometry();
    if (dragged) {
        editor.move(editor.pos().x(), screen.bottom() - editor.height() / 2);
        QTRY_VERIFY(!screen.contains(editor.frameGeometry()));
    }
    setText(&editor, "lineEdit_LongNumber", "2");
    setText(&editor, "lineEdit_WideNumber", "3");
    click(&editor, "pushButton_OK");
    QWidget *window = layoutWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowHandle()->transientParent(), editor.windowHandle());
    // The window system keeps only a dialog above the window it belongs to.
    QCOMPARE(window->windowHandle()->type(), Qt::Dialog);

    const QRect drawing = window->frameGeometry();
    QVERIFY(screen.contains(drawing));
    if (!dragged)
        QVERIFY(screen.contains(editor.frameGeometry()));
    for (const char *name : {"lineEdit_WideNumber", "lineEdit_LongNumber", "pushButton_OK", "lineEdit_Name",
                             "pushButton_Save"}) {
        auto *widget = child<QWidget>(&editor, name);
        const QRect area(widget->mapToGlobal(QPoint()), widget->size());
        QVERIFY2(screen.contains(area), name);
        QVERIFY2(!drawing.intersects(area), name);
    }
    if (screen.width() >= editor.frameGeometry().width() + LayoutWindowPlace::Gap + drawing.width())
        QVERIFY(!drawing.intersects(editor.frameGeometry()));
    // The wells answer at the window's new place.
    clickCanvas(75, 75, Qt::LeftButton, QSize(200, 200));

    if (end == QLatin1String("save")) {
        setText(&editor, "lineEdit_Name", "Beside");
        click(&editor, "pushButton_Save");
        QCOMPARE(storedLayout("Beside").Points, QStringLiteral("1:1"));
    } else if (end == QLatin1String("escape")) {
        QTest::keyClick(&editor, Qt::Key_Escape);
    } else {
        editor.close();
    }
    QVERIFY(editor.isHidden());
    QVERIFY(!layoutWindow());
}

void TestLayout::windowKeptAbove_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("click into the name field") << "name field";
    QTest::newRow("click on an empty part") << "empty part";
    QTest::newRow("editor activated") << "activate";
    QTest::newRow("more of the active editor shown") << "expose";
    QTest::newRow("refused save answered") << "refused save";
    QTest::newRow("Draw again") << "draw";
}

// Window managers that keep a modal dialog above the windows that belong to
// it put the editor above the drawing window whenever they raise the editor;
// whatever the user does in the editor brings the same drawing window up
// again, and a box of the editor comes up above the drawing window.
void TestLayout::windowKeptAbove()
{
    QFETCH(QString, action);
    ModalAnswerer answerer;
    LayoutAdd editor;
    QVERIFY(drawDefaultGrid(editor));
    QWidget *window = layoutWindow();
    RaiseCounter raises(window);
    auto *nameField = child<QLineEdit>(&editor, "lineEdit_Name");

    if (action == QLatin1String("name field")) {
        clickInEditor(&editor, nameField);
    } else if (action == QLatin1String("empty part")) {
        clickInEditor(&editor, child<QLabel>(&editor, "label_Image"));
    } else if (action == QLatin1String("activate")) {
        editor.activateWindow();
        QTRY_VERIFY(editor.isActiveWindow());
    } else if (action == QLatin1String("expose")) {
        editor.activateWindow();
        QTRY_VERIFY(editor.isActiveWindow());
        raises.count = 0;
        QExposeEvent expose(QRegion(editor.rect()));
        QCoreApplication::sendEvent(editor.windowHandle(), &expose);
    } else if (action == QLatin1String("refused save")) {
        QWindow *boxParent = nullptr;
        int raisesBeforeAnswer = -1;
        answerer.setBoxWatcher([&](const QString &) {
            boxParent = QApplication::activeModalWidget()->windowHandle()->transientParent();
            raisesBeforeAnswer = raises.count;
        });
        // The watcher writes into this block: it must not see the boxes that come after it.
        const auto unwatch = qScopeGuard([&answerer] { answerer.setBoxWatcher(nullptr); });
        click(&editor, "pushButton_Save");
        QCOMPARE(answerer.texts(), QStringList({"名称不能为空!"}));
        // The box belongs to the drawing window for the window system, and
        // the drawing window comes up once the box is answered.
        QCOMPARE(boxParent, window->windowHandle());
        QTRY_VERIFY(raises.count > raisesBeforeAnswer);
    } else {
        editor.activateWindow();
        QTRY_VERIFY(editor.isActiveWindow());
        raises.count = 0;
        click(&editor, "pushButton_OK");
        // The same window, taking the mouse and the keyboard for the wells.
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    QTRY_VERIFY(raises.count > 0);
    QCOMPARE(layoutWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowHandle()->transientParent(), editor.windowHandle());
    clickCanvas(75, 75);
    setText(&editor, "lineEdit_Name", "Above");
    click(&editor, "pushButton_Save");
    QCOMPARE(storedLayout("Above").Points, QStringLiteral("1:1"));
    QVERIFY(!layoutWindow());
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"

#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The editor of a new layout map. The grid is drawn into an OpenCV canvas and
// shown in the image window "Layout", where a left click selects or frees a
// well; saving stores the map as one Layout row, and only a map with at least
// one well. Whoever runs the editor modally must leave the image window out of
// the modality (window-modal to the caller's window), or no well can be chosen.
//
// The canvas, the well centres and the well states belong to the editor
// module, not to a dialog: the window's mouse callback reaches them without a
// context, and they outlive the dialog. So only one editor works at a time, on
// the GUI thread. The image window opens beside the editor, showing the whole
// canvas on the screen (scaled down where the screen is smaller), stays above
// the editor and closes when the editor ends.
class LayoutAdd : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutAdd(QWidget *parent = nullptr);

    // The name and the full-size picture of the map saved, empty before that.
    void GetResult(QString &name, QPixmap &picture) const;
    // Ends the editor and closes the image window with it.
    void done(int result) override;

public slots:
    void Off_clicked();
    void Save_clicked();
    void time_update();

protected:
    // Whatever brings the editor up (its activation, a click into it, the
    // window system showing more of it) brings the drawing window up with it.
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Beside the editor, and transient for it, at a size that shows the
    // whole canvas on the screen.
    void placeDrawingWindow(const QSize &canvas);
    // Above the editor again, without the keyboard, unless a box of the
    // editor is open.
    void raiseDrawingWindow();
    // An information box of the editor, above the drawing window while that
    // shows.
    void inform(const QString &title, const QString &text);

    QTimer *m_Timer = nullptr;
    // Draws the canvas anew at the drawing window's new size.
    QTimer *m_Redraw = nullptr;

    QLabel *label_LongNumber = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit_WideNumber = nullptr;
    QLabel *label_LongNumber_1 = nullptr;
    QLabel *label_WideNumber = nullptr;
    QLineEdit *lineEdit_LongNumber = nullptr;
    QLabel *label_WideNumber_1 = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QLabel *label__Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QPushButton *pushButton_Save = nullptr;
    QLabel *label_Image = nullptr;

    QString m_TitleInformation;
    QString m_TitleWarning;
    // The canvas drawn, and the frame margins its window was placed with.
    QSize m_Canvas;
    QSize m_PlacedMargins;
    bool m_GridDrawn = false;
    int m_Rows = 0;
    int m_Columns = 0;
    QString m_SavedName;
    QPixmap m_SavedPicture;
};

// The mouse callback of the window "Layout" (OpenCV's signature).
void LayoutAddMouseCallback(int event, int x, int y, int flags, void *userdata);

#pragma once

#include <QPointF>
#include <QVector>
#include <QtGlobal>

// Keeps a live series cheap to draw however long the run: the points go into
// time buckets, and of each bucket only its lowest and its highest point are
// drawn, in time order. A bucket of one or two points keeps them exactly, so a
// short run is drawn point for point. When the points span more than
// MaxBuckets buckets, the bucket width doubles; a series thus never draws more
// than 2 × MaxBuckets points, which keeps each redraw of the chart bounded.
class SeriesDecimator
{
public:
    static constexpr int MaxBuckets = 500;

    // spanMs: the time window expected at first; its buckets fill the limit.
    void reset(qint64 originMs, qint64 spanMs);
    // x in milliseconds since the epoch.
    void add(const QPointF &point);
    QVector<QPointF> points() const;

    // Of `points` (in ascending x), those that a plot `columns` pixels wide
    // over x = xMin … xMax draws: in each pixel column its lowest and its
    // highest point, in time order, and the nearest point beyond either end,
    // so that the line runs on to the plot's edge. A list of no more than
    // 2 × columns points is kept whole.
    static QVector<QPointF> thin(const QVector<QPointF> &points, double xMin, double xMax, int columns);
    qint64 bucketWidth() const { return m_width; }
    bool isEmpty() const { return m_buckets.isEmpty(); }

private:
    struct Bucket
    {
        qint64 index = 0;
        QPointF low;
        QPointF high;
        int count = 0;
    };

    qint64 indexOf(double x) const;
    static void merge(Bucket &into, const Bucket &from);
    void doubleWidth();

    qint64 m_origin = 0;
    qint64 m_width = 1;
    QVector<Bucket> m_buckets;   // ordered by index
};

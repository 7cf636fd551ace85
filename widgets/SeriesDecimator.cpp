/*
 * Thins point series for drawing. add puts each live point into the bucket floor((x − origin) /
 * width), keeps only its lowest and highest point, and doubles the width while the buckets span
 * more than MaxBuckets. points reads the buckets back in time order, and reset must come first to
 * set the origin and width. thin keeps no state: it cuts an ascending list down to the pixel
 * columns of a visible range.
 */
#include "widgets/SeriesDecimator.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds toward minus infinity, unlike /: floorDiv(-3, 2) is -2, so points before the origin and
// merged negative indexes stay in order.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

void SeriesDecimator::reset(qint64 originMs, qint64 spanMs)
{
    m_origin = originMs;
    // The window's end still falls in the last bucket.
    m_width = spanMs / (MaxBuckets - 1) + 1;
    m_buckets.clear();
}

qint64 SeriesDecimator::indexOf(double x) const
{
    return floorDiv(qint64(std::floor(x)) - m_origin, m_width);
}

void SeriesDecimator::add(const QPointF &point)
{
    const qint64 index = indexOf(point.x());
    // Live points come in time order, so the search is almost always at the end.
    auto it = m_buckets.end();
    // A point past the last bucket is appended without a search.
    if (!m_buckets.isEmpty() && m_buckets.last().index >= index) {
        it = std::lower_bound(m_buckets.begin(), m_buckets.end(), index,
                              [](const Bucket &bucket, qint64 i) { return bucket.index < i; });
    }
    if (it == m_buckets.end() || it->index != index) {
        Bucket bucket;
        bucket.index = index;
        bucket.low = bucket.high = point;
        bucket.count = 1;
        m_buckets.insert(it, bucket);
    } else {
        Bucket single;
        single.low = single.high = point;
        single.count = 1;
        merge(*it, single);
    }
    // One doubling may not be enough: with buckets 0 to 499 and a point in bucket 1200, two
    // doublings give 0 to 300.
    while (m_buckets.last().index - m_buckets.first().index + 1 > MaxBuckets)
        doubleWidth();
}

// Ties keep the earlier point; a bucket of two keeps both.
void SeriesDecimator::merge(Bucket &into, const Bucket &from)
{
    if (into.count == 1 && from.count == 1) {
        const QPointF first = into.low;
        const QPointF second = from.low;
        const bool secondLower = second.y() < first.y();
        into.low = secondLower ? second : first;
        into.high = secondLower ? first : second;
    } else {
        // Between larger buckets an equal y goes to the earlier x.
        if (from.low.y() < into.low.y() || (from.low.y() == into.low.y() && from.low.x() < into.low.x()))
            into.low = from.low;
        if (from.high.y() > into.high.y() || (from.high.y() == into.high.y() && from.high.x() < into.high.x()))
            into.high = from.high;
    }
    into.count += from.count;
}

void SeriesDecimator::doubleWidth()
{
    m_width *= 2;
    QVector<Bucket> merged;
    merged.reserve(m_buckets.size() / 2 + 1);
    for (Bucket bucket : qAsConst(m_buckets)) {
        // Buckets 2k and 2k+1 become bucket k; floorDiv sends -1 and -2 to -1.
        bucket.index = floorDiv(bucket.index, 2);
        if (!merged.isEmpty() && merged.last().index == bucket.index)
            merge(merged.last(), bucket);
        else
            merged << bucket;
    }
    m_buckets.swap(merged);
}

QVector<QPointF> SeriesDecimator::points() const
{
    QVector<QPointF> list;
    list.reserve(m_buckets.size() * 2);
    for (const Bucket &bucket : m_buckets) {
        if (bucket.count == 1) {
            list << bucket.low;
        } else if (bucket.low.x() <= bucket.high.x()) {
            list << bucket.low << bucket.high;
        } else {
            list << bucket.high << bucket.low;
        }
    }
    return list;
}

QVector<QPointF> SeriesDecimator::thin(const QVector<QPointF> &points, double xMin, double xMax, int columns)
{
    // !(xMax > xMin) also turns away a NaN bound.
    if (columns < 1 || points.size() <= 2 * columns || !(xMax > xMin))
        return points;
    const auto first = std::lower_bound(points.begin(), points.end(), xMin,
                                        [](const QPointF &point, double x) { return point.x() < x; });
    const auto end = std::upper_bound(first, points.end(), xMax,
                                      [](double x, const QPointF &point) { return x < point.x(); });
    const double width = (xMax - xMin) / columns;
    // With xMin 0, xMax 1000 and 100 columns the width is 10. Then x = 25 is column 2, and x =
    // 1000 is column 100, one past the last.
    const auto columnOf = [&](const QPointF &point) { return qint64(std::floor((point.x() - xMin) / width)); };

    QVector<QPointF> list;
    list.reserve(2 * columns + 4);
    // The last point before xMin carries the line to the left edge.
    if (first != points.begin())
        list << *(first - 1);
    for (auto it = first; it != end;) {
        const qint64 column = columnOf(*it);
        auto low = it;
        auto high = it;
        auto next = it + 1;
        // x ascends, so a column's points form one run, and its lowest and highest are found
        // within that run.
        for (; next != end && columnOf(*next) == column; ++next) {
            if (next->y() < low->y())
                low = next;
            if (next->y() > high->y())
                high = next;
        }
        if (low == high)
            list << *low;
        else if (low < high)
            list << *low << *high;
        else
            list << *high << *low;
        it = next;
    }
    if (end != points.end())
        list << *end;
    return list;
}

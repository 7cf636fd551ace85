/*
 * Splits the report's page width among its columns from what each column's text needs and each
 * column's share of the page. It takes one of three ways, by whether all needs fit, only the first
 * column's need fits, or not even that. Past the early return for empty or mismatched input, the
 * last column takes what rounding leaves, so the widths sum to total.
 */
#include "admin/AuditReportColumns.h"

#include <algorithm>
#include <numeric>

namespace AuditReportColumns {

QVector<int> widths(const QVector<int> &needed, const QVector<int> &shares, int total)
{
    const int count = needed.size();
    QVector<int> result(count, 0);
    if (count == 0 || shares.size() != count)
        return result;
    const int sum = std::accumulate(needed.begin(), needed.end(), 0);
    const int shareSum = std::max(1, std::accumulate(shares.begin(), shares.end(), 0));

    if (sum <= total) {
        const int spare = total - sum;
        // e.g. needs 100, 50, 100, 100 with shares 6, 3, 6, 9 on 500: the spare 150 gives 137, 68,
        // 137, 156, and the 2 lost to rounding go to the last column, 158.
        for (int c = 0; c < count; ++c)
            result[c] = needed.at(c) + spare * shares.at(c) / shareSum;
    } else if (needed.first() < total) {
        // The widest columns are cut down to a common width, the least that
        // lets the rest fit; the narrower ones keep their need.
        result[0] = needed.first();
        const int rest = total - needed.first();
        QVector<int> others = needed.mid(1);
        std::sort(others.begin(), others.end());
        int cap = rest / std::max(1, int(others.size()));
        int used = 0;
        for (int i = 0; i < others.size(); ++i) {
            const int left = int(others.size()) - i;
            // e.g. needs 100, 50, 200, 300 on 500: rest is 400 and the sorted others are 50, 200,
            // 300; 50 is under 400/3, but 200 is over 350/2 = 175, so cap is 175 and the widths
            // are 100, 50, 175, 175.
            const int even = (rest - used) / left;
            if (others.at(i) > even) {
                cap = even;
                break;
            }
            used += others.at(i);
            cap = others.at(i);
        }
        for (int c = 1; c < count; ++c)
            result[c] = std::min(needed.at(c), cap);
    } else {
        for (int c = 0; c < count; ++c)
            result[c] = total * shares.at(c) / shareSum;
    }
    // Rounding leftovers go to the last column.
    result[count - 1] += total - std::accumulate(result.begin(), result.end(), 0);
    return result;
}

} // namespace AuditReportColumns

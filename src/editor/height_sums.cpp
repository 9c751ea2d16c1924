/*
 * Keeps running sums of row heights in a Fenwick tree, node i stored at m_tree[i - 1]. assign
 * builds it in one pass, add updates the nodes that cover a row, and before and rowAt gather their
 * answers from a few nodes.
 */
#include "editor/height_sums.h"

namespace ink {

namespace {

qsizetype lowestBit(qsizetype i)
{
    return i & -i;
}

} // namespace

void HeightSums::assign(const std::vector<qint64> &heights)
{
    m_tree = heights;
    const qsizetype n = size();
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype parent = i + lowestBit(i);
        if (parent <= n)
            m_tree[parent - 1] += m_tree[i - 1];
    }
}

void HeightSums::add(qsizetype row, qint64 change)
{
    for (qsizetype i = row + 1; i <= size(); i += lowestBit(i))
        m_tree[i - 1] += change;
}

qint64 HeightSums::before(qsizetype row) const
{
    qint64 sum = 0;
    for (qsizetype i = std::min(row, size()); i > 0; i -= lowestBit(i))
        sum += m_tree[i - 1];
    return sum;
}

qsizetype HeightSums::rowAt(qint64 y) const
{
    if (y < 0)
        return 0;
    // Down the tree: the most rows whose heights together stay at or above y.
    qsizetype row = 0;
    qsizetype step = 1;
    while (step * 2 <= size())
        step *= 2;
    for (; step > 0; step /= 2) {
        // Heights 10, 20, 30 give nodes 10, 30, 30: y = 10 refuses step 2, takes step 1 and
        // returns row 1. Heights must not be negative.
        if (row + step <= size() && m_tree[row + step - 1] <= y) {
            row += step;
            y -= m_tree[row - 1];
        }
    }
    return row;
}

} // namespace ink

#pragma once

#include <QtGlobal>
#include <vector>

namespace ink {

// The heights of a column of rows, summed so that where a row starts, and
// which row stands at a height, are found in steps of the logarithm of the
// number of rows, and one row's height changes as cheaply.
class HeightSums
{
public:
    void assign(const std::vector<qint64> &heights);
    void add(qsizetype row, qint64 change);
    qsizetype size() const { return qsizetype(m_tree.size()); }
    // The heights of the rows before `row`.
    qint64 before(qsizetype row) const;
    qint64 total() const { return before(size()); }
    // The row that stands at `y`: the last whose top is at or above it, 0
    // above the first; none (size()) below the last.
    qsizetype rowAt(qint64 y) const;

private:
    // A Fenwick tree: node i holds the sum of the rows (i - lowbit(i), i], 1-based.
    std::vector<qint64> m_tree;
};

} // namespace ink

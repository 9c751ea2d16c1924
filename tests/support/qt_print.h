#pragma once

#include <QString>
#include <ostream>

// Failing comparisons of texts print the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

#pragma once

#include <QByteArray>
#include <QFont>

class QPagedPaintDevice;

namespace ink {

struct Project;

// The manuscript in standard form as PDF: a title page, then every part and
// chapter on a new page, 12-point Courier on Letter, one line every 24 points.
namespace ManuscriptPDF {

// The whole PDF file, with the novel's title and author in its document
// information; empty when no PDF could be made.
QByteArray build(const Project &project);
// Paints the same pages onto any paged device (a printer, a PDF writer),
// scaled from 72-dpi points to the device's resolution. False when the device
// cannot be painted on.
bool paint(const Project &project, QPagedPaintDevice &device);
// The manuscript font: Courier Prime in the asked style, else regular Courier.
QFont font(bool bold, bool italic);

} // namespace ManuscriptPDF
} // namespace ink

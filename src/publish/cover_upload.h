#pragma once

#include <QByteArray>
#include <QString>

namespace ink {

class CoverImageSaver;
struct Project;
class Store;

// The cover mode of a novel: its stored mode, else "upload" when it has a
// cover picture, else "auto".
QString coverModeOf(const Project &project);

// Takes a picked picture in as the current novel's finished cover (fitted into
// 1600 by 2400 as a JPEG data URL, mode "upload") and says so; a file that is
// no picture changes nothing and says that instead. A pending picture of the
// novel's design is dropped, so it cannot replace the upload.
void uploadCover(Store &store, const QByteArray &bytes, CoverImageSaver *saver = nullptr);

} // namespace ink

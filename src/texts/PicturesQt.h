#pragma once
// The program's pictures on the Qt side: one getter per picture, named after it. A getter
// loads its file from the program's resources on first use and keeps it for the rest of the
// run; every later call hands out the same (shared) picture without touching the file. A load
// that gives nothing stores nothing, and the next call tries again. A null pixmap means none.
#include <QPixmap>
#include <QString>
#include <functional>
#include <string>

namespace Pictures {

#define QUILMET_PICTURE(name, file) QPixmap name();
#include "texts/PictureList.h"
#undef QUILMET_PICTURE

// The picture of a getter name ("DotBlue16"), as its getter gives it; null for an unknown name.
QPixmap ByName(const std::string& name);

// Registers the resources built into the program (pictures and data texts), once; every
// reader of a ":/" path calls it first.
void RegisterResources();

// Resource path of a picture file (":/pictures/<file>").
QString ResourcePath(const std::string& file);

// Replaces the loader that reads a file (the default reads the resource). Tests use it to count
// loads and to make loads fail; an empty function restores the default. Also forgets every
// cached picture.
void SetLoaderForTests(std::function<QPixmap(const QString& file)> loader);

}  // namespace Pictures

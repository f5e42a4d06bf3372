#include "built_page.h"

#include "codepage.h"
#include "text_file.h"

#include <QFile>

BuiltPage writePage(const QString &path, const QStringList &lines) {
    BuiltPage page;
    page.path = path;
    page.written = writeTextLines(path, lines, &page.error);
    if (!page.written)
        return page;
    // The view shows what the file holds (a character windows-1251 lacks is a "?" there), read
    // back as the view reads a page file.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        page.slices = slicePage(fromCp1251(file.readAll()));
    return page;
}

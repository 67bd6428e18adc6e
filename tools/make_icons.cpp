// Renders the application icon (our SVG) into the PNG sizes of the hicolor
// icon theme, for desktops and file managers that want bitmaps:
//
//   make_icons ICON.svg OUTPUT_FOLDER SIZE...
//
// writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/signwright.png for every SIZE.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    // This is set before QGuiApplication is built, forcing the offscreen platform so the tool runs
    // with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // The tool needs the SVG, the output folder and at least one size. Usage errors exit with 2
    // and every other failure with 1.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: make_icons ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", qUtf8Printable(args[1]));
        return 1;
    }
    for (const QString& sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        // A bad size stops the run, and the sizes before it are already written.
        if (!ok || size <= 0) {
            std::fprintf(stderr, "make_icons: not a size: %s\n", qUtf8Printable(sizeText));
            return 1;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared to transparent first.
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before
            // save.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&painter, QRectF(0, 0, size, size));
        }
        // The size fills both %2 slots, so 48 gives "OUTPUT_FOLDER/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString path = folder + QStringLiteral("/signwright.png");
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG icon into a square PNG of the given size, so that the
// installed icon theme gets raster sizes without any tool on the build host
// beyond Qt itself.
//
// Usage: rendericon <input.svg> <size> <output.png>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "rendericon: %s\n", message.c_str());
    return 1;
}

bool HasOpaquePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4)
        return Fail("usage: rendericon <input.svg> <size> <output.png>");
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool sizeOk = false;
    const int size = QByteArray(argv[2]).toInt(&sizeOk);
    if (!sizeOk || size < 1 || size > 4096)
        return Fail(std::string("bad size: ") + argv[2]);

    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return Fail("cannot read SVG " + input.toStdString());

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    // An icon that drew nothing is a broken drawing, not a valid result.
    if (!HasOpaquePixel(image))
        return Fail("the SVG drew nothing: " + input.toStdString());
    if (!image.save(output, "PNG"))
        return Fail("cannot write " + output.toStdString());
    return 0;
}

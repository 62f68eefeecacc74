#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QtTest>

#include "resources/icons.h"

namespace lumora {

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    // Each icon draws at the media list's 28 pixels as an opaque tile with a picture on
    // it, and no two icons look the same.
    void everyIconDrawsDistinctly() {
        const int ids[] = {128, 189, 190, 191, 192, 193, 194, 195, 197,
                           198, 199, 200, 201, 202, 203, 204, 205};
        QSet<QByteArray> pictures;
        for (int id : ids) {
            const QImage image = ResourceIcon(id).pixmap(28, 28).toImage();
            QVERIFY2(!image.isNull(), qPrintable(QString::number(id)));
            QCOMPARE(image.size(), QSize(28, 28));
            QCOMPARE(qAlpha(image.pixel(14, 4)), 255);
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    colours.insert(image.pixel(x, y));
                }
            }
            QVERIFY2(colours.size() > 2, qPrintable(QString::number(id)));
            pictures.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(pictures.size(), qsizetype(std::size(ids)));
        QCOMPARE(ApplicationIcon().pixmap(28, 28).toImage(),
                 ResourceIcon(128).pixmap(28, 28).toImage());
    }

    void unknownIdsGiveNullIcons() {
        for (int id : {0, 127, 188, 196, 206}) {
            QVERIFY2(ResourceIcon(id).isNull(), qPrintable(QString::number(id)));
        }
    }
};

}  // namespace lumora

QTEST_MAIN(lumora::IconsTest)
#include "icons_test.moc"

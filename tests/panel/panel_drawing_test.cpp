// The pieces the main panel draws with: number text, gauge angle and the gauge itself.
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

#include "panel/gauge_painter.h"
#include "panel/number_text.h"
#include "platform/ui/program_colours.h"

using namespace lumora;

namespace {

constexpr int kSide = 200;

QImage RenderGauge(float count, float limit) {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGauge(painter, kSide, count, limit, {QStringLiteral("clicked"), QStringLiteral("times")});
    return image;
}

// The gauge at a screen scale (device pixels per logical pixel), without captions so
// that the hole in the ring shows only the count.
QImage RenderGaugeAtScale(float count, qreal scale) {
    const int pixels = qRound(kSide * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGauge(painter, kSide, count, 1000, {});
    return image;
}

QImage RenderGaugeWithCaption(int side, const QString& caption) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintGauge(painter, side, 0, 1000, {caption, caption});
    return image;
}

// The device pixel at radius (logical pixels) and angle (degrees, counter-clockwise
// from three o'clock on screen) around the gauge's centre.
QPoint AtPolar(qreal radius, qreal degrees, qreal scale) {
    const qreal radians = degrees * std::numbers::pi / 180;
    const qreal centre = kSide / 2.0;
    return {int(std::floor((centre + radius * std::cos(radians)) * scale)),
            int(std::floor((centre - radius * std::sin(radians)) * scale))};
}

// The middle of the ring band at the given clock position, as a point on the image.
QPoint OnRing(int hour) {
    constexpr int middle = 7;  // half of the band width
    switch (hour) {
        case 3:
            return {kSide - middle, kSide / 2};
        case 6:
            return {kSide / 2, kSide - middle};
        case 9:
            return {middle, kSide / 2};
        default:
            return {kSide / 2, middle};
    }
}

}  // namespace

class PanelDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void numberTextGroupsDigitsWithCommas_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("999") << 999.0f << "999";
        QTest::newRow("1000") << 1000.0f << "1,000";
        QTest::newRow("12345") << 12345.0f << "12,345";
        QTest::newRow("1000000") << 1000000.0f << "1,000,000";
        QTest::newRow("fraction cut") << 1999.9f << "1,999";
        QTest::newRow("negative") << -1234567.0f << "-1,234,567";
    }
    void numberTextGroupsDigitsWithCommas() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }

    void gaugeAngleIsClamped_data() {
        QTest::addColumn<float>("count");
        QTest::addColumn<float>("limit");
        QTest::addColumn<float>("angle");
        QTest::newRow("negative count") << -5.0f << 1000.0f << 0.0f;
        QTest::newRow("empty") << 0.0f << 1000.0f << 0.0f;
        QTest::newRow("half") << 500000.0f << 1000000.0f << 180.0f;
        QTest::newRow("at the limit") << 1000.0f << 1000.0f << 360.0f;
        QTest::newRow("above the limit") << 12345.0f << 1000.0f << 360.0f;
    }
    void gaugeAngleIsClamped() {
        QFETCH(float, count);
        QFETCH(float, limit);
        QFETCH(float, angle);
        QCOMPARE(GaugeAngle(count, limit), angle);
    }

    // Count 0: grey ring with a single cyan dot at three o'clock.
    void captionsStayInsideTheRing_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("caption");
        QTest::newRow("French, panel size") << 172 << QStringLiteral("Touches appuyées");
        QTest::newRow("French, small") << 140 << QStringLiteral("Touches appuyées");
        QTest::newRow("Chinese, small") << 140 << QStringLiteral("触摸");
    }
    void captionsStayInsideTheRing() {
        QFETCH(int, side);
        QFETCH(QString, caption);
        const QImage bare = RenderGaugeWithCaption(side, QString());
        const QImage captioned = RenderGaugeWithCaption(side, caption);
        QVERIFY(bare != captioned);
        const double hole = side / 2.0 - 14;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) >= hole) {
                    QCOMPARE(captioned.pixel(x, y), bare.pixel(x, y));
                }
            }
        }
    }

    void emptyGaugeShowsOneDotAtThree() {
        const QImage image = RenderGauge(0, 1000);
        QCOMPARE(image.pixelColor(OnRing(3)), kPanelCyan);
        for (int hour : {12, 9, 6}) {
            QVERIFY2(image.pixelColor(OnRing(hour)) != kPanelCyan,
                     qPrintable(QString::number(hour)));
        }
    }

    // The ring's hole stays clear along the radius at the arc's end, where the band's
    // outline turns, and at its start, at any angle and screen scale; the arc is there.
    void ringHasNoSeamInItsHole_data() {
        QTest::addColumn<float>("count");
        QTest::addColumn<qreal>("scale");
        for (qreal scale : {1.0, 1.5}) {
            for (float count : {100.0f, 640.0f, 875.0f, 999.0f}) {
                QTest::addRow("%g at %g", count, scale) << count << scale;
            }
        }
    }
    void ringHasNoSeamInItsHole() {
        QFETCH(float, count);
        QFETCH(qreal, scale);
        const QImage image = RenderGaugeAtScale(count, scale);
        constexpr int ringWidth = 14;
        const qreal hole = kSide / 2.0 - ringWidth;
        const qreal end = GaugeAngle(count, 1000);
        // From beside the count text out to just short of the ring's inner edge.
        for (qreal radius = 30; radius < hole - 2; radius += 0.5) {
            for (qreal degrees : {end, 0.0, end / 2}) {
                const QPoint pixel = AtPolar(radius, degrees, scale);
                QVERIFY2(
                    image.pixelColor(pixel) == QColor(Qt::white),
                    qPrintable(QStringLiteral("%1 degrees, radius %2").arg(degrees).arg(radius)));
            }
        }
        QCOMPARE(image.pixelColor(AtPolar(kSide / 2.0 - ringWidth / 2.0, end / 2, scale)),
                 kPanelCyan);
    }

    // Half the limit: the arc runs counter-clockwise from three over twelve to nine o'clock.
    void halfGaugeGrowsCounterClockwise() {
        const QImage image = RenderGauge(500000, 1000000);
        QCOMPARE(image.pixelColor(OnRing(3)), kPanelCyan);
        QCOMPARE(image.pixelColor(OnRing(12)), kPanelCyan);
        QCOMPARE(image.pixelColor(OnRing(9)), kPanelCyan);
        QVERIFY(image.pixelColor(OnRing(6)) != kPanelCyan);
    }
};

QTEST_MAIN(PanelDrawingTest)
#include "panel_drawing_test.moc"

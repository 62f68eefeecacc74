// One key of the keyboard picture painted onto an image: its face for each state, its
// legend's colour for each kind of assignment, and legends of several lines.
#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

#include "ink.h"
#include "keymap/key_map_types.h"
#include "keymap/picture/key_painter.h"
#include "keymap/picture/kind_colour.h"
#include "keymap/picture/legend_contrast.h"

using namespace lumora;

namespace {

// About the size of an ordinary key in the picture.
const QSize kKeySize(60, 44);
// Inside the corners' arcs, where the legend lies.
const QRect kLegendArea(6, 6, 48, 32);

QImage Painted(const QString& label, KeyState state, std::uint32_t kind) {
    QImage image(kKeySize, QImage::Format_ARGB32);
    image.fill(Qt::white);  // what the key leaves unpainted shows white
    QPainter painter(&image);
    PaintKey(painter, kKeySize, label, state, kind);
    return image;
}

// The face's gradient, away from the legend, within rounding.
constexpr int kFaceTolerance = 14;

struct InkBand {
    int top;
    int bottom;
    int left;
    int right;
};

// The runs of rows that hold red ink, with the ink's horizontal extent in each run.
std::vector<InkBand> RedBands(const QImage& image) {
    std::vector<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = image.width();
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.green() < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) {
            bands.push_back({y, y, left, right});
            inBand = true;
        }
        InkBand& band = bands.back();
        band.bottom = y;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
    }
    return bands;
}

}  // namespace

Q_DECLARE_METATYPE(KeyState)

class KeyPainterTest : public QObject {
    Q_OBJECT

private slots:
    // Seen over black: the top and bottom of the face's gradient, in the middle column.
    void faceFollowsTheState_data() {
        QTest::addColumn<KeyState>("state");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("normal: grey, fading down")
            << KeyState::Normal << QColor(199, 199, 199) << QColor(73, 73, 73);
        QTest::newRow("selected: teal, fading down")
            << KeyState::Selected << QColor(0, 183, 207) << QColor(0, 62, 70);
        QTest::newRow("pressed: teal, fading down")
            << KeyState::Pressed << QColor(0, 183, 207) << QColor(0, 62, 70);
        QTest::newRow("disabled: dark grey, fading up")
            << KeyState::Disabled << QColor(30, 30, 30) << QColor(82, 82, 82);
    }
    void faceFollowsTheState() {
        QFETCH(KeyState, state);
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        const QImage image = Painted(QString(), state, AssignNone);
        const int middle = kKeySize.width() / 2;
        QVERIFY2(IsNear(image.pixelColor(middle, 1), top, kFaceTolerance),
                 qPrintable(image.pixelColor(middle, 1).name()));
        QVERIFY2(IsNear(image.pixelColor(middle, kKeySize.height() - 2), bottom, kFaceTolerance),
                 qPrintable(image.pixelColor(middle, kKeySize.height() - 2).name()));
        // Rounded corners on a black ground.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(kKeySize.width() - 1, kKeySize.height() - 1), QColor(Qt::black));
    }

    void legendTakesTheKindColour_data() {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("media") << quint32{AssignMedia} << kRed;
        QTest::newRow("shortcut") << quint32{AssignShortcut} << QColor(0, 255, 0);
        QTest::newRow("custom text") << quint32{AssignCustomText} << QColor(0, 255, 255);
        QTest::newRow("none") << quint32{AssignNone} << QColor(Qt::black);
        QTest::newRow("unknown kind from a file") << quint32{9} << QColor(Qt::black);
    }
    void legendTakesTheKindColour() {
        QFETCH(quint32, kind);
        QFETCH(QColor, colour);
        const QImage legend =
            Painted(QStringLiteral("W"), KeyState::Normal, kind).copy(kLegendArea);
        QVERIFY(CountNear(legend, colour) > 5);
        for (const QColor& other : {kRed, QColor(0, 255, 0), QColor(0, 255, 255)}) {
            if (other != colour) {
                QCOMPARE(CountNear(legend, other), 0);
            }
        }
    }

    // WCAG asks 4.5:1 for text: every legend pixel against the pixel of the bare key
    // (the same key painted without a legend) that it covers.
    void legendContrastsWithTheFaceUnderIt_data() {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<KeyState>("state");
        QTest::newRow("media") << quint32{AssignMedia} << KeyState::Normal;
        QTest::newRow("shortcut") << quint32{AssignShortcut} << KeyState::Normal;
        QTest::newRow("custom text") << quint32{AssignCustomText} << KeyState::Normal;
        QTest::newRow("none") << quint32{AssignNone} << KeyState::Normal;
        QTest::newRow("media, selected") << quint32{AssignMedia} << KeyState::Selected;
        QTest::newRow("none, selected") << quint32{AssignNone} << KeyState::Selected;
    }
    void legendContrastsWithTheFaceUnderIt() {
        QFETCH(quint32, kind);
        QFETCH(KeyState, state);
        const QColor legend = KindColour(kind);
        const QImage withLegend = Painted(QStringLiteral("Wg"), state, kind);
        const QImage bare = Painted(QString(), state, kind);
        int inked = 0;
        double worst = 21;
        for (int y = 0; y < kKeySize.height(); ++y) {
            for (int x = 0; x < kKeySize.width(); ++x) {
                // Covered by the legend fully; edge pixels blend into the face.
                if (withLegend.pixelColor(x, y) != legend ||
                    bare.pixelColor(x, y) == withLegend.pixelColor(x, y)) {
                    continue;
                }
                ++inked;
                worst = std::min(worst, ContrastRatio(legend, bare.pixelColor(x, y)));
            }
        }
        QVERIFY(inked > 5);
        QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1:1").arg(worst)));
    }

    void legendLinesAreCentred_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty: only the key") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("Esc") << 1;
        QTest::newRow("two lines") << QStringLiteral("Prt Sc\nSys Rq") << 2;
        QTest::newRow("three lines, shrunk into the key") << QStringLiteral("Num\nLock\nKey") << 3;
    }
    void legendLinesAreCentred() {
        QFETCH(QString, label);
        QFETCH(int, lines);
        const std::vector<InkBand> bands = RedBands(Painted(label, KeyState::Normal, AssignMedia));
        QCOMPARE(int(bands.size()), lines);
        for (const InkBand& band : bands) {
            // Nothing cut off at the key's edges.
            QVERIFY(band.top > 0 && band.bottom < kKeySize.height() - 1);
            QVERIFY(band.left > 0 && band.right < kKeySize.width() - 1);
            const int inkCentre = (band.left + band.right + 1) / 2;
            QVERIFY2(std::abs(inkCentre - kKeySize.width() / 2) <= 3,
                     qPrintable(QStringLiteral("ink centred on %1").arg(inkCentre)));
        }
        if (!bands.empty()) {
            const int blockCentre = (bands.front().top + bands.back().bottom + 1) / 2;
            QVERIFY(std::abs(blockCentre - kKeySize.height() / 2) <= 4);
        }
    }
};

QTEST_MAIN(KeyPainterTest)
#include "key_painter_test.moc"

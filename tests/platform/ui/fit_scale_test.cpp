// How much a dialog shrinks to fit the free area of its screen.
#include <QSize>
#include <QTest>

#include "platform/ui/fit_scale.h"

using namespace lumora;

class FitScaleTest : public QObject {
    Q_OBJECT

private slots:
    void shrinksOnlyWhatWouldNotFit_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("scale");
        QTest::newRow("fits") << QSize(1227, 351) << QSize(1584, 952) << 1.0;
        QTest::newRow("exactly") << QSize(800, 500) << QSize(800, 500) << 1.0;
        QTest::newRow("too wide") << QSize(1600, 400) << QSize(800, 600) << 0.5;
        QTest::newRow("too high") << QSize(400, 1000) << QSize(800, 250) << 0.25;
        QTest::newRow("both, width rules") << QSize(1000, 500) << QSize(600, 400) << 0.6;
        QTest::newRow("no screen") << QSize(1227, 351) << QSize() << 1.0;
        QTest::newRow("empty dialog") << QSize() << QSize(800, 600) << 1.0;
    }
    void shrinksOnlyWhatWouldNotFit() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, available);
        QFETCH(double, scale);
        QCOMPARE(FitScale(wanted, available), scale);
    }
};

QTEST_MAIN(FitScaleTest)
#include "fit_scale_test.moc"

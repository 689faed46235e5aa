// The pause after each picture, driven by a counter the test controls.

#include "delay.h"

#include <QCoreApplication>
#include <QTest>

#include <climits>
#include <stdexcept>

using namespace kestravo;

namespace {

// A millisecond counter that moves only when the program pumps events, by
// `step` each time, like a coarse system tick seen from a busy loop.
struct FakeTime
{
    quint32 origin = 0;
    quint64 elapsed = 0; // since origin, never wrapping
    quint64 step = 1;
    int counterReads = 0;
    int pumps = 0;
    QList<int> remaining; // what each pump was told is left

    TickCounter counter()
    {
        return [this] {
            ++counterReads;
            return quint32(origin + elapsed);
        };
    }
    EventPump pump()
    {
        return [this](int remainingMs) {
            ++pumps;
            remaining << remainingMs;
            elapsed += step;
            // Far more pumps than any case needs: the pause would never end.
            if (pumps > 1000000)
                throw std::runtime_error("the pause does not end");
        };
    }
};

} // namespace

class DelayTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingToWait_data();
    void nothingToWait();
    void pause_data();
    void pause();
    void stopEndsEarly_data();
    void stopEndsEarly();
    void realCounterAndPump();
};

void DelayTest::nothingToWait_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
    QTest::newRow("most negative") << INT_MIN;
}

void DelayTest::nothingToWait()
{
    QFETCH(int, ms);
    FakeTime time;
    time.origin = 12345;
    bool stopAsked = false;
    Delay(ms, time.counter(), time.pump(), [&] {
        stopAsked = true;
        return false;
    });
    QCOMPARE(time.pumps, 0);
    QVERIFY(time.counterReads <= 1);
    QVERIFY(!stopAsked);
}

void DelayTest::pause_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<quint32>("origin");
    QTest::addColumn<quint64>("step");

    QTest::newRow("100, 1 ms steps") << 100 << quint32(1000) << quint64(1);
    QTest::newRow("100, 16 ms steps") << 100 << quint32(5000) << quint64(16);
    QTest::newRow("1") << 1 << quint32(77) << quint64(1);
    // 24.9 days after start, read as a signed number the counter jumps
    // from the largest value to the smallest.
    QTest::newRow("100 across the signed wrap") << 100 << quint32(INT_MAX - 40) << quint64(1);
    QTest::newRow("3000 across the signed wrap") << 3000 << quint32(INT_MAX - 1500) << quint64(16);
    // 49.7 days after start it returns to 0.
    QTest::newRow("100 across the wrap to 0") << 100 << quint32(UINT_MAX - 40) << quint64(3);
    QTest::newRow("100 from the last value") << 100 << quint32(UINT_MAX) << quint64(1);
    QTest::newRow("3000 from the wrap") << 3000 << quint32(0) << quint64(10);
    QTest::newRow("the longest pause") << INT_MAX << quint32(quint32(INT_MAX) + 5u) << (quint64(1) << 21);
}

void DelayTest::pause()
{
    QFETCH(int, ms);
    QFETCH(quint32, origin);
    QFETCH(quint64, step);

    FakeTime time;
    time.origin = origin;
    time.step = step;
    try {
        Delay(ms, time.counter(), time.pump());
    } catch (const std::runtime_error &e) {
        QFAIL(e.what());
    }
    // Not before the counter has advanced by the pause, and not long after.
    QVERIFY2(time.elapsed >= quint64(ms), qPrintable(QString::number(time.elapsed)));
    QVERIFY2(time.elapsed < quint64(ms) + 2 * step, qPrintable(QString::number(time.elapsed)));
    // Each pump may wait for the rest of the pause, never for more.
    for (const int remaining : std::as_const(time.remaining))
        QVERIFY(remaining >= 0 && remaining <= ms);
}

void DelayTest::stopEndsEarly_data()
{
    QTest::addColumn<int>("stopAfterPumps");
    QTest::newRow("at once") << 0;
    QTest::newRow("after 3 pumps") << 3;
}

void DelayTest::stopEndsEarly()
{
    QFETCH(int, stopAfterPumps);
    FakeTime time;
    time.step = 10;
    Delay(3000, time.counter(), time.pump(), [&] { return time.pumps >= stopAfterPumps; });
    QCOMPARE(time.pumps, stopAfterPumps);
    QVERIFY(time.elapsed < 3000);
}

void DelayTest::realCounterAndPump()
{
    // The program's own counter and pump: a pause lets waiting events run,
    // a pause of 0 does not.
    int handled = 0;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++handled; }, Qt::QueuedConnection);
    Delay(0);
    QCOMPARE(handled, 0);

    const quint32 start = tickCount();
    Delay(30);
    QCOMPARE(handled, 1);
    QVERIFY(quint32(tickCount() - start) >= 30);
}

QTEST_GUILESS_MAIN(DelayTest)
#include "tst_delay.moc"
